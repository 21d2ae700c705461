#include "common/base/GridModel.h"
#include "common/base/ListModel.h"
#include "common/output/ListOutput.h"
#include "core/DM.h"
#include "core/FbSession.h"
#include "platform/FetchAll.h"
#include "support/HeldReading.h"
#include "support/ZovekFixture.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRows = 3000;

// The list in a grid on the screen, scrolled to its last row and drawn, as a user would see it.
void showScrolledToEnd(QTableView& grid, ListModel& model) {
    grid.setModel(&model);
    grid.resize(600, 300);
    grid.show();
    grid.scrollToBottom();
    grid.grab();
}

// A list longer than several pages: codes in order, Korean names, exact amounts, dates, stamps,
// times, whole and floating numbers, fixed-length texts and nulls in every kind of column.
class LazyList : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        exec(u"CREATE TABLE TX_LIST (CODE VARCHAR(20), NM VARCHAR(40), AMOUNT NUMERIC(15,2), IN_DAY DATE, "
             "STAMPED TIMESTAMP, QTY INTEGER, BIG BIGINT, RATE DOUBLE PRECISION, NOTE VARCHAR(200), "
             "KIND CHAR(6), SMALL SMALLINT, AT_TIME TIME, RATIO FLOAT)"_s);
        exec(uR"(EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 3000) DO BEGIN
                 INSERT INTO TX_LIST VALUES ('C' || LPAD(:I, 6, '0'), IIF(MOD(:I, 7) = 0, NULL, '부서 ' || :I),
                     IIF(MOD(:I, 5) = 0, NULL, :I * 1234567.89 + 0.01), DATEADD(MOD(:I, 400) DAY TO DATE '2024-01-01'),
                     IIF(MOD(:I, 9) = 0, NULL, DATEADD(:I * 37 MINUTE TO TIMESTAMP '2024-01-01 08:00:00.123')),
                     IIF(MOD(:I, 4) = 0, NULL, :I - 1500), CAST(:I AS BIGINT) * 1000000007 - 600000000000,
                     IIF(MOD(:I, 3) = 0, NULL, :I / 7.0), IIF(MOD(:I, 11) = 0, '', LPAD('', MOD(:I, 90), 'x') || '끝'),
                     IIF(MOD(:I, 6) = 0, NULL, LEFT('가' || :I, MOD(:I, 5) + 1)), IIF(MOD(:I, 8) = 0, NULL, :I * 11 - 16000),
                     IIF(MOD(:I, 10) = 0, NULL, DATEADD(MOD(:I * 29, 86000) SECOND TO TIME '00:00:00.007')),
                     IIF(MOD(:I, 12) = 0, NULL, :I / 3.0 - 400));
                 I = I + 1; END END)"_s);
    }
    const QString sql = u"SELECT * FROM TX_LIST ORDER BY CODE"_s;
};

// Every cell as the driver itself gives it: type, null and value.
void expectSameAsDriver(const QAbstractItemModel& model, const QString& sql) {
    QSqlQuery q = DM->newQuery();
    ASSERT_TRUE(q.exec(sql));
    const int columns = q.record().count();
    int r = 0;
    for (; q.next(); ++r) {
        ASSERT_LT(r, model.rowCount());
        for (int c = 0; c < columns; ++c) {
            const QVariant want = q.value(c);
            const QVariant got = model.index(r, c).data();
            ASSERT_EQ(got.metaType(), want.metaType()) << r << "," << c;
            ASSERT_EQ(got.isNull(), want.isNull()) << r << "," << c;
            ASSERT_EQ(got, want) << r << "," << c << " " << want.toString().toStdString();
        }
    }
    EXPECT_EQ(r, model.rowCount());
}

