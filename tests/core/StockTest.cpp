#include "core/DM.h"
#include "core/Stock.h"
#include "support/ZovekFixture.h"

class StockRule : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        if (!DM->tableExists("TF_STOCK"))
            exec("create table TF_STOCK (ITEM_CD VARCHAR(20) NOT NULL, QTY NUMERIC(7,2), PRIMARY KEY (ITEM_CD))");
        exec("create table T_MOVE (ID INTEGER NOT NULL, PRIMARY KEY (ID))");
    }
    QString qty(const QString& item) {
        const QVariant v = scalar("select QTY from TF_STOCK where ITEM_CD = ?", {item});
        return v.isValid() ? QString::number(v.toDouble()) : QStringLiteral("none");
    }
};

TEST_F(StockRule, PostsAndReversesByDirection) {
    struct Case {
        quint8 dir;
        QList<StockEntry> entries;
        const char* item;
        const char* expected;
    };
    const Case cases[] = {
        {StockReceipt, {{StockPost, "A", "5"}}, "A", "5"},
        {StockReceipt, {{StockPost, "A", "3"}}, "A", "8"},
        {StockIssue, {{StockPost, "B", "3"}}, "B", "-3"},
        {StockReceipt, {{StockReverse, "C", "3"}}, "C", "none"},
        {StockReceipt, {{StockReverse, "A", "5"}, {StockPost, "A", "7"}}, "A", "10"},
        {StockReceipt, {{StockPost, "D", "1,000"}}, "D", "1000"},
        {StockReceipt, {{StockPost, "E", "2.5"}}, "E", "2.5"},
        {StockIssue, {{StockReverse, "E", "0.5"}}, "E", "3"},
        {StockReceipt, {{StockPost, "F", ""}}, "F", "0"},
        {0, {{StockPost, "G", "1"}}, "G", "none"},
        {3, {{StockPost, "G", "1"}}, "G", "none"},
        {StockReceipt, {{2, "G", "1"}}, "G", "none"},
        {StockReceipt, {{StockPost, "O'Neil 한글", "4"}}, "O'Neil 한글", "4"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(PostStockMovement(c.dir, c.entries)) << c.item;
        EXPECT_EQ(qty(QString::fromUtf8(c.item)), QString::fromUtf8(c.expected)) << c.item;
    }
    EXPECT_TRUE(dialogs().records.isEmpty());
}

TEST_F(StockRule, BadQuantityMovesNothing) {
    EXPECT_FALSE(PostStockMovement(StockReceipt, {{StockPost, "A", "5"}, {StockPost, "B", "1.2.3"}}));
    EXPECT_EQ(qty("A"), "none");
    EXPECT_EQ(dialogs().messages().size(), 1);
}

TEST_F(StockRule, FailedMovementRowRollsBackTheStock) {
    exec("insert into T_MOVE (ID) values (1)");
    {
        Transaction t;
        ASSERT_TRUE(PostStockMovement(StockReceipt, {{StockPost, "A", "5"}}));
        EXPECT_FALSE(DM->ExecQuery("insert into T_MOVE (ID) values (1)")); // the movement row fails
    }
    EXPECT_EQ(qty("A"), "none");
}

TEST_F(StockRule, FailingStatementShowsBoxAndStops) {
    // A quantity too large for the column makes the insert fail.
    EXPECT_FALSE(PostStockMovement(StockReceipt, {{StockPost, "A", "123456789"}, {StockPost, "B", "1"}}));
    EXPECT_EQ(dialogs().texts(), QStringList{"재고자료 처리중 오류가 발생하였습니다!"});
    EXPECT_EQ(qty("B"), "none");
}
