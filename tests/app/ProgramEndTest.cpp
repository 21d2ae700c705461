// The program ends every time, whatever is open: a signal (TERM, INT, HUP) with a screen open, a
// save waiting on its question, an upload of 200,000 rows or an export being written, and "종료" answered with
// OK while the notice switch window (whose close only hides it) and other screens are open. An
// open save is rolled back and the database validates clean afterwards. The program keeps its own
// limit of 5 s after a signal (it cuts itself off there); the tests wait on the outcome, never on
// the time it took.
//
// The program runs in a child process: this test binary started again with the child test below,
// which runs the program's own start-to-end (ProgramRun) on the folders the parent made.
#include "common/base/Screens.h"
#include "common/output/ListOutput.h"
#include "core/DM.h"
#include "core/FailureText.h"
#include "import/MaterialUploads.h"
#include "import/UploadModel.h"
#include "materials/MovementScreen.h"
#include "platform/AppSettings.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "platform/Report.h"
#include "platform/Termination.h"
#include "shell/ProgramRun.h"
#include "shell/UZOVEK.h"
#include "support/Processes.h"
#include "support/SecondConnection.h"
#include "support/ZovekFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

constexpr int kUploadRows = 200000;
// The signal comes once this many rows of the upload are written, uncommitted.
constexpr int kWrittenBeforeSignal = 100000;

// The item uploader's grid holding an upload's rows, as an import leaves it.
void fillItemGrid(UploaderScreen* s) {
    const QStringList titles = s->decl().gridTitles();
    const int columns = qMax(s->decl().gridColumns, int(s->decl().columns.size()));
    TextRows rows;
    for (int i = 0; i < kUploadRows; ++i)
        rows.append(QStringList{u"I-%1"_s.arg(i, 6, 10, QLatin1Char('0')), u"품목"_s, {}, {}, u"EA"_s, u"1"_s,
                                u"100"_s, u"100"_s, u"CST0001"_s, {}, {}, s->changeTime(), u"OPER1"_s});
    s->rows()->setRows(titles, columns, std::move(rows));
}

const QStringList kScreens{u"TMoticeMenu_F"_s, u"TFWK2021_F"_s, u"TFRM4011_F"_s, u"TFCT3022_F"_s, u"TITEM_CD_F"_s};

void ready() {
    std::fprintf(stderr, "zovek-child: ready\n");
    std::fflush(stderr);
}

// Receipts of today: a preview of several hundred pages.
constexpr int kPreviewRows = 20000;

// Says on the output when a window is shown, by its name ("zovek-child: shown ReportPreview").
class ShownWindows : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            std::fprintf(stderr, "zovek-child: shown %s\n", qPrintable(watched->objectName()));
            std::fflush(stderr);
            if (watched->objectName() == u"ReportPreview"_s)
                ready();
        }
        return false;
    }
};

// The receipt list's preview, once the window's start-up reads are done: the signal comes while
// it is open.
void previewOpenWhenTheSignalComes() {
    qApp->installEventFilter(new ShownWindows(qApp));
    auto* idle = new QTimer(qApp);
    QObject::connect(idle, &QTimer::timeout, idle, [idle] {
        if (DM->busy())
            return;
        idle->deleteLater();
        QWidget* receipts = Screens::showOrCreate(u"TFRM4021_F"_s);
        receipts->findChild<QAbstractButton*>(u"BtnPREVIEW"_s)->click();
        std::fprintf(stderr, "zovek-child: preview returned\n");
    });
    idle->start(10);
}

