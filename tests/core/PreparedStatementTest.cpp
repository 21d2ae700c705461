// Writes with bound values run on statements the connection keeps prepared: each text is prepared
// once, the rows are what every run wrote, in and out of transactions, and nothing the kept
// statements hold stands in the way of a table's change, a close or a reconnection.
#include "core/DM.h"
#include "support/ZovekFixture.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

class PreparedStatements : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        exec(u"create table T_KEPT (ID INTEGER NOT NULL, NM VARCHAR(20), PRIMARY KEY (ID))"_s);
    }
    bool insert(int id, const QString& name) {
        QSqlQuery q = DM->newQuery();
        return DM->ExecQuery(q, u"INSERT INTO T_KEPT (ID, NM) VALUES (?, ?)"_s, {id, name});
    }
    int rows() { return scalar(u"select count(*) from T_KEPT"_s).toInt(); }
};

TEST_F(PreparedStatements, EachTextIsPreparedOnceAndEveryRunWrites) {
    ASSERT_TRUE(insert(1, u"가"_s));
    ASSERT_TRUE(insert(2, u"나"_s));
    EXPECT_EQ(DM->preparedStatements(), 1);
    // A run that fails (a key stored already) is told, and the next one runs again.
    EXPECT_FALSE(insert(2, u"다"_s));
    EXPECT_TRUE(insert(3, u"다"_s));
    QSqlQuery q = DM->newQuery();
    ASSERT_TRUE(DM->ExecQuery(q, u"UPDATE T_KEPT SET NM = ? WHERE ID > ?"_s, {u"라"_s, 1}));
    EXPECT_EQ(q.numRowsAffected(), 2); // read from the caller's own query
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(scalar(u"select NM from T_KEPT where ID = 3"_s).toString(), u"라"_s);
}

TEST_F(PreparedStatements, TransactionsCommitAndRollBackWhatTheKeptStatementsWrote) {
    ASSERT_TRUE(insert(1, u"밖"_s));
    for (const bool keep : {true, false, true}) {
        Transaction t;
        ASSERT_TRUE(insert(keep ? 10 + rows() : 99, u"안"_s));
        ASSERT_TRUE(insert(keep ? 20 + rows() : 98, u"안"_s));
        if (keep) {
            ASSERT_TRUE(t.commit());
        }
    }
    // The statement run inside the transactions runs outside them again, each run committed.
    ASSERT_TRUE(insert(2, u"밖"_s));
    EXPECT_EQ(rows(), 6);
    EXPECT_EQ(scalar(u"select count(*) from T_KEPT where ID in (98, 99)"_s).toInt(), 0);
}

TEST_F(PreparedStatements, TablesChangeAndConnectionsCloseWithStatementsKept) {
    ASSERT_TRUE(insert(1, u"가"_s));
    exec(u"ALTER TABLE T_KEPT ADD QTY INTEGER"_s);
    EXPECT_EQ(DM->preparedStatements(), 0);
    ASSERT_TRUE(insert(2, u"나"_s));
    ASSERT_TRUE(DM->disconnect()) << DM->lastError().toStdString();
    EXPECT_TRUE(DM->holdsNoAttachment());
    ASSERT_TRUE(insert(3, u"다"_s)) << DM->lastError().toStdString();
    exec(u"DROP TABLE T_KEPT"_s);
    EXPECT_FALSE(DM->tableExists(u"T_KEPT"_s));
}

// A statement run again closes what its last run left open: a select read halfway reads from its
// first row, a write runs again, and one query changed from a write to a select (and back) each time.
TEST_F(PreparedStatements, RunsAgainCloseOnlyWhatIsOpen) {
    for (int id = 1; id <= 3; ++id)
        ASSERT_TRUE(insert(id, u"행%1"_s.arg(id)));
    QSqlQuery q(DM->Database1);
    q.setForwardOnly(true);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(q.prepare(u"select ID from T_KEPT where ID >= ? order by ID"_s));
        for (int run = 0; run < 3; ++run) {
            q.bindValue(0, 1);
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toInt(), 1); // left open after its first row
        }
        ASSERT_TRUE(q.prepare(u"update T_KEPT set NM = ? where ID = ?"_s));
        for (int run = 0; run < 3; ++run) {
            q.bindValue(0, u"고침%1"_s.arg(run));
            q.bindValue(1, run + 1);
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
            EXPECT_EQ(q.numRowsAffected(), 1);
        }
    }
    q.finish();
    EXPECT_EQ(scalar(u"select NM from T_KEPT where ID = 3"_s).toString(), u"고침2"_s);
}
