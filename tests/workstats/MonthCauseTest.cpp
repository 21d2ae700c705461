/*
 * Drives the screen that compares the monthly job counts of two years, from the typed conditions
 * to the stored analysis, the prints and the Excel form. A query fills the year grid, the chart
 * and the comparison of one month, and loads the memos of the analysis whose code the years, month
 * and department make up. Saving then adds, updates or deletes that analysis according to the mode
 * button pressed before it, so the order of clicks matters. Results are checked in the grid, the
 * recorded boxes, the table, the PDF text and the workbook cells.
 */
#include "common/cause/CauseAnalysisPanel.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "platform/Chart.h"
#include "platform/Excel.h"
#include "support/ScreenTesting.h"
#include "support/ServerFixture.h"
#include "support/TemplateStoreStandIn.h"
#include "workstats/FWK2046.h"
#include "WorkStatsRows.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;
using namespace WorkStatsTesting;

namespace {

// Builds the 13 texts that follow a grid row's caption: "0" for each month, the given values put
// in at month minus one, then the total. The total is passed in and not added up, so a test states
// it independently. Months must lie between 1 and 12, as they index the list directly.
QStringList months(const QList<std::pair<int, QString>>& set, const QString& total) {
    QStringList out(12, u"0"_s);
    for (const auto& [m, v] : set)
        out[m - 1] = v;
    return out << total;
}

// The graph tab's inputs.
void conditions(const QWidget* s, const QString& y1, const QString& y2, const QString& month, const QString& part = {}) {
    // All conditions are set on each call; leaving out the department clears the one typed before.
    child<MaskEdit>(s, u"Ed_ACCP_YEAR1"_s)->setMaskText(y1);
    child<MaskEdit>(s, u"Ed_ACCP_YEAR2"_s)->setMaskText(y2);
    ed(s, u"ED_ACCP_MONTH"_s)->setText(month);
    ed(s, u"ED_PART_CD"_s)->setText(part);
}

class MonthCause : public WorkStatsFixture {
protected:
    TFWK2046_F* open() { return Screens::showOrCreate<TFWK2046_F>(); }
    // Takes the column before the row, as the grid's own cell does.
    static QString cell(const CauseAnalysisPanel* p, int col, int row) { return p->grid()->cell(col, row); }
};

TEST_F(MonthCause, YearGridChartAndTheMonthCompared) {
    auto* s = open();
    StatGrid* g = s->graph().grid();
    CauseAnalysisPanel* p = s->causePanel();
    EXPECT_EQ(row(g, 0, 0, 2), (QStringList{u"구 분"_s, u"01월"_s, u"02월"_s}));
    EXPECT_EQ(g->columnWidth(12), 80);
    EXPECT_EQ(child<QComboBox>(s, u"CB_PROC_NM"_s)->currentText(), u"완료"_s);

    conditions(s, u"2023"_s, u"2024"_s, u"3"_s);
    // Statements may already have run while the screen opened, so the query's own are counted as a
    // difference.
    const quint64 before = DM->statementCount();
    click(s, u"btnOk4"_s);
    EXPECT_LE(DM->statementCount() - before, 3u); // the probe, the counts, the analysis record
    // The previous year has one job in March and one in December, the current year one each in
    // January, February and December. The third row is current minus previous: March 0 - 1 = -1,
    // December 1 - 1 = 0, total 3 - 2 = 1.
    EXPECT_EQ(row(g, 1), QStringList{u" 전년도"_s} + months({{3, u"1"_s}, {12, u"1"_s}}, u"2"_s));
    EXPECT_EQ(row(g, 2), QStringList{u" 당년도"_s} + months({{1, u"1"_s}, {2, u"1"_s}, {12, u"1"_s}}, u"3"_s));
    EXPECT_EQ(row(g, 3), QStringList{u"전년대비"_s} + months({{1, u"1"_s}, {2, u"1"_s}, {3, u"-1"_s}}, u"1"_s));
    auto* chart = child<Chart>(s, u"Chartfx1"_s);
    EXPECT_EQ(chart->data().titles[ChartData::TopTitle], u"2023~2024년도 3월 작업건수 그래프"_s);
    EXPECT_EQ(chart->data().pointLabels.value(11), u"12월"_s);
    // Series 0 is the previous year and points count from 0, so point 2 is March.
    EXPECT_EQ(chart->value(0, 2), 1);
    EXPECT_EQ(p->captionPanel()->text(), u"[3월] 설비 작업건수 증감 원인분석"_s);
    // March fell from 1 to 0, and (0 - 1) / 1 * 100 gives -100.0 %.
    EXPECT_EQ((QStringList{cell(p, 0, 1), cell(p, 1, 1), cell(p, 1, 2), cell(p, 1, 3)}),
              (QStringList{u"전년도(3)월 실적"_s, u"1"_s, u"0"_s, u"-100.0 %"_s}));
    EXPECT_TRUE(dialogs().records.isEmpty());
    // The conditions went to the graph print tab.
    EXPECT_EQ(child<MaskEdit>(s, u"ED_ACCP_RYEAR1"_s)->maskText(), u"2023"_s);
    EXPECT_EQ(ed(s, u"ED_ACCP_RMONTH"_s)->text(), u"3"_s);

    // January has no previous count: its box, an empty rate, the memos as typed.
    p->causeMemo()->setPlainText(u"작성중"_s);
    // Typed as 01, the month appears as 1 in the box. A previous count of 0 cannot be divided by,
    // so the rate stays empty while the current count of 1 is still shown.
    ed(s, u"ED_ACCP_MONTH"_s)->setText(u"01"_s);
    click(s, u"btnOk4"_s);
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages()[0].text, u"전년도 1월 설비 작업건수 기록이 없습니다."_s);
    EXPECT_EQ(dialogs().messages()[0].caption, u"작업건수 기록 확인"_s);
    EXPECT_EQ(cell(p, 1, 2), u"1"_s);
    EXPECT_EQ(cell(p, 1, 3), QString());
    EXPECT_EQ(p->causeMemo()->toPlainText(), u"작성중"_s);
    // The graph print tab no longer holds the month before, which the page no longer shows.
    EXPECT_EQ(child<MaskEdit>(s, u"ED_ACCP_RYEAR1"_s)->maskText().trimmed(), QString());
    EXPECT_EQ(ed(s, u"ED_ACCP_RMONTH"_s)->text(), QString());

