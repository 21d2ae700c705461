/*
 * Drives the monthly energy usage and equipment hours graph screens through their widgets: it
 * fills the inputs, runs btnOk4Click() and checks the outcome, the grid, the chart, the comparison
 * grid, the copied inputs and the recorded message boxes. The expected sums follow from the rows
 * that MonthFixture inserts. A query fills the graph before it parses the month and price, so an
 * outcome that stops there leaves the graph filled. Boxes gather in dialogs() until cleared, and
 * the energy screen loads its unit price on opening, so both need care with order. One test calls
 * the CauseAnalysis functions directly with a hand-made model.
 */
#include "MonthRows.h"
#include "common/cause/CauseAnalysis.h"
#include "common/cause/CauseAnalysisPanel.h"
#include "core/DM.h"
#include "metering/EOP1032.h"
#include "metering/FEG1032.h"
#include "platform/Chart.h"
#include "platform/SettingsFile.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

// Builds the thirteen cells that follow a grid row's caption: twelve months, "0" unless listed,
// then the total. Months count from 1 and must stay within 1 to 12, as they index the list
// directly. {{3, "1000"}, {6, "2"}} with "1002" gives 0, 0, 1000, 0, 0, 2, six more zeros and
// 1002.
QStringList months(const QList<std::pair<int, QString>>& set, const QString& total) {
    QStringList out(12, u"0"_s);
    for (const auto& [m, v] : set)
        out[m - 1] = v;
    return out << total;
}

class MonthGraphTest : public MonthFixture {
protected:
    // The price is written before the screen is made because the screen loads it on opening; the
    // other way round the price box would not show 12.5.
    TFEG1032_F* energy() {
        SettingsFile::writeLine(QString::fromLatin1(MonthGraph::UnitPriceFile), u"12.5"_s);
        return Screens::showOrCreate<TFEG1032_F>();
    }
    TEOP1032_F* hoursScreen() { return Screens::showOrCreate<TEOP1032_F>(); }
    // Column first and row second, as in StatGrid::cell(). Column 0 holds the captions, 1 the
    // usages and the rate, 2 the amounts; rows 1 to 3 are previous, current and change.
    static QString cmp(const MonthGraph* s, int col, int row) { return s->causePanel()->grid()->cell(col, row); }
};