// Opened, the list holds its first page and counts every row; a grid scrolled to its end shows
// the last row, and every value reads back as the driver gives it, digits and nulls whole.
TEST_F(LazyList, ScrolledToTheEndShowsEveryRowWhole) {
    ListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(OpenListModel(&model, sql, {}, {u"코드"_s, u"이름"_s}));
    EXPECT_EQ(model.rowCount(), kRows);
    EXPECT_GE(model.heldRows(), ListModel::PageRows); // its first page at once, the rest beside the window
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), u"이름"_s);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), u"AMOUNT"_s);

    QTableView grid;
    showScrolledToEnd(grid, model);
    EXPECT_EQ(grid.verticalHeader()->logicalIndexAt(grid.viewport()->height() - 1) + 1, kRows);
    EXPECT_EQ(model.index(kRows - 1, 0).data().toString(), u"C002999"_s);
    expectSameAsDriver(model, sql);
    // record(row) of a row read late, as the screens take a row.
    EXPECT_EQ(model.record(2998).value(u"CODE"_s).toString(), u"C002998"_s);
}

// The scratch files of the process in `folder`: open, already gone from the folder, each with
// its permission bits.
QList<int> openScratchModes(const QString& folder) {
    QList<int> modes;
    const QString prefix = QDir(folder).canonicalPath() + u"/zovek-rows-"_s;
    for (const QFileInfo& fd : QDir(u"/proc/self/fd"_s).entryInfoList(QDir::Files | QDir::System)) {
        const QString target = fd.symLinkTarget();
        struct stat st {};
        if (target.startsWith(prefix) && target.endsWith(u" (deleted)"_s) &&
            ::stat(QFile::encodeName(fd.absoluteFilePath()).constData(), &st) == 0)
            modes << int(st.st_mode & 07777);
    }
    return modes;
}

// A list far longer than its window keeps only the window in memory, the other pages in a
// scratch file nobody else can open; scrolled to its end and back, walked forward and backward,
// every row reads back whole and in the engine's order. Closing the list lets the file go.
TEST_F(LazyList, AListLongerThanItsWindowShowsEveryRowFromItsScratchFile) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    ListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setWindow(100, 3, scratch.path());
    ASSERT_TRUE(OpenListModel(&model, sql, {}, {}));
    EXPECT_EQ(model.rowCount(), kRows);

    QTableView grid;
    showScrolledToEnd(grid, model);
    EXPECT_EQ(model.heldRows(), kRows);
    EXPECT_LE(model.memoryRows(), 300);
    EXPECT_GE(model.spilledRows(), kRows - 300);
    EXPECT_EQ(model.index(kRows - 1, 0).data().toString(), u"C002999"_s);
    EXPECT_TRUE(QDir(scratch.path()).isEmpty());
    EXPECT_EQ(openScratchModes(scratch.path()), QList<int> {0600});

    grid.scrollToTop();
    grid.grab();
    EXPECT_EQ(grid.indexAt(QPoint(1, 1)).data().toString(), u"C000000"_s);
    expectSameAsDriver(model, sql);
    EXPECT_LE(model.memoryRows(), 300);
    // Backward, page by page out of the file.
    QStringList codes;
    QSqlQuery q = DM->newQuery();
    ASSERT_TRUE(q.exec(sql));
    while (q.next())
        codes << q.value(0).toString() + u'|' + q.value(8).toString();
    ASSERT_EQ(codes.size(), kRows);
    for (int r = kRows - 1; r >= 0; --r)
        ASSERT_EQ(model.index(r, 0).data().toString() + u'|' + model.index(r, 8).data().toString(), codes.at(r))
            << r;
    EXPECT_EQ(model.record(7).value(u"CODE"_s).toString(), u"C000007"_s);

    model.clear();
    EXPECT_TRUE(openScratchModes(scratch.path()).isEmpty());
}

// A list with a memo column is read on through the driver: every value as the driver gives it.
TEST_F(LazyList, AListWithAMemoColumnShowsEveryValueAsTheDriverGivesIt) {
    exec(u"ALTER TABLE TX_LIST ADD MEMO BLOB SUB_TYPE TEXT"_s);
    exec(u"UPDATE TX_LIST SET MEMO = IIF(MOD(QTY, 3) = 0, NULL, NM || ' 메모')"_s);
    const QString memo = u"SELECT CODE, MEMO, QTY FROM TX_LIST ORDER BY CODE"_s;
    ListModel model;
    ASSERT_TRUE(OpenListModel(&model, memo, {}, {}));
    EXPECT_EQ(model.rowCount(), kRows);
    expectSameAsDriver(model, memo);
}

