/*
 * Runs the monthly A/S screen TFEM5035_F against two seeded years of rows and checks its counts,
 * year comparison, drill-down, stored cause analyses, lookup, prints and Excel form. A test
 * typically fills the query tab with conditions(), runs btnOk4Click() and then reads the grid, the
 * cause panel and the chart. Drill-down and Excel work on what that query left on the screen, so
 * the query has to come first. MonthService supplies the A/S rows, and MonthServiceStored adds
 * three saved analyses for the lookup, print and Excel tests. The expected numbers come from these
 * rows, so changing one row can affect several tests.
 */
#include "EquipTesting.h"
#include "common/cause/CauseAnalysisPanel.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "equipment/FEM5035.h"
#include "platform/Chart.h"
#include "platform/Excel.h"
#include "support/StatTesting.h"
#include "support/TemplateStoreStandIn.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;
using namespace StatTesting;

namespace {

// Two years of A/S rows: three equipment (one with a quote in its name), two departments, both
// states, repeated memos, rows without a memo and fractional amounts.
class MonthService : public EquipFixture {
protected:
    // Completed rows give 2 jobs in March and 1 in May for 2023, and 4 in March and 1 in December
    // for 2024; the pending ones add one to March 2023 and one to May 2024. The department is
    // added before the equipment that names it.
    void SetUp() override {
        EquipFixture::SetUp();
        addPart(u"PART-07"_s, u"전기팀"_s);
        addEquipment(u"EQ-1"_s, u"냉각탑"_s);
        addEquipment(u"EQ-2"_s, u"냉동기"_s, {}, u"PART-07"_s);
        addEquipment(u"EQ-3"_s, u"O'BRIEN 펌프"_s);
        const QVariant none;
        //   date            equipment  department   state         memo             amount
        as(u"2023-03-05"_s, u"EQ-1"_s, u"P1"_s, u"완료"_s, u"벨트 교체"_s, u"10000.50"_s);
        as(u"2023-03-06"_s, u"EQ-2"_s, u"PART-07"_s, u"완료"_s, u"벨트 교체"_s, u"20000"_s);
        as(u"2023-03-07"_s, u"EQ-1"_s, u"P1"_s, u"미처리"_s, none, u"0"_s);
        as(u"2023-05-10"_s, u"EQ-3"_s, u"P1"_s, u"완료"_s, u"누수"_s, u"5000"_s);
        as(u"2024-03-01"_s, u"EQ-1"_s, u"P1"_s, u"완료"_s, u"벨트 교체"_s, u"15000.50"_s);
        as(u"2024-03-02"_s, u"EQ-1"_s, u"P1"_s, u"완료"_s, u"필터 교체"_s, u"1000"_s);
        as(u"2024-03-03"_s, u"EQ-2"_s, u"PART-07"_s, u"완료"_s, u"필터 교체"_s, u"2000"_s);
        as(u"2024-03-04"_s, u"EQ-2"_s, u"PART-07"_s, u"완료"_s, none, u"0"_s);
        as(u"2024-05-11"_s, u"EQ-3"_s, u"P1"_s, u"미처리"_s, u"누수"_s, u"0"_s);
        as(u"2024-12-20"_s, u"EQ-1"_s, u"P1"_s, u"완료"_s, u"점검"_s, u"3000"_s);
    }
    // Year and month are cut from the date as text, so 2023-03-05 is stored with 2023 and 03,
    // while a test may type the month as 3 or 03. The number within the day is fixed at 1, so rows
    // are told apart by their date; give a new row a date of its own.
    void as(const QString& date, const QString& equipment, const QString& part, const QString& state,
            const QVariant& memo, const QString& amount) {
        exec(u"INSERT INTO TF_EQM_CAD (AS_DATE, AS_SEQ, INSP_MEMO, PART_CD, FEQ_CODE, JOB_CODE, TRANS_DIV, AS_MEMO, "
             u"AS_AMT, AS_YEAR, AS_MONTH, ASQTY) VALUES (?, 1, '점검', ?, ?, 'JOB-1', ?, ?, ?, ?, ?, 1)"_s,
             {QDate::fromString(date, u"yyyy-MM-dd"_s), part, equipment, state, memo, amount, date.left(4),
              date.mid(5, 2)});
    }
    TFEM5035_F* screen() { return open<TFEM5035_F>(); }
    // The query tab's inputs.
    static void conditions(const QWidget* s, const QString& y1, const QString& y2, const QString& month,
                           const QString& name = {}, const QString& state = u"완료"_s, const QString& part = {}) {
        // Each call writes all six inputs, and those left out go back to an empty name, 완료 and an
        // empty department, so nothing carries over from the case before. Writing them also
        // triggers the screen's own change handling, such as rebuilding the analysis code.
        child<MaskEdit>(s, u"Ed_AS_YEAR1"_s)->setMaskText(y1);
        child<MaskEdit>(s, u"Ed_AS_YEAR2"_s)->setMaskText(y2);
        ed(s, u"ED_AS_MONTH"_s)->setText(month);
        child<QComboBox>(s, u"Ed_FEQ_NM"_s)->setEditText(name);
        child<QComboBox>(s, u"CB_TRANS_DIV"_s)->setEditText(state);
        ed(s, u"ED_PART_CD"_s)->setText(part);
    }
    // Builds the thirteen cells of a year row, twelve months and the total. Month m goes to index
    // m - 1, so {3, 2} and {5, 1} with total 3 give 0, 0, 2, 0, 1, seven zeros and 3. The total is
    // passed in and not added up here, so it checks the screen's sum independently.
    static QStringList months(const QList<std::pair<int, QString>>& set, const QString& total) {
        QStringList out(12, u"0"_s);
        for (const auto& [m, v] : set)
            out[m - 1] = v;
        return out << total;
    }
    // Reads the month table row by row below its heading: previous year, current year, difference,
    // each with title, count and amount. Case::comparison lists its nine texts in this order.
    // cell() takes the column first.
    static QStringList compared(const CauseAnalysisPanel* p) {
        QStringList out;
        for (int row = 1; row <= 3; ++row)
            for (int col = 0; col <= 2; ++col)
                out << p->grid()->cell(col, row);
        return out;
    }
    // The sum of the "(n)" counts of a drill-down window's lines.
    static int lineSum(const QString& shown) {
        // Matches a number in brackets only at the end of a line. The window's heading with the
        // cell position, such as (3,2), is passed over because of its comma and because more text
        // follows. The optional CR allows both kinds of line end.
        static const QRegularExpression count(u"\\((\\d+)\\)\\r?$"_s, QRegularExpression::MultilineOption);
        int sum = 0;
        for (auto it = count.globalMatch(shown); it.hasNext();)
            sum += it.next().captured(1).toInt();
        return sum;
    }
};

// One screen serves all the cases, so a cell, title or box that one query fails to replace shows
// up in the next case.
TEST_F(MonthService, QueryCases) {
    auto* s = screen();
    StatGrid* g = s->graph().grid();
    CauseAnalysisPanel* p = s->causePanel();
    EXPECT_EQ(child<QComboBox>(s, u"CB_TRANS_DIV"_s)->currentText(), u"완료"_s);
    EXPECT_EQ(child<QComboBox>(s, u"Ed_FEQ_NM"_s)->count(), 3);
    EXPECT_EQ(row(p->grid(), 0), (QStringList{u"구 분"_s, u"AS건수"_s, u"금 액"_s}));

    // previous and current are the thirteen cells of the two year rows without their title;
    // comparison is the month table as compared() reads it. boxes holds caption and text joined
    // with a bar, and an empty list means that no box may appear.
    struct Case {
        QString y1, y2, month, name, state, part;
        QStringList previous, current, comparison, boxes;
    };
    const QStringList none;
    // In the first case March rises from 2 to 4 jobs, (4 - 2) / 2 = 100.0 %, and the amount falls
    // from 30,000 to 18,000, which is -12,000. An empty state counts completed and pending jobs
    // together: 3 and 4, so 33.3 %. Name and department match on a part of the text, as 냉각 finds
    // 냉각탑 and 07 finds PART-07. The titles repeat the month as typed, 3 or 03.
    const QList<Case> cases{
        {u"2023"_s, u"2024"_s, u"3"_s, {}, u"완료"_s, {},
         months({{3, u"2"_s}, {5, u"1"_s}}, u"3"_s), months({{3, u"4"_s}, {12, u"1"_s}}, u"5"_s),
         {u"전년도(3)월 실적"_s, u"2"_s, u"30,000"_s, u"당년도(3)월 실적"_s, u"4"_s, u"18,000"_s, u"년대비(3)월 증감"_s,
          u"100.0 %"_s, u"-12,000"_s},
         none},
        {u"2023"_s, u"2024"_s, u"03"_s, {}, {}, {},
         months({{3, u"3"_s}, {5, u"1"_s}}, u"4"_s), months({{3, u"4"_s}, {5, u"1"_s}, {12, u"1"_s}}, u"6"_s),
         {u"전년도(03)월 실적"_s, u"3"_s, u"30,000"_s, u"당년도(03)월 실적"_s, u"4"_s, u"18,000"_s,
          u"년대비(03)월 증감"_s, u"33.3 %"_s, u"-12,000"_s},
         none},
        {u"2023"_s, u"2024"_s, u"3"_s, {}, u"미처리"_s, {},
         months({{3, u"1"_s}}, u"1"_s), months({{5, u"1"_s}}, u"1"_s),
         {u"전년도(3)월 실적"_s, u"1"_s, u"0"_s, u"당년도(3)월 실적"_s, u"0"_s, u"0"_s, u"년대비(3)월 증감"_s,
          u"-100.0 %"_s, u"0"_s},
         none},
        {u"2023"_s, u"2024"_s, u"3"_s, u"냉각"_s, u"완료"_s, {},
         months({{3, u"1"_s}}, u"1"_s), months({{3, u"2"_s}, {12, u"1"_s}}, u"3"_s),
         {u"전년도(3)월 실적"_s, u"1"_s, u"10,000"_s, u"당년도(3)월 실적"_s, u"2"_s, u"16,000"_s,
          u"년대비(3)월 증감"_s, u"100.0 %"_s, u"6,000"_s},
         none},
        {u"2023"_s, u"2024"_s, u"3"_s, {}, u"완료"_s, u"07"_s,
         months({{3, u"1"_s}}, u"1"_s), months({{3, u"2"_s}}, u"2"_s),
         {u"전년도(3)월 실적"_s, u"1"_s, u"20,000"_s, u"당년도(3)월 실적"_s, u"2"_s, u"2,000"_s, u"년대비(3)월 증감"_s,
          u"100.0 %"_s, u"-18,000"_s},
         none},
        // A quote in the name is searched as typed.
        {u"2023"_s, u"2024"_s, u"5"_s, u"O'BRIEN"_s, {}, {},
         months({{5, u"1"_s}}, u"1"_s), months({{5, u"1"_s}}, u"1"_s),
         {u"전년도(5)월 실적"_s, u"1"_s, u"5,000"_s, u"당년도(5)월 실적"_s, u"1"_s, u"0"_s, u"년대비(5)월 증감"_s,
          u"0.0 %"_s, u"-5,000"_s},
         none},
        // A month outside 1-12 fills the year table and leaves the month table its titles.
        {u"2023"_s, u"2024"_s, u"13"_s, {}, u"완료"_s, {},
         months({{3, u"2"_s}, {5, u"1"_s}}, u"3"_s), months({{3, u"4"_s}, {12, u"1"_s}}, u"5"_s),
         {u"전년도(13)월 실적"_s, {}, {}, u"당년도(13)월 실적"_s, {}, {}, u"년대비(13)월 증감"_s, {}, {}},
         none},
        // No previous count: the box; the two counts and nothing else.
        {u"2023"_s, u"2024"_s, u"12"_s, {}, u"완료"_s, {},
         months({{3, u"2"_s}, {5, u"1"_s}}, u"3"_s), months({{3, u"4"_s}, {12, u"1"_s}}, u"5"_s),
         {u"전년도(12)월 실적"_s, u"0"_s, {}, u"당년도(12)월 실적"_s, u"1"_s, {}, u"년대비(12)월 증감"_s, {}, {}},
         {u"As건수 기록 확인|전년도 12월 장비 AS건수 기록이 없습니다."_s}},
        // A month that is no number: a clear box, the year table still filled.
        {u"2023"_s, u"2024"_s, u"3월"_s, {}, u"완료"_s, {},
         months({{3, u"2"_s}, {5, u"1"_s}}, u"3"_s), months({{3, u"4"_s}, {12, u"1"_s}}, u"5"_s),
         {u"전년도(3월)월 실적"_s, {}, {}, u"당년도(3월)월 실적"_s, {}, {}, u"년대비(3월)월 증감"_s, {}, {}},
         {u"월 점검|월을 숫자(1~12)로 입력하세요."_s}},
        // The same year twice: both rows alike, the differences 0.
        {u"2024"_s, u"2024"_s, u"3"_s, {}, u"완료"_s, {},
         months({{3, u"4"_s}, {12, u"1"_s}}, u"5"_s), months({{3, u"4"_s}, {12, u"1"_s}}, u"5"_s),
         {u"전년도(3)월 실적"_s, u"4"_s, u"18,000"_s, u"당년도(3)월 실적"_s, u"4"_s, u"18,000"_s,
          u"년대비(3)월 증감"_s, u"0.0 %"_s, u"0"_s},
         none},
        // The years the other way round: each row is placed by its year, not by its position.
        {u"2024"_s, u"2023"_s, u"3"_s, {}, u"완료"_s, {},
         months({{3, u"4"_s}, {12, u"1"_s}}, u"5"_s), months({{3, u"2"_s}, {5, u"1"_s}}, u"3"_s),
         {u"전년도(3)월 실적"_s, u"4"_s, u"18,000"_s, u"당년도(3)월 실적"_s, u"2"_s, u"30,000"_s,
          u"년대비(3)월 증감"_s, u"-50.0 %"_s, u"12,000"_s},
         none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.y1 + u"/"_s + c.y2 + u" "_s + c.month + u" "_s + c.name + u" "_s + c.state + u" "_s + c.part)
                         .toStdString());
        dialogs().clear();
        conditions(s, c.y1, c.y2, c.month, c.name, c.state, c.part);
        s->btnOk4Click();
        EXPECT_EQ(row(g, 1, 1), c.previous);
        EXPECT_EQ(row(g, 2, 1), c.current);
        EXPECT_EQ(compared(p), c.comparison);
        QStringList boxes;
        for (const auto& m : dialogs().messages())
            boxes << m.caption + u"|"_s + m.text;
        EXPECT_EQ(boxes, c.boxes);
    }
    // Row 3: plain month differences, a separated total difference; the total column in red.
    conditions(s, u"2023"_s, u"2024"_s, u"3"_s);
    // The last case had its years reversed, so the query is run again in the usual order, and the
    // checks of row, caption and chart below belong to it. Row 3 is current minus previous: March
    // 4 - 2, May 0 - 1, December 1 - 0, total 5 - 3.
    s->btnOk4Click();
    EXPECT_EQ(row(g, 3), QStringList{u"전년대비"_s} + months({{3, u"2"_s}, {5, u"-1"_s}, {12, u"1"_s}}, u"2"_s));
    EXPECT_TRUE(g->isRed(13, 1));
    EXPECT_EQ(p->captionPanel()->text(), u"[3월] 장비 AS건수 증감 원인분석"_s);
    // The chart: both years, twelve months.
    const ChartData& chart = child<Chart>(s, u"Chartfx1"_s)->data();
    EXPECT_EQ(chart.titles[ChartData::TopTitle], u"2023~2024년도 3월 장비 A/S건수 그래프"_s);
    EXPECT_EQ(chart.seriesNames, (QStringList{u"전년도"_s, u"당년도"_s}));
    EXPECT_EQ(chart.values.value(1).size(), 12);
    EXPECT_EQ(chart.values.value(1).value(2), 4);
    EXPECT_EQ(chart.pointLabels.value(0), u"1월"_s);
    // The graph print tab took the conditions.
    EXPECT_EQ(child<MaskEdit>(s, u"ED_AS_RYEAR1"_s)->maskText(), u"2023"_s);
    EXPECT_EQ(ed(s, u"ED_AS_RMONTH"_s)->text(), u"3"_s);