TEST_F(MonthGraphTest, EnergyYearsFiltersAndTheMonthCompared) {
    auto* s = energy();
    StatGrid* g = s->graph().grid();
    EXPECT_EQ(row(g, 0, 0, 2), (QStringList{u"구 분"_s, u"01월"_s, u"02월"_s}));
    // Column 0 is the caption, 1 to 12 are the months and 13 is the total, so a month's number is
    // also its column.
    EXPECT_EQ((QList<int>{g->columnWidth(0), g->columnWidth(11), g->columnWidth(12), g->columnWidth(13)}),
              (QList<int>{100, 85, 80, 100}));
    // The names that have readings, each once.
    auto* names = child<QComboBox>(s, u"CB_ENG_NM"_s);
    QStringList listed;
    for (int i = 0; i < names->count(); ++i)
        listed << names->itemText(i);
    EXPECT_EQ(listed, (QStringList{u"본관 가스"_s, u"본관 전력"_s}));
    EXPECT_EQ(ed(s, u"ED_ENG_UNIT"_s)->text(), u"12.5"_s);

    // The previous years from the first to the one before the current, every filter holding for
    // each of them; sums read half to even.
    struct Case {
        QString y1, y2, name, part;
        // Compared with the grid after the query: row 1 holds the previous years and row 2 the
        // current one, with March in column 3 and the total in column 13.
        QString prevMarch, curMarch, prevTotal;
    };
    // For 2021 to 2024 the previous March adds 100, 200.5, 50 and 1000 to 1350.5; the gas filter
    // drops the 50 of the power point. Part B keeps just that 50, and its current March is 0
    // because its 2024 reading is in January. With both years 2024 the year is compared with
    // itself: 1100 + 70 + 30 = 1200. A first year after the current one leaves the previous row at
    // zero while the current row still fills.
    const QList<Case> cases{
        {u"2023"_s, u"2024"_s, {}, {}, u"1000"_s, u"1100"_s, u"1002"_s},        // May 0.5 -> 0, June 1.5 -> 2
        {u"2021"_s, u"2024"_s, {}, {}, u"1350"_s, u"1100"_s, u"1352"_s},        // 1350.5 -> 1350
        {u"2021"_s, u"2024"_s, u"가스"_s, {}, u"1300"_s, u"1100"_s, u"1302"_s}, // 1300.5 -> 1300
        {u"2021"_s, u"2024"_s, {}, u"B"_s, u"50"_s, u"0"_s, u"50"_s},
        {u"2024"_s, u"2024"_s, {}, {}, u"1100"_s, u"1100"_s, u"1200"_s},
        {u"2025"_s, u"2024"_s, {}, {}, u"0"_s, u"1100"_s, u"0"_s},
    };
    for (const Case& c : cases) {
        dialogs().clear();
        inputs(s, u"ENG"_s, c.y1, c.y2, u"3"_s, c.name);
        // inputs() does not touch the department box, so each case sets it, an empty one included;
        // otherwise the B of one case would filter the next.
        ed(s, u"ED_PART_CD"_s)->setText(c.part);
        const MonthGraph::Outcome outcome = s->btnOk4Click();
        const QString label = c.y1 + u"-"_s + c.y2 + u" "_s + c.name + c.part;
        EXPECT_EQ(g->cell(3, 1), c.prevMarch) << label.toStdString();
        EXPECT_EQ(g->cell(3, 2), c.curMarch) << label.toStdString();
        EXPECT_EQ(g->cell(13, 1), c.prevTotal) << label.toStdString();
        // The outcome depends on the previous usage of the typed month, here March, so the 2025
        // case alone ends in NoPrevious.
        EXPECT_EQ(outcome, c.prevMarch == u"0"_s ? MonthGraph::Outcome::NoPrevious : MonthGraph::Outcome::Filled)
            << label.toStdString();
    }

    // The grid, the chart and the comparison with amounts at the unit price.
    dialogs().clear();
    inputs(s, u"ENG"_s, u"2023"_s, u"2024"_s, u"3"_s);
    ed(s, u"ED_PART_CD"_s)->clear();
    // Taken right before the press, so that the statements of opening the screen and of the
    // earlier cases are not counted.
    const quint64 before = DM->statementCount();
    ASSERT_EQ(s->btnOk4Click(), MonthGraph::Outcome::Filled);
    EXPECT_LE(DM->statementCount() - before, 2u); // the probe and the sums
    EXPECT_EQ(row(g, 1), QStringList{u" 전년도"_s} + months({{3, u"1000"_s}, {6, u"2"_s}}, u"1002"_s));
    // Each change is current minus previous: January 30 - 0, March 1100 - 1000, April 70 - 0, June
    // 0 - 2, and in total 1200 - 1002.
    EXPECT_EQ(row(g, 3), QStringList{u"전년대비"_s} + months({{1, u"30"_s}, {3, u"100"_s}, {4, u"70"_s}, {6, u"-2"_s}},
                                                           u"198"_s));
    auto* chart = child<Chart>(s, u"Chartfx1"_s);
    EXPECT_EQ(chart->data().titles[ChartData::TopTitle], u"2023 ~ 2024년도[3월  에너지 사용량 그래프]"_s);
    EXPECT_EQ(chart->data().pointLabels.value(0), u"1월"_s);
    // The chart counts both indexes from 0: series 0 is the previous years and its point 2 is
    // March, series 1 is the current year and its point 3 is April.
    EXPECT_EQ(chart->value(0, 2), 1000);
    EXPECT_EQ(chart->value(1, 3), 70);
    // The rate is 100 / 1000. The amounts are usages times the price of 12.5: 1000 gives 12,500,
    // 1100 gives 13,750 and the change of 100 gives 1,250.
    EXPECT_EQ((QStringList{cmp(s, 0, 1), cmp(s, 1, 1), cmp(s, 1, 2), cmp(s, 1, 3), cmp(s, 2, 1), cmp(s, 2, 2),
                           cmp(s, 2, 3)}),
              (QStringList{u"전년도(3)월 실적"_s, u"1000"_s, u"1100"_s, u"10.0 %"_s, u"12,500"_s, u"13,750"_s,
                           u"1,250"_s}));
    EXPECT_EQ(child<QLabel>(s, u"Panel11"_s)->text(), u"전체 사용량  증감 원인분석"_s);
    EXPECT_TRUE(child<QToolButton>(s, u"BtnExcel"_s)->isEnabled());
    // A filled comparison copies the query's inputs to the boxes with an R in their names.
    EXPECT_EQ(child<MaskEdit>(s, u"ME_ENG_RYEAR1"_s)->maskText(), u"2023"_s);
    EXPECT_EQ(ed(s, u"ED_ENG_RMONTH"_s)->text(), u"3"_s);
    EXPECT_TRUE(dialogs().records.isEmpty());

    // A named month: the heading names it.
    inputs(s, u"ENG"_s, u"2023"_s, u"2024"_s, u"3"_s, u"가스"_s);
    s->btnOk4Click();
    EXPECT_EQ(child<QLabel>(s, u"Panel11"_s)->text(), u"[3월] 가스 사용량  증감 원인분석"_s);

    // Month 13: the captions, no figures, the copy all the same.
    inputs(s, u"ENG"_s, u"2023"_s, u"2024"_s, u"13"_s);
    EXPECT_EQ(s->btnOk4Click(), MonthGraph::Outcome::Filled);
    EXPECT_EQ((QStringList{cmp(s, 0, 3), cmp(s, 1, 1), cmp(s, 2, 1)}),
              (QStringList{u"년대비(13)월 증감"_s, QString(), QString()}));
    EXPECT_EQ(ed(s, u"ED_ENG_RMONTH"_s)->text(), u"13"_s);

    // No previous usage in April: its box, no rate, no amounts, no copy; the graph print tab no
    // longer holds the month before.
    dialogs().clear();
    inputs(s, u"ENG"_s, u"2023"_s, u"2024"_s, u"4"_s);
    EXPECT_EQ(s->btnOk4Click(), MonthGraph::Outcome::NoPrevious);
    // Ends the test here unless exactly one box was recorded, as the next lines index the list.
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages()[0].text, u"전년도 4월 사용량 기록이 없습니다."_s);
    EXPECT_EQ(dialogs().messages()[0].caption, u"사용량 기록 확인"_s);
    EXPECT_EQ((QStringList{cmp(s, 1, 2), cmp(s, 1, 3), cmp(s, 2, 2)}), (QStringList{u"70"_s, QString(), QString()}));
    EXPECT_EQ(ed(s, u"ED_ENG_RMONTH"_s)->text(), QString());
}