// LocateRow reads on past the window, and finds a row whose page already went to the file.
TEST_F(LazyList, LocateRowFindsARowThatLeftMemory) {
    ListModel model;
    model.setWindow(100, 2);
    ASSERT_TRUE(OpenListModel(&model, sql, {}, {}));
    QTableView grid;
    grid.setModel(&model);
    EXPECT_TRUE(LocateRow(&grid, 0, u"C002900"_s));
    EXPECT_EQ(grid.currentIndex().row(), 2900);
    EXPECT_GT(model.spilledRows(), 0);
    EXPECT_TRUE(LocateRow(&grid, 0, u"C000150"_s));
    EXPECT_EQ(grid.currentIndex().row(), 150);
    EXPECT_EQ(grid.currentIndex().siblingAtColumn(1).data().toString(), u"부서 150"_s);
}

// A temp folder the list cannot write to: the rows stay in memory, every one of them there.
TEST_F(LazyList, AScratchFolderThatCannotBeWrittenKeepsTheRowsInMemory) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    ListModel model;
    model.setWindow(100, 2, scratch.filePath(u"missing/folder"_s));
    ASSERT_TRUE(OpenListModel(&model, sql, {}, {}));
    expectSameAsDriver(model, sql);
    EXPECT_EQ(model.heldRows(), kRows);
    EXPECT_EQ(model.memoryRows(), kRows);
    EXPECT_EQ(model.spilledRows(), 0);
}

// A count label and a total over the rows, taken right after the open, are those of the whole
// list; a reopen keeps the titles and the count.
TEST_F(LazyList, CountsAndTotalsAreOfTheWholeList) {
    ListModel model;
    ASSERT_TRUE(OpenListModel(&model, u"SELECT CODE, QTY FROM TX_LIST WHERE QTY > ?"_s, {-1000}, {u"코드"_s, u"수량"_s}));
    EXPECT_EQ(model.rowCount(), rowCount(u"SELECT CODE FROM TX_LIST WHERE QTY > -1000"_s));
    qlonglong total = 0;
    for (int r = 0; r < model.rowCount(); ++r)
        total += model.index(r, 1).data().toLongLong();
    EXPECT_EQ(total, scalar(u"SELECT SUM(QTY) FROM TX_LIST WHERE QTY > -1000"_s).toLongLong());

    exec(u"DELETE FROM TX_LIST WHERE CODE >= 'C002000'"_s);
    ASSERT_TRUE(ReopenListModel(&model));
    EXPECT_EQ(model.rowCount(), rowCount(u"SELECT CODE FROM TX_LIST WHERE QTY > -1000"_s));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), u"수량"_s);
}

// A list given its opening rows holds them when it shows; one no longer than them is read whole at
// the open, with no count; either shows every row as the driver gives it.
TEST_F(LazyList, OpeningRowsAreHeldWhenTheListShows) {
    const struct {
        int opening;
        bool whole;
    } cases[] = {{1000, false}, {kRows - 1, false}, {kRows, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opening);
        ListModel model;
        model.setOpeningRows(c.opening);
        const quint64 before = DM->statementCount();
        ASSERT_TRUE(OpenListModel(&model, sql, {}, {}));
        EXPECT_EQ(model.rowCount(), kRows);
        EXPECT_GE(model.heldRows(), std::min(c.opening, kRows));
        EXPECT_EQ(model.reading(), !c.whole);
        EXPECT_EQ(DM->statementCount() - before, c.whole ? 1u : 2u); // the select, and its count
        expectSameAsDriver(model, sql);
    }
}