    // The checks, in order; nothing is counted after a box.
    for (const auto& [y1, y2, month, message] :
         {std::tuple{QString(), u"2024"_s, u"3"_s, u"전년도를 입력후 작업하시요..."_s},
          std::tuple{u"2023"_s, QString(), u"3"_s, u"당년도를 입력후 작업하시요..."_s},
          std::tuple{u"2023"_s, u"2024"_s, QString(), u" A/S월 을 입력후 작업하시요..."_s}}) {
        dialogs().clear();
        conditions(s, y1, y2, month);
        EXPECT_FALSE(s->btnOk4Click());
        EXPECT_EQ(dialogs().texts(), QStringList{message});
        // 5 is the 2024 total of the query above: a refused query leaves the old figures on the
        // grid instead of clearing them.
        EXPECT_EQ(g->cell(13, 2), u"5"_s);
    }
}

TEST_F(MonthService, WithoutAKnownEquipmentAndDepartmentNothingRuns) {
    // Done before the screen opens. The A/S rows stay in place; only the equipment they refer to
    // is gone.
    exec(u"DELETE FROM TF_EQM_STD"_s);
    auto* s = screen();
    conditions(s, u"2023"_s, u"2024"_s, u"3"_s);
    // Read after conditions(), whose changes may run statements of their own. The one statement
    // allowed is then the check that stops the query, and it stops without a box.
    const quint64 before = DM->statementCount();
    EXPECT_FALSE(s->btnOk4Click());
    EXPECT_EQ(DM->statementCount() - before, 1u);
    EXPECT_TRUE(dialogs().records.isEmpty());
    EXPECT_EQ(s->graph().grid()->cell(13, 1), QString());
}

