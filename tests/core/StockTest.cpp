/*
 * Checks that stock quantities follow the direction of a movement and the kind of each entry, and
 * that a movement is posted whole or not at all. The tests post entries against TF_STOCK and read
 * the quantity back, some of them inside a Transaction that is left to roll back. Errors come back
 * through the error string and not as message boxes, so the caller decides what to show.
 */
#include "core/DM.h"
#include "core/Conflicts.h"
#include "core/Stock.h"
#include "support/ZovekFixture.h"

class StockRule : public ZovekFixture {
protected:
    // The base SetUp comes first because the table checks and statements below need its data
    // module.
    void SetUp() override {
        ZovekFixture::SetUp();
        if (!DM->tableExists("TF_STOCK"))
            exec("create table TF_STOCK (ITEM_CD VARCHAR(20) NOT NULL, QTY NUMERIC(7,2), PRIMARY KEY (ITEM_CD))");
        exec("create table T_MOVE (ID INTEGER NOT NULL, PRIMARY KEY (ID))");
    }
    // Gives "none" when the item has no row, which keeps it apart from a row holding 0.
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
    // The cases share one table and run in order, so quantities carry over: A goes 5, then 5 + 3 =
    // 8, then 8 - 5 + 7 = 10. Reversing an issue adds, so E goes from 2.5 to 3. Reversing an item
    // without a row creates none, an empty quantity posts 0, and an unknown direction or entry
    // kind succeeds without moving anything.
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
        QString error;
        EXPECT_TRUE(PostStockMovement(c.dir, c.entries, &error)) << c.item << error.toStdString();
        EXPECT_EQ(qty(QString::fromUtf8(c.item)), QString::fromUtf8(c.expected)) << c.item;
    }
    EXPECT_TRUE(dialogs().records.isEmpty());
}

TEST_F(StockRule, BadQuantityMovesNothing) {
    QString error;
    // The good entry for A stands before the bad one, so its absence afterwards shows that nothing
    // of the list was kept.
    EXPECT_FALSE(PostStockMovement(StockReceipt, {{StockPost, "A", "5"}, {StockPost, "B", "1.2.3"}}, &error));
    EXPECT_EQ(qty("A"), "none");
    EXPECT_TRUE(error.contains("1.2.3"));
    EXPECT_TRUE(dialogs().records.isEmpty()); // the caller shows the box
}

TEST_F(StockRule, FailedMovementRowRollsBackTheStock) {
    exec("insert into T_MOVE (ID) values (1)");
    {
        // Never committed, so leaving the block rolls back the stock along with the refused
        // duplicate ID.
        Transaction t;
        ASSERT_TRUE(PostStockMovement(StockReceipt, {{StockPost, "A", "5"}}));
        EXPECT_FALSE(DM->ExecQuery("insert into T_MOVE (ID) values (1)")); // the movement row fails
    }
    EXPECT_EQ(qty("A"), "none");
}

TEST_F(StockRule, FailingStatementGivesTheDatabaseTextAndStops) {
    // A quantity too large for the column makes the insert fail; nothing of the walk stays.
    QString error;
    // NUMERIC(7,2) is held as a 32-bit integer scaled by 100, so 123456789 would need 12345678900,
    // above the limit of 2147483647.
    EXPECT_FALSE(PostStockMovement(StockReceipt, {{StockPost, "B", "1"}, {StockPost, "A", "123456789"}}, &error));
    EXPECT_EQ(error, QStringLiteral("입력한 숫자가 저장할 수 있는 범위를 넘어 저장하지 않았습니다.")) << error.toStdString();
    EXPECT_TRUE(dialogs().records.isEmpty());
    EXPECT_EQ(qty("B"), "none");
}

TEST_F(StockRule, InsideACallersTransactionNothingIsCommitted) {
    {
        Transaction t;
        ASSERT_TRUE(PostStockMovement(StockIssue, {{StockPost, "A", "2"}}));
        QString stock;
        // Reads the uncommitted issue of this same transaction: no row before, so 0 - 2 = -2.
        ASSERT_TRUE(LockedStockQuantity("A", &stock));
        EXPECT_EQ(stock, "-2");
        // An item without a row succeeds and reads as 0.
        ASSERT_TRUE(LockedStockQuantity("NONE", &stock));
        EXPECT_EQ(stock, "0");
    } // rolled back
    EXPECT_EQ(qty("A"), "none");
    QString stock, error;
    EXPECT_FALSE(LockedStockQuantity("A", &stock, &error)); // a lock needs a transaction to hold it
}

TEST_F(StockRule, TransientConflictsAreTold) {
    // Deadlocks and duplicate keys count as lost races, since another session can cause them; an
    // overflow comes from the value itself and does not.
    EXPECT_TRUE(Conflicts::IsLostRace("deadlock\nupdate conflicts with concurrent update"));
    EXPECT_TRUE(Conflicts::IsLostRace("violation of PRIMARY or UNIQUE KEY constraint \"INTEG_5\" on table \"TF_INOUT\""));
    EXPECT_TRUE(Conflicts::IsLostRace("attempt to store duplicate value (visible to active transactions) in unique index"));
    EXPECT_FALSE(Conflicts::IsLostRace("arithmetic exception, numeric overflow, or string truncation"));
}