// A count given for the next open reads the screen's totals in the same pass, over the rows the
// list shows; a total that is no whole number, a list of one page or a later open without one
// give no totals, the list counted all the same.
TEST_F(LazyList, AGivenCountReadsTheTotalsInItsPass) {
    const QString list = u"SELECT CODE, QTY FROM TX_LIST WHERE QTY > ? ORDER BY CODE"_s;
    const QString where = u" FROM TX_LIST WHERE QTY > ?"_s;
    const qlonglong rows = rowCount(u"SELECT CODE FROM TX_LIST WHERE QTY > -1000"_s);
    const struct {
        const char* name;
        QString count;
        int totals;
        int below; // QTY > below
        QList<qint64> want;
    } cases[] = {
        {"whole totals", u"SELECT COUNT(*), SUM(QTY), SUM(BIG)"_s + where, 2, -1000,
         {scalar(u"SELECT SUM(QTY) FROM TX_LIST WHERE QTY > -1000"_s).toLongLong(),
          scalar(u"SELECT SUM(BIG) FROM TX_LIST WHERE QTY > -1000"_s).toLongLong()}},
        {"a total with decimals", u"SELECT COUNT(*), SUM(AMOUNT)"_s + where, 1, -1000, {}},
        {"no count given", {}, 0, -1000, {}},
        {"a list of one page", u"SELECT COUNT(*), SUM(QTY)"_s + where, 1, 1400, {}},
    };
    ListModel model;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model.setCountStatement(c.count, c.totals);
        ASSERT_TRUE(OpenListModel(&model, list, {c.below}, {}));
        EXPECT_EQ(model.totals(), c.want);
        if (c.below == -1000) {
            EXPECT_EQ(model.rowCount(), rows);
        }
        qlonglong sum = 0;
        for (int r = 0; r < model.rowCount(); ++r)
            sum += model.index(r, 1).data().toLongLong();
        if (!c.want.isEmpty()) {
            EXPECT_EQ(sum, c.want.front());
        }
    }
}

// A statement whose rows differ between its count and its read (here by chance) ends with the
// rows it read: the count follows them, up or down, and the model stays sound for its views.
TEST_F(LazyList, ACountThatDiffersFromTheRowsFollowsTheRows) {
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        ListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        ASSERT_TRUE(OpenListModel(&model, u"SELECT CODE FROM TX_LIST WHERE RAND() < 0.5"_s, {}, {}));
        QTableView grid;
        grid.setModel(&model);
        EXPECT_FALSE(LocateRow(&grid, 0, u"none"_s)); // reads every row
        TestSupport::processEvents();
        EXPECT_EQ(model.rowCount(), model.heldRows());
        EXPECT_FALSE(model.canFetchMore(QModelIndex()));
        for (int r = 0; r < model.rowCount(); ++r)
            ASSERT_TRUE(model.index(r, 0).data().toString().startsWith(u'C'));
    }
}

// LocateRow finds a row far past the part read, and says so when no row starts with the text.
TEST_F(LazyList, LocateRowReadsOnToARowPastTheFirstPage) {
    ListModel model;
    ASSERT_TRUE(OpenListModel(&model, sql, {}, {}));
    QTableView grid;
    grid.setModel(&model);
    EXPECT_TRUE(LocateRow(&grid, 0, u"C002500"_s));
    EXPECT_EQ(grid.currentIndex().row(), 2500);
    EXPECT_FALSE(LocateRow(&grid, 0, u"D"_s));
    EXPECT_EQ(grid.currentIndex().row(), 2500);
}

// Inside a transaction, whose end would close the cursor, the list is read whole at its open.
TEST_F(LazyList, OpenedInATransactionReadsTheWholeList) {
    ASSERT_TRUE(DM->beginTransaction());
    ListModel model;
    ASSERT_TRUE(OpenListModel(&model, sql, {}, {}));
    ASSERT_TRUE(DM->commit());
    EXPECT_EQ(model.heldRows(), kRows);
    EXPECT_EQ(model.index(kRows - 1, 0).data().toString(), u"C002999"_s);
}

