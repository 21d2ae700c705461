// What gbak said and how it ended, told by its cause in the words of the boxes: recorded outputs of
// gbak 3 (and of older ones where they differ) against the cause and the Korean sentence.
#include "core/EngineFailure.h"
#include "platform/Shell.h"
#include "shell/Gbak.h"

#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Gbak::Action;

// One recorded run of gbak, with what it must be taken for. causeOf() sees only the first four
// values after the name; the last two are what the test expects back.
struct GbakCase {
    const char* name;
    Action action;
    // gbak's own exit status, or Shell::Killed, Shell::TimedOut or Shell::Stopped in its place; -1
    // in the row where gbak could not be run.
    int rc;
    // Set only beside Shell::Killed, otherwise 0. It alone parts SIGKILL from SIGXFSZ: those two
    // rows have the same rc and no words, yet one is Killed and the other FileTooLarge.
    int signal;
    // UTF-8 text as gbak printed it; empty in the rows where rc and signal must be enough to find
    // the cause.
    const char* words;
    Gbak::Cause cause;
    const char* boxHas; // a part of the box's sentence
};

// The place handed to told() for backups. A full disk during a backup must be told with this text
// in front, so that the user knows which disk to clear.
const QString kFolder = u"백업 폴더(/srv/ZOVEKBAK)"_s;
const QString kTarget = u"db1:/srv/zovek/ZOVEK.FDB"_s;
// The finished name, without the ".part" that gbak's recorded words carry in the first row.
const QString kBackup = u"/srv/ZOVEKBAK/ZOVEK.FBK"_s;

// Some rows differ by little, and a change to the matching must keep them apart. The first two
// have nearly the same words: in a backup "Backup incomplete" means the disk being written is
// full, in a restore it means the file being read ended too early. Likewise "database ...
// shutdown" is InUse but "connection shutdown" is ServerGone, so the word "shutdown" alone decides
// nothing.
const GbakCase kGbakCases[] = {
    {"full backup disk", Action::Backup, 1, 0,
     "Done with volume #1, \"/srv/ZOVEKBAK/ZOVEK.FBK.part\"\tPress return to reopen that file, or type a "
     "new\n"
     "\tname followed by return to open a different file.  Name: \n\nERROR: Backup incomplete",
     Gbak::Cause::DiskFull, "백업 폴더(/srv/ZOVEKBAK): 디스크 공간이 부족합니다."},
    {"backup cut short", Action::Restore, 1, 0,
     "Done with volume #1, \"/srv/ZOVEKBAK/ZOVEK.FBK\"\tPress return to reopen that file, or type a new\n"
     "\tname followed by return to open a different file.  Name: \n\nERROR: Backup incomplete",
     Gbak::Cause::BackupCut, "중간에 잘렸거나 손상되어"},
    {"server disk full", Action::Restore, 1, 0,
     "gbak: ERROR:I/O error during \"write\" operation for file \"/srv/zovek/ZOVEK.FDB\"\n"
     "gbak: ERROR:    Error while trying to write to file\ngbak: ERROR:    No space left on device\n"
     "gbak:Exiting before completion due to errors",
     Gbak::Cause::DiskFull, "디스크 공간이 부족합니다."},
    {"in use at the drop", Action::Restore, 1, 0,
     "gbak: ERROR:could not drop database db1:/srv/zovek/ZOVEK.FDB (database might be in use)\n"
     "gbak:Exiting before completion due to errors",
     Gbak::Cause::InUse, "다른 프로그램이 데이터베이스를 사용하고 있습니다."},
    {"shut down by another", Action::Backup, 1, 0,
     "gbak: ERROR:database /srv/zovek/ZOVEK.FDB shutdown\ngbak:Exiting before completion due to errors",
     Gbak::Cause::InUse, "다른 프로그램이 데이터베이스를 사용하고 있습니다."},
    {"wrong password", Action::Backup, 1, 0,
     "gbak: ERROR:Your user name and password are not defined. Ask your database administrator to set up a "
     "Firebird login.\ngbak:Exiting before completion due to errors",
     Gbak::Cause::WrongPassword, "사용자나 비밀번호를 받아들이지 않았습니다"},
    {"older gbak against the server", Action::Backup, 1, 0,
     "gbak: ERROR:Incompatible wire encryption levels requested on client and server\n"
     "gbak:Exiting before completion due to errors",
     Gbak::Cause::Version, "버전이 맞지 않습니다"},
    {"newer backup format", Action::Restore, 1, 0,
     "gbak: ERROR:Expected backup version 1..10.  Found 11\ngbak:Exiting before completion due to errors",
     Gbak::Cause::Version, "버전이 맞지 않습니다"},
    {"server unreachable", Action::Backup, 1, 0,
     "gbak: ERROR:Unable to complete network request to host \"db1\".\n"
     "gbak: ERROR:    Failed to establish a connection.\ngbak:Exiting before completion due to errors",
     Gbak::Cause::ServerGone, "연결할 수 없습니다."},
    {"server gone midway", Action::Restore, 1, 0,
     "gbak: ERROR:Error reading data from the connection.\ngbak:Exiting before completion due to errors",
     Gbak::Cause::ServerGone, "연결할 수 없습니다."},
    {"server shutting down", Action::Restore, 1, 0, "gbak: ERROR:connection shutdown",
     Gbak::Cause::ServerGone, "연결할 수 없습니다."},
    {"killed", Action::Restore, Shell::Killed, SIGKILL, "", Gbak::Cause::Killed, "강제로 종료되었습니다(신호 9)."},
    {"file-size limit", Action::Backup, Shell::Killed, SIGXFSZ, "", Gbak::Cause::FileTooLarge,
     "백업 폴더(/srv/ZOVEKBAK): 파일 크기 제한을 넘었습니다."},
    {"time limit", Action::Backup, Shell::TimedOut, 0, "", Gbak::Cause::TimedOut, "제한 시간"},
    {"program ending", Action::Restore, Shell::Stopped, 0, "", Gbak::Cause::Stopped, "프로그램을 끝내는 중이어서"},
    {"no gbak", Action::Backup, -1, 0, "", Gbak::Cause::NotRun, "gbak을 실행할 수 없습니다."},
    {"not a backup", Action::Restore, 1, 0,
     "gbak: ERROR:expected backup description record\ngbak:Exiting before completion due to errors",
     Gbak::Cause::NotABackup, "gbak 백업 파일이 아닙니다."},
    {"words never seen", Action::Restore, 1, 0, "gbak: ERROR:something new\ngbak:Exiting before completion",
     Gbak::Cause::Other, "Log 파일"},
};