TEST_F(MonthService, DrillDownAddsUpToTheCell) {
    auto* s = screen();
    StatGrid* g = s->graph().grid();
    // col 13 is the year total, and row 1 or 2 the previous or current year. lines holds each memo
    // with its number of jobs, in memo order, with the jobs lacking a memo first and without a
    // name.
    struct Case {
        QString name, state, part;
        int col, row;
        QString lines;
    };
    const QList<Case> cases{
        {{}, u"완료"_s, {}, 3, 2, u"(1)\r\n벨트 교체(1)\r\n필터 교체(2)\r\n"_s},
        {{}, u"완료"_s, {}, 13, 1, u"누수(1)\r\n벨트 교체(2)\r\n"_s},
        {{}, u"완료"_s, {}, 13, 2, u"(1)\r\n벨트 교체(1)\r\n점검(1)\r\n필터 교체(2)\r\n"_s},
        {{}, {}, {}, 3, 1, u"(1)\r\n벨트 교체(2)\r\n"_s},
        {{}, u"완료"_s, u"07"_s, 3, 2, u"(1)\r\n필터 교체(1)\r\n"_s},
        {u"냉각"_s, u"완료"_s, {}, 13, 2, u"벨트 교체(1)\r\n점검(1)\r\n필터 교체(1)\r\n"_s},
    };
    for (const Case& c : cases) {
        conditions(s, u"2023"_s, u"2024"_s, u"3"_s, c.name, c.state, c.part);
        // The window describes the cell under the conditions of the last query, so the query has
        // to succeed before the cell is pressed.
        ASSERT_TRUE(s->btnOk4Click());
        const QString cell = g->cell(c.col, c.row);
        const QString shown = press(g, c.col, c.row);
        // The window shows the CR LF lines as lines.
        EXPECT_EQ(shown, QString(u"StringGird의 Cell 정보 : ("_s + QString::number(c.col) + u","_s +
                                 QString::number(c.row) + u") 값 : "_s + cell + u"\r\nDB정보[A/S내역]\r\n"_s + c.lines)
                             .replace(u"\r\n"_s, u"\n"_s));
        // Ties the two counts together: cell (3,2) shows 4, and its lines give 1 + 1 + 2. A
        // drill-down that filtered differently from the grid would break this.
        EXPECT_EQ(lineSum(shown), cell.toInt()) << c.col << "," << c.row;
    }
    // A zero, a difference, a title: no window.
    conditions(s, u"2023"_s, u"2024"_s, u"3"_s);
    s->btnOk4Click();
    // January 2023 has no jobs, (3,3) lies in the row of differences and (0,1) is a row title.
    for (const auto& [col, row] : {std::pair{1, 1}, {3, 3}, {0, 1}})
        EXPECT_EQ(press(g, col, row), QString()) << col << "," << row;
}