// Rows whose reading stops at row 5,000 until the signal has come, as the count of a long list's
// pages is still under way when it comes.
class RowsAwaitingTheSignal : public Report::DataSource {
public:
    int rowCount() const override { return 20000; }
    QVariant value(int row, const QString&) const override {
        if (row == 5000 && !std::exchange(m_told, true)) {
            ready();
            while (!Termination::signalled())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return row / 40;
    }

private:
    mutable bool m_told = false;
};

// A preview whose pages are being counted when the signal comes: no window opens.
void previewCountedWhenTheSignalComes() {
    qApp->installEventFilter(new ShownWindows(qApp));
    Report::Document doc;
    doc.addBand(Report::BandKind::GroupHeader, 7).groupField = u"GRP"_s;
    doc.addBand(Report::BandKind::Detail, 6).field({0, 0, 50, 6}, u"GRP"_s);
    const RowsAwaitingTheSignal rows;
    Report::preview(doc, rows);
    std::fprintf(stderr, "zovek-child: preview returned\n");
}

// ---- the child ----

// A second connection holds the key the save stores, so that the save's statement waits inside the
// database (for the lock, as long as the child's setting lets it) until the signal stops it; ready
// once the database shows it running. The save's box is written on the output.
void saveWaitingInTheDatabase(Dialogs::ScriptedDialogs* dialogs) {
    QSqlDatabase holder = TestSupport::secondConnection(u"holder"_s);
    if (!holder.open() || !holder.transaction() ||
        !QSqlQuery(holder).exec(u"insert into T_END (ID) values (1)"_s)) {
        ADD_FAILURE() << holder.lastError().text().toStdString();
        return;
    }
    std::thread watcher([] {
        {
            QSqlDatabase look = TestSupport::secondConnection(u"watcher"_s);
            if (look.open()) {
                TestSupport::waitUntil([&look] {
                    look.transaction(); // each look a new snapshot of the monitoring tables
                    QSqlQuery q(look);
                    const bool running =
                        q.exec(
                            u"select count(*) from MON$STATEMENTS where MON$STATE = 1 and "
                            "MON$ATTACHMENT_ID <> CURRENT_CONNECTION and MON$SQL_TEXT containing 'T_END'"_s) &&
                        q.next() && q.value(0).toInt() > 0;
                    q.finish();
                    look.commit();
                    return running;
                });
                look.close();
            }
        }
        QSqlDatabase::removeDatabase(u"watcher"_s);
        ready();
    });
    dialogs->whileShown = [](const Dialogs::Box& box) {
        std::fprintf(stderr, "zovek-child: box [%s] %s\n", qPrintable(box.caption), qPrintable(box.text));
        std::fflush(stderr);
    };
    {
        Transaction t;
        if (DM->ExecQuery(u"insert into T_END (ID) values (1)"_s))
            t.commit();
        else
            Dialogs::error(FailureText());
    }
    watcher.join();
    holder.rollback();
    holder.close();
}

// The receipt list of the whole period, then "엑셀": the export holds at its row kExportedBeforeSignal
// until the signal has come. The boxes are written on the output (the export's would name 엑셀).
constexpr int kReceipts = 3000;
constexpr int kExportedBeforeSignal = 1000;
void exportWaitingForTheSignal(Dialogs::ScriptedDialogs* dialogs) {
    dialogs->whileShown = [](const Dialogs::Box& box) {
        std::fprintf(stderr, "zovek-child: box [%s] %s\n", qPrintable(box.caption), qPrintable(box.text));
        std::fflush(stderr);
    };
    auto* receipts = qobject_cast<MovementScreen*>(Screens::showOrCreate(u"TFRM4021_F"_s));
    receipts->findChild<QLineEdit*>(u"ME_QIN_DATE1"_s)->setText(u"2026-01-01"_s);
    receipts->findChild<QLineEdit*>(u"ME_QIN_DATE2"_s)->setText(u"2026-12-31"_s);
    receipts->btnOkClick();
    ExportRowHookForTests() = [](int row) {
        if (row != kExportedBeforeSignal)
            return;
        ready();
        while (!Termination::signalled())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    receipts->Btn_ExcelClick();
}

// ZOVEK_CHILD: "screens" (screens open, then waits), "save" (a save waiting on its question),
// "upload" (the item uploader saving 200,000 rows, the signal coming with half of them written),
// "locked" (a save whose statement waits inside the database), "preview" (the receipt list's
// preview open), "previewCount" (a preview's pages being counted), "exit" (screens open, then
// "종료" answered with OK), "export" (the receipt list's export, the signal coming with part of it read).
TEST(ProgramEndChild, Run) {
    const QString mode = qEnvironmentVariable("ZOVEK_CHILD");
    if (mode.isEmpty() || qEnvironmentVariableIsEmpty("ZOVEK_PROGRAM_DIR"))
        GTEST_SKIP() << "runs only as the child of ProgramEnd";
    Termination::blockEndingSignals();
    // A wait for a lock far longer than any run: what ends it is the signal.
    AppSettings::setValue(AppSettings::DbLockTimeoutMs, u"600000"_s);
    auto scripted = std::make_unique<Dialogs::ScriptedDialogs>();
    Dialogs::ScriptedDialogs* dialogs = scripted.get();
    Dialogs::install(std::move(scripted));
    Shell::install(std::make_unique<Shell::RecordingShell>()); // no spreadsheet program is started
    const int code = ProgramRun::run(*static_cast<QApplication*>(QCoreApplication::instance()), [&](TZOVEK_F& window) {
        QTimer::singleShot(0, [&window, dialogs, mode] {
            for (const QString& s : kScreens)
                Screens::showOrCreate(s);
            if (mode == "exit"_L1) {
                ready();
                window.EXIT_MNUClick(); // the box is answered with OK
            } else if (mode == "upload"_L1) {
                auto* upload = Screens::showOrCreate<TRsuItem_F>();
                fillItemGrid(upload);
                // Once half the rows are written, the statements wait for the signal.
                const quint64 from = DM->statementCount();
                TDM::gateCallsForTests([from](const std::atomic<int>&) {
                    if (!DM->inTransaction() || DM->statementCount() - from < quint64(kWrittenBeforeSignal))
                        return;
                    static bool told = false;
                    if (!std::exchange(told, true))
                        ready();
                    while (!Termination::signalled())
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                });
                upload->SaveGridRows();
            } else if (mode.startsWith("preview"_L1)) {
                dialogs->whileShown = [](const Dialogs::Box& box) {
                    std::fprintf(stderr, "zovek-child: box [%s] %s\n", qPrintable(box.caption), qPrintable(box.text));
                    std::fflush(stderr);
                };
                if (mode == "previewCount"_L1)
                    previewCountedWhenTheSignalComes();
                else
                    previewOpenWhenTheSignalComes();
            } else if (mode == "locked"_L1) {
                saveWaitingInTheDatabase(dialogs);
            } else if (mode == "export"_L1) {
                exportWaitingForTheSignal(dialogs);
            } else if (mode == "save"_L1) {
                Transaction t;
                DM->ExecQuery(u"insert into T_END (ID) values (1)"_s);
                // The question waits for its answer until the signal ends every event loop.
                dialogs->whileShown = [](const Dialogs::Box&) {
                    ready();
                    QEventLoop().exec();
                };
                Dialogs::askYesNo(u"다음 줄도 저장하시겠습니까?"_s, u"저장확인"_s);
                DM->ExecQuery(u"insert into T_END (ID) values (2)"_s);
                t.commit();
            } else {
                ready();
            }
        });
    });
    EXPECT_EQ(code, 0);
}

// ---- the parent ----

class ProgramEnd : public NoDatabaseFixture {
protected:
    // One database for all the runs of a test: each start finds the one the last run left.
    void SetUp() override {
        NoDatabaseFixture::SetUp();
        ASSERT_TRUE(QDir(m_program.path()).mkpath(u"Data"_s));
        m_database = m_program.path() + u"/Data/ZOVEK.FDB"_s;
        ASSERT_TRUE(QFile::copy(TestSupport::pristineDatabase(), m_database));
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QIBASE"_s, u"prepare"_s);
        db.setDatabaseName(m_database);
        db.setUserName(u"SYSDBA"_s);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery(db).exec(u"create table T_END (ID INTEGER NOT NULL, PRIMARY KEY (ID))"_s);
        db.close();
    }
    void TearDown() override {
        QSqlDatabase::removeDatabase(u"prepare"_s);
        NoDatabaseFixture::TearDown();
    }

    struct Run {
        bool ended = false;
        qint64 endMs = -1; // from the signal (or from ready, for "종료") to the end
        int exitCode = -1;
        QString output;
    };

    // Starts the child (or the program itself when `mode` is empty), waits until it is ready,
    // sends `signal` (0: none) and waits for the end (a ceiling for a program that hangs, far above
    // the program's own limit).
    Run runOnce(const QString& mode, int signal) {
        Run r;
        QTemporaryDir windows;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        env.insert(u"ZOVEK_PROGRAM_DIR"_s, m_program.path());
        env.insert(u"ZOVEK_WINDOWS_DIR"_s, windows.path());
        env.insert(u"ZOVEK_BACKUP_DIR"_s, m_program.path() + u"/ZOVEKBAK"_s);
        child.setProcessChannelMode(QProcess::MergedChannels);
        if (mode.isEmpty()) {
            child.setProcessEnvironment(env);
            child.start(QStringLiteral(ZOVEK_EXECUTABLE), {});
        } else {
            env.insert(u"ZOVEK_CHILD"_s, mode);
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=ProgramEndChild.Run"_s});
        }
        EXPECT_TRUE(child.waitForStarted());
        // Ready: the child says so; the program itself has registered its data source and goes on
        // to its window and the first-start box (no operator yet).
        QElapsedTimer wait;
        wait.start();
        const QString registry = windows.path() + u"/registry.ini"_s;
        qint64 registered = -1;
        while (wait.elapsed() < 300000 && child.state() == QProcess::Running) {
            child.waitForReadyRead(50);
            r.output += QString::fromLocal8Bit(child.readAll());
            if (mode.isEmpty() && registered < 0 && QFile::exists(registry))
                registered = wait.elapsed();
            if (mode.isEmpty() ? registered >= 0 && wait.elapsed() > registered + 500
                               : r.output.contains(u"zovek-child: ready"_s))
                break;
        }
        QElapsedTimer end;
        end.start();
        // A child that ended already has no process id: a signal to 0 would go to this test's own group.
        if (signal && child.state() == QProcess::Running && child.processId() > 0)
            ::kill(pid_t(child.processId()), signal);
        r.ended = child.waitForFinished(120000);
        r.endMs = end.elapsed();
        r.output += QString::fromLocal8Bit(child.readAll());
        if (!r.ended) {
            child.kill();
            child.waitForFinished(5000);
        }
        r.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
        m_cutOff = m_cutOff || (signal && r.exitCode == Termination::CutOffExitCode);
        return r;
    }

    // Ended by itself: after "종료" with its exit code 0; after a signal in its orderly way or, on a
    // machine too busy for that, cut off by its own limit.
    void expectEnded(const Run& r, const char* what, bool bySignal = true) {
        EXPECT_TRUE(r.ended) << what << ": still running\n" << r.output.toStdString();
        if (bySignal)
            EXPECT_TRUE(r.exitCode == 0 || r.exitCode == Termination::CutOffExitCode)
                << what << ": exit code " << r.exitCode << "\n" << r.output.toStdString();
        else
            EXPECT_EQ(r.exitCode, 0) << what << "\n" << r.output.toStdString();
        std::fprintf(stderr, "%s: ended %lld ms after the signal, exit code %d\n", what, qlonglong(r.endMs), r.exitCode);
    }

    // gfix's full validation of the file the runs left: exit code 0 and nothing found. A run cut
    // off by the program's own limit may leave pages allocated that no table or index uses yet,
    // which gfix names as page warnings (the engine takes them back); never an error.
    void expectValid() {
        QProcess gfix;
        gfix.setProcessChannelMode(QProcess::MergedChannels);
        gfix.start(u"gfix"_s, {u"-v"_s, u"-full"_s, u"-user"_s, u"SYSDBA"_s, m_database});
        ASSERT_TRUE(gfix.waitForFinished(120000));
        EXPECT_EQ(gfix.exitCode(), 0);
        const QString found = QString::fromLocal8Bit(gfix.readAll()).trimmed();
        if (!m_cutOff) {
            EXPECT_EQ(found.toStdString(), std::string());
            return;
        }
        for (const QString& line : found.split(u'\n', Qt::SkipEmptyParts)) {
            const QString l = line.trimmed();
            EXPECT_TRUE(l == u"Summary of validation errors"_s ||
                        (l.startsWith(u"Number of "_s) && l.contains(u"page warnings"_s)))
                << found.toStdString();
        }
    }
    int savedRows(const QString& table = u"T_END"_s) {
        QSqlDatabase db = QSqlDatabase::database(u"prepare"_s, false);
        int n = -1;
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(u"select count(*) from "_s + table) && q.next())
                n = q.value(0).toInt();
        }
        db.close();
        return n;
    }

