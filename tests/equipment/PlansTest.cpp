// Inspection plans: a plan of a date under the day's next number, its fixed values, an update
// that leaves a recorded result alone, the checks before a save, and a number taken meanwhile.
#include "EquipTesting.h"
#include "common/base/MaskEdit.h"
#include "common/OtherStation.h"
#include "common/registration/LookupDialog.h"
#include "equipment/FEM5011.h"
#include "equipment/FEM5022.h"
#include "platform/AppSettings.h"
#include "platform/Registry.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTableWidget>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;
using namespace EquipTesting;

namespace {

// The tests follow one path: openOn() picks the mode and the day, type() or take() fills the
// inputs, the save is triggered, and the table is then read directly. SetUp adds the work type
// JOB-0 and two pieces of equipment; EQ-9 is deliberately left out and serves as the unknown code.
class Plans : public EquipFixture {
protected:
    void SetUp() override {
        EquipFixture::SetUp();
        addWorkType(u"JOB-0"_s, u"점검계획"_s);
        addEquipment(u"EQ-1"_s, u"냉각탑"_s);
        addEquipment(u"EQ-2"_s, u"보일러"_s);
    }
    // Mode 1 enters a new plan, 2 updates and 3 deletes. Setting the date is what loads the day's
    // list and, for a new plan, proposes the next number, so callers can check seq() straight
    // away.
    TFEM5011_F* openOn(int mode, const QString& date) {
        auto* s = open<TFEM5011_F>();
        s->spAPPENDClick(mode);
        dateEdit(s)->setMaskText(date);
        return s;
    }
    static MaskEdit* dateEdit(const TFEM5011_F* s) { return child<MaskEdit>(s, u"ME_AS_DATE"_s); }
    // The inputs of a plan, as typed.
    static void type(const TFEM5011_F* s, const QString& time, const QString& part, const QString& equipment,
                     const QString& memo = u"팬 벨트 점검"_s) {
        // The time goes through setMaskText() of the mask edit, which is why the edit is cast here
        // while the plain inputs below are not.
        qobject_cast<MaskEdit*>(s->edit("ME_INSP_TIME"))->setMaskText(time);
        // Division, drafter and cycle are the same for every plan typed here. A test that needs
        // other values overwrites them after calling type().
        input(s, u"CB_INSP_DIV"_s)->setText(u"월간점검"_s);
        input(s, u"ED_DRAF_NM"_s)->setText(u"김점검"_s);
        input(s, u"ED_PART_CD"_s)->setText(part);
        input(s, u"CB_CHK"_s)->setText(u"1개월"_s);
        input(s, u"Ed_FEQ_CODE"_s)->setText(equipment);
        input(s, u"ED_INSP_MEMO"_s)->setText(memo);
    }
    static QString seq(const TFEM5011_F* s) { return input(s, u"Ed_AS_SEQ"_s)->text(); }
    // The qualification is needed: inside the class this member hides the namespace function of
    // the same name, and an unqualified call would find only the member.
    static QStringList numbers(const TFEM5011_F* s) { return EquipTesting::numbers(s->registerList()); }
    // Takes over a plan as an operator does, by a double click on its line. The row counts from 0
    // in the day's list, so row 0 is number 1 when the day starts with it.
    void take(TFEM5011_F* s, int row) {
        s->registerGrid()->selectRow(row);
        s->DBGrid1DblClick();
    }
};

TEST_F(Plans, ANewPlanIsPendingWithItsFixedValuesAndListedInItsDay) {
    addPlan(u"2024-03-05"_s, 1, u"EQ-2"_s);
    TFEM5011_F* s = openOn(1, u"2024-03-05"_s);
    // The day already holds number 1, so 2 is proposed before anything else is typed.
    EXPECT_EQ(seq(s), u"2"_s);
    // Saving is locked until the inputs are filled, and type() unlocks it below.
    EXPECT_FALSE(child<QPushButton>(s, u"BtnSAVE"_s)->isEnabled());
    type(s, u"09:30"_s, u"P1"_s, u"EQ-1"_s);
    EXPECT_TRUE(child<QPushButton>(s, u"BtnSAVE"_s)->isEnabled());
    EXPECT_EQ(child<QLabel>(s, u"St_FEQ_NM"_s)->text(), u"냉각탑"_s);
    EXPECT_EQ(child<QLabel>(s, u"St_PART_NM"_s)->text(), u"시설팀"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();

    const QString where = u" FROM TF_EQM_CAD WHERE AS_DATE = '2024-03-05' AND AS_SEQ = 2"_s;
    // Fifteen columns are joined into one string, and as a NULL would make the whole result NULL,
    // this also proves that none of them is. The screen adds what was not typed: an empty date
    // mask for the inspection date, JOB-0, 미처리, amount 0.00, quantity 1 and the operator. Year and
    // month come from the plan's date, the month with its leading zero ("03").
    EXPECT_EQ(
        scalar(
            u"SELECT INSP_DATE || '|' || INSP_TIME || '|' || INSP_DIV || '|' || DRAF_NM || '|' || PART_CD || "
            "'|' || CHK || '|' || FEQ_CODE || '|' || INSP_MEMO || '|' || JOB_CODE || '|' || TRANS_DIV || '|' "
            "|| "
            "AS_AMT || '|' || AS_YEAR || '|' || AS_MONTH || '|' || ASQTY || '|' || CHN_ID"_s +
            where)
            .toString(),
        u"-  -|09:30|월간점검|김점검|P1|1개월|EQ-1|팬 벨트 점검|JOB-0|미처리|0.00|2024|03|1|OPER1"_s);
    // The bare "//" means that the three result columns hold empty strings; a NULL among them
    // would have made the result NULL.
    EXPECT_EQ(scalar(u"SELECT TRANS_NM || '/' || AS_MEMO || '/' || ETC_USE"_s + where).toString(), u"//"_s);
    // The inputs start over on the same day with the next number; the list holds both plans.
    EXPECT_EQ(dateEdit(s)->maskText(), u"2024-03-05"_s);
    EXPECT_EQ(seq(s), u"3"_s);
    // The equipment is emptied while the date stays, so the next plan of the same day can be typed
    // at once.
    EXPECT_EQ(input(s, u"Ed_FEQ_CODE"_s)->text(), QString());
    EXPECT_EQ(numbers(s), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(child<QLabel>(s, u"Lb_DnKunSu"_s)->text(), u" 총 [2] 건."_s);
    EXPECT_EQ(s->registerList()->index(1, 0).data().toDate(), QDate(2024, 3, 5));
}

// A new database holds no A/S work type, not even the placeholder a new plan carries: a saved
// plan is listed all the same, on the plan screen and in its query, among the A/S results' pending
// work and in the search for unprocessed plans, and the day's next number counts it.
TEST_F(Plans, APlanWithoutARegisteredWorkTypeIsListedEverywhere) {
    // Removes JOB-0 as well, which SetUp had added, so the saved plan carries a code that has no
    // row behind it.
    exec(u"DELETE FROM TF_JOB_TY"_s);
    TFEM5011_F* s = openOn(1, u"2024-03-05"_s);
    type(s, u"09:30"_s, u"P1"_s, u"EQ-1"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
    EXPECT_EQ(numbers(s), QStringList{u"1"_s});
    EXPECT_EQ(seq(s), u"2"_s);

    // The same screen's query tab is used next, with a period that covers the plan's date.
    s->periodEdit(0, 0)->setMaskText(u"2024-03-01"_s);
    s->periodEdit(0, 1)->setMaskText(u"2024-03-31"_s);
    click(s, u"btnOk"_s);
    const QAbstractItemModel* grid = child<QTableView>(s, u"StringGrid1"_s)->model();
    // At least one rather than exactly one, because the grid may show spare blank lines; the
    // assertion guards the cell access below.
    ASSERT_GE(grid->rowCount(), 1);
    EXPECT_EQ(grid->index(0, 7).data().toString(), u"팬 벨트 점검"_s);

    // A second screen must find the plan through its own query, which is why it is opened only
    // after the save.
    auto* results = open<TFEM5022_F>();
    child<MaskEdit>(results, u"ME_AS_DATE"_s)->setMaskText(u"2024-03-05"_s);
    EXPECT_EQ(EquipTesting::numbers(results->pendingRows()), QStringList{u"1"_s});
    click(results, u"BTN_DLYSCH"_s);
    // The click returns with the lookup still open, so it is found by name among the open screens.
    auto* lookup = qobject_cast<LookupDialog*>(Screens::find(u"TDLYSCHAS_F"_s));
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(column(lookup->list()), QStringList{u"2024-03-05"_s});
}

// The number is the day's highest plus one over every row of the day, listed or not.
TEST_F(Plans, TheNextNumberOfADay) {
    // "seq" is the proposed number and "listed" the count of lines shown. They are kept apart
    // because a plan can use up a number without being listed.
    struct Case {
        const char* what;
        QList<int> rows;
        QList<int> deleted;
        QString equipment; // of the rows
        QString seq;
        int listed;
    };
    // Deleting 3 out of 1, 2, 3 leaves 2 as the highest, so 3 is given out again. Deleting 2
    // leaves 3 as the highest, so the next is 4 and the gap stays. The rows for EQ-9 are not
    // listed, yet their numbers 1 and 2 count and the next is 3.
    const QList<Case> cases = {
        {"an empty day", {}, {}, u"EQ-1"_s, u"1"_s, 0},
        {"the highest deleted", {1, 2, 3}, {3}, u"EQ-1"_s, u"3"_s, 2},
        {"a middle one deleted", {1, 2, 3}, {2}, u"EQ-1"_s, u"4"_s, 2},
        {"rows without a master row", {1, 2}, {}, u"EQ-9"_s, u"3"_s, 0},
    };
    for (const Case& c : cases) {
        // Starts each case from an empty table, which also removes the other day's plan 40 left by
        // the case before.
        exec(u"DELETE FROM TF_EQM_CAD"_s);
        for (int n : c.rows)
            addPlan(u"2024-03-05"_s, n, c.equipment);
        // The number alone is enough here, since only one day has rows at this point.
        for (int n : c.deleted)
            exec(u"DELETE FROM TF_EQM_CAD WHERE AS_SEQ = ?"_s, {n});
        addPlan(u"2024-03-06"_s, 40, u"EQ-1"_s); // another day does not count
        TFEM5011_F* s = openOn(1, u"2024-03-05"_s);
        EXPECT_EQ(seq(s), c.seq) << c.what;
        EXPECT_EQ(s->registerList()->rowCount(), c.listed) << c.what;
        // Closes the screen so that the next case opens a new one with nothing left over from this
        // day.
        Screens::closeAll();
    }
}

TEST_F(Plans, AnUpdateChangesThePlanOnlyAndADeleteOneRow) {
    addPlan(u"2024-03-05"_s, 1, u"EQ-1"_s, u"월간"_s, u"완료"_s, u"첫 점검"_s);
    addPlan(u"2024-03-05"_s, 2, u"EQ-2"_s, u"월간"_s, u"미처리"_s, u"둘째 점검"_s);
    // Gives plan 1 a recorded result. These are the columns an update of the plan must leave as
    // they are.
    exec(u"UPDATE TF_EQM_CAD SET INSP_DATE = '2024-03-06', TRANS_NM = '이처리', JOB_CODE = 'JOB-0', AS_MEMO "
         u"= '교체', "
         "AS_AMT = 1500, ETC_USE = '비고' WHERE AS_SEQ = 1"_s);
    TFEM5011_F* s = openOn(2, u"2024-03-05"_s);
    EXPECT_FALSE(child<QPushButton>(s, u"BtnSAVE"_s)->isEnabled()); // nothing taken yet
    // Taking the line fills the inputs from the stored row, and the checks below confirm this
    // before one of them is changed.
    take(s, 0);
    EXPECT_EQ(seq(s), u"1"_s);
    EXPECT_EQ(input(s, u"ED_INSP_MEMO"_s)->text(), u"첫 점검"_s);
    EXPECT_EQ(qobject_cast<MaskEdit*>(s->edit("ME_INSP_TIME"))->maskText(), u"09:30"_s);
    EXPECT_EQ(input(s, u"CB_CHK"_s)->text(), u"1개월"_s);
    input(s, u"ED_INSP_MEMO"_s)->setText(u"첫 점검 수정"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
    // Only the memo differs from what was stored. The inspection date in particular is still
    // 2024-03-06 and was not reset to the empty mask that a new plan gets.
    EXPECT_EQ(scalar(u"SELECT INSP_MEMO || '|' || INSP_DATE || '|' || TRANS_NM || '|' || TRANS_DIV || '|' || "
                     u"AS_MEMO || "
                     "'|' || AS_AMT || '|' || ETC_USE FROM TF_EQM_CAD WHERE AS_SEQ = 1"_s)
                  .toString(),
              u"첫 점검 수정|2024-03-06|이처리|완료|교체|1500.00|비고"_s);
    // The neighbour on the same day keeps its memo, so the update picks its row by number and not
    // by date alone.
    EXPECT_EQ(scalar(u"SELECT INSP_MEMO FROM TF_EQM_CAD WHERE AS_SEQ = 2"_s).toString(), u"둘째 점검"_s);

    s->spAPPENDClick(3);
    // Row 1 is plan 2. The row is taken after the change to delete mode, and it decides what is
    // removed.
    take(s, 1);
    // Queued before the click, because the confirmation is asked while the click is being handled.
    dialogs().answers.enqueue(Dialogs::Yes);
    click(s, u"BtnSAVE"_s);
    // The last box is looked at because the list of recorded boxes is not cleared in this test.
    EXPECT_EQ(dialogs().messages().last().text, u"정말 삭제 하시겠습니까?"_s);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_EQM_CAD"_s), 1);
    EXPECT_EQ(numbers(s), QStringList{u"1"_s});
}

// Each refused save shows its box and writes nothing; what was typed stays (an invalid date
// is emptied, as the box asks for it again).
TEST_F(Plans, BadInputsAreRefusedWithTheirBoxes) {
    struct Case {
        const char* what;
        int mode;
        QString date, time, part, equipment;
        QString text, caption;
    };
    // Each entry breaks one thing and keeps the other inputs valid, so the box can only be about
    // that one. A department of two blanks counts as none, and 25:70 gets the same box as a
    // missing time.
    const QList<Case> cases = {
        {"an impossible date", 1, u"2024-13-45"_s, u"09:30"_s, u"P1"_s, u"EQ-1"_s,
         u"점검 일자를 정확하게 지정후 작업하세요..."_s, u"A/S일자 점검"_s},
        {"a partly typed date", 1, u"2024-03-"_s, u"09:30"_s, u"P1"_s, u"EQ-1"_s,
         u"점검 일자를 정확하게 지정후 작업하세요..."_s, u"A/S일자 점검"_s},
        {"no time",
         1,
         u"2024-03-05"_s,
         {},
         u"P1"_s,
         u"EQ-1"_s,
         u"점검시간을 지정후 작업하시요..."_s,
         u"점검시간 점검"_s},
        {"an impossible time", 1, u"2024-03-05"_s, u"25:70"_s, u"P1"_s, u"EQ-1"_s,
         u"점검시간을 지정후 작업하시요..."_s, u"점검시간 점검"_s},
        {"no department", 1, u"2024-03-05"_s, u"09:30"_s, u"  "_s, u"EQ-1"_s,
         u"점검부서 코드를 지정후 작업하시요..."_s, u"부서 코드 점검"_s},
        {"an unknown department", 1, u"2024-03-05"_s, u"09:30"_s, u"P9"_s, u"EQ-1"_s,
         u"등록되지 않은 부서코드입니다. 부서코드를 확인후 작업하시요..."_s, u"부서코드 점검"_s},
        {"unknown equipment", 1, u"2024-03-05"_s, u"09:30"_s, u"P1"_s, u"EQ-9"_s,
         u"등록되지 않은 장비코드입니다. 장비코드를 확인후 작업하시요..."_s, u"장비코드 점검"_s},
        {"an update of no taken row", 2, u"2024-03-05"_s, u"09:30"_s, u"P1"_s, u"EQ-1"_s,
         u"화면 아래쪽에서 자료를 가져온후 작업하세요..."_s, u"관리번호 점검"_s},
    };
    for (const Case& c : cases) {
        TFEM5011_F* s = openOn(c.mode, u"2024-03-05"_s);
        // The day was opened with a valid date; the one under test replaces it only now, before
        // the other inputs are typed.
        dateEdit(s)->setMaskText(c.date);
        type(s, c.time, c.part, c.equipment);
        // Drops any box shown while the inputs were being filled, so that only the save's own box
        // is counted.
        dialogs().clear();
        // The handler is called directly because the button can be disabled, as it is in update
        // mode with nothing taken, and a disabled button ignores a click. The checks inside the
        // save are tested this way without relying on the button.
        s->BtnSAVEClick();
        ASSERT_EQ(dialogs().messages().size(), 1) << c.what;
        EXPECT_EQ(dialogs().messages()[0].text, c.text) << c.what;
        EXPECT_EQ(dialogs().messages()[0].caption, c.caption) << c.what;
        // Zero rows is a full check, since no case adds a plan of its own.
        EXPECT_EQ(rowCount(u"SELECT * FROM TF_EQM_CAD"_s), 0) << c.what;
        EXPECT_EQ(input(s, u"Ed_FEQ_CODE"_s)->text(), c.equipment) << c.what;
        EXPECT_EQ(input(s, u"ED_PART_CD"_s)->text(), c.part) << c.what;
        Screens::closeAll();
    }
}

TEST_F(Plans, QuotesAreStoredAsTyped) {
    TFEM5011_F* s = openOn(1, u"2024-03-05"_s);
    type(s, u"09:30"_s, u"P1"_s, u"EQ-1"_s, u"O'Neil \"팬\" 점검"_s);
    // type() has already filled these three with its fixed values; they are replaced so that four
    // text columns carry a quote at once.
    input(s, u"CB_INSP_DIV"_s)->setText(u"월'간"_s);
    input(s, u"ED_DRAF_NM"_s)->setText(u"김'점검"_s);
    input(s, u"CB_CHK"_s)->setText(u"1'개월"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
    EXPECT_EQ(scalar(u"SELECT INSP_MEMO || '|' || INSP_DIV || '|' || DRAF_NM || '|' || CHK FROM TF_EQM_CAD"_s)
                  .toString(),
              u"O'Neil \"팬\" 점검|월'간|김'점검|1'개월"_s);
}

// Another station saved the proposed number first: the save-error box, a fresh number, the
// inputs kept; the next save goes through under it.
TEST_F(Plans, ANumberTakenMeanwhileGetsAFreshOne) {
    TFEM5011_F* s = openOn(1, u"2024-03-05"_s);
    type(s, u"09:30"_s, u"P1"_s, u"EQ-1"_s, u"이쪽 PC"_s);
    ASSERT_EQ(seq(s), u"1"_s);
    // The row is added behind the open screen, which still shows 1 as its number and learns of the
    // clash only when it saves.
    addPlan(u"2024-03-05"_s, 1, u"EQ-2"_s, {}, u"미처리"_s, u"다른 PC"_s);
    click(s, u"BtnSAVE"_s);
    ASSERT_EQ(dialogs().messages().size(), 1);
    // Only the beginning is compared, so whatever follows these words in the box does not matter
    // to the test.
    EXPECT_TRUE(
        dialogs().messages()[0].text.startsWith(u"장비이력카드 TABLE 저장도중 REEOR 발생\n같은 코드"_s))
        << dialogs().messages()[0].text.toStdString();
    EXPECT_EQ(dialogs().messages()[0].caption, u"저장중 오류"_s);
    // The failed save has already fetched the new number, so the operator only needs to press save
    // again.
    EXPECT_EQ(seq(s), u"2"_s);
    EXPECT_EQ(input(s, u"ED_INSP_MEMO"_s)->text(), u"이쪽 PC"_s);
    click(s, u"BtnSAVE"_s);
    // The count is still 1, so the second save went through without a box of its own.
    EXPECT_EQ(dialogs().messages().size(), 1);
    // The inner query hands the memos over in number order, so the joined text shows that the
    // other station kept 1 and this one got 2.
    EXPECT_EQ(scalar(u"SELECT LIST(INSP_MEMO, '|') FROM (SELECT INSP_MEMO FROM TF_EQM_CAD ORDER BY AS_SEQ)"_s)
                  .toString(),
              u"다른 PC|이쪽 PC"_s);
}

// Two connections to the Firebird server save plans for one date at once (skipped without a
// server): distinct numbers, or one save-error box and a fresh number; never one number twice.
TEST_F(Plans, TwoStationsOnTheServerNeverShareANumber) {
    const QString host = qEnvironmentVariable("ZOVEK_TEST_SERVER");
    if (host.isEmpty())
        GTEST_SKIP() << "no Firebird server (ZOVEK_TEST_SERVER)";
    const QString password = qEnvironmentVariable("ZOVEK_TEST_SERVER_PASSWORD");
    const QString file = qEnvironmentVariable("ZOVEK_TEST_SERVER_DIR") +
                         u"/zovek-plans-%1.fdb"_s.arg(QCoreApplication::applicationPid());
    const QString target = host + u':' + file;
    AppSettings::setValue(AppSettings::DbPassword, password);
    QString error;
    ASSERT_TRUE(Firebird::createDatabase(target, u"SYSDBA"_s, password, &error)) << error.toStdString();
    // The order matters: the fixture's connection is closed first, then the registry entry is
    // pointed at the new database, and only then is a connection made. Otherwise the test would go
    // on working with the fixture's own database.
    DM->disconnect();
    Registry::setValue(TDM::DsnKey, u"Dbname"_s, target);
    ASSERT_TRUE(DM->ensureConnected()) << DM->lastError().toStdString();
    // The new database has none of the rows the fixture added, so the ones this plan refers to are
    // added again.
    addPart(u"P1"_s, u"시설팀"_s);
    addWorkType(u"JOB-0"_s, u"점검계획"_s);
    addEquipment(u"EQ-1"_s, u"냉각탑"_s);

    TFEM5011_F* s = openOn(1, u"2024-03-05"_s);
    type(s, u"09:30"_s, u"P1"_s, u"EQ-1"_s, u"이쪽 PC"_s);
    ASSERT_EQ(seq(s), u"1"_s);
    {
        // The other station saves the same number and holds its transaction while this one saves.
        OtherStation other(
            u"INSERT INTO TF_EQM_CAD (AS_DATE, AS_SEQ, INSP_MEMO, PART_CD, FEQ_CODE, JOB_CODE, "
            "TRANS_DIV) VALUES ('2024-03-05', 1, '다른 PC', 'P1', 'EQ-1', 'JOB-0', '미처리')"_s,
            {});
        other.begun();
        s->BtnSAVEClick();
        // An empty string means that the other station reported no error, so its plan holds number
        // 1 and this station has to end up with another.
        EXPECT_EQ(other.finish(), QString());
    }
    // Both outcomes are accepted: the save may have gone through under a free number, or it may
    // have been refused with one box. Which one occurs depends on the timing of the two
    // transactions.
    if (!dialogs().messages().isEmpty()) {
        EXPECT_EQ(dialogs().messages().size(), 1);
        EXPECT_EQ(dialogs().messages()[0].caption, u"저장중 오류"_s);
        EXPECT_EQ(input(s, u"ED_INSP_MEMO"_s)->text(), u"이쪽 PC"_s);
        // The number is asked for again because the one fetched during the refused save may not
        // have counted the other station's row while its transaction was open. With that
        // transaction finished, the answer must be 2.
        s->LoadNextSeqNo();
        EXPECT_EQ(seq(s), u"2"_s);
        s->BtnSAVEClick();
    }
    // Lists the numbers that occur more than once; none may. Together with the two rows counted
    // next, this shows that neither plan was lost or overwritten.
    EXPECT_EQ(rowCount(u"SELECT AS_SEQ FROM TF_EQM_CAD GROUP BY AS_SEQ HAVING COUNT(*) > 1"_s), 0);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_EQM_CAD"_s), 2);
    // Screens and connection are closed before the file is removed, so that nothing here still
    // uses the database when it disappears.
    Screens::closeAll();
    DM->disconnect();
    QFile::remove(file);
}

} // namespace