// An empty input is refused before the query, while text that is no number is found once the graph
// is already filled.
TEST_F(MonthGraphTest, EnergyChecksAndInputsThatAreNoNumber) {
    auto* s = energy();
    StatGrid* g = s->graph().grid();
    struct Check {
        QString y1, y2, month, price, message;
    };
    // Each case leaves one input empty and fills the other three, so the message can be traced to
    // that one.
    const QList<Check> checks{
        {{}, u"2024"_s, u"3"_s, u"1"_s, u"전년도를 입력후 작업하시요..."_s},
        {u"2023"_s, {}, u"3"_s, u"1"_s, u"당년도를 입력후 작업하시요..."_s},
        {u"2023"_s, u"2024"_s, {}, u"1"_s, u"에너지 사용월 을 입력후 작업하시요..."_s},
        {u"2023"_s, u"2024"_s, u"3"_s, {}, u"에너지 단가를 입력후 작업하시요..."_s},
    };
    for (const Check& c : checks) {
        dialogs().clear();
        inputs(s, u"ENG"_s, c.y1, c.y2, c.month);
        ed(s, u"ED_ENG_UNIT"_s)->setText(c.price);
        EXPECT_EQ(s->btnOk4Click(), MonthGraph::Outcome::Refused);
        EXPECT_EQ(dialogs().texts(), QStringList{c.message});
        // The total of the current year is still empty because the screen is new and a refused
        // query does not reach the grid.
        EXPECT_EQ(g->cell(13, 2), QString());
    }
    // A month or a price that is no number: a box after the graph, and every input kept.
    for (const auto& [month, price, message] :
         {std::tuple{u"3월"_s, u"12.5"_s, u"월을 숫자(1~12)로 입력하세요."_s},
          std::tuple{u"3"_s, u"1,000"_s, u"단가를 숫자로 입력하세요."_s}}) {
        dialogs().clear();
        inputs(s, u"ENG"_s, u"2023"_s, u"2024"_s, month);
        // The thousands separator makes "1,000" no number here, although the amounts are shown
        // with one.
        ed(s, u"ED_ENG_UNIT"_s)->setText(price);
        EXPECT_EQ(s->btnOk4Click(), MonthGraph::Outcome::BadInput);
        EXPECT_EQ(dialogs().texts(), QStringList{message});
        EXPECT_EQ(g->cell(3, 2), u"1100"_s);
        EXPECT_EQ(ed(s, u"ED_ENG_MONTH"_s)->text(), month);
        EXPECT_EQ(ed(s, u"ED_ENG_UNIT"_s)->text(), price);
        EXPECT_EQ(ed(s, u"ED_ENG_RMONTH"_s)->text(), QString()); // no copy
    }
    EXPECT_EQ(cmp(s, 1, 2), u"1100"_s); // the usages were written before the price was read

    // No reading at all: nothing happens.
    exec(u"DELETE FROM TF_ENG_USE"_s);
    dialogs().clear();
    inputs(s, u"ENG"_s, {}, {}, {});
    EXPECT_EQ(s->btnOk4Click(), MonthGraph::Outcome::NoReadings);
    EXPECT_TRUE(dialogs().records.isEmpty());
}