    QTemporaryDir m_program;
    QString m_database;
    bool m_cutOff = false; // a run ended by the program's own limit
};

const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

TEST_F(ProgramEnd, SignalInTheLoginStateEndsTheProgram) {
    for (int round = 0; round < 2; ++round)
        for (const int s : kSignals) {
            SCOPED_TRACE(s);
            const Run r = runOnce({}, s);
            expectEnded(r, "login state");
            // An orderly end went through the signal's handler; a run the program's own limit
            // cut off (a machine too busy to close in time) may not have reached it.
            if (r.exitCode == 0) {
                EXPECT_TRUE(r.output.contains(u"closing"_s)) << r.output.toStdString();
            }
        }
    expectValid();
}

TEST_F(ProgramEnd, SignalWithScreensOpenEndsTheProgram) {
    for (const int s : kSignals) {
        SCOPED_TRACE(s);
        expectEnded(runOnce(u"screens"_s, s), "screens open");
    }
    expectValid();
}

TEST_F(ProgramEnd, SignalDuringASaveRollsItBack) {
    for (const int s : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(s);
        expectEnded(runOnce(u"save"_s, s), "save waiting on its question");
        EXPECT_EQ(savedRows(), 0);
    }
    expectValid();
}

// A signal with half of a 200,000-row upload written: the save stops where it is, the program
// ends, not one of its rows is stored, and the database validates clean.
// Each signal a test of its own: every one writes half of a large upload first.
class ProgramEndDuringUpload : public ProgramEnd, public ::testing::WithParamInterface<int> {};

