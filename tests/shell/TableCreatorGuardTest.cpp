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

// "전체 테이블 생성" drops existing tables only with the database administrator's pass; without it
// (or with the logo-text pass) it creates the missing tables and leaves the others unasked.
TEST_F(TableCreatorGuard, AllTablesDropsOnlyWithTheDatabaseLogin) {
    exec("insert into TF_PART (PART_CD, PART_NM) values ('P-1', 'x')");
    exec("insert into TF_ENG_LOCA (ENG_CODE, ENG_NM) values ('E-1', 'x')");
    exec("drop table TF_WOK_ALY");
    for (int grant : {-1, int(Kind::LogoText)}) {
        AdminLogin::revokeAll();
        if (grant >= 0)
            AdminLogin::grant(Kind(grant));
        dialogs().clear();
        EXPECT_TRUE(GuardedCreateAllTables());
        EXPECT_TRUE(DM->tableExists("TF_WOK_ALY"));
        EXPECT_EQ(rowCount("select * from TF_PART where PART_CD = 'P-1'"), 1);
        // Only the missing table was asked about (the first run), or nothing at all.
        for (const Dialogs::Box& b : dialogs().messages())
            EXPECT_TRUE(b.text.startsWith("설비 월별 작업건수 분석 ") || b.caption == "삭제확인") << b.text.toStdString();
        EXPECT_EQ(dialogs().messages().isEmpty(), grant >= 0);
    }

    // With the pass every table is asked for: Yes for the first, No for the rest.
    AdminLogin::revokeAll();
    AdminLogin::grant(Kind::Database);
    dialogs().clear();
    dialogs().answers.enqueue(Dialogs::Yes);
    dialogs().answers.enqueue(Dialogs::Ok); // its success box
    for (int i = 0; i < 58; ++i)
        dialogs().answers.enqueue(Dialogs::No);
    EXPECT_TRUE(GuardedCreateAllTables());
    int asked = 0;
    for (const Dialogs::Box& b : dialogs().messages())
        asked += b.caption == "삭제확인";
    EXPECT_EQ(asked, 59);
    EXPECT_EQ(rowCount("select * from TF_ENG_LOCA"), 0); // "검침정보 테이블 생성" comes first
    EXPECT_EQ(rowCount("select * from TF_PART where PART_CD = 'P-1'"), 1);
}