// The comparison grid's rate and amounts round halves away from zero.
TEST_F(MonthGraphTest, ComparisonRatesAndAmounts) {
    struct Case {
        QString prev, cur, price;
        QStringList expect; // rate, previous, current and change amounts
    };
    // The change amount is the usage change times the price, not the difference of the two rounded
    // amounts: 10 to 5 at 0.5 gives 5 and 2.5, shown as 3, and a change of -2.5, shown as -3 and
    // not as 3 - 5 = -2. From 5 to 5 both amounts are 2.5 and read 3, with a change of 0. The rate
    // is taken against the previous usage, so 8 to 7 is -1 / 8 = -12.5 %.
    const QList<Case> cases{
        {u"1000"_s, u"1100"_s, u"12.5"_s, {u"10.0 %"_s, u"12,500"_s, u"13,750"_s, u"1,250"_s}},
        {u"1000"_s, u"900"_s, u"12.5"_s, {u"-10.0 %"_s, u"12,500"_s, u"11,250"_s, u"-1,250"_s}},
        {u"8"_s, u"7"_s, u"1"_s, {u"-12.5 %"_s, u"8"_s, u"7"_s, u"-1"_s}},
        {u"5"_s, u"5"_s, u"0.5"_s, {u"0.0 %"_s, u"3"_s, u"3"_s, u"0"_s}},
        {u"2000"_s, u"2001"_s, u"1"_s, {u"0.1 %"_s, u"2,000"_s, u"2,001"_s, u"1"_s}}, // 0.05 -> 0.1
        {u"10"_s, u"5"_s, u"0.5"_s, {u"-50.0 %"_s, u"5"_s, u"3"_s, u"-3"_s}},         // -2.5 -> -3
    };
    QTableWidget grid;
    const CauseAnalysis::AnalysisTable& t = CauseAnalysis::EnergyUsage();
    // The grid is laid out once and filled again for every case, so each fill has to replace the
    // figures of the one before.
    CauseAnalysis::InitMonthCompareGrid(&grid, t);
    for (const Case& c : cases) {
        // Shaped like the graph grid down to the current year: rows for heading, previous and
        // current, and fourteen columns. Month "1" below selects column 1.
        QStandardItemModel year(3, 14);
        year.setData(year.index(1, 1), c.prev);
        year.setData(year.index(2, 1), c.cur);
        EXPECT_EQ(CauseAnalysis::FillMonthCompareGrid(&grid, t, u"1"_s, &year, c.price),
                  CauseAnalysis::CompareResult::Compared);
        // QTableWidget::item() takes the row first, the reverse of cmp().
        const QStringList got{grid.item(3, 1)->text(), grid.item(1, 2)->text(), grid.item(2, 2)->text(),
                              grid.item(3, 2)->text()};
        EXPECT_EQ(got, c.expect) << c.prev.toStdString() << " " << c.cur.toStdString();
    }
}

