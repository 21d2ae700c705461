/*
 * Runs the TFCT3102_F screen against a test database and checks its yearly comparison of works,
 * the stored cause analyses, the lookups, the two PDF prints, the Excel form and the picture of
 * the screen. A test mostly sets the conditions, presses the query button, then reads the grids,
 * the cause panel and the recorded dialogs. The analysis code built from the conditions ties these
 * together: it names the record that is saved, loaded again, changed and deleted. The fixture's
 * works supply the counts and amounts expected here, so changing those rows changes the numbers in
 * nearly every test.
 */
#include "../workstats/WorkStatsRows.h"
#include "StatRows.h"
#include "common/cause/CauseAnalysisPanel.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "construction/FCT3102.h"
#include "core/DM.h"
#include "platform/Chart.h"
#include "platform/Paths.h"
#include "support/TemplateStoreStandIn.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;
using namespace WorkStatsTesting;

namespace {

// Builds the thirteen cells that follow a row's label: twelve months that start at "0", then the
// total. Months count from 1, so {3, "3"} lands at index 2. The total is passed in and not summed,
// which makes the test state it on its own.
QStringList months(const QList<std::pair<int, QString>>& set, const QString& total) {
    QStringList out(12, u"0"_s);
    for (const auto& [m, v] : set)
        out[m - 1] = v;
    return out << total;
}

// The graph tab's inputs.
void conditions(const QWidget* s, const QString& y1, const QString& y2, const QString& month,
                const QString& cust = {}, const QString& work = {}) {
    // Each call writes all five inputs, so a contractor or work left out is emptied and does not
    // linger from the call before. The analysis code follows these inputs, so a test that types a
    // code by hand has to do it after this call.
    child<MaskEdit>(s, u"ED_CONS_YEAR1"_s)->setMaskText(y1);
    child<MaskEdit>(s, u"ED_CONS_YEAR2"_s)->setMaskText(y2);
    ed(s, u"ED_CONS_MONTH"_s)->setText(month);
    ed(s, u"ED_CUST_CD"_s)->setText(cust);
    ed(s, u"ED_CST_CODE"_s)->setText(work);
}

// Adds readers for the cause panel's grid to the shared fixture. Cells are addressed column first,
// then row, while the Excel test further down lists its cells row first.
class Graph : public ConstructionStatsFixture {
protected:
    TFCT3102_F* openGraph() { return open<TFCT3102_F>(); }
    static QString cell(const CauseAnalysisPanel* p, int col, int row) { return p->grid()->cell(col, row); }
    static QStringList compared(const CauseAnalysisPanel* p) {
        QStringList out;
        // Starts at row 1 because row 0 holds the headings. The nine cells come out row by row:
        // previous year, current year, change, each as caption, count, amount.
        for (int r = 1; r <= 3; ++r)
            out << cell(p, 0, r) << cell(p, 1, r) << cell(p, 2, r);
        return out;
    }
};

// The expected numbers come from the fixture's works: three in March 2010 and one in May 2010,
// against one in March 2011 and one in July 2011.
TEST_F(Graph, YearsComparedMonthByMonth) {
    auto* s = openGraph();
    StatGrid* g = s->graph().grid();
    CauseAnalysisPanel* p = s->causePanel();
    EXPECT_EQ(row(g, 0, 0, 2), (QStringList{u"구 분"_s, u"01월"_s, u"02월"_s}));
    EXPECT_EQ(row(p->grid(), 0), (QStringList{u"구 분"_s, u"공사건수"_s, u"금 액"_s}));

    conditions(s, u"2010"_s, u"2011"_s, u"03"_s);
    // The counter is read just before the query, so the statements run while the screen opened and
    // the conditions were set are left out of the difference.
    const quint64 before = DM->statementCount();
    EXPECT_TRUE(s->btnOk4Click());
    EXPECT_LE(DM->statementCount() - before, 1u); // counts and amounts of both years together
    EXPECT_EQ(row(g, 1), QStringList{u" 전년도"_s} + months({{3, u"3"_s}, {5, u"1"_s}}, u"4"_s));
    EXPECT_EQ(row(g, 2), QStringList{u" 당년도"_s} + months({{3, u"1"_s}, {7, u"1"_s}}, u"2"_s));
    // Each cell is the current year less the previous one: March 1 - 3 = -2, May 0 - 1 = -1, July
    // 1 - 0 = 1, and the totals 2 - 4 = -2.
    EXPECT_EQ(row(g, 3),
              QStringList{u"전년대비"_s} + months({{3, u"-2"_s}, {5, u"-1"_s}, {7, u"1"_s}}, u"-2"_s));
    // The amounts beyond 32 bits are kept exactly.
    EXPECT_EQ(s->amountGrid()->cell(3, 2), u"3000000000"_s);
    EXPECT_EQ(s->amountGrid()->cell(3, 1), u"600"_s);
    auto* chart = child<Chart>(s, u"Chartfx1"_s);
    EXPECT_EQ(chart->data().titles[ChartData::TopTitle], u"2010~2011년도 03월 공사건수 그래프"_s);
    // Only the two years are drawn, with twelve points each; the difference row and the total
    // column stay out of the chart. Points count from 0, so value(0, 2) is March of the first
    // year.
    EXPECT_EQ(chart->data().values.size(), 2);
    EXPECT_EQ(chart->data().values.value(1).size(), 12);
    EXPECT_EQ(chart->value(0, 2), 3);
    EXPECT_EQ(chart->data().pointLabels.value(0), u"1월"_s);
    EXPECT_EQ(p->captionPanel()->text(), u"[03월] 공사건수 증감 원인분석"_s);
    // The rate is the change over the previous count: (1 - 3) / 3 gives -66.7 %. The amount is a
    // plain difference, 3,000,000,000 - 600 = 2,999,999,400, which also needs more than 32 bits.
    EXPECT_EQ(compared(p),
              (QStringList{u"전년도(03)월 실적"_s, u"3"_s, u"600"_s, u"당년도(03)월 실적"_s, u"1"_s,
                           u"3,000,000,000"_s, u"년대비(03)월 증감"_s, u"-66.7 %"_s, u"2,999,999,400"_s}));
    EXPECT_TRUE(enabled(s, u"BtnExcel"_s));
    // The query also fills the graph print tab's year and month, so that tab starts from the
    // comparison just shown.
    EXPECT_EQ(child<MaskEdit>(s, u"ED_CONS_RYEAR2"_s)->maskText(), u"2011"_s);
    EXPECT_EQ(ed(s, u"ED_CONS_RMONTH"_s)->text(), u"03"_s);
    EXPECT_TRUE(dialogs().records.isEmpty());

    struct Case {
        QString y1, y2, month, cust;
        QString caption; // the month comparison's first caption, or the box shown
        QString prev, cur, rate;
    };
    // The cases share one screen and run in order, so each also shows what the one before leaves
    // behind. Month 13 raises no box and gives a comparison with empty cells, while a month that
    // is no number is refused with a box.
    const QList<Case> cases{
        {u"2010"_s, u"2011"_s, u"3"_s, {}, u"전년도(3)월 실적"_s, u"3"_s, u"1"_s, u"-66.7 %"_s},
        {u"2010"_s, u"2010"_s, u"5"_s, {}, u"전년도(5)월 실적"_s, u"1"_s, u"1"_s, u"0.0 %"_s},
        {u"2010"_s, u"2011"_s, u"13"_s, {}, u"전년도(13)월 실적"_s, {}, {}, {}},
        {u"2010"_s, u"2011"_s, u"3"_s, u"1"_s, u"전년도(3)월 실적"_s, u"1"_s, u"0"_s, u"-100.0 %"_s},
        {u"2010"_s, u"2011"_s, u"7"_s, {}, u"전년도 7월 공사건수 기록이 없습니다."_s, u"0"_s, u"1"_s, {}},
        {u"2010"_s, u"2011"_s, u"x"_s, {}, u"월을 숫자(1~12)로 입력하세요."_s, {}, {}, {}},
        {u"2010"_s, {}, u"3"_s, {}, u"당년도를 입력후 작업하시요..."_s, {}, {}, {}},
        {u"2010"_s, u"2011"_s, {}, {}, u" 외주 계약월 을 입력후 작업하시요..."_s, {}, {}, {}},
    };
    for (const Case& c : cases) {
        dialogs().clear();
        conditions(s, c.y1, c.y2, c.month, c.cust);
        s->btnOk4Click();
        // Without a box the panel's first caption is compared; with one, its text. A box that
        // should not appear therefore fails the caption check and shows its words.
        const QString shown = dialogs().records.isEmpty() ? cell(p, 0, 1) : dialogs().texts().join(u"|"_s);
        EXPECT_EQ(shown, c.caption) << c.month.toStdString();
        // A month shown without its comparison leaves the graph print tab empty, not on the month before.
        if (c.month == u"7"_s || c.month == u"x"_s) {
            // An empty masked edit may still return the blanks of its mask, hence the trim.
            EXPECT_EQ(child<MaskEdit>(s, u"ED_CONS_RYEAR1"_s)->maskText().trimmed(), QString())
                << c.month.toStdString();
        }
        // Month 7 raises a box and yet fills the counts, 0 and 1, so it is checked along with the
        // cases that raise none. Its rate stays empty, as there is no previous count to divide by.
        if (dialogs().records.isEmpty() || c.month == u"7"_s) {
            EXPECT_EQ((QStringList{cell(p, 1, 1), cell(p, 1, 2), cell(p, 1, 3)}),
                      (QStringList{c.prev, c.cur, c.rate}))
                << c.month.toStdString();
        }
    }
    // The box of a month without a previous count, and the same years twice.
    conditions(s, u"2010"_s, u"2011"_s, u"7"_s);
    s->btnOk4Click();
    EXPECT_EQ(dialogs().messages().last().caption, u"As건수 기록 확인"_s);
    EXPECT_EQ(cell(p, 2, 1), QString());
    // With one year on both sides every difference is 0, though that year does have works in March
    // and July.
    conditions(s, u"2011"_s, u"2011"_s, u"3"_s);
    s->btnOk4Click();
    EXPECT_EQ(row(g, 3), QStringList{u"전년대비"_s} + months({}, u"0"_s));
    // A contractor code as wide as its column still filters.
    conditions(s, u"2010"_s, u"2011"_s, u"3"_s, u"CST01234567890123456"_s);
    // The code is 20 characters long and belongs to no work, so the query still succeeds and shows
    // a total of 0. Column 13 is the total, after the label in column 0 and the twelve months.
    EXPECT_TRUE(s->btnOk4Click());
    EXPECT_EQ(g->cell(13, 1), u"0"_s);
}

TEST_F(Graph, AnalysisCodes) {
    auto* s = openGraph();
    QLineEdit* code = ed(s, u"ED_CNSALY_CD"_s);
    struct Case {
        QString month, cust, work, code;
    };
    // The code is "S", the last two digits of each year, the month as typed, then the ends of the
    // contractor and work codes: 09, 10, 03, 12 and 7 give S091003127. The month is not padded, so
    // "3" gives a shorter code than "03". A contractor without a work adds nothing.
    for (const Case& c : {Case{u"03"_s, u"CST0012"_s, u"CST-7"_s, u"S091003127"_s},
                          Case{u"3"_s, u"CST0012"_s, u"CST-7"_s, u"S09103127"_s},
                          Case{u"03"_s, {}, {}, u"S091003"_s}, Case{u"03"_s, u"C1"_s, {}, u"S091003"_s}}) {
        conditions(s, u"2009"_s, u"2010"_s, c.month, c.cust, c.work);
        EXPECT_EQ(code->text(), c.code) << c.month.toStdString() << c.cust.toStdString();
    }
    // The year typed last still rebuilds the code; the code also takes typing.
    child<MaskEdit>(s, u"ED_CONS_YEAR1"_s)->setMaskText(u"2008"_s);
    EXPECT_EQ(code->text(), u"S081003"_s);
    EXPECT_TRUE(code->isEnabled());
}

// The years take 0 to 9 only: full-width or Arabic-Indic digits typed or pasted leave the year
// and the analysis code as they were, so they are never stored as the year.
TEST_F(Graph, YearsTakeOnlyTheDigitsZeroToNine) {
    auto* s = openGraph();
    conditions(s, u"2009"_s, u"2010"_s, u"03"_s);
    QLineEdit* code = ed(s, u"ED_CNSALY_CD"_s);
    const QString before = code->text();
    auto* year = child<MaskEdit>(s, u"ED_CONS_YEAR1"_s);
    // QChar::isDigit() is true for both kinds of digit, so a check built on it alone would let
    // them through.
    for (const QString& digits : {u"１２"_s, u"\u0661\u0662"_s}) {
        SCOPED_TRACE(digits.toStdString());
        year->setFocus();
        year->setCursorPosition(0);
        // The event is built by hand with an unknown key, since these characters have no key code
        // of their own; only the text it carries matters.
        for (QChar ch : digits) // typed on a keyboard that gives these characters
            QTest::sendKeyEvent(QTest::Click, year, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        // Selecting the whole year first means that a paste which got through would replace it and
        // show up in the check below.
        year->selectAll();
        QApplication::clipboard()->setText(digits);
        QTest::keyClick(year, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(year->maskText(), u"2009"_s);
        EXPECT_EQ(code->text(), before);
    }
}

TEST_F(Graph, AddChangeAndDeleteAnAnalysis) {
    auto* s = openGraph();
    CauseAnalysisPanel* p = s->causePanel();
    conditions(s, u"2010"_s, u"2011"_s, u"03"_s);
    s->btnOk4Click();
    const QString cause = u"업체's 사정\n둘째 줄"_s, measure = u"'대책' 수립"_s;
    p->causeMemo()->setPlainText(cause);
    p->measureMemo()->setPlainText(measure);
    click(s, u"sp_APP"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_TRUE(dialogs().records.isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
    // Joining the columns checks them all in one query, and a NULL in any of them would make the
    // whole result NULL and fail the comparison. The figures are those of the March comparison:
    // counts 3 and 1, amounts 600 and 3000000000.
    EXPECT_EQ(
        scalar("SELECT CNSIRA_CUS || '|' || CNSIRA_CTS || '|' || CONS_PREMT || '|' || CONS_PERMT || '|' || "
               "CONS_PAMT || '|' || CONS_AMT FROM TF_CONS_ALY WHERE CNSALY_CD = 'S101103'")
            .toString(),
        cause + u"|"_s + measure + u"|3|1|600|3000000000"_s);
    // With the years and the month empty, only the code's fixed first letter is left.
    EXPECT_EQ(ed(s, u"ED_CNSALY_CD"_s)->text().trimmed(), u"S"_s); // the inputs were emptied

    // The memos come back with the comparison; a second add of the code fails and keeps them.
    conditions(s, u"2010"_s, u"2011"_s, u"03"_s);
    s->btnOk4Click();
    EXPECT_EQ(p->causeMemo()->toPlainText(), cause);
    p->causeMemo()->setPlainText(u"다시 작성"_s);
    // The add button is not pressed again: the save keeps its mode, so this is a second add of
    // S101103 and not a change.
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(dialogs().texts(),
              QStringList{u"분석정보 테이블 추가도중 ERROR 발생!!!\n같은 코드[S101103]의 자료가 이미 저장되어 있어 저장하지 않았습니다."_s});
    EXPECT_EQ(p->causeMemo()->toPlainText(), u"다시 작성"_s);

    // The refused add left the conditions and the memo in place, so changing the mode is enough to
    // write the same text over the stored record.
    click(s, u"sp_UP"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(scalar("SELECT CNSIRA_CUS FROM TF_CONS_ALY WHERE CNSALY_CD = 'S101103'").toString(),
              u"다시 작성"_s);

    // The inputs are set again so that the code names the record to delete. The comparison itself
    // need not be run for that.
    conditions(s, u"2010"_s, u"2011"_s, u"03"_s);
    click(s, u"SP_DL"_s);
    // The answer has to be queued before the save is clicked, because the delete asks its question
    // during that click.
    dialogs().answers.enqueue(Dialogs::Yes);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TF_CONS_ALY").toInt(), 0);
}

// Contracts of the register's largest amount (9,999,999,999,999) sum exactly in the graph's
// amounts; a sum past what the analysis keeps (13 digits) is refused by name before anything is
// written, and one within it is stored as summed.
TEST_F(Graph, TheLargestAmountsSumExactlyAndASumPastTheColumnIsRefused) {
    // The three largest amounts are spread so that March 2010 holds two and March 2011 one. CST-3
    // is set to 0 to keep its own amount out of the sums.
    exec("UPDATE TF_CST_MNGMT SET RS_AMT = 9999999999999 WHERE CST_CODE IN ('CST-1', 'CST-2', 'CST-5')");
    exec("UPDATE TF_CST_MNGMT SET RS_AMT = 0 WHERE CST_CODE = 'CST-3'");
    auto* s = openGraph();
    CauseAnalysisPanel* p = s->causePanel();
    conditions(s, u"2010"_s, u"2011"_s, u"03"_s);
    ASSERT_TRUE(s->btnOk4Click());
    // Twice 9,999,999,999,999 is 19,999,999,999,998, which has 14 digits: the grid shows it
    // exactly, but it is one digit too long to be stored.
    EXPECT_EQ(s->amountGrid()->cell(3, 1), u"19999999999998"_s);
    EXPECT_EQ(s->amountGrid()->cell(3, 2), u"9999999999999"_s);
    p->causeMemo()->setPlainText(u"큰 공사"_s);
    click(s, u"sp_APP"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(dialogs().texts(),
              QStringList{u"전년금액이 너무 커서 저장할 수 없습니다.\n(전년금액은 9,999,999,999,999까지 저장할 수 있습니다.)"_s});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TF_CONS_ALY").toInt(), 0);
    EXPECT_EQ(p->causeMemo()->toPlainText(), u"큰 공사"_s);

    // One contract of the largest amount in each year: kept as it is.
    exec("UPDATE TF_CST_MNGMT SET RS_AMT = 0 WHERE CST_CODE = 'CST-2'");
    // The refusal's box is still recorded and would fail the check below that the save raises
    // none.
    dialogs().clear();
    conditions(s, u"2010"_s, u"2011"_s, u"03"_s);
    ASSERT_TRUE(s->btnOk4Click());
    click(s, u"sp_APP"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_TRUE(dialogs().records.isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
    // The refused save wrote nothing, so the table holds just this one record and the query needs
    // no condition. Both amounts sit exactly on the limit, which shows that the limit itself is
    // accepted.
    EXPECT_EQ(scalar("SELECT CONS_PAMT || '|' || CONS_AMT FROM TF_CONS_ALY").toString(),
              u"9999999999999|9999999999999"_s);
}

// CST0012 and CST1012 both end in 12, so with the same years, month and work both would shorten to
// S091003127. The second has to get a code of its own, or it would load or overwrite the first
// one's analysis.
TEST_F(Graph, ComparisonsSharingTheShortCodeKeepApart) {
    addCustomer(u"CST0012"_s, u"첫째건설"_s);
    addCustomer(u"CST1012"_s, u"둘째건설"_s);
    auto* s = openGraph();
    CauseAnalysisPanel* p = s->causePanel();
    conditions(s, u"2009"_s, u"2010"_s, u"03"_s, u"CST0012"_s, u"CST-7"_s);
    p->causeMemo()->setPlainText(u"첫째 원인"_s);
    click(s, u"sp_APP"_s);
    click(s, u"BtnSAVE"_s);
    ASSERT_EQ(scalar("SELECT CUST_CD FROM TF_CONS_ALY WHERE CNSALY_CD = 'S091003127'").toString(),
              u"CST0012"_s);

    // The other contractor ending in the same digits: its own code, the first record untouched.
    conditions(s, u"2009"_s, u"2010"_s, u"03"_s, u"CST1012"_s, u"CST-7"_s);
    // As the short code is taken by another contractor, this one carries more of its digits and a
    // hyphen before the work: S, 09, 10, 03, 1012, -7.
    EXPECT_EQ(ed(s, u"ED_CNSALY_CD"_s)->text(), u"S0910031012-7"_s);
    EXPECT_TRUE(p->record().cause.isEmpty());
    p->causeMemo()->setPlainText(u"둘째 원인"_s);
    // Still in add mode from the first save, so this adds a second record.
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(scalar("SELECT CNSIRA_CUS FROM TF_CONS_ALY WHERE CNSALY_CD = 'S091003127'").toString(),
              u"첫째 원인"_s);
    EXPECT_EQ(scalar("SELECT CUST_CD || '|' || CNSIRA_CUS FROM TF_CONS_ALY WHERE CNSALY_CD = 'S0910031012-7'")
                  .toString(),
              u"CST1012|둘째 원인"_s);
    // Typed by hand, the first code does not load the first record as this comparison's.
    conditions(s, u"2009"_s, u"2010"_s, u"03"_s, u"CST1012"_s, u"CST-7"_s);
    // A matching code is not enough to load a record: the stored contractor is CST0012 and the one
    // on the screen is CST1012, so the memo stays empty.
    ed(s, u"ED_CNSALY_CD"_s)->setText(u"S091003127"_s);
    EXPECT_TRUE(p->record().cause.isEmpty());
    // The lookup writes the first record's parts back; the code and the record follow.
    click(s, u"SP_CONS_MONTH"_s);
    auto* lookup = qobject_cast<LookupDialog*>(Screens::find(u"TCNSALY_CD_F"_s));
    ASSERT_NE(lookup, nullptr);
    lookup->searchEdit()->setText(u"03"_s);
    // Both records are of month 03. The one wanted is in the second row, so its contractor name is
    // checked before the row is chosen.
    ASSERT_EQ(lookup->list()->rowCount(), 2);
    EXPECT_EQ(lookup->list()->index(1, 4).data().toString(), u"첫째건설"_s);
    lookup->grid()->setCurrentIndex(lookup->list()->index(1, 0));
    lookup->BTN_INSERTClick();
    EXPECT_EQ(ed(s, u"ED_CUST_CD"_s)->text(), u"CST0012"_s);
    EXPECT_EQ(ed(s, u"ED_CNSALY_CD"_s)->text(), u"S091003127"_s);
    EXPECT_EQ(p->record().cause, u"첫째 원인"_s);
}

TEST_F(Graph, LookupsWriteIntoTheirTabs) {
    auto* s = openGraph();
    struct Case {
        QString button, dialog;
        int slot;
        QString edit, label;
    };
    // The three tabs open the same dialogs, and the slot number tells the dialog which tab's
    // fields to write to. The numbers have to agree with the ones the dialogs use, or a choice
    // would land in another tab.
    const QList<Case> cases{
        {u"Sp_CUST_CD"_s, u"TCUST_CD_F"_s, 34, u"ED_CUST_CD"_s, u"LB_CUST_NM"_s},
        {u"SP_PCUST_CD"_s, u"TCUST_CD_F"_s, 35, u"ED_PCUST_CD"_s, u"LB_PCUST_NM"_s},
        {u"SP_RCUST_CD"_s, u"TCUST_CD_F"_s, 36, u"ED_RCUST_CD"_s, u"LB_RCUST_NM"_s},
        {u"SP_CST_CODE"_s, u"TCST_CODE_F"_s, 9, u"ED_CST_CODE"_s, u"LB_CST_NM"_s},
        {u"SP_PCST_CODE"_s, u"TCST_CODE_F"_s, 10, u"ED_PCST_CODE"_s, u"LB_PCST_NM"_s},
        {u"SP_RCST_CODE"_s, u"TCST_CODE_F"_s, 11, u"ED_RCST_CODE"_s, u"LB_RCST_NM"_s},
        {u"SP_CONS_MONTH"_s, u"TCNSALY_CD_F"_s, 0, {}, {}},
        {u"TS_PCNSLY_CD"_s, u"TCNSALY_CD_F"_s, 1, {}, {}},
        {u"SP_CONS_RMONTH"_s, u"TCNSALY_CD_F"_s, 2, {}, {}},
    };
    for (const Case& c : cases) {
        click(s, c.button);
        auto* lookup = qobject_cast<LookupDialog*>(Screens::find(c.dialog));
        ASSERT_NE(lookup, nullptr) << c.button.toStdString();
        // One dialog name serves several buttons, so the slot has to be set anew at each click; a
        // value kept from the button before would show here.
        EXPECT_EQ(lookup->CallerSlot, c.slot) << c.button.toStdString();
        if (c.edit.isEmpty())
            continue;
        // The first listed row goes into the tab's edit, whose name label follows.
        lookup->grid()->setCurrentIndex(lookup->list()->index(0, 0));
        lookup->BTN_INSERTClick();
        EXPECT_FALSE(ed(s, c.edit)->text().isEmpty()) << c.button.toStdString();
        EXPECT_FALSE(child<QLabel>(s, c.label)->text().isEmpty()) << c.button.toStdString();
    }
}

// Writes two analyses straight into the table, so the print and Excel tests don't depend on the
// screen's own save.
class GraphStored : public Graph {
protected:
    void SetUp() override {
        Graph::SetUp();
        // The cause is bound as a parameter and holds a Windows line break, which the Excel test
        // expects back as a plain one. Its contractor and work are empty, as for a comparison over
        // everything.
        exec(u"INSERT INTO TF_CONS_ALY (CNSALY_CD, CST_CODE, CUST_CD, CONS_YEAR1, CONS_YEAR2, CONS_MONTH, "
             u"CONS_PREMT, "
             u"CONS_PERMT, CNSIRA_CUS, CNSIRA_CTS, CONS_PAMT, CONS_AMT) VALUES ('S101103', '', '', '2010', "
             u"'2011', "
             u"'03', 3, 1, ?, '대책 03', 600, 3000000000)"_s,
             {u"첫째 줄\r\n둘째 줄"_s});
        // A second record with another code, month and contractor, there to show that a condition
        // leaves it out. It names no work and no measure.
        exec(
            u"INSERT INTO TF_CONS_ALY (CNSALY_CD, CUST_CD, CONS_YEAR1, CONS_YEAR2, CONS_MONTH, CONS_PREMT, "
            u"CONS_PERMT, "
            u"CNSIRA_CUS, CONS_PAMT, CONS_AMT) VALUES ('S1011051', 'C1', '2010', '2011', '05', 1, 0, '오월', 400, 0)"_s);
    }
};

TEST_F(GraphStored, CauseListPrint) {
    auto* s = openGraph();
    const QString pdf = QDir(programDir()).filePath(u"cause.pdf"_s);
    // No condition and "감추기": no summary.
    ASSERT_TRUE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
    // The words looked for are written without blanks: the stored "첫째 줄" is searched as "첫째줄".
    QString text = pdfWords(pdf);
    for (const QString& word : {u"월별공사건수원인분석"_s, u"인쇄조건:전체"_s, u"S101103"_s, u"S1011051"_s,
                                u"첫째줄"_s, u"3,000,000,000"_s, u"전년공사금액"_s})
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(u"전체합계"_s));

    ed(s, u"ED_PCNSALY_CD"_s)->setText(u"S101103"_s);
    ed(s, u"ED_PCUST_CD"_s)->setText(u"C2"_s);
    // Only the statement is looked at here, not run. The cast gives the typed text room beyond the
    // column's own width.
    ASSERT_TRUE(s->causeStatement().sql.contains(u"CUST_CD LIKE CAST(? AS VARCHAR(8000))"_s));
    // The stored S101103 has an empty contractor, so leaving C2 in place would filter out the
    // record the next print needs.
    ed(s, u"ED_PCUST_CD"_s)->clear();
    child<MaskEdit>(s, u"ED_CONS_PYEAR1"_s)->setMaskText(u"2010"_s);
    ASSERT_TRUE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
    text = pdfWords(pdf);
    // The summary covers S101103 alone, so its figures are that record's: 3 and 1 works, a change
    // of -2 and a rate of -66.7%.
    for (const QString& word : {u"분석코드:S101103"_s, u"공사년도:2010년도부터"_s, u"전체합계"_s,
                                u"전년건수:3건"_s, u"당년건수:1건"_s, u"증감건수;-2건"_s, u"증감울;-66.7%"_s,
                                u"전년준공금액:600원"_s, u"당년준공금액:3,000,000,000원"_s})
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(u"S1011051"_s));
    ed(s, u"ED_PCNSALY_CD"_s)->setText(u"X"_s);
    // The file of the print before has to go first, or its presence would hide whether this call
    // wrote one.
    QFile::remove(pdf);
    EXPECT_FALSE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST_F(GraphStored, GraphPrintWithTheCause) {
    auto* s = openGraph();
    const QString pdf = QDir(programDir()).filePath(u"graph.pdf"_s);
    child<MaskEdit>(s, u"ED_CONS_RYEAR1"_s)->setMaskText(u"2010"_s);
    child<MaskEdit>(s, u"ED_CONS_RYEAR2"_s)->setMaskText(u"2011"_s);
    ed(s, u"ED_CONS_RMONTH"_s)->setText(u"03"_s);
    ASSERT_TRUE(s->BtnPRINT1Click(ListOutputMode::Pdf, pdf)) << dialogs().texts().join(u"|"_s).toStdString();
    // The test never set the graph tab's month: the print copies its own conditions there.
    EXPECT_EQ(ed(s, u"ED_CONS_MONTH"_s)->text(), u"03"_s);
    const QString text = pdfWords(pdf);
    for (const QString& word :
         {u"월별공사건수그래프인쇄"_s, u"공사년도:2010년도부터2011년도까지"_s, u"공사월:03월"_s,
          u"인쇄조건:전체"_s, u"01월"_s, u"전년대비"_s, u"[03월]공사건수증감원인분석"_s,
          u"전년도(03)월실적"_s, u"-66.7%"_s, u"3,000,000,000"_s, u"첫째줄"_s, u"대책03"_s})
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();

    // A contractor without works in the years prints nothing; so does a query that stops.
    for (const auto& [cust, month] : {std::pair{u"C9"_s, u"03"_s}, std::pair{QString(), u"x"_s},
                                      std::pair{u"CST0123456789012345"_s, u"03"_s}}) {
        // The file is removed on each pass, so an earlier one can't be taken for a new print. Both
        // inputs are written each time as well, which keeps the contractor of one case out of the
        // next.
        QFile::remove(pdf);
        ed(s, u"ED_RCUST_CD"_s)->setText(cust);
        ed(s, u"ED_CONS_RMONTH"_s)->setText(month);
        EXPECT_FALSE(s->BtnPRINT1Click(ListOutputMode::Pdf, pdf));
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
}

TEST_F(GraphStored, ExcelFormAndScreenButtons) {
    ASSERT_TRUE(TestSupport::standInMonthTemplate(programDir()));
    // This is a reference to a text kept outside the fixture, so it is emptied once the sheet has
    // been checked.
    QString& stored = TestSupport::storedTemplate();

    auto* s = openGraph();
    conditions(s, u"2010"_s, u"2011"_s, u"03"_s);
    s->btnOk4Click();
    s->causePanel()->causeMemo()->setPlainText(u"고친 원인"_s); // not saved: the form takes the stored one
    click(s, u"BtnExcel"_s);
    // The export turns its button off; the query had turned it on.
    EXPECT_FALSE(enabled(s, u"BtnExcel"_s));
    const Excel::SheetData sheet = writtenSheet();
    // Each entry is row, column, text. The count grid sits four rows down and one column right:
    // its row 1, column 3 (March) is sheet cell 5,4, and the total of the difference row is 7,14.
    // The rate has two decimals here, against one on the screen.
    const QList<std::tuple<int, int, QString>> cells{
        {1, 1, u"2010 ~ 2011년도 03월 공사건수 그레프"_s},
        {3, 1, u"검색조건 : 전체"_s},
        {2, 6, u"600"_s},
        {2, 9, u"3000000000"_s}, // the amounts are number cells
        {2, 12, u"2999999400"_s},
        {4, 1, u"양식"_s},
        {5, 1, u" 전년도"_s},
        {5, 4, u"3"_s},
        {7, 14, u"-2"_s},
        {10, 11, u"전년도(03)월 실적"_s},
        {10, 13, u"3 [건]"_s},
        {12, 13, u"-66.70 [%]"_s},
        {15, 11, u"첫째 줄\n둘째 줄"_s},
        {24, 11, u"대책 03"_s},
    };
    for (const auto& [r, c, value] : cells)
        EXPECT_EQ(sheet.text(r, c), value) << r << "," << c;
    stored.clear();

    // The screen print asks first; the picture goes where the user says.
    dialogs().answers.enqueue(Dialogs::No);
    // The queued No answers the question, so only the question's text is checked for this button.
    click(s, u"PRNBtn"_s);
    EXPECT_EQ(dialogs().messages().last().text, u"정말로 화면인쇄를 하시겠습니까?"_s);
    const QString picture = programDir() + u"/ImgPrt/screen.bmp"_s;
    dialogs().fileAnswers.enqueue(picture);
    click(s, u"Btn_FilePrt"_s);
    EXPECT_TRUE(QFileInfo::exists(picture));
    // The dialog has to open in the picture folder, whatever path the user then picks.
    EXPECT_EQ(dialogs().records.back().dir, Paths::imagePrintDir());
}

} // namespace