// The Excel list of a freshly opened list writes every row, the last one included.
TEST_F(LazyList, ExportWritesEveryRow) {
    ListModel model;
    ASSERT_TRUE(OpenListModel(&model, u"SELECT CODE, NM, QTY FROM TX_LIST ORDER BY CODE"_s, {}, {}));
    ListSpec spec;
    spec.title = u"목록 LIST"_s;
    for (const auto& [title, column] : {std::pair {u"코드"_s, 0}, {u"이름"_s, 1}, {u"수량"_s, 2}})
        spec.columns << ListColumn {title, column, 12, Qt::AlignLeft, {}, 0};
    ASSERT_TRUE(ExportListToExcel(spec, &model));
    Excel::SheetData sheet;
    ASSERT_EQ(readNewestWorkbook(&sheet), 1);
    EXPECT_EQ(sheet.text(5, 1), u"C000000"_s);
    EXPECT_EQ(sheet.text(4 + kRows, 1), u"C002999"_s);
    EXPECT_EQ(sheet.text(4 + kRows, 2), u"부서 2999"_s);
    EXPECT_EQ(sheet.text(5 + kRows, 1), QString());
}

// Ctrl+End on a list whose rest is still read beside the window lands on its last row, shown once
// it is there; a list closed while it is read lets its reading go at once.
TEST_F(LazyList, CtrlEndReachesTheLastRowAndAClosedListStopsReading) {
    ListModel model;
    ASSERT_TRUE(OpenListModel(&model, sql, {}, {}));
    QTableView grid;
    showScrolledToEnd(grid, model);
    grid.scrollToTop();
    grid.setCurrentIndex(model.index(0, 0));
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    ASSERT_TRUE(TestSupport::eventsUntil([&model] { return !model.reading(); }));
    grid.grab();
    EXPECT_EQ(grid.currentIndex().row(), kRows - 1);
    EXPECT_EQ(grid.currentIndex().siblingAtColumn(0).data().toString(), u"C002999"_s);
    EXPECT_EQ(grid.indexAt(QPoint(1, grid.viewport()->height() - 2)).siblingAtColumn(0).data().toString(),
              u"C002999"_s);

    ListModel closed;
    ASSERT_TRUE(OpenListModel(&closed, sql, {}, {}));
    closed.clear();
    EXPECT_FALSE(closed.reading());
    EXPECT_EQ(closed.rowCount(), 0);
    TestSupport::processEvents();
    EXPECT_EQ(DM->openTransactions(), 0);
}

// Ctrl+End on a list whose rest is still on its way gives the keys back at once: the grid stands on
// the last line straight away (shown blank), takes the next keys, and shows the last row once it
// has come.
TEST_F(LazyList, CtrlEndGivesTheKeysBackWhileTheRestIsRead) {
    TestSupport::HeldReading held;
    ListModel model;
    ASSERT_TRUE(OpenListModel(&model, sql, {}, {}));
    QTableView grid;
    grid.setModel(&model);
    grid.resize(600, 300);
    grid.show();
    grid.setCurrentIndex(model.index(0, 0));
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    grid.repaint();
    // Nothing waited for the held reading.
    EXPECT_TRUE(model.reading());
    EXPECT_LT(model.heldRows(), kRows);
    EXPECT_EQ(grid.currentIndex().row(), kRows - 1);
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(grid.currentIndex().row(), kRows - 2);
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_LT(model.heldRows(), kRows);
    held.release();
    ASSERT_TRUE(TestSupport::eventsUntil([&model] { return !model.reading(); }));
    grid.grab();
    EXPECT_EQ(grid.currentIndex().row(), kRows - 1);
    EXPECT_EQ(grid.indexAt(QPoint(1, grid.viewport()->height() - 2)).siblingAtColumn(0).data().toString(),
              u"C002999"_s);
}

