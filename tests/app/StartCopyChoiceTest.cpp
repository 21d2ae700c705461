// The program itself, started where the database file is missing beside copies of it, or where
// the file is damaged: it offers only a copy that the engine's full validation of every page finds
// whole and that holds this program's tables, the newest such first, and never changes a copy it
// examines. The smoke start answers the offer with its first button (예), so the database in use
// afterwards is the offered copy: whole, with every committed row of the marker table. Where no
// copy is whole, the one box says so and nothing is created or changed.
#include "ProgramStart.h"
#include "support/DatabaseStates.h"
#include "support/StandInGfix.h"
#include "support/ZovekFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

enum class State {
    Whole,
    CutAtPage,
    HalfWritten,
    ZeroedTail,
    ZeroedSystem,
    Foreign,
    Random,
    // No file at all under a copy's name: opening one would wait for ever or read without end.
    Pipe,
    LinkToPipe,
    Folder,
    LinkToDevZero
};

bool special(State s) {
    return s == State::Pipe || s == State::LinkToPipe || s == State::Folder || s == State::LinkToDevZero;
}

// The whole copies hold rows 1..300; the damaged ones were made from a later state with 400.
constexpr int kWholeRows = 300;
constexpr int kLaterRows = 400;

// Where a copy lies: "kept-old", "kept-new" (dated copies a restore kept beside the database),
// "restore" (a restore's copy waiting for its place), "backup" (the daily backup in ZOVEKBAK).
struct Copy {
    const char* where;
    State state;
    int minutesAgo; // when it was last written
};

struct CopyChoiceCase {
    const char* id; // the test's name
    const char* name;
    std::optional<State> database; // the database file itself; missing when empty
    QList<Copy> copies;
    const char* offered; // where the offered copy lies; nullptr: none is whole
    bool noDataFolder = false; // the whole Data folder is missing (a reinstall that kept ZOVEKBAK)
};

