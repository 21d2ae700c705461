#include "MasterTables.h"
#include "masterdata/AddressBook.h"
#include "support/ZovekFixture.h"

#include <QSqlQuery>

namespace {

class AddressBookTest : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        MasterTables::ensure();
    }
};

// The composed addresses keep the blanks of empty parts and end with a blank; the road form
// brackets the neighbourhood, empty or not.
TEST_F(AddressBookTest, ComposedAddresses) {
    exec("INSERT INTO TF_POS_ZIP (ZIPCODE, SIDO, GUGUN, UBMYN, DONG, RI) VALUES ('100-011','서울','중구','','명동1가','')");
    exec("INSERT INTO TF_DORO_ZIP (ZIP_CODE, SIDO, GUGUN, UBMYN, DORO, DONG, RI)"
         " VALUES ('04524','서울','중구',NULL,'세종대로',NULL,'')");
    AddressSearchModel lot(AddressBook::lotNumbers());
    ASSERT_TRUE(lot.search(QStringLiteral(" 명동 ")));
    ASSERT_EQ(lot.rowCount(), 1);
    EXPECT_EQ(AddressBook::lotNumbers().zipCode(lot.record(0)), "100-011");
    EXPECT_EQ(AddressBook::lotNumbers().composeAddress(lot.record(0), "12-3"), QStringLiteral("서울 중구  명동1가  12-3 "));

    AddressSearchModel road(AddressBook::roadNames());
    ASSERT_TRUE(road.search(QStringLiteral("세종")));
    ASSERT_EQ(road.rowCount(), 1);
    EXPECT_EQ(AddressBook::roadNames().composeAddress(road.record(0), "110"), QStringLiteral("서울 중구  세종대로 110 ()  "));

    // Nothing found: an empty list; the address is made of the blanks and the typed number.
    ASSERT_TRUE(road.search(QStringLiteral("없는길")));
    EXPECT_EQ(road.rowCount(), 0);
    EXPECT_EQ(AddressBook::roadNames().composeAddress(road.record(), "7"), QStringLiteral("    7 ()  "));
}

// A large result is read a page at a time; the rest arrives as the list is scrolled.
TEST_F(AddressBookTest, LargeResultIsFetchedInPages) {
    {
        Transaction t;
        QSqlQuery ins = DM->newQuery();
        ins.prepare("INSERT INTO TF_DORO_ZIP (ZIP_CODE, SIDO, DORO) VALUES (?, '서울', ?)");
        for (int i = 0; i < 700; ++i) {
            ins.addBindValue(QStringLiteral("%1").arg(10000 + i));
            ins.addBindValue(QStringLiteral("중앙로%1길").arg(i));
            ASSERT_TRUE(ins.exec());
        }
        ASSERT_TRUE(t.commit());
    }
    AddressSearchModel road(AddressBook::roadNames());
    const quint64 before = DM->statementCount();
    ASSERT_TRUE(road.search(QStringLiteral("중앙")));
    EXPECT_EQ(DM->statementCount() - before, 1u);
    EXPECT_LT(road.rowCount(), 700);
    EXPECT_GT(road.rowCount(), 20);
    EXPECT_TRUE(road.canFetchMore());
    EXPECT_EQ(road.record(0).value("ZIP_CODE").toString(), "10000");
    while (road.canFetchMore())
        road.fetchMore();
    EXPECT_EQ(road.rowCount(), 700);
    EXPECT_EQ(road.record(699).value("ZIP_CODE").toString(), "10699");
}

} // namespace