TEST_P(ProgramEndDuringUpload, SignalDuringALargeUploadEndsTheProgramWithNothingStored) {
    expectEnded(runOnce(u"upload"_s, GetParam()), "upload save");
    EXPECT_EQ(savedRows(u"TF_RSU_ITEM"_s), 0);
    expectValid();
}

INSTANTIATE_TEST_SUITE_P(EachSignal, ProgramEndDuringUpload, ::testing::ValuesIn(kSignals),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(i.param == SIGTERM ? "SIGTERM" : i.param == SIGINT ? "SIGINT" : "SIGHUP");
                         });

// A signal while a save's statement runs inside the database stops the statement: the save's box
// says that the program is ending, not that the database failed, and the support log has nothing,
// since nothing went wrong.
TEST_F(ProgramEnd, ASignalWhileASaveRunsInTheDatabaseIsToldAsTheProgramsEnd) {
    for (const int s : kSignals) {
        SCOPED_TRACE(s);
        const Run r = runOnce(u"locked"_s, s);
        expectEnded(r, "save running in the database");
        // The save's box is the one box. A run cut off by the program's own limit (a machine too
        // busy) may have shown none.
        if (r.exitCode == 0) {
            EXPECT_EQ(r.output.count(u"zovek-child: box "_s), 1) << r.output.toStdString();
            EXPECT_TRUE(r.output.contains(
                u"zovek-child: box [오류] 프로그램을 끝내는 중이어서 저장하지 않았습니다.\n"_s))
                << r.output.toStdString();
        }
        EXPECT_FALSE(r.output.contains(u"] 데이터베이스"_s)) << r.output.toStdString();
        EXPECT_EQ(savedRows(), 0);
    }
    QFile log(m_program.path() + u"/Log"_s);
    EXPECT_FALSE(log.open(QIODevice::ReadOnly) && log.readAll().contains("cancel"));
    expectValid();
}

