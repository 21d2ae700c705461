/*
 * Checks the creators that drop a table and make it anew, guarded by questions to the user. Each
 * test queues answers, runs a creator, and compares its outcome, the tables and the boxes shown.
 * An existing table gets one confirmation; a missing one gets that confirmation and then a
 * question whether to create it. Answers are taken in the order they were queued, so a queue must
 * match the sequence of boxes.
 */
#include "core/DM.h"
#include "core/Schema.h"
#include "core/TableCreators.h"
#include "support/ZovekFixture.h"

#include <QSqlDatabase>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// Compared as a whole, so the trailing space and the punctuation are part of the expected text.
const QString ConfirmText = u"정말로 삭제 하시겠습니까? 데이타를 삭제하면 다시 복구할 수 없습니다.!!! "_s;

} // namespace

class TableCreators : public ZovekFixture {
protected:
    // The pointer is dereferenced without a check, so name has to be one that the schema lists.
    const Schema::CreatorItem& item(const char* name) { return *Schema::creatorItem(QString::fromLatin1(name)); }
    // The departments besides the placeholder a new database holds.
    int partRows() { return scalar("select count(*) from TF_PART where PART_CD <> 'PART-0'").toInt(); }
};

TEST_F(TableCreators, DeclinedConfirmationChangesNothing) {
    exec("insert into TF_PART (PART_CD, PART_NM) values ('PART-1', '설비')");
    dialogs().answers.enqueue(Dialogs::No);
    const CreatorResult r = RunTableCreator(item("Part_Table"));
    EXPECT_EQ(r.outcome, CreatorOutcome::Declined);
    EXPECT_FALSE(r.disablesItem());
    EXPECT_EQ(partRows(), 1);
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages()[0].text, ConfirmText);
    EXPECT_EQ(dialogs().messages()[0].caption, u"삭제확인"_s);
}

TEST_F(TableCreators, RecreatesAnExistingTableEmpty) {
    exec("insert into TF_PART (PART_CD, PART_NM) values ('PART-1', '설비')");
    // No answer is queued, and the run still goes through: an unanswered confirmation counts as
    // consent here. The two boxes are that confirmation and the success notice.
    const CreatorResult r = RunTableCreator(item("Part_Table"));
    EXPECT_EQ(r.outcome, CreatorOutcome::Created);
    EXPECT_TRUE(r.disablesItem());
    EXPECT_EQ(partRows(), 0);
    const auto boxes = dialogs().messages();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].text, u"처리부서 정보등록 테이블이 신규로 생성되었습니다.!!!"_s);
    EXPECT_EQ(boxes[1].caption, u"테이블 신규 생성확인"_s);
    EXPECT_EQ(boxes[1].icon, Dialogs::Icon::Information);
}

TEST_F(TableCreators, MissingTableIsCreatedOnlyWhenAsked) {
    exec("drop table TF_LOGINFIX");
    // Yes answers the delete confirmation, which appears even though the table is missing; No then
    // declines the creation.
    dialogs().answers.enqueue(Dialogs::Yes);
    dialogs().answers.enqueue(Dialogs::No);
    CreatorResult r = RunTableCreator(item("Log_Table"));
    EXPECT_EQ(r.outcome, CreatorOutcome::Declined);
    EXPECT_FALSE(DM->tableExists("TF_LOGINFIX"));
    ASSERT_EQ(dialogs().messages().size(), 2);
    // The question uses the item's own stem for this box.
    EXPECT_EQ(dialogs().messages()[1].text, u"로그인  정보등록 테이블이 없습니다.!!! 생성할까요? "_s);
    EXPECT_EQ(dialogs().messages()[1].caption, u" 테이블생성 유무"_s);

    dialogs().clear();
    // Takes the table's name where RunTableCreator takes a creator item. Both queued answers are
    // used up by now, so its questions get the default consent.
    EXPECT_TRUE(CreateTableByMenu("TF_LoginFix"));
    EXPECT_TRUE(DM->tableExists("TF_LOGINFIX"));
    EXPECT_EQ(dialogs().texts().last(), u"로그인 정보등록 테이블이 신규로 생성되었습니다.!!!"_s);
}