// The hours screen follows the same path as the energy screen but has no department box, and its
// comparison grid stops at the usage column because there are no amounts.
TEST_F(MonthGraphTest, OperatingHoursTwin) {
    auto* s = hoursScreen();
    StatGrid* g = s->graph().grid();
    EXPECT_EQ(s->windowTitle(), u"월별 장비 가동시간 그래프 조회 프로그램"_s);
    EXPECT_EQ((QList<int>{g->columnWidth(0), g->columnWidth(12), g->columnWidth(13)}), (QList<int>{80, 75, 80}));
    EXPECT_EQ(s->findChild<QLineEdit*>(u"ED_PART_CD"_s), nullptr);
    EXPECT_EQ(s->causePanel()->grid()->columnCount(), 2);

    inputs(s, u"EOP"_s, u"2023"_s, u"2024"_s, u"3"_s, u"1호"_s);
    ASSERT_EQ(s->btnOk4Click(), MonthGraph::Outcome::Filled);
    // The second air handler has 100 hours in March 2024; the 600 shows that the name 1호 leaves
    // them out.
    EXPECT_EQ((QStringList{g->cell(3, 1), g->cell(3, 2), g->cell(3, 3)}), (QStringList{u"800"_s, u"600"_s, u"-200"_s}));
    EXPECT_EQ(child<Chart>(s, u"Chartfx1"_s)->data().titles[ChartData::TopTitle],
              u"2023 ~ 2024년도[1호 월별 장비 가동시간 그래프]"_s);
    // The rate is -200 against 800.
    EXPECT_EQ((QStringList{cmp(s, 0, 3), cmp(s, 1, 1), cmp(s, 1, 2), cmp(s, 1, 3)}),
              (QStringList{u"전년대비(3)월 증감율"_s, u"800"_s, u"600"_s, u"-25.0 %"_s}));
    EXPECT_EQ(child<QLabel>(s, u"Panel11"_s)->text(), u"[3월] 1호 가동시간 증감 원인분석"_s);
    EXPECT_EQ(child<QComboBox>(s, u"CB_REOP_NM"_s)->currentText(), u"1호"_s);
    // Both named pieces of equipment summed when no name is given.
    inputs(s, u"EOP"_s, u"2023"_s, u"2024"_s, u"3"_s);
    s->btnOk4Click();
    EXPECT_EQ(g->cell(3, 2), u"700"_s);
    EXPECT_EQ(child<QLabel>(s, u"Panel11"_s)->text(), u"전체 가동시간  증감 원인분석"_s);

    // Only the years are checked; an empty month is refused by its box after the graph.
    dialogs().clear();
    // The energy screen returns Refused for an empty month without querying; here the month is
    // first looked at when it is parsed.
    inputs(s, u"EOP"_s, u"2023"_s, u"2024"_s, {});
    EXPECT_EQ(s->btnOk4Click(), MonthGraph::Outcome::BadInput);
    EXPECT_EQ(dialogs().texts(), QStringList{u"월을 숫자(1~12)로 입력하세요."_s});
    dialogs().clear();
    inputs(s, u"EOP"_s, u"2023"_s, u"2024"_s, u"1"_s);
    EXPECT_EQ(s->btnOk4Click(), MonthGraph::Outcome::NoPrevious);
    // value(0) yields a default message on an empty list, so a missing box fails the comparison
    // and does not index past the end.
    EXPECT_EQ(dialogs().messages().value(0).text, u"전년도 1월 가동시간 기록이 없습니다."_s);
    EXPECT_EQ(dialogs().messages().value(0).caption, u"가동시간 기록 확인"_s);
}