TEST_F(MonthService, AnalysisCodeFollowsMonthsAndDepartments) {
    auto* s = screen();
    QLineEdit* code = ed(s, u"Ed_EQALY_CD"_s);
    EXPECT_FALSE(code->isEnabled());
    struct Case {
        QString month, part, code;
    };
    // Departments of different lengths (the whole number after "PART-"), a month of one digit.
    const QList<Case> cases{{u"03"_s, u"PART-07"_s, u"E10110307"_s},
                            {u"3"_s, u"PART-07"_s, u"E1011307"_s},
                            {u"03"_s, u"P1"_s, u"E101103"_s},
                            {u"03"_s, u"PART-107"_s, u"E101103107"_s}};
    // The code is E, the last two digits of both years, the month as typed and the number behind
    // PART-: 2010, 2011, 03 and PART-07 give E 10 11 03 07. P1 has no such number and adds
    // nothing. The years are set first, because a change of year alone does not rebuild the code.
    for (const Case& c : cases) {
        child<MaskEdit>(s, u"Ed_AS_YEAR1"_s)->setMaskText(u"2010"_s);
        child<MaskEdit>(s, u"Ed_AS_YEAR2"_s)->setMaskText(u"2011"_s);
        ed(s, u"ED_AS_MONTH"_s)->setText(c.month);
        ed(s, u"ED_PART_CD"_s)->setText(c.part);
        EXPECT_EQ(code->text(), c.code) << c.part.toStdString();
    }
    // A year alone leaves the code; a month of another tab rebuilds it from the query tab.
    child<MaskEdit>(s, u"Ed_AS_YEAR1"_s)->setMaskText(u"2012"_s);
    EXPECT_EQ(code->text(), u"E101103107"_s);
    ed(s, u"ED_AS_RMONTH"_s)->setText(u"7"_s);
    // The 7 typed on the other tab only triggers the rebuild; 12, 11, 03 and 107 all come from the
    // query tab.
    EXPECT_EQ(code->text(), u"E121103107"_s);
    EXPECT_EQ(child<QLabel>(s, u"LB_PART_NM"_s)->text(), QString());
    ed(s, u"ED_PART_CD"_s)->setText(u"PART-07"_s);
    EXPECT_EQ(child<QLabel>(s, u"LB_PART_NM"_s)->text(), u"전기팀"_s);
}

