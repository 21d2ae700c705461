#include "core/DM.h"
#include "platform/EventPump.h"
#include "support/HeldTransactions.h"
#include "support/SecondConnection.h"
#include "support/ZovekFixture.h"

#include <QSqlDatabase>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

class ReadTransactions : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        exec(u"CREATE TABLE TX_READ (CODE INTEGER, NM VARCHAR(20))"_s);
        exec(uR"(EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 300) DO BEGIN
                 INSERT INTO TX_READ VALUES (:I, 'row ' || :I); I = I + 1; END END)"_s);
        m_other = TestSupport::secondConnection(u"watcher"_s);
        ASSERT_TRUE(m_other.open());
        m_attachment = TestSupport::attachmentId();
        ASSERT_GT(m_attachment, 0);
    }
    void TearDown() override {
        m_other.close();
        m_other = QSqlDatabase();
        QSqlDatabase::removeDatabase(u"watcher"_s);
        ZovekFixture::TearDown();
    }
    QList<TestSupport::HeldTransaction> held() const { return TestSupport::heldTransactions(m_other, m_attachment); }

    QSqlDatabase m_other;
    qint64 m_attachment = 0;
};

// A read outside a save: read to its last row, its transaction has ended already; a read left
// after a few rows (a lookup's first row, a record read into inputs) ends once the program is idle.
TEST_F(ReadTransactions, AReadEndsWithItsRowsOrOnceIdle) {
    struct Case {
        const char* what;
        QString sql;
        int rowsRead; // -1: to the end
    };
    const Case cases[] = {
        {"every row", u"SELECT CODE, NM FROM TX_READ ORDER BY CODE"_s, -1},
        {"a count", u"SELECT COUNT(*) FROM TX_READ"_s, -1},
        {"a lookup's first row", u"SELECT NM FROM TX_READ WHERE CODE >= ? ORDER BY CODE"_s, 1},
        {"a table probe", u"SELECT FIRST 1 * FROM TX_READ"_s, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(TestSupport::untilNoTransaction());
        QSqlQuery q = DM->newQuery();
        ASSERT_TRUE(DM->OpenQuery(q, c.sql, c.sql.contains(u'?') ? QVariantList{5} : QVariantList{}));
        int read = 0;
        while ((c.rowsRead < 0 || read < c.rowsRead) && q.next())
            ++read;
        if (c.rowsRead < 0) {
            EXPECT_EQ(DM->openTransactions(), 0);
            EXPECT_TRUE(held().isEmpty());
        } else {
            const auto open = held();
            ASSERT_EQ(open.size(), 1);
            // Read-only and read committed: the engine's garbage collection never waits for it.
            EXPECT_TRUE(open.front().readOnly);
            EXPECT_GE(open.front().isolation, 2);
            EXPECT_TRUE(TestSupport::untilNoTransaction()); // once the program is idle
            EXPECT_TRUE(held().isEmpty());
        }
        // The query runs again as it did.
        ASSERT_TRUE(DM->OpenQuery(q, u"SELECT COUNT(*) FROM TX_READ"_s));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 300);
    }
}

// A handler that reads row by row and asks a question between rows (a box's own event loop) keeps
// its rows; its read ends once it is back in the loop it ran in.
TEST_F(ReadTransactions, ABoxInTheMiddleOfARowWalkKeepsItsRows) {
    QSqlQuery q = DM->newQuery();
    ASSERT_TRUE(DM->OpenQuery(q, u"SELECT CODE FROM TX_READ ORDER BY CODE"_s));
    ASSERT_TRUE(q.next());
    for (int i = 0; i < 3; ++i)
        EventPump::run(); // a box shown by the handler
    int rows = 1;
    while (q.next())
        ++rows;
    EXPECT_EQ(rows, 300);
    EXPECT_EQ(DM->openTransactions(), 0);
}

// A save keeps its own write transaction and what it reads inside it; the reads before it are
// over by the time it commits.
TEST_F(ReadTransactions, ASaveKeepsItsWriteTransaction) {
    QSqlQuery look = DM->newQuery();
    ASSERT_TRUE(DM->OpenQuery(look, u"SELECT NM FROM TX_READ WHERE CODE = ?"_s, {7}));
    ASSERT_TRUE(look.next());
    {
        Transaction t;
        ASSERT_TRUE(t.active());
        ASSERT_TRUE(DM->ExecQuery(u"UPDATE TX_READ SET NM = ? WHERE CODE = ?"_s, {u"saved"_s, 7}));
        QSqlQuery inside = DM->newQuery();
        ASSERT_TRUE(DM->OpenQuery(inside, u"SELECT NM FROM TX_READ WHERE CODE = ?"_s, {7}));
        ASSERT_TRUE(inside.next());
        EXPECT_EQ(inside.value(0).toString(), u"saved"_s);
        bool saveSeen = false;
        for (const auto& tx : held())
            saveSeen = saveSeen || (!tx.readOnly && tx.isolation == 1);
        EXPECT_TRUE(saveSeen);
        ASSERT_TRUE(t.commit());
    }
    // A write outside a save commits at once, as before.
    ASSERT_TRUE(DM->ExecQuery(u"UPDATE TX_READ SET NM = ? WHERE CODE = ?"_s, {u"alone"_s, 8}));
    EXPECT_TRUE(TestSupport::untilNoTransaction());
    EXPECT_EQ(scalar(u"SELECT NM FROM TX_READ WHERE CODE = 8"_s).toString(), u"alone"_s);
}

} // namespace
