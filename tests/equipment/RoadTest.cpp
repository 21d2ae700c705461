// The road of one A/S job across its three screens: a plan written for a day is pending on the
// results screen, taken and completed there, and its detailed log opened, saved and found again.
#include "EquipTesting.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "equipment/FEM5011.h"
#include "equipment/FEM5022.h"
#include "equipment/FEM5023.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;
using namespace EquipTesting;

namespace {

// Seeds what the test's codes refer to: two work types, one piece of equipment and one unfinished
// plan. The base SetUp runs first, ahead of the rows added here.
class Road : public EquipFixture {
protected:
    void SetUp() override {
        EquipFixture::SetUp();
        addWorkType(u"JOB-0"_s, u"점검계획"_s);
        addWorkType(u"JOB-1"_s, u"부품교체"_s);
        addEquipment(u"EQ-1"_s, u"냉각탑"_s);
        // Takes number 1 on 2024-03-05, so the plan the test saves for the same day becomes number
        // 2 without the test entering a number.
        addPlan(u"2024-03-05"_s, 1, u"EQ-1"_s, {}, u"미처리"_s, u"먼저 온 계획"_s);
    }
};

TEST_F(Road, APlanIsCompletedAndItsLogKept) {
    // The plan: the day's second.
    auto* plans = open<TFEM5011_F>();
    plans->spAPPENDClick(1);
    child<MaskEdit>(plans, u"ME_AS_DATE"_s)->setMaskText(u"2024-03-05"_s);
    qobject_cast<MaskEdit*>(plans->edit("ME_INSP_TIME"))->setMaskText(u"14:00"_s);
    input(plans, u"ED_PART_CD"_s)->setText(u"P1"_s);
    input(plans, u"Ed_FEQ_CODE"_s)->setText(u"EQ-1"_s);
    input(plans, u"ED_INSP_MEMO"_s)->setText(u"팬 벨트 점검"_s);
    click(plans, u"BtnSAVE"_s);
    // Any box at this point means the save objected. The test stops here and prints the box texts,
    // since every later step needs the stored plan.
    ASSERT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();

    // Pending on the results screen, taken and completed.
    auto* results = open<TFEM5022_F>();
    child<MaskEdit>(results, u"ME_AS_DATE"_s)->setMaskText(u"2024-03-05"_s);
    EXPECT_EQ(numbers(results->pendingRows()), (QStringList{u"1"_s, u"2"_s}));
    // Grid rows count from 0, so row 1 is plan number 2. The double-click handler is called
    // directly and works on the selected row.
    results->pendingGrid()->selectRow(1);
    results->DBGrid1DblClick();
    // The memo differs from the seeded plan's, which proves that the selected plan was taken and
    // not the first one.
    EXPECT_EQ(ed(results, u"ED_INSP_MEMO"_s)->text(), u"팬 벨트 점검"_s);
    // Two days after the planned date on purpose: the log opened below must show this date, not
    // 2024-03-05.
    child<MaskEdit>(results, u"ME_INSP_DATE"_s)->setMaskText(u"2024-03-07"_s);
    ed(results, u"ED_TRANS_NM"_s)->setText(u"이처리"_s);
    ed(results, u"ED_JOB_CODE"_s)->setText(u"JOB-1"_s);
    child<QComboBox>(results, u"CB_TRANS_DIV"_s)->setEditText(u"완료"_s);
    child<QComboBox>(results, u"CB_AS_MEMO"_s)->setEditText(u"벨트 교체"_s);
    // Typed with a thousands separator. The log shows it as 35,000.00 and the table holds
    // 35000.00.
    ed(results, u"ED_AS_AMT"_s)->setText(u"35,000"_s);
    click(results, u"BtnSAVE"_s);
    ASSERT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
    EXPECT_EQ(numbers(results->pendingRows()), QStringList{u"1"_s});
    EXPECT_EQ(numbers(results->completedRows()), QStringList{u"2"_s});

    // "상세일지" of the completed job: its code and the six inputs.
    results->completedGrid()->selectRow(0);
    results->DBGrid2DblClick();
    click(results, u"SGEDIT_IN"_s);
    auto* log = qobject_cast<TFEM5023_F*>(Screens::find(u"TFEM5023_F"_s));
    ASSERT_NE(log, nullptr);
    const QStringList filled = {ed(log, u"ME_ASDET_CD"_s)->text(), child<MaskEdit>(log, u"ME_AS_DATE"_s)->maskText(),
                                ed(log, u"Ed_AS_SEQ"_s)->text(),   ed(log, u"ED_FEQ_CODE"_s)->text(),
                                ed(log, u"ED_PART_CD"_s)->text(),  ed(log, u"ED_AS_AMT"_s)->text(),
                                ed(log, u"ED_AS_MEMO"_s)->text()};
    // The log code follows from the completed job: E, then 240307 for 2024-03-07, then 2 for its
    // number.
    EXPECT_EQ(filled, (QStringList{u"E2403072"_s, u"2024-03-07"_s, u"2"_s, u"EQ-1"_s, u"P1"_s, u"35,000.00"_s,
                                   u"벨트 교체"_s}));
    EXPECT_EQ(child<QLabel>(log, u"St_FEQ_NM"_s)->text(), u"냉각탑"_s);

    // Added with its work and remarks, then found again by the log lookup.
    log->spAPPENDClick(1);
    // Starting an addition must keep the code carried over from the job, or the log would be saved
    // under another key.
    EXPECT_EQ(ed(log, u"ME_ASDET_CD"_s)->text(), u"E2403072"_s);
    log->workMemo()->setPlainText(u"벨트 2개 교체"_s);
    log->remarkMemo()->setPlainText(u"다음 달 재점검"_s);
    click(log, u"BtnSAVE"_s);
    ASSERT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
    // In SQL, joining with a NULL gives NULL, so this one comparison also fails if any of the five
    // columns was left unset.
    EXPECT_EQ(scalar(u"SELECT AS_DATE || '|' || AS_SEQ || '|' || AS_AMT || '|' || AS_MEMO || '|' || DETWK "
                     "FROM TF_ASDET_DB WHERE ASDET_CD = 'E2403072'"_s)
                  .toString(),
              u"2024-03-07|2|35000.00|벨트 교체|벨트 2개 교체"_s);

    log->spAPPENDClick(2);
    click(log, u"SP_ASDET_CD"_s);
    auto* lookup = qobject_cast<LookupDialog*>(Screens::find(u"TDETAL_CD_F"_s));
    ASSERT_NE(lookup, nullptr);
    // Only the beginning of the equipment name 냉각탑 is typed, and the list is read at once, without
    // pressing a search button.
    lookup->searchEdit()->setText(u"냉각"_s);
    EXPECT_EQ(column(lookup->list()), QStringList{u"E2403072"_s});
    // The test selects no row itself; the single hit is what the button must hand back to the log
    // screen.
    click(lookup, u"BTN_INSERT"_s);
    EXPECT_EQ(log->workMemo()->toPlainText(), u"벨트 2개 교체"_s);
    EXPECT_TRUE(child<QPushButton>(log, u"BtnSAVE"_s)->isEnabled());
}

} // namespace