// The steps build on each other: a record is refused, added, added again in vain, updated and at
// last deleted. The mode chosen with sp_APP, sp_UP or SP_DL stays in force for the following
// saves, so a save without such a click repeats the mode before it.
TEST_F(MonthService, AddUpdateAndDeleteAnAnalysis) {
    auto* s = screen();
    CauseAnalysisPanel* p = s->causePanel();
    conditions(s, u"2023"_s, u"2024"_s, u"03"_s, {}, u"완료"_s, u"PART-07"_s);
    ASSERT_TRUE(s->btnOk4Click());
    EXPECT_EQ(ed(s, u"Ed_EQALY_CD"_s)->text(), u"E23240307"_s);
    const QString cause = u"벨트 교체 감소\n필터 교체 증가"_s;
    // Written after the query, because the query itself loads the stored memos into these fields.
    p->causeMemo()->setPlainText(cause);
    p->measureMemo()->setPlainText(u"예비품 확보"_s);

    // A memo too long for its column: the box, nothing stored, everything kept.
    click(s, u"sp_APP"_s);
    // 251 Korean letters take 502 bytes at two bytes each, just over the limit of 500.
    p->measureMemo()->setPlainText(QString(251, u'가'));
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(dialogs().texts(), QStringList{u"증감원인과 대책은 각각 500바이트(한글 250자)까지 입력할 수 있습니다."_s});
    EXPECT_EQ(rowCount("SELECT * FROM TF_EQM_ALY"), 0);
    EXPECT_EQ(ed(s, u"ED_AS_MONTH"_s)->text(), u"03"_s);
    p->measureMemo()->setPlainText(u"예비품 확보"_s);

    dialogs().clear();
    click(s, u"BtnSAVE"_s);
    EXPECT_TRUE(dialogs().records.isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
    // The figures are those of the query for PART-07 in March: one job of 20000 in 2023, two jobs
    // of 2000 and 0 in 2024.
    EXPECT_EQ(rowCount("SELECT * FROM TF_EQM_ALY WHERE EQALY_CD = 'E23240307' AND PART_CD = 'PART-07' AND EQM_MONTH = '03' "
                       "AND EQM_PREMT = 1 AND EQM_PERMT = 2 AND AS_PAMT = 20000 AND AS_AMT = 2000 AND EQIRA_CUS = ?",
                       {cause}),
              1);
    // A successful save empties the inputs, while the refused one above left the month in place.
    EXPECT_EQ(ed(s, u"ED_AS_MONTH"_s)->text(), QString());
    EXPECT_EQ(p->causeMemo()->toPlainText(), QString());
    EXPECT_EQ(child<QComboBox>(s, u"CB_TRANS_DIV"_s)->currentText(), u"완료"_s);

    // The query brings the stored memos back; the same code added again: the box, memos kept.
    conditions(s, u"2023"_s, u"2024"_s, u"03"_s, {}, u"완료"_s, u"PART-07"_s);
    s->btnOk4Click();
    EXPECT_EQ(p->causeMemo()->toPlainText(), cause);
    p->causeMemo()->setPlainText(u"두 번째"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(dialogs().texts(),
              QStringList{u"분석정보 테이블 추가도중 ERROR 발생!!!\n같은 코드[E23240307]의 자료가 이미 저장되어 있어 저장하지 않았습니다."_s});
    EXPECT_EQ(p->causeMemo()->toPlainText(), u"두 번째"_s);

    click(s, u"sp_UP"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(scalar("SELECT EQIRA_CUS FROM TF_EQM_ALY WHERE EQALY_CD = 'E23240307'").toString(), u"두 번째"_s);

    // An update of a code without a record is reported, not passed.
    dialogs().clear();
    conditions(s, u"2023"_s, u"2024"_s, u"05"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(dialogs().texts(), QStringList{u"분석정보 테이블 수정도중 ERROR 발생!!!"_s});

    conditions(s, u"2023"_s, u"2024"_s, u"03"_s, {}, u"완료"_s, u"PART-07"_s);
    click(s, u"SP_DL"_s);
    dialogs().clear();
    // The answer has to be waiting before the click, since the save asks its question while it
    // runs.
    dialogs().answers.enqueue(Dialogs::Yes);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(dialogs().messages().value(0).text, u"정말로 삭제 하시겠습니까?"_s);
    EXPECT_EQ(rowCount("SELECT * FROM TF_EQM_ALY"), 0);
}

// Three saved analyses on top of the A/S rows. The first agrees with the seeded jobs of PART-07,
// the second has its month written as 3 instead of 03, and the third has a previous count and
// amount of 0.
class MonthServiceStored : public MonthService {
protected:
    void SetUp() override {
        MonthService::SetUp();
        //       code           name         part          y1         y2         month   prev cur pamt    amt     cause
        analysis(u"E23240307"_s, u"냉동기"_s, u"PART-07"_s, u"2023"_s, u"2024"_s, u"03"_s, 1, 2, 20000, 2000, u"첫째 줄\n둘째 줄"_s);
        analysis(u"E2324031"_s, {}, u"P1"_s, u"2023"_s, u"2024"_s, u"3"_s, 2, 4, 30000, 18000, u"월 3"_s);
        analysis(u"E232412"_s, {}, u"P1"_s, u"2023"_s, u"2024"_s, u"12"_s, 0, 1, 0, 3000, u"12월"_s);
    }
    void analysis(const QString& code, const QString& name, const QString& part, const QString& y1, const QString& y2,
                  const QString& month, int prev, int cur, int prevAmt, int curAmt, const QString& cause) {
        exec(u"INSERT INTO TF_EQM_ALY (EQALY_CD, FEQ_NM, PART_CD, EQM_YEAR1, EQM_YEAR2, EQM_MONTH, EQM_PREMT, EQM_PERMT, "
             u"EQIRA_CUS, EQIRA_CTS, AS_PAMT, AS_AMT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
             {code, name, part, y1, y2, month, prev, cur, cause, u"대책 "_s + month, prevAmt, curAmt});
    }
};

TEST_F(MonthServiceStored, LookupFillsEachTabBySlot) {
    auto* s = screen();
    click(s, u"SP_AS_MONTH"_s);
    auto* lookup = qobject_cast<LookupDialog*>(Screens::find(u"TEQALY_CD_F"_s));
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(lookup->windowTitle(), u"장비 월별 AS원인분석 검색 프로그램"_s);
    lookup->searchEdit()->setText(u"3"_s);
    // The month is what is searched: 3 is found in 03 and in 3, but E232412 is left out although
    // its code contains a 3.
    EXPECT_EQ(column(lookup->list()), (QStringList{u"E23240307"_s, u"E2324031"_s}));
    lookup->searchEdit()->setText(u"03"_s);
    lookup->BTN_INSERTClick();
    EXPECT_EQ(ed(s, u"ED_AS_MONTH"_s)->text(), u"03"_s);
    EXPECT_EQ(child<MaskEdit>(s, u"Ed_AS_YEAR2"_s)->maskText(), u"2024"_s);
    EXPECT_EQ(child<QComboBox>(s, u"Ed_FEQ_NM"_s)->currentText(), u"냉동기"_s);
    EXPECT_EQ(ed(s, u"Ed_EQALY_CD"_s)->text(), u"E23240307"_s);
    s->btnOk4Click();
    EXPECT_EQ(s->causePanel()->causeMemo()->toPlainText(), u"첫째 줄\n둘째 줄"_s);
    EXPECT_EQ(s->causePanel()->measureMemo()->toPlainText(), u"대책 03"_s);

    // Each entry names the button, its slot and the inputs that must then hold the values of
    // E23240307. Slot 1 fills the list print tab, slot 2 the graph print tab.
    expectSlotWrites(s, lookup, u"03"_s, {
        {"TS_PEQALY_CD", 1,
         {{u"Ed_PEQALY_CD"_s, u"E23240307"_s}, {u"ED_AS_PYEAR2"_s, u"2024"_s}, {u"ED_EQM_PMONTH"_s, u"03"_s},
          {u"ED_PPART_CD"_s, u"PART-07"_s}}},
        {"SP_AS_RMONTH", 2, {{u"ED_AS_RYEAR1"_s, u"2023"_s}, {u"ED_AS_RMONTH"_s, u"03"_s}, {u"ED_RPART_CD"_s, u"PART-07"_s}}},
    });
    EXPECT_EQ(child<QComboBox>(s, u"CB_RFEQ_NM"_s)->currentText(), u"냉동기"_s);
    // The analysis record holds the department's code alone, so the name must come from the change
    // handling of that input.
    EXPECT_EQ(child<QLabel>(s, u"LB_PPART_NM"_s)->text(), u"전기팀"_s);
}

TEST_F(MonthServiceStored, CauseListPrint) {
    auto* s = screen();
    const QString pdf = QDir(programDir()).filePath(u"cause.pdf"_s);
    ed(s, u"Ed_PEQALY_CD"_s)->setText(u"E2324"_s);
    child<MaskEdit>(s, u"ED_AS_PYEAR1"_s)->setMaskText(u"2023"_s);
    child<MaskEdit>(s, u"ED_AS_PYEAR2"_s)->setMaskText(u"2024"_s);
    ed(s, u"ED_EQM_PMONTH"_s)->setText(u"3"_s);
    EXPECT_EQ(s->causeStatement().sql,
              u"SELECT * FROM TF_EQM_ALY WHERE EQALY_CD LIKE CAST(? AS VARCHAR(8000)) AND EQM_YEAR1 >= ? AND "
              u"EQM_YEAR2 <= ? AND EQM_MONTH LIKE CAST(? AS VARCHAR(8000)) ORDER BY EQALY_CD ASC"_s);
    // A condition given: the summary prints although "감추기" is chosen.
    ASSERT_TRUE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
    QString text = pdfWords(pdf);
    // Month 3 picks the records with 03 and 3, so the totals are 1 + 2 = 3 and 2 + 4 = 6 jobs, and
    // the amounts 20,000 + 30,000 = 50,000 and 2,000 + 18,000 = 20,000. The words stand without
    // blanks, as pdfWords() returns them.
    for (const QString& word :
         {u"월별장비AS내역원인분석"_s, u"분석코드:E2324"_s, u"AS년도:2023년도부터2024년도까지"_s, u"AS월:3월"_s,
          u"전월AS금액"_s, u"E23240307"_s, u"첫째줄"_s, u"대책03"_s, u"20,000"_s, u"전체합계"_s, u"전월건수:3건"_s,
          u"당월건수:6건"_s, u"증감건수;2건"_s, u"증감울;100.0%"_s, u"전월AS금액:50,000원"_s, u"당월AS금액:20,000원"_s,
          u"증감금액;-12,000원"_s, u"증감울;-40.0%"_s, u"PAGE=1"_s, u"(주)한국시설관리"_s})
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(u"인쇄조건:전체"_s));

    // Nothing given and "감추기": the whole list without the summary.
    for (const char* name : {"Ed_PEQALY_CD", "ED_EQM_PMONTH"})
        ed(s, QString::fromLatin1(name))->clear();
    child<MaskEdit>(s, u"ED_AS_PYEAR1"_s)->setMaskText({});
    ASSERT_TRUE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
    text = pdfWords(pdf);
    EXPECT_TRUE(text.contains(u"인쇄조건:전체"_s));
    EXPECT_TRUE(text.contains(u"E232412"_s));
    EXPECT_FALSE(text.contains(u"전체합계"_s));

    // A previous figure of 0: no rate; nothing matching: nothing printed, no box.
    ed(s, u"Ed_PEQALY_CD"_s)->setText(u"E232412"_s);
    ASSERT_TRUE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
    text = pdfWords(pdf);
    // E232412 has 0 as its previous count and amount, so the percent sign is printed with no
    // number before it.
    EXPECT_TRUE(text.contains(u"증감울;%전월AS금액"_s) || text.contains(u"증감울;%"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"증감울;-"_s));
    QFile::remove(pdf);
    ed(s, u"Ed_PEQALY_CD"_s)->setText(u"X"_s);
    EXPECT_FALSE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(dialogs().records.isEmpty());
}

TEST_F(MonthServiceStored, GraphPrint) {
    auto* s = screen();
    const QString pdf = QDir(programDir()).filePath(u"graph.pdf"_s);
    child<MaskEdit>(s, u"ED_AS_RYEAR1"_s)->setMaskText(u"2023"_s);
    child<MaskEdit>(s, u"ED_AS_RYEAR2"_s)->setMaskText(u"2024"_s);
    ed(s, u"ED_AS_RMONTH"_s)->setText(u"03"_s);
    ed(s, u"ED_RPART_CD"_s)->setText(u"PART-07"_s);
    // The print runs the query by itself from the inputs of its own tab. The next line shows that
    // they reach the query tab on the way.
    ASSERT_TRUE(s->BtnPRINT1Click(ListOutputMode::Pdf, pdf)) << dialogs().texts().join(u"|"_s).toStdString();
    EXPECT_EQ(ed(s, u"ED_AS_MONTH"_s)->text(), u"03"_s);
    const QString text = pdfWords(pdf);
    for (const QString& word :
         {u"월별장비AS건수그래프인쇄"_s, u"AS년도:2023년도부터2024년도까지"_s, u"AS월:03월"_s, u"부서명:전기팀"_s,
          u"01월"_s, u"합계"_s, u"전년대비"_s, u"[03월]장비AS건수증감원인분석"_s, u"전년도(03)월실적"_s, u"100.0%"_s,
          u"20,000"_s, u"첫째줄"_s, u"대책03"_s, u"<<증감원인>>"_s, u"(주)한국시설관리"_s})
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
    const YearGraphReport r = s->graphReport();
    EXPECT_EQ(r.chartTitle, u"2023~2024년도 03월 장비 A/S건수 그래프"_s);
    const ChartData chart = YearGraphChart(r);
    EXPECT_EQ(chart.values.size(), 2);
    EXPECT_EQ(chart.values.value(0).size(), 12);
    EXPECT_EQ(chart.values.value(1).value(2), 2);
    EXPECT_EQ(chart.seriesColors.value(1), QColor(0, 128, 0));
    EXPECT_FALSE(chart.toImage(QSize(400, 300)).isNull());

    // The print runs nothing when its query stops, or when no A/S row matches the tab.
    for (const auto& [year2, month] : {std::pair{QString(), u"03"_s}, {u"2024"_s, u"07"_s}}) {
        // The first pair stops at the missing current year; the second has all its inputs, but no
        // A/S row lies in July. The old file is removed each time, or the one printed above would
        // still be found.
        QFile::remove(pdf);
        child<MaskEdit>(s, u"ED_AS_RYEAR2"_s)->setMaskText(year2);
        ed(s, u"ED_AS_RMONTH"_s)->setText(month);
        EXPECT_FALSE(s->BtnPRINT1Click(ListOutputMode::Pdf, pdf)) << month.toStdString();
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
}

TEST_F(MonthServiceStored, ExcelFill) {
    ASSERT_TRUE(TestSupport::standInMonthTemplate(programDir()));
    QString& stored = TestSupport::storedTemplate();

    auto* s = screen();
    conditions(s, u"2023"_s, u"2024"_s, u"03"_s, u"냉동기"_s, u"완료"_s, u"PART-07"_s);
    ASSERT_TRUE(s->btnOk4Click());
    click(s, u"BtnExcel"_s);
    EXPECT_FALSE(child<QToolButton>(s, u"BtnExcel"_s)->isEnabled());
    Excel::SheetData sheet;
    ASSERT_EQ(StatTesting::readNewestWorkbook(programDir(), &sheet), 1) << dialogs().texts().join(u"|"_s).toStdString();
    // Row comes first here, then column, the reverse of the grid's cell(). March stands in column
    // 4 and the total in column 14, because the title takes the first one: the total difference at
    // (7,14) is 2 - 1. The third amount is 2000 - 20000 = -18000, without a separator because the
    // cell holds a number.
    const QList<std::tuple<int, int, QString>> cells{
        {1, 1, u"2023 ~ 2024년도 03월 냉동기 장비 AS건수 그레프"_s},
        {3, 1, u"정비명 : 냉동기"_s},
        {3, 5, u"부서명 : 전기팀"_s},
        {2, 6, u"20000"_s}, // the amounts are number cells
        {2, 9, u"2000"_s},
        {2, 12, u"-18000"_s},
        {4, 1, u"양식"_s},
        {5, 1, u" 전년도"_s},
        {5, 4, u"1"_s},
        {6, 4, u"2"_s},
        {7, 14, u"1"_s},
        {10, 11, u"전년도(03)월 실적"_s},
        {10, 13, u"1 [건]"_s},
        {11, 13, u"2 [건]"_s},
        {12, 13, u"100.00 [%]"_s},
        {15, 11, u"첫째 줄\n둘째 줄"_s},
        {24, 11, u"대책 03"_s},
    };
    for (const auto& [r, c, t] : cells)
        EXPECT_EQ(sheet.text(r, c), t) << r << "," << c;
    // The path outlives this test, so it is emptied for the tests that follow.
    stored.clear();
}

} // namespace