// A signal while "엑셀" writes the receipt list: the export stops where it is and the program ends
// its own way, with no box, no workbook and nothing half written left in the work folder. What an
// ended program left there before (a workbook's part) is gone with the start; other files stay.
TEST_F(ProgramEnd, ASignalDuringAnExportEndsTheProgramWithNoWorkbookLeft) {
    {
        QSqlDatabase db = QSqlDatabase::database(u"prepare"_s, false);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // The parent lets the file go again before the program starts.
        const auto closing = qScopeGuard([&] {
            q = QSqlQuery();
            db.close();
        });
        for (const QString& sql :
             {u"INSERT INTO TF_CUSTOM (CUST_CD, CUST_NM) VALUES ('CST0001', '대한상사')"_s,
              u"INSERT INTO TF_RSU_ITEM (ITEM_CD, ITEM_NM, STD_GUE, UNIT, CUST_CD, EPM_YES, PRC_CNT) "
              "VALUES ('IT00001', '품목', '규격', 'EA', 'CST0001', 'Y', 'Y')"_s,
              u"EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
              "INSERT INTO TF_INOUT (IOT_DATE, SEQ_NO, INOUT, CUST_CD, ITEM_CD, IOT_MEMO, IN_PRICE, IN_QTY, IN_AMT, "
              "IOT_YEAR, IOT_MONTH) VALUES (DATEADD(MOD(:I, 300) DAY TO DATE '2026-01-01'), :I + 1, '입고', "
              "'CST0001', 'IT00001', '메모', 1500, 2, 3000, '2026', '01'); I = I + 1; END END"_s.arg(kReceipts)})
            ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    const QDir work(m_program.path() + u"/ZkExcel"_s);
    ASSERT_TRUE(work.mkpath(u"."_s));
    for (const QString& name : {u"입고내역조회_20260101_000000.xlsx.part"_s, u"keep.xlsx"_s}) {
        QFile f(work.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (const int s : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(s);
        const Run r = runOnce(u"export"_s, s);
        expectEnded(r, "export");
        EXPECT_TRUE(r.output.contains(u"zovek-child: ready"_s)) << r.output.toStdString();
        // The start's own boxes aside (the first operator's registration), none of the export.
        for (const QString& line : r.output.split(u'\n'))
            EXPECT_FALSE(line.startsWith(u"zovek-child: box"_s) && line.contains(u"엑셀"_s)) << line.toStdString();
        if (r.exitCode == 0) {
            EXPECT_TRUE(r.output.contains(u"closing"_s)) << r.output.toStdString();
        }
        EXPECT_EQ(work.entryList(QDir::Files | QDir::Hidden), QStringList{u"keep.xlsx"_s});
    }
    expectValid();
}

// A signal while a preview counts its pages, or while the receipt list's preview is open, ends the
// program its own way: no preview window opens after it, and no box.
TEST_F(ProgramEnd, ASignalDuringAPreviewEndsTheProgramWithoutOpeningIt) {
    {
        QSqlDatabase db = QSqlDatabase::database(u"prepare"_s, false);
        ASSERT_TRUE(db.open());
        const auto seed = [&db] {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(u"INSERT INTO TF_CUSTOM (CUST_CD, CUST_NM) VALUES ('CST0001', '대한상사')"_s));
            ASSERT_TRUE(q.exec(u"INSERT INTO TF_RSU_ITEM (ITEM_CD, ITEM_NM, STD_GUE, UNIT, CUST_CD) "
                               "VALUES ('ELC-1', '품목', '규격', 'EA', 'CST0001')"_s));
            ASSERT_TRUE(q.exec(
                u"EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                "INSERT INTO TF_INOUT (IOT_DATE, SEQ_NO, INOUT, CUST_CD, ITEM_CD, IN_QTY, IN_PRICE, IN_AMT) "
                "VALUES (CURRENT_DATE, :I + 1, '입고', 'CST0001', 'ELC-1', 1, 1000, 1000); I = I + 1; END END"_s
                    .arg(kPreviewRows)))
                << q.lastError().text().toStdString();
        };
        seed();
        db.close();
    }
    for (const auto& [mode, s] : {std::pair{u"previewCount"_s, SIGTERM}, std::pair{u"preview"_s, SIGTERM},
                                  std::pair{u"previewCount"_s, SIGINT}}) {
        SCOPED_TRACE(mode.toStdString() + " " + std::to_string(s));
        const Run r = runOnce(mode, s);
        expectEnded(r, "preview");
        if (mode == u"previewCount"_s) {
            EXPECT_FALSE(r.output.contains(u"zovek-child: shown ReportPreview"_s)) << r.output.toStdString();
        }
        const qsizetype closing = r.output.indexOf(u"closing"_s);
        if (r.exitCode == 0) {
            EXPECT_GE(closing, 0) << r.output.toStdString();
        }
        const QString after = closing < 0 ? QString() : r.output.mid(closing);
        EXPECT_FALSE(after.contains(u"zovek-child: shown"_s)) << r.output.toStdString();
        EXPECT_FALSE(r.output.contains(u"zovek-child: box"_s)) << r.output.toStdString();
    }
    expectValid();
}

TEST_F(ProgramEnd, ExitWithTheNoticeSwitchAndScreensOpenEndsTheProgram) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        expectEnded(runOnce(u"exit"_s, 0), "종료", false);
    }
    expectValid();
}

} // namespace