    // Checks in order; nothing is queried after a box.
    for (const auto& [y1, month, message] :
         {std::tuple{QString(), u"3"_s, u"전년도를 입력후 작업하시요..."_s},
          std::tuple{u"2023"_s, QString(), u" 작업월 을 입력후 작업하시요..."_s}}) {
        // Each round leaves one input blank, the previous year or the month, and must get just the
        // box for it.
        dialogs().clear();
        conditions(s, y1, u"2024"_s, month);
        EXPECT_FALSE(s->btnOk4Click());
        EXPECT_EQ(dialogs().texts(), QStringList{message});
        // Column 13 of row 2 is the current year's total, still 3 from the earlier query.
        EXPECT_EQ(g->cell(13, 2), u"3"_s);
    }

    // The notes of a month's count; the department does not narrow them.
    conditions(s, u"2023"_s, u"2024"_s, u"12"_s, u"PART-9"_s);
    click(s, u"btnOk4"_s);
    // The department does narrow the counts. The next query runs without it to bring them back,
    // and PART-9 is then typed without querying, so a note that still appears has ignored it.
    EXPECT_EQ(g->cell(13, 1), u"0"_s);
    conditions(s, u"2023"_s, u"2024"_s, u"12"_s);
    click(s, u"btnOk4"_s);
    ed(s, u"ED_PART_CD"_s)->setText(u"PART-9"_s);
    // Column 3 of row 1 is March of the previous year, with its one job.
    EXPECT_EQ(press(g, 3, 1), u"StringGird의 Cell 정보 : (3,1) 값 : 1\nDB정보[작업내역]\n조명 교체(1)\n"_s);
    EXPECT_EQ(press(g, 2, 1), QString()); // "0"
    // January's difference is 1 and not 0, so it is the row and not the value that yields no note.
    EXPECT_EQ(press(g, 1, 3), QString()); // the difference row
}

