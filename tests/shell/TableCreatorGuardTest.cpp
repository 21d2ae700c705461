#include "shell/AdminLogin.h"
#include "shell/TableCreatorGuard.h"
#include "support/ZovekFixture.h"

using AdminLogin::Kind;

class TableCreatorGuard : public ZovekFixture {
protected:
    void TearDown() override {
        AdminLogin::revokeAll();
        ZovekFixture::TearDown();
    }
};

// An item an administrator login enables drops its existing table only while that login's pass holds;
// a refused item asks nothing and keeps its rows. Other items run without a login.
TEST_F(TableCreatorGuard, DropsOnlyWithTheItemsLogin) {
    struct Case {
        const char* item;
        const char* table;
        const char* insert;
        int grantKind; // -1 none
        bool runs;
    };
    const Case cases[] = {
        {"Part_Table", "TF_PART", "insert into TF_PART (PART_CD, PART_NM) values ('P-1', 'x')", -1, false},
        {"Part_Table", "TF_PART", "insert into TF_PART (PART_CD, PART_NM) values ('P-1', 'x')", int(Kind::LogoText),
         false},
        {"Part_Table", "TF_PART", "insert into TF_PART (PART_CD, PART_NM) values ('P-1', 'x')", int(Kind::Database),
         true},
        {"TF_PART", "TF_PART", "insert into TF_PART (PART_CD, PART_NM) values ('P-1', 'x')", int(Kind::Database), true},
        {"Mtr_Table", "TF_ENG_LOCA", "", -1, true},
    };
    for (const Case& c : cases) {
        AdminLogin::revokeAll();
        dialogs().clear();
        exec(QString("delete from %1").arg(c.table));
        if (*c.insert)
            exec(c.insert);
        const int before = scalar(QString("select count(*) from %1").arg(c.table)).toInt();
        if (c.grantKind >= 0)
            AdminLogin::grant(Kind(c.grantKind));
        EXPECT_EQ(GuardedTableCreator(c.item), c.runs) << c.item << " " << c.grantKind;
        EXPECT_EQ(scalar(QString("select count(*) from %1").arg(c.table)).toInt(), c.runs ? 0 : before) << c.item;
        EXPECT_EQ(dialogs().messages().isEmpty(), !c.runs) << c.item;
    }
    // A missing administrator's table is created without a login: nothing is dropped.
    AdminLogin::revokeAll();
    exec("drop table TF_PART");
    EXPECT_TRUE(GuardedTableCreator("Part_Table"));
    EXPECT_TRUE(DM->tableExists("TF_PART"));
    // The logo-text login covers its own four items.
    AdminLogin::revokeAll();
    AdminLogin::grant(Kind::LogoText);
    EXPECT_TRUE(GuardedTableCreator("Log_Table"));
    const CreatorResult refused = GuardedRunTableCreator(*Schema::creatorItem("Eqjob_Table"));
    EXPECT_EQ(refused.outcome, CreatorOutcome::Declined);
    EXPECT_TRUE(refused.tableExists);
    EXPECT_FALSE(GuardedTableCreator("NoSuch_Table"));
}