TEST_F(MonthGraphTest, AnalysisCodeFollowsMonthAndName) {
    auto* s = energy();
    QLineEdit* code = ed(s, u"Ed_ALY_CODE"_s);
    EXPECT_FALSE(code->isEnabled());
    struct Case {
        QString y1, y2, month, name, code;
    };
    // The code is G, the last two digits of each year, the month exactly as typed and the start of
    // the name. The name part has room for two Latin letters or one Korean character, so AB전기
    // gives AB and 가스 gives 가. The month is not padded: "3" gives G19203AB and "03" gives
    // G192003AB.
    const QList<Case> cases{
        {u"2019"_s, u"2020"_s, u"3"_s, u"AB전기"_s, u"G19203AB"_s},
        {u"2019"_s, u"2020"_s, u"03"_s, u"AB"_s, u"G192003AB"_s},
        {u"2019"_s, u"2020"_s, u"03"_s, u"가스"_s, u"G192003가"_s},
        {u"2019"_s, u"2020"_s, u"03"_s, u"A가스"_s, u"G192003A"_s}, // the Korean character is not split
        {u"2019"_s, u"2020"_s, u"12"_s, {}, u"G192012"_s},
    };
    for (const Case& c : cases) {
        // The years go in first, with month and name blanked, so that the two lines below are real
        // changes that rebuild the code with the years in place. Several cases in a row use month
        // 03, which would otherwise be no change.
        inputs(s, u"ENG"_s, c.y1, c.y2, {}, {});
        ed(s, u"ED_ENG_MONTH"_s)->setText(c.month);
        child<QComboBox>(s, u"CB_ENG_NM"_s)->setEditText(c.name);
        EXPECT_EQ(code->text(), c.code) << c.name.toStdString();
    }
    // The month typed before the years: blanks for the years, kept until the month or name changes.
    inputs(s, u"ENG"_s, {}, {}, {}, {});
    ed(s, u"ED_ENG_MONTH"_s)->setText(u"3"_s);
    child<MaskEdit>(s, u"ME_ENG_YEAR1"_s)->setMaskText(u"2019"_s);
    child<MaskEdit>(s, u"ME_ENG_YEAR2"_s)->setMaskText(u"2020"_s);
    // G, two blanks for each year, then the month.
    EXPECT_EQ(code->text(), u"G    3"_s);
    child<QComboBox>(s, u"CB_ENG_NM"_s)->setEditText(u"AB"_s);
    EXPECT_EQ(code->text(), u"G19203AB"_s);

    // The operating hours: no name part, and only the month rebuilds it.
    auto* h = hoursScreen();
    // inputs() sets the years before the month, so the rebuild at the month finds them; the name
    // set last adds nothing.
    inputs(h, u"EOP"_s, u"2019"_s, u"2020"_s, u"03"_s, u"공조기"_s);
    EXPECT_EQ(ed(h, u"Ed_ALY_CODE"_s)->text(), u"G192003"_s);
}

TEST_F(MonthGraphTest, UnitPriceFile) {
    auto* s = energy();
    const QString file = SettingsFile::path(QString::fromLatin1(MonthGraph::UnitPriceFile));
    // The empty price checks that saving it leaves an empty file, without even a line end.
    for (const QString& price : {u"125.5"_s, QString()}) {
        ed(s, u"ED_ENG_UNIT"_s)->setText(price);
        // A month is typed so that the reset after saving can be seen.
        ed(s, u"ED_ENG_MONTH"_s)->setText(u"3"_s);
        s->UNIT_BTNClick();
        QFile f(file);
        // Opened without QIODevice::Text, so the CR LF reaches the comparison untranslated.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray content = f.readAll();
        // Other programs read the file: its line ends in CR LF.
        EXPECT_EQ(content, price.isEmpty() ? QByteArray() : price.toUtf8() + "\r\n");
        // The screen as it opens, with the price read back.
        EXPECT_EQ(ed(s, u"ED_ENG_UNIT"_s)->text(), price);
        EXPECT_EQ(ed(s, u"ED_ENG_MONTH"_s)->text(), QString());
        EXPECT_FALSE(child<QToolButton>(s, u"BtnExcel"_s)->isEnabled());
    }
    // A missing file reads as an empty price.
    QFile::remove(file);
    // The price is read on opening, so the screen has to be closed and made anew. energy() is not
    // used here because it would write the file again.
    Screens::closeAll();
    EXPECT_EQ(ed(Screens::showOrCreate<TFEG1032_F>(), u"ED_ENG_UNIT"_s)->text(), QString());
    // A file another program wrote reads the same with CR LF or LF alone.
    for (const QByteArray& bytes : {QByteArray("98.5\r\n"), QByteArray("98.5\n")}) {
        Screens::closeAll();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Closing flushes the bytes to the file before the new screen reads it.
        f.close();
        EXPECT_EQ(ed(Screens::showOrCreate<TFEG1032_F>(), u"ED_ENG_UNIT"_s)->text(), u"98.5"_s);
    }
}

} // namespace