TEST_F(MonthCause, NoOrderWithItsMastersRunsNothing) {
    exec(u"DELETE FROM TF_DELBY"_s);
    auto* s = open();
    conditions(s, QString(), QString(), QString());
    // All conditions are blank, yet no box asks for the year: the probe for orders joined to their
    // masters ends the query before the inputs are checked.
    EXPECT_FALSE(s->btnOk4Click());
    EXPECT_TRUE(dialogs().records.isEmpty());
}

TEST_F(MonthCause, AddUpdateAndDeleteAnAnalysis) {
    auto* s = open();
    CauseAnalysisPanel* p = s->causePanel();
    // The month and department first: the years typed after them still make the code.
    ed(s, u"ED_ACCP_MONTH"_s)->setText(u"03"_s);
    ed(s, u"ED_PART_CD"_s)->setText(u"PART-1"_s);
    conditions(s, u"2023"_s, u"2024"_s, u"03"_s, u"PART-1"_s);
    // K, the last two digits of each year, the month as typed and the number of the department:
    // 2023, 2024, 03 and PART-1 make K2324031.
    EXPECT_EQ(ed(s, u"Ed_WKALY_CD"_s)->text(), u"K2324031"_s);
    EXPECT_FALSE(ed(s, u"Ed_WKALY_CD"_s)->isEnabled());
    EXPECT_EQ(child<QLabel>(s, u"LB_PART_NM"_s)->text(), u"전기실"_s);
    // The query comes before the memos are typed: it supplies the counts that the record stores,
    // and it would put an already stored analysis over the text.
    click(s, u"btnOk4"_s);
    const QString cause = u"조명 교체 감소\n신규 LED 설치"_s;
    p->causeMemo()->setPlainText(cause);
    p->measureMemo()->setPlainText(u"점검 주기 유지"_s);

    // sp_APP selects adding and BtnSAVE carries it out; sp_UP and SP_DL select updating and
    // deleting in the same way.
    click(s, u"sp_APP"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_TRUE(dialogs().records.isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
    EXPECT_EQ(rowCount("SELECT * FROM TF_WOK_ALY WHERE WKALY_CD = 'K2324031' AND PART_CD = 'PART-1' AND WOK_MONTH = '03' "
                       "AND WOK_PREMT = 1 AND WOK_PERMT = 0 AND WKIRA_CUS = ?",
                       {cause}),
              1);
    // A successful add empties the inputs and memos, but the state goes back to 완료, the value it
    // has on opening.
    EXPECT_EQ(child<MaskEdit>(s, u"Ed_ACCP_YEAR1"_s)->maskText().trimmed(), QString());
    EXPECT_EQ(p->causeMemo()->toPlainText(), QString());
    EXPECT_EQ(child<QComboBox>(s, u"CB_PROC_NM"_s)->currentText(), u"완료"_s);

    // The same code again: the failure box, and everything typed stays.
    conditions(s, u"2023"_s, u"2024"_s, u"03"_s, u"PART-1"_s);
    click(s, u"btnOk4"_s);
    EXPECT_EQ(p->causeMemo()->toPlainText(), cause); // the stored record, after the query
    // Differs from the stored cause, so finding it in the table later shows that the update wrote
    // it.
    p->causeMemo()->setPlainText(u"두 번째"_s);
    // Adding is still selected after the first save, so this one tries a second insert.
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(dialogs().texts(),
              QStringList{u"분석정보 테이블 추가도중 ERROR 발생!!!\n같은 코드[K2324031]의 자료가 이미 저장되어 있어 저장하지 않았습니다."_s});
    EXPECT_EQ(p->causeMemo()->toPlainText(), u"두 번째"_s);
    EXPECT_EQ(ed(s, u"ED_ACCP_MONTH"_s)->text(), u"03"_s);

    click(s, u"sp_UP"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(scalar("SELECT WKIRA_CUS FROM TF_WOK_ALY WHERE WKALY_CD = 'K2324031'").toString(), u"두 번째"_s);

    // Deleting asks; No keeps the record and the inputs.
    conditions(s, u"2023"_s, u"2024"_s, u"03"_s, u"PART-1"_s);
    click(s, u"SP_DL"_s);
    // The box of the failed add is still recorded, and the question is read below as the first
    // message.
    dialogs().clear();
    // The question comes up inside the click, so its answer has to be queued before.
    dialogs().answers.enqueue(Dialogs::No);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(dialogs().messages().value(0).text, u"정말로 삭제 하시겠습니까?"_s);
    EXPECT_EQ(rowCount("SELECT * FROM TF_WOK_ALY"), 1);
    EXPECT_EQ(ed(s, u"ED_ACCP_MONTH"_s)->text(), u"03"_s);
    // After No, deletion stays selected and the inputs are still there, so saving again asks once
    // more.
    dialogs().answers.enqueue(Dialogs::Yes);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(rowCount("SELECT * FROM TF_WOK_ALY"), 0);
}

// A month that is no month (it would go into the analysis code) is refused with its box: nothing
// is written, and the inputs and memos stay to be corrected.
TEST_F(MonthCause, AMonthThatIsNoMonthIsRefusedAndKept) {
    auto* s = open();
    CauseAnalysisPanel* p = s->causePanel();
    // Letters, a symbol and a number just past the range: the check has to refuse what is not
    // numeric as well as what is above 12.
    for (const QString& month : {u"ABC"_s, u"☃️"_s, u"13"_s}) {
        conditions(s, u"2023"_s, u"2024"_s, month, u"PART-1"_s);
        p->causeMemo()->setPlainText(u"적어 둔 원인"_s);
        click(s, u"sp_APP"_s);
        // Cleared after the mode is selected, so the list holds the boxes of the save alone.
        dialogs().clear();
        click(s, u"BtnSAVE"_s);
        EXPECT_EQ(dialogs().texts(), QStringList{u"월을 1에서 12 사이로 지정후 작업하시요..."_s});
        EXPECT_EQ(rowCount("SELECT * FROM TF_WOK_ALY"), 0);
        EXPECT_EQ(ed(s, u"ED_ACCP_MONTH"_s)->text(), month);
        EXPECT_EQ(p->causeMemo()->toPlainText(), u"적어 둔 원인"_s);
    }
}

// Stores four analyses that differ in the points the lookup and the prints must cope with: the
// month as 03 and as 3, a department without a master row, and a previous count of 0.
class MonthCauseStored : public MonthCause {
protected:
    void SetUp() override {
        MonthCause::SetUp();
        //                 code          category      part        y1       y2       month  prev cur cause
        analysis(u"K2324031"_s, u"민원접수"_s, u"PART-1"_s, u"2023"_s, u"2024"_s, u"03"_s, 1, 0, u"첫째 줄\n둘째 줄"_s);
        // The month goes into the code as written, so 3 gives K232431 beside K2324031 for 03.
        analysis(u"K232431"_s, {}, u"PART-1"_s, u"2023"_s, u"2024"_s, u"3"_s, 1, 0, u"월 3"_s);
        analysis(u"K23241299"_s, {}, u"PART-99"_s, u"2023"_s, u"2024"_s, u"12"_s, 1, 1, u"부서 없음"_s);
        analysis(u"K2324011"_s, {}, u"PART-1"_s, u"2023"_s, u"2024"_s, u"01"_s, 0, 1, u"1월"_s);
    }
    // Inserts the row directly, past the screen's checks and its building of the code. The measure
    // is made from the month, such as 대책 03, so a test can tell which record it came from.
    void analysis(const QString& code, const QString& category, const QString& part, const QString& y1,
                  const QString& y2, const QString& month, int prev, int cur, const QString& cause) {
        exec(u"INSERT INTO TF_WOK_ALY (WKALY_CD, ACCP_NM, PART_CD, WOK_YEAR1, WOK_YEAR2, WOK_MONTH, WOK_PREMT, "
             u"WOK_PERMT, WKIRA_CUS, WKIRA_CTS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
             {code, category, part, y1, y2, month, prev, cur, cause, u"대책 "_s + month});
    }
};

TEST_F(MonthCauseStored, LookupFillsEachTabBySlot) {
    auto* s = open();
    // The button opens the lookup and leaves its slot number there, which decides the tab that the
    // choice is written to; 0 is the graph tab.
    click(s, u"SP_AS_MONTH"_s);
    auto* lookup = qobject_cast<LookupDialog*>(Screens::find(u"TWKALY_CD_F"_s));
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(lookup->CallerSlot, 0);
    // Months 3, 03 and 12 alike; the analysis whose department is gone is listed all the same.
    lookup->searchEdit()->setText(u"3"_s);
    // The search for 3 finds the months 03 and 3 but not 12; the search for 2 below finds 12
    // alone.
    EXPECT_EQ(column(lookup->list()), (QStringList{u"K2324031"_s, u"K232431"_s}));
    lookup->searchEdit()->setText(u"2"_s);
    EXPECT_EQ(column(lookup->list(), 5), QStringList{QString()});
    lookup->searchEdit()->setText(u"03"_s);
    lookup->BTN_INSERTClick();
    EXPECT_EQ(child<MaskEdit>(s, u"Ed_ACCP_YEAR1"_s)->maskText(), u"2023"_s);
    EXPECT_EQ(child<QComboBox>(s, u"CB_ACCP_NM"_s)->currentText(), u"민원접수"_s);
    EXPECT_EQ(ed(s, u"Ed_WKALY_CD"_s)->text(), u"K2324031"_s);
    EXPECT_EQ(s->causePanel()->record().cause, u"첫째 줄\n둘째 줄"_s);
    child<QComboBox>(s, u"CB_ACCP_NM"_s)->setEditText({});
    click(s, u"btnOk4"_s);
    EXPECT_EQ(s->causePanel()->causeMemo()->toPlainText(), u"첫째 줄\n둘째 줄"_s);
    EXPECT_EQ(s->causePanel()->measureMemo()->toPlainText(), u"대책 03"_s);

    // The same lookup serves slots 1 and 2, and each must fill the inputs of its own print tab
    // from the record of month 03.
    expectSlotWrites(s, lookup, u"03"_s, {
        {"TS_PWKALY_CD", 1, {{u"Ed_PWKALY_CD"_s, u"K2324031"_s}, {u"ED_WOK_PYEAR2"_s, u"2024"_s}, {u"ED_WOK_PMONTH"_s, u"03"_s},
                             {u"ED_PPART_CD"_s, u"PART-1"_s}}},
        {"SP_ACCP_RMONTH", 2, {{u"ED_ACCP_RYEAR1"_s, u"2023"_s}, {u"ED_ACCP_RMONTH"_s, u"03"_s}, {u"ED_RPART_CD"_s, u"PART-1"_s}}},
    });
    EXPECT_EQ(child<QLabel>(s, u"LB_RPART_NM"_s)->text(), u"전기실"_s);
}

TEST_F(MonthCauseStored, CauseListPrint) {
    auto* s = open();
    const QString pdf = QDir(programDir()).filePath(u"cause.pdf"_s);
    // The start of a code is enough: K2324 is matched as a pattern and fits all four stored
    // analyses.
    ed(s, u"Ed_PWKALY_CD"_s)->setText(u"K2324"_s);
    child<MaskEdit>(s, u"ED_WOK_PYEAR1"_s)->setMaskText(u"2023"_s);
    // Year 1 alone selects nothing by the years.
    const CauseListStatement alone = s->causeStatement();
    EXPECT_EQ(alone.sql,
              u"SELECT * FROM TF_WOK_ALY WHERE WKALY_CD LIKE CAST(? AS VARCHAR(8000)) ORDER BY WKALY_CD ASC"_s);
    child<MaskEdit>(s, u"ED_WOK_PYEAR2"_s)->setMaskText(u"2024"_s);
    // The month is a pattern too, so 3 takes the records of 3 and 03 and leaves out 01 and 12.
    ed(s, u"ED_WOK_PMONTH"_s)->setText(u"3"_s);
    setRadio(s, u"RG_SORTTYPE"_s, 1);
    EXPECT_EQ(s->causeStatement().sql,
              u"SELECT * FROM TF_WOK_ALY WHERE WKALY_CD LIKE CAST(? AS VARCHAR(8000)) AND WOK_YEAR1 >= ? AND "
              u"WOK_YEAR2 <= ? AND WOK_MONTH LIKE CAST(? AS VARCHAR(8000)) ORDER BY WKALY_CD DESC"_s);
    ASSERT_TRUE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
    QString text = pdfWords(pdf);
    for (const QString& word : {u"월별설비작업내역원인분석"_s, u"분석코드:K2324"_s, u"작업년도:2023년도부터2024년도까지"_s,
                                u"작업월:3월"_s, u"인쇄조건:전체"_s, u"K232431"_s, u"첫째줄"_s, u"둘째줄"_s, u"대책03"_s,
                                u"PAGE=1"_s})
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(u"전체합계"_s)); // hidden: no category, no department
    EXPECT_FALSE(text.contains(u"K2324011"_s));

    // Shown: the sums, the change and rate of the last row (K232431: 1 to 0).
    setRadio(s, u"RG_ALLAMT"_s, 0);
    ASSERT_TRUE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
    text = pdfWords(pdf);
    // The sums run over both printed rows, 1 + 1 = 2 and 0 + 0 = 0. The change of -1 belongs to a
    // single row; taken from the sums it would be -2.
    for (const QString& word : {u"전체합계"_s, u"전월건수:2건"_s, u"당월건수:0건"_s, u"증감건수;-1건"_s, u"증감울;-100.0%"_s})
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();

    // A previous count of 0 gives an empty rate; nothing matching prints nothing.
    ed(s, u"Ed_PWKALY_CD"_s)->setText(u"K2324011"_s);
    // The analysis now chosen has month 01, which the pattern 3 would exclude.
    ed(s, u"ED_WOK_PMONTH"_s)->clear();
    ASSERT_TRUE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
    EXPECT_TRUE(pdfWords(pdf).contains(u"증감울;%"_s));
    // With the earlier PDF removed, its absence below proves that the empty print wrote none.
    QFile::remove(pdf);
    ed(s, u"Ed_PWKALY_CD"_s)->setText(u"X"_s);
    EXPECT_FALSE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(dialogs().records.isEmpty());
}

TEST_F(MonthCauseStored, GraphPrintWithTheCause) {
    auto* s = open();
    const QString pdf = QDir(programDir()).filePath(u"graph.pdf"_s);
    // Just the print tab is filled in. The print copies these conditions to the graph tab and runs
    // the query there, which the month read back afterwards shows.
    child<MaskEdit>(s, u"ED_ACCP_RYEAR1"_s)->setMaskText(u"2023"_s);
    child<MaskEdit>(s, u"ED_ACCP_RYEAR2"_s)->setMaskText(u"2024"_s);
    ed(s, u"ED_ACCP_RMONTH"_s)->setText(u"03"_s);
    ed(s, u"ED_RPART_CD"_s)->setText(u"PART-1"_s);
    ASSERT_TRUE(s->BtnPRINT1Click(ListOutputMode::Pdf, pdf)) << dialogs().texts().join(u"|"_s).toStdString();
    EXPECT_EQ(ed(s, u"ED_ACCP_MONTH"_s)->text(), u"03"_s);
    const QString text = pdfWords(pdf);
    for (const QString& word : {u"월별작업건수그래프인쇄"_s, u"작업년도:2023년도부터2024년도까지"_s, u"작업월:03월"_s,
                                u"부서명:전기실"_s, u"01월"_s, u"합계"_s, u"전년대비"_s,
                                u"[03월]설비작업건수증감원인분석"_s, u"전년도(03)월실적"_s, u"-100.0%"_s, u"첫째줄"_s,
                                u"둘째줄"_s, u"대책03"_s, u"<<증감원인>>"_s})
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
    const YearGraphReport r = s->graphReport();
    // The chart labels months without the leading zero that the grid has. Index 2 of the counts
    // below is March, with its one job.
    EXPECT_EQ(r.pointLabels.value(0), u"1월"_s);
    EXPECT_EQ(r.chartTitle, u"2023~2024년도 03월 작업건수 그래프"_s);
    EXPECT_EQ(r.previous.value(2), 1);

    // A month that is no number stops the query: nothing is printed.
    QFile::remove(pdf);
    ed(s, u"ED_ACCP_RMONTH"_s)->setText(u"3월"_s);
    EXPECT_FALSE(s->BtnPRINT1Click(ListOutputMode::Pdf, pdf));
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST_F(MonthCauseStored, ExcelFillWithItsFonts) {
    ASSERT_TRUE(TestSupport::standInMonthTemplate(programDir()));
    QString& stored = TestSupport::storedTemplate();

    auto* s = open();
    conditions(s, u"2023"_s, u"2024"_s, u"03"_s, u"PART-1"_s);
    click(s, u"btnOk4"_s);
    // Fonts, sizes and colours are checked in this description of the fill; the workbook is read
    // for its texts.
    const FillDescription d = s->excelFill();
    // Gives the first heading with text at a cell, skipping blank entries for the same place. If
    // none matches, the default heading has no font, and the assertion in the loop stops the test
    // before the font is used.
    auto heading = [&d](int row, int col) {
        for (const HeadingCell& h : d.headings)
            if (h.row == row && h.col == col && !h.text.isEmpty())
                return h;
        return HeadingCell();
    };
    struct Expect {
        int row, col;
        QString text, font;
        double size;
        QColor colour;
        bool bold;
    };
    const QColor blue(0, 0, 255), red(255, 0, 0), black(Qt::black);
    // The rate has two decimals here where the screen shows one. 굴림 and 굴림체 are different fonts
    // and both occur, so the names have to match exactly.
    const QList<Expect> cells{
        {1, 1, u"2023 ~ 2024년도 03월  설비 작업건수 그레프"_s, u"굴림"_s, 20, blue, true},
        {3, 5, u"부서명 : 전기실"_s, u"굴림"_s, 11, blue, true},
        {10, 11, u"전년도(03)월 실적"_s, u"굴림"_s, 11, black, true},
        {10, 13, u"1 [건]"_s, u"굴림"_s, 11, red, true},
        {11, 13, u"0 [건]"_s, u"굴림체"_s, 11, red, true},
        {12, 13, u"-100.00 [%]"_s, u"굴림체"_s, 11, red, true},
        {15, 11, u"첫째 줄\n둘째 줄"_s, u"굴림"_s, 10, black, false},
        {24, 11, u"대책 03"_s, u"굴림"_s, 10, black, false},
    };
    for (const Expect& e : cells) {
        const HeadingCell h = heading(e.row, e.col);
        EXPECT_EQ(h.text, e.text) << e.row << "," << e.col;
        ASSERT_TRUE(h.font.has_value()) << e.row << "," << e.col;
        EXPECT_EQ(h.font->name, e.font);
        EXPECT_EQ(h.font->size, e.size);
        EXPECT_EQ(h.font->color, e.colour);
        EXPECT_EQ(h.font->bold, e.bold);
    }

    click(s, u"BtnExcel"_s);
    EXPECT_FALSE(child<QToolButton>(s, u"BtnExcel"_s)->isEnabled());
    Excel::SheetData sheet;
    ASSERT_EQ(readNewestWorkbook(&sheet), 1) << dialogs().texts().join(u"|"_s).toStdString();
    EXPECT_EQ(sheet.text(1, 1), u"2023 ~ 2024년도 03월  설비 작업건수 그레프"_s);
    EXPECT_EQ(sheet.text(3, 1), QString());
    EXPECT_EQ(sheet.text(3, 5), u"부서명 : 전기실"_s);
    EXPECT_EQ(sheet.text(4, 1), u"양식"_s);
    // The grid rows start in row 5 with their captions in column 1, so month m stands in column m
    // + 1 and the total in column 14: March of the previous year is (5, 4), the total difference
    // (7, 14).
    EXPECT_EQ(sheet.text(5, 1), u" 전년도"_s);
    EXPECT_EQ(sheet.text(5, 4), u"1"_s);
    EXPECT_EQ(sheet.text(7, 14), u"1"_s);
    EXPECT_EQ(sheet.text(12, 13), u"-100.00 [%]"_s);
    EXPECT_EQ(sheet.text(15, 11), u"첫째 줄\n둘째 줄"_s);
    stored.clear();
}

// Two workstations on one Firebird server add the same analysis: the second gets the add-failure
// box and keeps its memos.
class MonthCauseOnServer : public ServerFixture {
protected:
    MonthCauseOnServer() : ServerFixture(u"cause"_s) {}
};

TEST_F(MonthCauseOnServer, SecondStationAddingTheSameCodeKeepsItsMemos) {
    auto* s = Screens::showOrCreate<TFWK2046_F>();
    ASSERT_NE(s, nullptr);
    // The code is made from the inputs alone, so no query runs before adding and this screen has
    // not seen the row that the other station stores.
    conditions(s, u"2023"_s, u"2024"_s, u"03"_s, u"PART-1"_s);
    s->causePanel()->causeMemo()->setPlainText(u"이쪽 원인\n둘째 줄"_s);
    click(s, u"sp_APP"_s);

    // The other station stores the same code first.
    QSqlQuery q(other());
    ASSERT_TRUE(q.exec(u"INSERT INTO TF_WOK_ALY (WKALY_CD, WOK_YEAR1, WOK_YEAR2, WOK_MONTH, WKIRA_CUS) "
                       u"VALUES ('K2324031', '2023', '2024', '03', '저쪽 원인')"_s))
        << q.lastError().text().toStdString();

    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(dialogs().texts(),
              QStringList{u"분석정보 테이블 추가도중 ERROR 발생!!!\n같은 코드[K2324031]의 자료가 이미 저장되어 있어 저장하지 않았습니다."_s});
    EXPECT_EQ(s->causePanel()->causeMemo()->toPlainText(), u"이쪽 원인\n둘째 줄"_s);
    EXPECT_EQ(ed(s, u"Ed_WKALY_CD"_s)->text(), u"K2324031"_s);
    // The first writer's row is unchanged, so the refused add has not overwritten it.
    EXPECT_EQ(scalar("SELECT WKIRA_CUS FROM TF_WOK_ALY WHERE WKALY_CD = 'K2324031'").toString(), u"저쪽 원인"_s);
}

} // namespace