TEST_F(TableCreators, FailedCreateIsReportedAndLeavesTheItemEnabled) {
    // A view under the table's name: the DROP finds no table and the CREATE is refused.
    exec("drop table TF_STOCK");
    exec("create view TF_STOCK (ITEM_CD) as select PART_CD from TF_PART");
    const CreatorResult r = RunTableCreator(item("Stock_Table"));
    EXPECT_EQ(r.outcome, CreatorOutcome::Failed);
    EXPECT_FALSE(r.disablesItem());
    const QStringList texts = dialogs().texts();
    // The two questions for a missing table come first, then the failure notice.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[2], u"현재고 정보조회 테이블 생성도중 에러발생!!!"_s);
    EXPECT_EQ(dialogs().messages()[2].caption, u"알림"_s);
}

TEST_F(TableCreators, TableInUseIsKeptAndSaidSo) {
    exec("insert into TF_PART (PART_CD, PART_NM) values ('PART-1', '설비')");
    exec("insert into TF_PART (PART_CD, PART_NM) values ('PART-2', '전기')");
    // A screen's list still reading the table.
    QSqlQuery list = DM->newQuery();
    ASSERT_TRUE(DM->OpenQuery(list, "select * from TF_PART"));
    // Fetching one of two rows leaves the cursor open, and that is what keeps the table in use
    // during the run.
    ASSERT_TRUE(list.next());
    const CreatorResult r = RunTableCreator(item("Part_Table"));
    // Released only after the creator has returned; finishing earlier would free the table and let
    // the drop succeed.
    list.finish();
    EXPECT_EQ(r.outcome, CreatorOutcome::InUse);
    EXPECT_TRUE(r.tableExists);
    // The item is disabled although nothing was created, because the table is there; a declined or
    // failed run leaves it enabled.
    EXPECT_TRUE(r.disablesItem());
    const QStringList texts = dialogs().texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[1].startsWith(u"처리부서 정보등록 테이블을 사용중이어서 삭제할 수 없습니다.!!!"_s));
    EXPECT_EQ(partRows(), 2);
}

TEST_F(TableCreators, AllTablesRunsEveryCreatorInOrder) {
    // Two tables missing: their creators ask twice and create them; the others are declined.
    exec("drop table TF_TITLE");
    exec("drop table TF_RSUIPT");
    const QStringList order = Schema::allTablesOrder();
    ASSERT_EQ(order.size(), 59);
    // The queue is filled in the order the creators run. A missing table takes three answers and
    // each other one takes a single No, which makes 57 + 2 * 3 = 63.
    for (const QString& name : order) {
        const bool missing = name == u"Title_Table"_s || name == u"BarCd_Table"_s;
        dialogs().answers.enqueue(missing ? Dialogs::Yes : Dialogs::No);
        if (missing) {
            dialogs().answers.enqueue(Dialogs::Yes);
            dialogs().answers.enqueue(Dialogs::Ok); // the success box
        }
    }
    // Succeeds even though 57 of the creators were declined.
    EXPECT_TRUE(CreateAllTables());
    // An empty queue shows that no expected box was skipped, which would have shifted later
    // answers to the wrong creator.
    EXPECT_TRUE(dialogs().answers.isEmpty());
    for (const Schema::CreatorItem& c : Schema::creatorItems())
        EXPECT_TRUE(DM->tableExists(c.table)) << c.table.toStdString();
    // 59 confirmations, 2 questions about creating and 2 success boxes: 63 in all, one for each
    // queued answer.
    EXPECT_EQ(dialogs().texts().size(), 59 + 2 + 2);
    EXPECT_EQ(rowCount("select * from TF_TITLE"), 0); // created empty, as every creator does
}