// Runs each row through both steps, causeOf() and then told(), without starting gbak. The sentence
// is checked for what it must say and for what must not leak into it.
TEST(GbakCause, EachOutcomeIsToldByItsCauseInKoreanWithoutGbaksWordsOrCodes) {
    for (const GbakCase& c : kGbakCases) {
        SCOPED_TRACE(c.name);
        // Filled by hand as a real run would leave it. The raw words go in as well, since told()
        // has to keep them out of its sentence even though it is given them.
        Gbak::Outcome o;
        o.cause = Gbak::causeOf(c.action, c.rc, c.signal, QString::fromUtf8(c.words));
        o.signal = c.signal;
        o.words = QString::fromUtf8(c.words);
        EXPECT_EQ(o.cause, c.cause);
        // A backup writes to the local folder and a restore to the server's disk, so the place
        // named in the box follows the action.
        const QString box = Gbak::told(o, c.action == Action::Backup ? kFolder : u"데이터베이스 서버(db1)"_s,
                                       kTarget, kBackup);
        EXPECT_TRUE(box.contains(QString::fromUtf8(c.boxHas))) << box.toStdString();
        // The name gbak may stand in a sentence, as it does for NotRun and NotABackup. What may
        // not appear is the engine's wording, "gbak (" with its opening bracket, or "ERROR".
        EXPECT_FALSE(EngineFailure::carriesEngineWords(box)) << box.toStdString();
        EXPECT_FALSE(box.contains(u"gbak ("_s)) << box.toStdString();
        EXPECT_FALSE(box.contains(u"ERROR"_s)) << box.toStdString();
    }
    // Exit status 0 is success whatever was printed: the text must not be searched for a cause
    // then.
    EXPECT_EQ(Gbak::causeOf(Action::Restore, 0, 0, u"anything"_s), Gbak::Cause::None);
}