void PrintTo(const CopyChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class StartCopyStates : public NoDatabaseFixture {
protected:
    static void SetUpTestSuite() {
        s_templates = new QTemporaryDir;
        ASSERT_TRUE(makeWholeDatabase(templateFile(kWholeRows), kWholeRows));
        ASSERT_TRUE(makeWholeDatabase(templateFile(kLaterRows), kLaterRows));
    }
    static void TearDownTestSuite() {
        delete s_templates;
        s_templates = nullptr;
    }
    static QString templateFile(int rows) { return s_templates->filePath(u"whole-%1.fdb"_s.arg(rows)); }

    QString data() const { return programDir() + u"/Data"_s; }
    QString db() const { return data() + u"/ZOVEK.FDB"_s; }
    QString path(const char* where) const {
        const QString w = QString::fromLatin1(where);
        if (w == u"kept-old"_s)
            return db() + u".20260301-090000"_s;
        if (w == u"kept-new"_s)
            return db() + u".20260302-090000"_s;
        if (w == u"restore"_s)
            return db() + u".restore"_s;
        return programDir() + u"/ZOVEKBAK/ZOVEK.FDB"_s;
    }

    // The file in the given state, made afresh.
    void make(const QString& file, State state) const {
        QFile::remove(file);
        QDir(file).removeRecursively();
        const QString later = templateFile(kLaterRows);
        const QByteArray name = QFile::encodeName(file);
        switch (state) {
        case State::Pipe:
            ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
            return;
        case State::LinkToPipe: {
            const QByteArray pipe = QFile::encodeName(programDir() + u"/pipe"_s);
            ::unlink(pipe.constData());
            ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
            ASSERT_EQ(::symlink(pipe.constData(), name.constData()), 0);
            return;
        }
        case State::Folder:
            ASSERT_TRUE(QDir().mkpath(file + u"/inside"_s));
            return;
        case State::LinkToDevZero:
            ASSERT_EQ(::symlink("/dev/zero", name.constData()), 0);
            return;
        case State::Whole:
            ASSERT_TRUE(QFile::copy(templateFile(kWholeRows), file));
            break;
        case State::CutAtPage:
            ASSERT_TRUE(QFile::copy(later, file));
            ASSERT_TRUE(cutTo(file, pageCount(later) / 2 * pageSize(later)));
            break;
        case State::HalfWritten:
            ASSERT_TRUE(QFile::copy(later, file));
            ASSERT_TRUE(cutTo(file, QFileInfo(later).size() / 2 + 1000));
            break;
        case State::ZeroedTail: {
            ASSERT_TRUE(QFile::copy(later, file));
            const qint64 pages = pageCount(later);
            ASSERT_TRUE(zeroPages(file, pages - pages / 3, pages / 3));
            break;
        }
        case State::ZeroedSystem:
            ASSERT_TRUE(QFile::copy(later, file));
            ASSERT_TRUE(zeroPages(file, 1, 4));
            break;
        case State::Foreign:
            ASSERT_TRUE(makeForeignDatabase(file));
            break;
        case State::Random:
            ASSERT_TRUE(makeRandomFile(file, 64, 70, true));
            break;
        }
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void run(const CopyChoiceCase& c) {
        SCOPED_TRACE(c.name);
        QDir(data()).removeRecursively();
        QDir(programDir() + u"/ZOVEKBAK"_s).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(data()));
        ASSERT_TRUE(QDir().mkpath(programDir() + u"/ZOVEKBAK"_s));
        const QDateTime now = QDateTime::currentDateTime();
        QMap<QString, QByteArray> before;
        for (const Copy& copy : c.copies) {
            make(path(copy.where), copy.state);
            if (special(copy.state))
                continue; // written now, and never read
            ASSERT_TRUE(setWritten(path(copy.where), now.addSecs(-60 * copy.minutesAgo)));
            before[path(copy.where)] = fileHash(path(copy.where));
        }
        if (c.database)
            make(db(), *c.database);
        if (c.noDataFolder) {
            ASSERT_TRUE(QDir(data()).removeRecursively());
        }
        const QByteArray damaged = c.database ? fileHash(db()) : QByteArray();
        const QStringList dataBefore = QDir(data()).entryList(QDir::Files);

        const QString out = ProgramStart::run(programDir(), windowsDir());
        const QList<ProgramStart::Box> boxes = ProgramStart::boxesIn(out);
        ASSERT_EQ(boxes.size(), 1) << out.toStdString();
        const QString box = boxes[0].text;
        EXPECT_EQ(boxes[0].caption, u"데이터베이스 확인"_s);

        // Every copy stays exactly as it was: the engine examined private copies only.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            EXPECT_EQ(fileHash(it.key()), it.value()) << it.key().toStdString();
        EXPECT_TRUE(QDir(data()).entryList({u".zovek-check-*"_s}, QDir::Dirs | QDir::Hidden).isEmpty());
        // What is no file is named and passed over, never read.
        for (const Copy& copy : c.copies)
            if (special(copy.state)) {
                EXPECT_TRUE(box.contains(path(copy.where) + u" — 복사본으로 읽지 않음"_s))
                    << copy.where << "\n"
                    << box.toStdString();
            }

        if (!c.offered) {
            // The window, built while the engine looked at the file, is never shown.
            EXPECT_FALSE(out.contains(u"zovek: main window shown"_s)) << out.toStdString();
            EXPECT_TRUE(box.contains(u"이 프로그램의 온전한 복사본이 없어"_s)) << box.toStdString();
            EXPECT_TRUE(box.contains(u"관리자는 프로그램을 끝낸 상태에서"_s)) << box.toStdString();
            // Nothing created, nothing changed.
            EXPECT_EQ(QFile::exists(db()), c.database.has_value());
            EXPECT_EQ(QFileInfo::exists(data()), !c.noDataFolder);
            if (c.database) {
                EXPECT_EQ(fileHash(db()), damaged);
            }
            EXPECT_EQ(QDir(data()).entryList(QDir::Files), dataBefore);
            return;
        }
        const QString offered = path(c.offered);
        EXPECT_TRUE(box.contains(u"가장 최근의 온전한 복사본"_s)) << box.toStdString();
        EXPECT_TRUE(box.contains(offered + u" ("_s)) << box.toStdString();
        int offeredAge = 0;
        for (const Copy& copy : c.copies)
            if (path(copy.where) == offered)
                offeredAge = copy.minutesAgo;
        // The newer copies are named as passed over; another database's are listed apart (this
        // one's whole copy goes first).
        const qsizetype others = box.indexOf(u"다른 데이터베이스의 복사본:\n"_s);
        for (const Copy& copy : c.copies)
            if (copy.minutesAgo < offeredAge) {
                const bool apart =
                    copy.state == State::Foreign && others >= 0 && box.indexOf(path(copy.where)) > others;
                EXPECT_TRUE(apart || box.contains(path(copy.where) + u" — "_s)) << copy.where << "\n"
                                                                                << box.toStdString();
            }

        ASSERT_TRUE(QFile::exists(db())) << out.toStdString();
        EXPECT_EQ(validationReport(db()).toStdString(), std::string());
        EXPECT_EQ(markerRows(db()), rowsUpTo(kWholeRows));
        if (c.database) {
            // The damaged file stays beside under a dated name, as it was.
            QStringList kept = QDir(data()).entryList({u"ZOVEK.FDB.[0-9]*"_s}, QDir::Files);
            for (const Copy& copy : c.copies)
                kept.removeAll(QFileInfo(path(copy.where)).fileName());
            ASSERT_EQ(kept.size(), 1) << kept.join(u", "_s).toStdString();
            EXPECT_EQ(fileHash(data() + u'/' + kept[0]), damaged);
            EXPECT_TRUE(box.contains(data() + u'/' + kept[0])) << box.toStdString();
        }
    }

    static QTemporaryDir* s_templates;
};

QTemporaryDir* StartCopyStates::s_templates = nullptr;

// The copy states a start may find. Each offered copy is older than the damaged ones beside it.
const CopyChoiceCase kCases[] = {
    {"NewerCopyCutAtAPage",
     "a newer copy cut at a page boundary",
     {},
     {{"kept-old", State::Whole, 120}, {"kept-new", State::CutAtPage, 60}},
     "kept-old"},
    {"HalfWrittenRestore",
     "a half-written restored copy",
     {},
     {{"kept-old", State::Whole, 120}, {"restore", State::HalfWritten, 10}},
     "kept-old"},
    {"NewerCopyWithZeroedTail",
     "a newer copy with its later pages zeroed",
     {},
     {{"kept-old", State::Whole, 120}, {"kept-new", State::ZeroedTail, 60}},
     "kept-old"},
    {"NewerCopyWithZeroedSystemPages",
     "a newer copy with zeroed system pages",
     {},
     {{"kept-old", State::Whole, 120}, {"kept-new", State::ZeroedSystem, 60}},
     "kept-old"},
    // The daily backup is among the copies a start may offer.
    {"AnotherProgramsDatabase",
     "another program's database as the restored copy",
     {},
     {{"backup", State::Whole, 120}, {"restore", State::Foreign, 10}},
     "backup"},
    {"RandomBytes",
     "random bytes as the restored copy",
     {},
     {{"kept-old", State::Whole, 120}, {"restore", State::Random, 10}},
     "kept-old"},
    {"NoWholeCopy",
     "no whole copy",
     {},
     {{"kept-new", State::CutAtPage, 60}, {"restore", State::Random, 10}, {"backup", State::ZeroedTail, 120}},
     nullptr},
    // No database but a backup (after a reinstall, or with the database deleted): never a first
    // start, which would soon put an empty database's backup over the only good one.
    {"OnlyABackup", "only a backup in the backup folder", {}, {{"backup", State::Whole, 120}}, "backup"},
    {"NoDataFolderButABackup",
     "no Data folder but a backup",
     {},
     {{"backup", State::Whole, 120}},
     "backup",
     true},
    {"NoDataFolderAndADamagedBackup",
     "no Data folder and a damaged backup",
     {},
     {{"backup", State::ZeroedTail, 120}},
     nullptr,
     true},
    // What bears a copy's name but is no file is named in the box and skipped.
    {"PipeLinkAndFolderNamedLikeCopies",
     "a pipe, a link to a pipe and a folder named like copies",
     {},
     {{"kept-old", State::Whole, 120},
      {"kept-new", State::Pipe, 0},
      {"restore", State::LinkToPipe, 0},
      {"backup", State::Folder, 0}},
     "kept-old"},
    {"DevZeroAsTheBackupAndAPipe",
     "/dev/zero as the backup and a pipe as the only copy",
     {},
     {{"backup", State::LinkToDevZero, 0}, {"restore", State::Pipe, 0}},
     nullptr},
    // A database file the engine cannot read: its own restore needs a login, so the start offers
    // the newest whole copy in its place, or says what the administrator can do.
    {"DamagedDatabaseWithAWholeBackup",
     "a database cut short with a whole backup",
     State::CutAtPage,
     {{"backup", State::Whole, 120}, {"kept-new", State::ZeroedTail, 60}},
     "backup"},
    {"RandomDatabaseWithoutAWholeBackup",
     "a database of random bytes without a whole backup",
     State::Random,
     {{"backup", State::CutAtPage, 120}},
     nullptr},
};

class StartCopyChoice : public StartCopyStates, public ::testing::WithParamInterface<CopyChoiceCase> {};

} // namespace

