// Backup and restore with the window alive: while the file is copied and checked beside the GUI
// thread, a timer on the GUI thread keeps firing, the wait notice shows what the program does and
// goes when it is done, and nothing that runs meanwhile reaches the database (the daily backup
// waits, a statement is refused, the closed connection is not opened again). What the user sees
// at the end stays: nothing after a backup, the completion box after a restore, the failure's box.
#include "common/base/WaitNotice.h"
#include "core/DM.h"
#include "platform/AppSettings.h"
#include "platform/Paths.h"
#include "platform/SettingsFile.h"
#include "shell/DailyBackup.h"
#include "shell/DatabaseBackup.h"
#include "support/DatabaseStates.h"
#include "support/ZovekFixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QThread>
#include <QTimer>

#include <QFile>

#include <ibase.h>

#include <atomic>

using namespace Qt::StringLiterals;

namespace {

const QDateTime kAt(QDate(2026, 3, 14), QTime(12, 0, 0));

QLabel* waitNotice() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"WaitNotice"_s && w->isVisible())
            return qobject_cast<QLabel*>(w);
    return nullptr;
}

enum class Op { Backup, Restore, FailingBackup };

struct AliveCase {
    const char* name;
    Op op;
    QString notice;   // what the notice says while it waits
    bool ok;
    QString boxStart; // the one box at the end (empty: none)
};
void PrintTo(const AliveCase& c, std::ostream* os) { *os << c.name; }

class BackupAlive : public ZovekFixture, public ::testing::WithParamInterface<AliveCase> {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        WaitNotice::install();
        exec(u"create table T_BAK (ID INTEGER NOT NULL, PRIMARY KEY (ID))"_s);
        exec(u"insert into T_BAK (ID) values (1)"_s);
    }
    void TearDown() override {
        TDM::gateCallsForTests({});
        ZovekFixture::TearDown();
    }
};

TEST_P(BackupAlive, TheWindowStaysLiveAndNothingReachesTheDatabase) {
    const AliveCase c = GetParam();
    if (c.op == Op::Restore) {
        ASSERT_TRUE(DatabaseBackup::backup());
        exec(u"insert into T_BAK (ID) values (2)"_s); // the restore takes it away
        Shell::install(std::make_unique<Shell::DesktopShell>()); // the engine checks the backup
    }
    if (c.op == Op::FailingBackup) { // a folder with something in it holds the temporary copy's name
        ASSERT_TRUE(QDir().mkpath(DatabaseBackup::backupFile() + u".part/busy"_s));
    }
    SettingsFile::writeLine(u"BAKTIME.TXT"_s, u"00:00:00"_s);
    DailyBackup daily(nullptr, [] { return DatabaseBackup::backup(); });

    // The work beside the GUI thread waits until the notice has been seen and the GUI thread's
    // timer has ticked a few times more, however long that is on a busy machine; meanwhile the
    // timer tries what timers do.
    std::atomic<bool> noticed{false};
    std::atomic<int> ticksWhileNoticed{0};
    TDM::gateCallsForTests([&](const std::atomic<int>&) {
        QElapsedTimer ceiling;
        ceiling.start();
        while (ticksWhileNoticed < 3 && ceiling.elapsed() < 60000)
            QThread::msleep(2);
    });
    int dailyRuns = 0, statementsRun = 0, reopened = 0;
    bool busyThroughout = true;
    QString shown;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QLabel* n = waitNotice()) {
            shown = n->text();
            noticed = true;
        }
        if (!noticed)
            return;
        ++ticksWhileNoticed;
        busyThroughout = busyThroughout && DM->busy();
        dailyRuns += daily.tick(QDateTime::currentDateTime()) ? 1 : 0;
        QSqlQuery q = DM->newQuery();
        statementsRun += DM->OpenQuery(q, u"select count(*) from T_BAK"_s) ? 1 : 0;
        const bool wasOpen = DM->isConnected();
        reopened += !wasOpen && DM->ensureConnected() ? 1 : 0;
    });
    watch.start(5);

    dialogs().clear();
    bool ok = false;
    if (c.op == Op::Restore)
        ok = DatabaseBackup::restore(kAt);
    else
        ok = DatabaseBackup::backup();
    watch.stop();

    EXPECT_EQ(ok, c.ok);
    EXPECT_TRUE(noticed);
    EXPECT_EQ(shown, c.notice);
    // The loop ran again and again while the work waited.
    EXPECT_GE(ticksWhileNoticed, 3);
    EXPECT_TRUE(busyThroughout);
    EXPECT_EQ(dailyRuns, 0);
    EXPECT_EQ(statementsRun, 0);
    EXPECT_EQ(reopened, 0);
    // The notice and the wait cursor are gone.
    EXPECT_EQ(waitNotice(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    if (c.boxStart.isEmpty()) {
        EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u'|').toStdString();
    } else {
        ASSERT_EQ(dialogs().texts().size(), 1);
        EXPECT_TRUE(dialogs().texts()[0].startsWith(c.boxStart)) << dialogs().texts()[0].toStdString();
    }
    // The database works again, with the rows the operation leaves; the daily backup, which
    // waited, runs at the next tick.
    EXPECT_EQ(scalar(u"select count(*) from T_BAK"_s).toInt(), 1);
    TDM::gateCallsForTests({});
    EXPECT_TRUE(daily.tick(QDateTime::currentDateTime()));
}