// The first record of a backup gbak 3 wrote (format 10), as it stands in the file.
const char kHead[] = "\x00\x02\x04\x0a\x00\x00\x00\x04\x04\x01\x00\x00\x00\x05\x04\x01\x00\x00\x00\x06\x04"
                     "\x00\x04\x00\x00\x08\x04"
                     "\x01\x00\x00\x00\x07\x1a"
                     "127.0.0.1:/srv/a/ZOVEK.FDB"
                     "\x01\x18"
                     "Wed Dec 16 21:25:40 2026"
                     "\x00\x0e\x0e\x04\x03\x00\x00\x00";

// Parses the record first from memory and then from a file, and expects the same database name
// both times.
TEST(GbakCause, TheBackupsFirstRecordNamesItsDatabaseAndTime) {
    // The record holds zero bytes, so its length has to come from the array: a constructor that
    // looks for the end of a string would stop at the very first byte. The 1 taken off is the null
    // that the compiler adds to the literal.
    const QByteArray head(kHead, sizeof kHead - 1);
    const Gbak::Header h = Gbak::parseHeader(head);
    EXPECT_TRUE(h.valid);
    EXPECT_EQ(h.format, 10);
    EXPECT_EQ(h.database, u"127.0.0.1:/srv/a/ZOVEK.FDB"_s);
    // The record keeps the time as English text, "Wed Dec 16 21:25:40 2026"; it must come back as
    // a local date and time, with no shift to another zone.
    EXPECT_EQ(h.madeAt, QDateTime(QDate(2026, 12, 16), QTime(21, 25, 40)));
    // Cut inside the record, a length past the end, another first byte, nothing: no header.
    for (const QByteArray& bad : {head.left(40), head.left(33) + QByteArray("\xff", 1),
                                  QByteArray("\x01") + head.mid(1), QByteArray()})
        EXPECT_FALSE(Gbak::parseHeader(bad).valid) << bad.toHex().toStdString();

    QTemporaryDir dir;
    QFile f(dir.filePath(u"ZOVEK.FBK"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A real backup goes on long after its first record. The 100,000 bytes of filler show that
    // readHeader() copes with a long file and does not mind what follows the record.
    f.write(head + QByteArray(100000, 'x'));
    // Closing writes out what QFile still buffers; readHeader() opens the file by name and could
    // otherwise find it short.
    f.close();
    EXPECT_EQ(Gbak::readHeader(f.fileName()).database, h.database);
    EXPECT_FALSE(Gbak::readHeader(dir.path()).valid); // a folder is no backup
}

// One server can be reached by several names, so only the part after the server counts.
// "localhost:/srv/a/ZOVEK.FDB" and "db1/3050:/srv/a/ZOVEK.FDB" are the same, while another folder
// or another file name makes a different database. A Windows path has a colon of its own after the
// drive letter, which must not be mistaken for the end of the server's name. An empty origin
// matches no target.
TEST(GbakCause, ABackupIsOfThisDatabaseWhateverNameTheServerGoesBy) {
    struct Pair {
        const char* origin;
        const char* target;
        bool same;
    } const pairs[] = {
        {"127.0.0.1:/srv/a/ZOVEK.FDB", "127.0.0.1:/srv/a/ZOVEK.FDB", true},
        {"localhost:/srv/a/ZOVEK.FDB", "db1/3050:/srv/a/ZOVEK.FDB", true},
        {"db1:C:\\ZOVEK\\DATA\\ZOVEK.FDB", "10.0.0.5:C:\\ZOVEK\\DATA\\ZOVEK.FDB", true},
        {"db1:/srv/a/ZOVEK.FDB", "db1:/srv/b/ZOVEK.FDB", false},
        {"db1:/srv/a/OTHER.FDB", "db1:/srv/a/ZOVEK.FDB", false},
        {"", "db1:/srv/a/ZOVEK.FDB", false},
    };
    for (const Pair& p : pairs)
        EXPECT_EQ(Gbak::sameDatabase(QString::fromUtf8(p.origin), QString::fromUtf8(p.target)), p.same)
            << p.origin << " / " << p.target;
}

} // namespace
