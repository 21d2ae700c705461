#include "common/base/GridModel.h"
#include "common/base/ListModel.h"
#include "core/DM.h"
#include "support/HeldTransactions.h"
#include "support/SecondConnection.h"
#include "support/ServerFixture.h"
#include "support/ZovekFixture.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>

#include <ibase.h>

#include <chrono>
#include <climits>
#include <set>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

constexpr int kListRows = 6200;

void fillRegister(const std::function<void(const QString&)>& run) {
    run(u"CREATE TABLE TX_REGISTER (CODE VARCHAR(20), NM VARCHAR(40), AMOUNT NUMERIC(15,2))"_s);
    run(u"CREATE TABLE TX_CHURN (ID INTEGER, V INTEGER)"_s);
    run(uR"(EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 6200) DO BEGIN
             INSERT INTO TX_REGISTER VALUES ('C' || LPAD(:I, 6, '0'), '거래처 ' || :I, :I * 10.25); I = I + 1; END
             I = 0; WHILE (I < 100) DO BEGIN INSERT INTO TX_CHURN VALUES (:I, 0); I = I + 1; END END)"_s);
}

// Reads the list to its end as the window would (events running), until the reading has ended
// and the program is idle, holding no transaction.
void readWhole(ListModel& model) {
    model.waitForRows(INT_MAX);
    EXPECT_TRUE(TestSupport::eventsUntil([&model] { return !model.reading(); }));
    EXPECT_TRUE(TestSupport::untilNoTransaction());
}

// The old row versions the data module's reads had to clear away or step over so far.
qint64 versionWork(const QSqlDatabase& other, qint64 attachment) {
    QSqlQuery q(other);
    q.prepare(u"SELECT R.MON$RECORD_PURGES + R.MON$RECORD_EXPUNGES + R.MON$RECORD_BACKOUTS + "
              "R.MON$BACKVERSION_READS FROM MON$ATTACHMENTS A JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = A.MON$STAT_ID "
              "WHERE A.MON$ATTACHMENT_ID = ?"_s);
    q.addBindValue(attachment);
    if (!q.exec() || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

// A register of 6,200 rows opened and left open on the data module's connection while another
// workstation writes 50,000 row versions, committing every 100: once its rows are read, the list
// holds no transaction, the oldest active transaction moves on with the writer, and the first read
// of the written table afterwards finds no pile of old versions to clear.
void listLeftOpenHoldsNothing(const QSqlDatabase& other) {
    ListModel model;
    ASSERT_TRUE(OpenListModel(&model, u"SELECT CODE, NM, AMOUNT FROM TX_REGISTER ORDER BY CODE"_s, {}, {}));
    ASSERT_EQ(model.rowCount(), kListRows);
    QTableView grid;
    grid.setModel(&model);
    grid.resize(500, 300);
    grid.show();
    readWhole(model);
    ASSERT_EQ(model.heldRows(), kListRows);
    const qint64 attachment = TestSupport::attachmentId();
    ASSERT_GT(attachment, 0);
    EXPECT_EQ(DM->openTransactions(), 0);
    EXPECT_TRUE(TestSupport::heldTransactions(other, attachment).isEmpty());

    const qint64 oldestBefore = TestSupport::oldestActive(other);
    QSqlQuery write(other);
    for (int batch = 0; batch < 500; ++batch) {
        ASSERT_TRUE(QSqlDatabase(other).transaction());
        ASSERT_TRUE(write.exec(u"UPDATE TX_CHURN SET V = V + 1"_s)) << write.lastError().text().toStdString();
        ASSERT_TRUE(QSqlDatabase(other).commit());
    }
    write = QSqlQuery();
    EXPECT_GT(TestSupport::oldestActive(other), oldestBefore + 400);
    EXPECT_TRUE(TestSupport::heldTransactions(other, attachment).isEmpty());
    EXPECT_EQ(model.index(kListRows - 1, 0).data().toString(), u"C006199"_s); // the list is still there

    const qint64 before = versionWork(other, attachment);
    ASSERT_GE(before, 0);
    QSqlQuery first = DM->newQuery();
    ASSERT_TRUE(DM->OpenQuery(first, u"SELECT SUM(V), COUNT(*) FROM TX_CHURN"_s));
    ASSERT_TRUE(first.next());
    EXPECT_EQ(first.value(0).toLongLong(), 100LL * 500);
    // Held back, the 49,900 old versions would all wait for this read; a row or two each at most.
    EXPECT_LT(versionWork(other, attachment) - before, 1000);
}

class ListSnapshotEmbedded : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        fillRegister([this](const QString& sql) { exec(sql); });
        m_other = TestSupport::secondConnection(u"writer"_s);
        ASSERT_TRUE(m_other.open());
    }
    void TearDown() override {
        m_other.close();
        m_other = QSqlDatabase();
        QSqlDatabase::removeDatabase(u"writer"_s);
        ZovekFixture::TearDown();
    }
    QSqlDatabase m_other;
};

TEST_F(ListSnapshotEmbedded, AListLeftOpenHoldsNoTransaction) { listLeftOpenHoldsNothing(m_other); }