// The fixture shows the faults: the engine's full validation finds each damaged state, and a
// whole copy passes it.
TEST_F(StartCopyStates, EachDamagedStateFailsTheEnginesValidation) {
    const QString file = programDir() + u"/state.fdb"_s;
    for (State s :
         {State::CutAtPage, State::HalfWritten, State::ZeroedTail, State::ZeroedSystem, State::Random}) {
        SCOPED_TRACE(int(s));
        make(file, s);
        EXPECT_FALSE(validationReport(file).isEmpty());
    }
    make(file, State::Whole);
    EXPECT_EQ(validationReport(file).toStdString(), std::string());
    EXPECT_EQ(markerRows(file), rowsUpTo(kWholeRows));
}

TEST_P(StartCopyChoice, OffersOnlyTheNewestWholeCopy) {
    run(GetParam());
}

INSTANTIATE_TEST_SUITE_P(States, StartCopyChoice, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CopyChoiceCase>& c) {
                             return std::string(c.param.id);
                         });

// A logout or kill while the start checks a copy: the program ends at once, takes nothing, asks
// nothing and leaves no private copy. The engine's check is held (a stand-in for gfix that waits)
// until the signal has been sent.
TEST_F(StartCopyStates, ASignalDuringTheCopyCheckEndsTheStartWithNothingTaken) {
    QDir(data()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(data()));
    const QString kept = path("kept-old");
    make(kept, State::Whole);
    const QByteArray before = fileHash(kept);
    TestSupport::StandInGfix gfix;
    const QString started = gfix.filePath(u"started"_s);
    ASSERT_TRUE(gfix.write("touch \"" + QFile::encodeName(started) + "\"\nexec sleep 600\n"));

    QProcess program;
    QProcessEnvironment env;
    env.insert(u"PATH"_s, gfix.folder() + u':' + qEnvironmentVariable("PATH"));
    ProgramStart::prepare(program, programDir(), windowsDir(), env);
    program.start(QStringLiteral(ZOVEK_EXECUTABLE), {});
    ASSERT_TRUE(program.waitForStarted());
    // Generous: the check begins once the program has built its window.
    for (int i = 0; i < 1200 && !QFile::exists(started) && program.state() == QProcess::Running; ++i)
        QThread::msleep(100);
    ASSERT_TRUE(QFile::exists(started)) << program.readAll().toStdString();
    program.terminate(); // SIGTERM
    ASSERT_TRUE(program.waitForFinished(60000));
    const QString out = QString::fromUtf8(program.readAll());
    // Its own end, not the cut-off that ends a program that does not end by itself.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(ProgramStart::boxesIn(out).isEmpty()) << out.toStdString();
    EXPECT_FALSE(out.contains(u"zovek: main window shown"_s)) << out.toStdString();
    EXPECT_FALSE(QFile::exists(db()));
    EXPECT_EQ(fileHash(kept), before);
    EXPECT_TRUE(QDir(data()).entryList({u".zovek-check-*"_s}, QDir::Dirs | QDir::Hidden).isEmpty());
}