// While it lives, the rest of every list read beside the window is held until the window, waiting
// for those rows, has shown the wait notice, so that a wait runs its whole course; `gone` runs as
// that notice goes. Only a notice shown once the held reading has begun counts: the open's own
// statements (its first page, its count) may show one of theirs first on a busy machine.
class HeldUntilNotice {
public:
    explicit HeldUntilNotice(std::function<void()> gone = {}) {
        ListModel::gateReadingForTests([state = m_state](const std::atomic<bool>& stopping, const std::atomic<bool>&) {
            state->reading = true;
            while (!state->noticed && !stopping)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        TDM::onWaiting([state = m_state, gone = std::move(gone)](qint64 ms) {
            if (ms >= 0) {
                if (state->reading)
                    state->noticed = true;
            } else if (state->noticed && gone) {
                gone();
            }
        });
    }
    ~HeldUntilNotice() {
        TDM::onWaiting({});
        ListModel::gateReadingForTests({});
    }
    HeldUntilNotice(const HeldUntilNotice&) = delete;
    HeldUntilNotice& operator=(const HeldUntilNotice&) = delete;
    bool noticed() const { return m_state->noticed; }

private:
    struct State {
        std::atomic<bool> reading{false}, noticed{false};
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// A list opened to be walked straight away (a print) holds every row when the open returns, read
// as the driver gives them and counted by no statement of its own; its snapshot has ended, and
// the window painting during the read told no view of rows before the open was done.
TEST_F(LazyList, AListOpenedToBeWalkedHoldsEveryRowUncounted) {
    ListModel counted, walked;
    const quint64 beforeCounted = DM->statementCount();
    ASSERT_TRUE(OpenListModel(&counted, sql, {}, {}));
    const quint64 countedStatements = DM->statementCount() - beforeCounted;
    counted.clear();
    int told = 0;
    QObject::connect(&walked, &QAbstractItemModel::rowsInserted, [&told] { ++told; });
    {
        const HeldUntilNotice held;
        const quint64 beforeWalked = DM->statementCount();
        ASSERT_TRUE(OpenListToWalk(&walked, sql, {}));
        EXPECT_EQ(DM->statementCount() - beforeWalked, countedStatements - 1);
        EXPECT_TRUE(held.noticed());
    }
    TestSupport::processEvents();
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(walked.reading());
    EXPECT_FALSE(walked.canFetchMore());
    EXPECT_EQ(walked.rowCount(), kRows);
    EXPECT_EQ(DM->openTransactions(), 0);
    expectSameAsDriver(walked, sql);
    // The next open of the same list counts again.
    const quint64 beforeAgain = DM->statementCount();
    ASSERT_TRUE(OpenListModel(&walked, sql, {}, {}));
    EXPECT_EQ(DM->statementCount() - beforeAgain, countedStatements);
    EXPECT_EQ(walked.rowCount(), kRows);
}

// A walk that waited long for the rest (the wait notice shown) runs the window's pending events
// once more as the notice goes, before the caller's own work on the rows holds the window again.
TEST_F(LazyList, ALongWaitForTheRestEndsWithTheWindowsEventsRun) {
    bool ranAfterTheNotice = false;
    ListModel model;
    {
        const HeldUntilNotice held(
            [&ranAfterTheNotice] { QTimer::singleShot(0, [&ranAfterTheNotice] { ranAfterTheNotice = true; }); });
        ASSERT_TRUE(OpenListModel(&model, sql, {}, {}));
        FetchAllRows(&model);
        EXPECT_TRUE(held.noticed());
        EXPECT_TRUE(ranAfterTheNotice);
    }
    EXPECT_EQ(model.heldRows(), kRows);
    TestSupport::processEvents();
}

class ListShape : public ZovekFixture {};

// A list opened again asks the engine for its rows only: the driver asks the engine's tables about
// every scaled column to build a statement's shape, so the shape is kept from the first opening,
// the same in every field as the driver's own. A table made anew shows its new columns.
TEST_F(ListShape, AReopenedListAsksOnlyForItsRowsAndKeepsTheDriversShape) {
    exec(u"CREATE TABLE TX_SHAPE (CODE VARCHAR(10) NOT NULL, AMOUNT NUMERIC(15,2), QTY NUMERIC(7,3), N INTEGER)"_s);
    for (int i = 0; i < 8; ++i)
        exec(u"INSERT INTO TX_SHAPE VALUES (?, ?, ?, ?)"_s, {u"C%1"_s.arg(i), u"%1.25"_s.arg(i), u"0.125"_s, i});
    const QString sql = u"SELECT CODE, AMOUNT, QTY, N FROM TX_SHAPE WHERE CODE < ? ORDER BY CODE"_s;
    QSqlRecord driver;
    {
        QSqlQuery q = DM->newQuery();
        ASSERT_TRUE(DM->OpenQuery(q, sql, {u"C9"_s}));
        driver = q.record();
    }
    ListModel model;
    ASSERT_TRUE(OpenListModel(&model, sql, {u"C9"_s}, {}));
    const quint64 before = FbSession::prepares();
    ASSERT_TRUE(OpenListModel(&model, sql, {u"C5"_s}, {}));
    EXPECT_EQ(FbSession::prepares() - before, 1u); // the list's own statement
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.index(4, 1).data().toString(), u"4.25"_s);
    const QSqlRecord kept = model.record();
    ASSERT_EQ(kept.count(), driver.count());
    for (int c = 0; c < kept.count(); ++c) {
        const QSqlField a = kept.field(c), b = driver.field(c);
        EXPECT_EQ(a.name(), b.name());
        EXPECT_EQ(a.metaType(), b.metaType()) << c;
        EXPECT_EQ(a.length(), b.length()) << c;
        EXPECT_EQ(a.precision(), b.precision()) << c;
        EXPECT_EQ(a.requiredStatus(), b.requiredStatus()) << c;
        EXPECT_EQ(a.tableName(), b.tableName()) << c;
    }
    EXPECT_EQ(kept.field(1).precision(), 2);
    EXPECT_EQ(kept.field(2).precision(), 3);
    // What a reopen takes: the statement and its values as they were run.
    EXPECT_EQ(model.query().lastQuery(), sql);
    EXPECT_EQ(model.query().boundValues(), QVariantList{u"C5"_s});

    model.clear();
    exec(u"DROP TABLE TX_SHAPE"_s);
    exec(u"CREATE TABLE TX_SHAPE (CODE VARCHAR(10), AMOUNT NUMERIC(15,4), QTY NUMERIC(7,3), N INTEGER, M INTEGER)"_s);
    exec(u"INSERT INTO TX_SHAPE VALUES ('C1', 1.5, 2, 3, 4)"_s);
    ASSERT_TRUE(OpenListModel(&model, sql, {u"C9"_s}, {}));
    EXPECT_EQ(model.record().field(1).precision(), 4);
    EXPECT_EQ(model.index(0, 1).data().toString(), u"1.5"_s);
}

// The count statement names every column, so lists with unnamed or repeated columns count too;
// what is no plain select gets none (the list is then read whole).
TEST(ListCount, NamesEveryColumnAndTakesOnlySelects) {
    EXPECT_EQ(ListModel::countStatement(u" select A, A, B + 1 from T order by 1 ; "_s, 3),
              u"SELECT COUNT(*) FROM (select A, A, B + 1 from T\n) AS LIST_ROWS (C1,C2,C3)"_s);
    // A closing ORDER BY changes no count and is left out; one inside brackets or with more after
    // it stays.
    EXPECT_EQ(ListModel::countStatement(u"SELECT * FROM T WHERE A = ? ORDER BY T.CODE desc, 2"_s, 2),
              u"SELECT COUNT(*) FROM (SELECT * FROM T WHERE A = ?\n) AS LIST_ROWS (C1,C2)"_s);
    EXPECT_EQ(ListModel::countStatement(u"SELECT A FROM T WHERE B IN (SELECT B FROM U ORDER BY B)"_s, 1),
              u"SELECT COUNT(*) FROM (SELECT A FROM T WHERE B IN (SELECT B FROM U ORDER BY B)\n) AS LIST_ROWS (C1)"_s);
    EXPECT_EQ(ListModel::countStatement(u"SELECT A FROM T ORDER BY A ROWS 10"_s, 1),
              u"SELECT COUNT(*) FROM (SELECT A FROM T ORDER BY A ROWS 10\n) AS LIST_ROWS (C1)"_s);
    EXPECT_EQ(ListModel::countStatement(u"SELECT A FROM T WHERE N = 'X ORDER BY A'"_s, 1),
              u"SELECT COUNT(*) FROM (SELECT A FROM T WHERE N = 'X ORDER BY A'\n) AS LIST_ROWS (C1)"_s);
    EXPECT_EQ(ListModel::countStatement(u"WITH X AS (SELECT 1 FROM T) SELECT * FROM X"_s, 1), QString());
    EXPECT_EQ(ListModel::countStatement(u"EXECUTE PROCEDURE P"_s, 1), QString());
}

// A text the client library hands over reads back from the packed rows as the driver makes it
// (QString::fromUtf8), whatever its bytes: every one- and two-byte sequence, three-byte ones around
// every boundary, every character of the basic plane, some beyond it, a byte-order mark, long texts;
// repeated down a column, beside a null, read in order and against it, from memory and from the
// scratch file; the same texts as the driver's own fetch gives them; a value kept while the list
// reads on keeps its text.
TEST(PackedText, ReadsBackAsTheDriverDecodesIt) {
    std::vector<QByteArray> texts {"", "R0000001", "접수부서 12", "\xEF\xBB\xBF" "앞", "\xEF\xBF\xBE",
                                   QByteArray(70, 'x'), QByteArray(30, 'a') + "가나다라마바사아자차카타파하" + "끝"};
    const auto bytes = [](std::initializer_list<int> of) {
        QByteArray b;
        for (int c : of)
            b.append(char(c));
        return b;
    };
    for (int a = 0; a < 256; ++a) {
        texts.push_back(bytes({a}));
        for (int b = 0; b < 256; ++b) {
            texts.push_back(bytes({a, b}));
            if (a >= 0xC0)
                for (int c : {0x00, 0x41, 0x80, 0xBF, 0xC0, 0xFF})
                    texts.push_back(bytes({a, b, c, 'z'}));
        }
    }
    for (char32_t u = 0x80; u < 0x110000; u += u < 0x10000 ? 1 : 0x1FF)
        if (u < 0xD800 || u > 0xDFFF)
            texts.push_back("k" + QString::fromUcs4(&u, 1).toUtf8());
    PackedRows rows;
    rows.setWindow(64, 2, {});
    PackedRows::NewRow row;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        row.clear();
        row.addUtf8(texts[i].constData(), texts[i].size());
        row.addUtf8(texts[i / 3].constData(), texts[i / 3].size());
        row.addNull(QMetaType::QString);
        row.add(QString::fromUtf8(texts[i]));
        rows.append(row, 4);
    }
    ASSERT_GT(rows.spilledRows(), 0);
    const auto expectText = [&](int r, int c, const QByteArray& text) {
        const QVariant v = rows.value(r, c);
        const QString driver = QString::fromUtf8(text);
        ASSERT_EQ(v.metaType(), QMetaType::fromType<QString>()) << r << ',' << c;
        ASSERT_EQ(v.isNull(), QVariant(driver).isNull()) << r << ',' << c;
        ASSERT_EQ(v.toString(), driver) << r << ',' << c << ' ' << text.toHex().constData();
    };
    const auto expectNull = [&](int r) {
        const QVariant v = rows.value(r, 2);
        ASSERT_TRUE(v.isNull()) << r;
        ASSERT_EQ(v.metaType(), QMetaType::fromType<QString>()) << r;
    };
    std::vector<std::pair<int, QVariant>> kept;
    for (int r = 0; r < rows.rows(); ++r) {
        expectText(r, 0, texts[std::size_t(r)]);
        expectText(r, 1, texts[std::size_t(r) / 3]);
        expectNull(r);
        expectText(r, 3, texts[std::size_t(r)]);
        if (r % 5 == 0)
            kept.emplace_back(r, rows.value(r, r % 2 ? 0 : 3));
    }
    for (const auto& [r, v] : kept)
        ASSERT_EQ(v.toString(), QString::fromUtf8(texts[std::size_t(r)])) << r;
    for (int r = rows.rows() - 1; r >= 0; r -= 7) {
        expectNull(r);
        expectText(r, 1, texts[std::size_t(r) / 3]);
        expectText(r, 0, texts[std::size_t(r)]);
        expectText(r, 3, texts[std::size_t(r)]);
    }
}

} // namespace