class ListSnapshotServer : public ServerFixture {
protected:
    ListSnapshotServer() : ServerFixture(u"listsnapshot"_s) {}
    void SetUp() override {
        ServerFixture::SetUp();
        if (IsSkipped())
            return;
        fillRegister([this](const QString& sql) { exec(sql); });
    }
};

TEST_F(ListSnapshotServer, AListLeftOpenHoldsNoTransaction) { listLeftOpenHoldsNothing(other()); }

// The rows another workstation saves while the list opens, after its select began: count, rows
// and total are still of one moment, the open's.
TEST_F(ListSnapshotEmbedded, CountRowsAndTotalAgreeWhileAnotherStationSaves) {
    const QString database = Paths::databaseFile();
    int calls = 0;
    TDM::gateCallsForTests([database, &calls](const std::atomic<int>&) {
        // Another workstation saves 300 rows once the list's select has begun its snapshot (its
        // first page and its count are still to be read).
        if (++calls != 2)
            return;
        QSqlDatabase writer = QSqlDatabase::database(u"writer"_s, false);
        Q_UNUSED(writer);
        ISC_STATUS_ARRAY status{};
        isc_db_handle db = 0;
        const QByteArray name = database.toUtf8();
        QByteArray dpb(1, char(isc_dpb_version1));
        const QByteArray user = AppSettings::value(AppSettings::DbUser).toUtf8();
        const QByteArray password = AppSettings::value(AppSettings::DbPassword).toUtf8();
        dpb += char(isc_dpb_user_name) + QByteArray(1, char(user.size())) + user;
        dpb += char(isc_dpb_password) + QByteArray(1, char(password.size())) + password;
        if (isc_attach_database(status, short(name.size()), name.constData(), &db, short(dpb.size()), dpb.constData()))
            return;
        isc_tr_handle tr = 0;
        isc_start_transaction(status, &tr, 1, &db, 0, nullptr);
        isc_dsql_execute_immediate(status, &db, &tr, 0,
                                   "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 300) DO BEGIN "
                                   "INSERT INTO TX_REGISTER VALUES ('Z' || :I, 'new', 1000); I = I + 1; END END",
                                   3, nullptr);
        isc_commit_transaction(status, &tr);
        isc_detach_database(status, &db);
    });
    ListModel model;
    const bool opened = OpenListModel(&model, u"SELECT CODE, AMOUNT FROM TX_REGISTER ORDER BY CODE"_s, {}, {});
    TDM::gateCallsForTests({});
    ASSERT_TRUE(opened);
    EXPECT_EQ(rowCount(u"SELECT CODE FROM TX_REGISTER"_s), kListRows + 300); // the save went in
    EXPECT_EQ(model.rowCount(), kListRows);
    readWhole(model);
    EXPECT_EQ(model.rowCount(), kListRows);
    EXPECT_EQ(model.heldRows(), kListRows);
    QString total;
    qlonglong cents = 0;
    for (int r = 0; r < model.rowCount(); ++r) {
        ASSERT_TRUE(model.index(r, 0).data().toString().startsWith(u'C')) << r;
        cents += qRound64(model.index(r, 1).data().toDouble() * 100);
    }
    EXPECT_EQ(cents, qlonglong(kListRows - 1) * kListRows / 2 * 1025);
    EXPECT_EQ(DM->openTransactions(), 0) << DM->openReads() << " reads; " << DM->inTransaction();
}

// A long list opens beside the window: the window runs its events before the list's first row is
// read, shows either the list before it or nothing meanwhile, never a part of the new one, and the
// open returns with the exact count, every row there to be read.
TEST_F(ListSnapshotEmbedded, AListOpensWhileTheWindowRunsItsEvents) {
    ListModel model;
    QTableView grid;
    grid.setModel(&model);
    grid.resize(500, 300);
    grid.show();
    ASSERT_TRUE(OpenListModel(&model, u"SELECT CODE FROM TX_REGISTER WHERE CODE < 'C000100'"_s, {}, {}));
    ASSERT_EQ(model.rowCount(), 100);
    // Each call beside the window waits until the window has run its events, as on a busy machine.
    TDM::gateCallsForTests([](const std::atomic<int>& pumped) {
        while (pumped < 3)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    int ticks = 0;
    int leastHeld = INT_MAX;
    std::set<int> counts;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        ++ticks;
        leastHeld = std::min(leastHeld, model.heldRows());
        counts.insert(model.rowCount());
        grid.viewport()->repaint();
    });
    tick.start(0);
    const bool opened = OpenListModel(&model, u"SELECT CODE, AMOUNT FROM TX_REGISTER ORDER BY CODE"_s, {}, {});
    tick.stop();
    TDM::gateCallsForTests({});
    ASSERT_TRUE(opened);
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(leastHeld, 0);
    for (const int seen : counts)
        EXPECT_TRUE(seen == 100 || seen == 0) << seen;
    EXPECT_EQ(model.rowCount(), kListRows);
    readWhole(model);
    EXPECT_EQ(model.heldRows(), kListRows);
    EXPECT_EQ(model.index(kListRows - 1, 0).data().toString(), u"C006199"_s);
    EXPECT_EQ(DM->openTransactions(), 0);
}

} // namespace