INSTANTIATE_TEST_SUITE_P(
    Operations, BackupAlive,
    ::testing::Values(
        AliveCase{"Backup", Op::Backup, u"데이터베이스를 백업하는 중입니다. 잠시만 기다리세요."_s, true, {}},
        AliveCase{"Restore", Op::Restore, u"데이터베이스를 복원하는 중입니다. 잠시만 기다리세요."_s, true,
             u" 현재까지 입력된 데이타베이스 복원이 완료 되었습니다.!!!"_s},
        AliveCase{"FailingBackup", Op::FailingBackup, u"데이터베이스를 백업하는 중입니다. 잠시만 기다리세요."_s,
             false, u"데이터베이스 백업에 실패하였습니다. 이전 백업은 그대로 남아 있습니다.\n"_s}),
    [](const ::testing::TestParamInfo<AliveCase>& p) { return std::string(p.param.name); });

class BackupDoubt : public ZovekFixture {};

// Someone who opens the database while it is copied makes the copy doubtful: the backup made
// before stays as it was, and the box says why.
TEST_F(BackupDoubt, AFileOpenedWhileItWasCopiedLeavesThePreviousBackup) {
    exec(u"create table T_BAK (ID INTEGER NOT NULL, PRIMARY KEY (ID))"_s);
    ASSERT_TRUE(DatabaseBackup::backup());
    const QString bak = DatabaseBackup::backupFile();
    const QByteArray before = TestSupport::fileHash(bak);
    exec(u"insert into T_BAK (ID) values (1)"_s);

    // The other attaches as the copy starts (the calls beside the GUI thread: the look for other
    // programs, the connection's closing, then the copy).
    QByteArray dpb(1, char(isc_dpb_version1));
    for (const auto& [tag, value] : {std::pair{char(isc_dpb_user_name), AppSettings::value(AppSettings::DbUser)},
                                     std::pair{char(isc_dpb_password), AppSettings::value(AppSettings::DbPassword)}}) {
        dpb.append(tag).append(char(value.toUtf8().size())).append(value.toUtf8());
    }
    const QByteArray name = QFile::encodeName(DatabaseBackup::databaseFile());
    isc_db_handle other = 0;
    int calls = 0;
    TDM::gateCallsForTests([&](const std::atomic<int>&) {
        if (++calls != 3)
            return;
        ISC_STATUS_ARRAY status{};
        isc_attach_database(status, 0, name.constData(), &other, short(dpb.size()), dpb.constData());
    });
    dialogs().clear();
    EXPECT_FALSE(DatabaseBackup::backup());
    TDM::gateCallsForTests({});
    ASSERT_NE(other, isc_db_handle(0)) << "the other did not attach";
    ISC_STATUS_ARRAY status{};
    isc_detach_database(status, &other);

    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts()[0].startsWith(u"데이터베이스 백업에 실패하였습니다. 이전 백업은 그대로 남아 있습니다.\n"
                                                u"다른 프로그램(1곳)이 데이터베이스를 사용하고 있습니다."_s))
        << dialogs().texts()[0].toStdString();
    EXPECT_EQ(TestSupport::fileHash(bak), before);
    EXPECT_FALSE(QFile::exists(bak + u".part"_s));
    EXPECT_EQ(scalar(u"select count(*) from T_BAK"_s).toInt(), 1);
}

} // namespace
