/*
 * Drives the hour-by-hour comparison screens for energy usage and operating hours through their
 * widgets, then checks what the grid, chart, print-out and workbook show. The helpers type two
 * days, a name and a target; btnOk4Click runs the query, and its Outcome says how that ended. Grid
 * row 1 is the earlier day or the target, row 2 the current day and row 3 the difference, with
 * hour h in column h + 1 and the total in column 25. Message boxes collect in dialogs(), so an
 * exact comparison also counts boxes left by earlier steps.
 */
#include "PeriodRows.h"
#include "core/DM.h"
#include "metering/EOP1035.h"
#include "metering/FEG1035.h"
#include "platform/Chart.h"
#include "support/TemplateStoreStandIn.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

// The 24 hours of a grid row with the given hours set, then the total.
QStringList hours24(const QList<std::pair<int, QString>>& set, const QString& total,
                    const QString& rest = u"0"_s) {
    // Twenty-four hours and the total make 25 entries, the length of a grid row read from column
    // 1. An hour indexes the list directly, so it has to lie between 0 and 23; in the grid it sits
    // one column further right, 13:00 in column 14.
    QStringList out(24, rest);
    for (const auto& [h, v] : set)
        out[h] = v;
    return out << total;
}

class HourGraphTest : public PeriodFixture {
protected:
    TFEG1035_F* energy() {
        // The clock is fixed before the screen is asked for, because a new screen takes its
        // starting days from it.
        AlarmClock::setClock([] { return QDateTime(QDate(2024, 2, 29), QTime(10, 0)); });
        return Screens::showOrCreate<TFEG1035_F>();
    }
    // Fills the graph tab. The print tab has day and name widgets of its own, which the print test
    // hands to periods() itself. An empty name puts no filter on the points.
    static void days(const QWidget* s, const QString& d1, const QString& d2, const QString& name = {}) {
        periods(s, d1, d2, name, u"ME_MT_Date1"_s, u"ME_MT_Date2"_s, u"CB_ENG_NM"_s);
    }
    static void target(const QWidget* s, int mode, const QString& value) {
        // The mode is an index into the radio buttons in the order findChildren returns them: 0
        // compares with the earlier day, 1 with the typed target.
        const auto radios = child(s, u"Pastyear"_s)->findChildren<QRadioButton*>();
        radios[mode]->setChecked(true);
        // The text is set in both modes, so an empty value also wipes the target left by an
        // earlier case.
        ed(s, u"Edit1"_s)->setText(value);
    }
};

TEST_F(HourGraphTest, HoursOfTwoDaysFiltersAndTargets) {
    auto* s = energy();
    StatGrid* g = s->graph().grid();
    // A leap day goes back to 28 February.
    EXPECT_EQ(child<MaskEdit>(s, u"ME_MT_Date1"_s)->maskText(), u"2023-02-28"_s);
    EXPECT_EQ(child<MaskEdit>(s, u"ME_MT_Date2"_s)->maskText(), u"2024-02-29"_s);
    EXPECT_EQ(row(g, 0, 0, 2), (QStringList{u" 시간별"_s, u"00:00"_s, u"01:00"_s}));
    EXPECT_EQ(g->cell(25, 0), u"합계"_s);
    EXPECT_EQ((QList<int>{g->columnWidth(0), g->columnWidth(1), g->columnWidth(25)}),
              (QList<int>{60, 40, 50}));
    // The export button stays disabled until a query has filled the grid; it is checked again
    // after the cases have run.
    EXPECT_FALSE(child<QToolButton>(s, u"BtnExcel"_s)->isEnabled());
    EXPECT_EQ(child<QComboBox>(s, u"CB_PENG_NM"_s)->count(), 3); // the points with readings

    // In mode 0 the first row comes from the readings of d1. In mode 1 the target takes that row's
    // place, so prev no longer depends on the readings of d1.
    struct Case {
        QString d1, d2, name;
        int mode;
        QString target;
        QStringList prev, cur, diff; // rows 1 to 3, hours and total
    };
    // The total's difference is taken between the two totals, not summed over the hours. For a
    // target of 100, 100 / 24 = 4.17 shows as 4, and 13:00 gives 15 - 4 = 11. The total gives 29 -
    // 100 = -71, while the hours would add up to 10 + 11 - 22 * 4 = -67. For 12 the part is 0.5,
    // which shows as 1, and the blanks typed around the number do not count.
    const QList<Case> cases{
        // Only readings at the full hour count; 14.75 reads 15, 12.5 reads 12, 13.5 reads 14.
        {u"2023-05-10"_s,
         u"2024-05-10"_s,
         {},
         0,
         {},
         hours24({{10, u"20"_s}, {13, u"7"_s}}, u"27"_s),
         hours24({{9, u"12"_s}, {10, u"14"_s}, {13, u"15"_s}}, u"41"_s),
         hours24({{9, u"12"_s}, {10, u"-6"_s}, {13, u"8"_s}}, u"14"_s)},
        // The name holds on both days.
        {u"2023-05-10"_s,
         u"2024-05-10"_s,
         u"가스"_s,
         0,
         {},
         hours24({{13, u"7"_s}}, u"7"_s),
         hours24({{9, u"12"_s}, {13, u"10"_s}}, u"22"_s),
         hours24({{9, u"12"_s}, {13, u"3"_s}}, u"15"_s)},
        {u"2023-05-10"_s,
         u"2024-05-10"_s,
         u"본관"_s,
         0,
         {},
         hours24({{10, u"20"_s}, {13, u"7"_s}}, u"27"_s),
         hours24({{10, u"14"_s}, {13, u"15"_s}}, u"29"_s),
         hours24({{10, u"-6"_s}, {13, u"8"_s}}, u"2"_s)},
        // Both days equal; a day without readings reads zeros.
        {u"2024-05-10"_s,
         u"2024-05-10"_s,
         u"본관"_s,
         0,
         {},
         hours24({{10, u"14"_s}, {13, u"15"_s}}, u"29"_s),
         hours24({{10, u"14"_s}, {13, u"15"_s}}, u"29"_s),
         hours24({}, u"0"_s)},
        {u"2022-05-10"_s,
         u"2024-05-10"_s,
         u"본관"_s,
         0,
         {},
         hours24({}, u"0"_s),
         hours24({{10, u"14"_s}, {13, u"15"_s}}, u"29"_s),
         hours24({{10, u"14"_s}, {13, u"15"_s}}, u"29"_s)},
        // The target's 24th part in every hour (halves away from zero), the target in the total.
        {u"2023-05-10"_s, u"2024-05-10"_s, u"본관"_s, 1, u"2400"_s, hours24({}, u"2400"_s, u"100"_s),
         hours24({{10, u"14"_s}, {13, u"15"_s}}, u"29"_s),
         hours24({{10, u"-86"_s}, {13, u"-85"_s}}, u"-2371"_s, u"-100"_s)},
        {u"2023-05-10"_s, u"2024-05-10"_s, u"본관"_s, 1, u"100"_s, hours24({}, u"100"_s, u"4"_s),
         hours24({{10, u"14"_s}, {13, u"15"_s}}, u"29"_s),
         hours24({{10, u"10"_s}, {13, u"11"_s}}, u"-71"_s, u"-4"_s)},
        {u"2023-05-10"_s, u"2024-05-10"_s, u"본관"_s, 1, u" 12 "_s, hours24({}, u"12"_s, u"1"_s),
         hours24({{10, u"14"_s}, {13, u"15"_s}}, u"29"_s),
         hours24({{10, u"13"_s}, {13, u"14"_s}}, u"17"_s, u"-1"_s)},
    };
    // One screen runs through the whole table, so a case also has to replace what the one before
    // it left in the grid and the inputs.
    for (const Case& c : cases) {
        const std::string label = (c.d1 + u" "_s + c.name + u" "_s + c.target).toStdString();
        days(s, c.d1, c.d2, c.name);
        target(s, c.mode, c.target);
        // The count is taken after the inputs are typed, so statements that typing may cause are
        // not charged to the query.
        const quint64 before = DM->statementCount();
        ASSERT_EQ(s->btnOk4Click(), HourGraph::Outcome::Filled) << label;
        EXPECT_EQ(DM->statementCount() - before, 2u) << label; // the probe and the sums
        EXPECT_EQ(row(g, 1, 1), c.prev) << label;
        EXPECT_EQ(row(g, 2, 1), c.cur) << label;
        EXPECT_EQ(row(g, 3, 1), c.diff) << label;
    }
    EXPECT_TRUE(dialogs().records.isEmpty());

    // The chart and the print tab follow the query.
    auto* chart = child<Chart>(s, u"Chartfx1"_s);
    EXPECT_EQ(chart->data().titles[ChartData::TopTitle],
              u"2023-05-10 ~ 2024-05-10년도 시간별[ 본관] 사용량 그래프"_s);
    EXPECT_EQ(chart->data().pointLabels.value(0), u"0:00"_s);
    EXPECT_EQ(chart->data().pointLabels.value(23), u"23:00"_s);
    // Series 0 is the comparison row and series 1 the current day. The last case is the one still
    // shown: its target of 12 gives 0.5 an hour, drawn as 1, although there is no reading at 5:00.
    EXPECT_EQ(chart->value(0, 5), 1);
    EXPECT_EQ(chart->value(1, 13), 15);
    EXPECT_TRUE(child<QToolButton>(s, u"BtnExcel"_s)->isEnabled());
    EXPECT_EQ(child<MaskEdit>(s, u"ME_MT_PDate1"_s)->maskText(), u"2023-05-10"_s);
    EXPECT_EQ(child<QComboBox>(s, u"CB_PENG_NM"_s)->currentText(), u"본관"_s);

    // A target that is no whole number: its box, the current day alone.
    target(s, 1, u"12.5"_s);
    EXPECT_EQ(s->btnOk4Click(), HourGraph::Outcome::BadInput);
    EXPECT_EQ(dialogs().texts(), QStringList{u"절감목표를 정수로 입력후 작업하시요..."_s});
    EXPECT_EQ(g->cell(14, 2), u"15"_s); // 13:00
    // These cells are empty, not "0". The earlier query had filled them, so the refused target
    // must also clear the comparison and difference rows, or old figures would stand beside the
    // current day.
    EXPECT_EQ(g->cell(14, 1), QString());
    EXPECT_EQ(g->cell(25, 3), QString());
}

TEST_F(HourGraphTest, ChecksFailuresAndNoReadings) {
    auto* s = energy();
    StatGrid* g = s->graph().grid();
    struct Check {
        QString d1, d2, message;
    };
    for (const Check& c : {Check{{}, u"2024-05-10"_s, u"전년도 년/월일을 입력후 작업하시요..."_s},
                           Check{u"2023-05-10"_s, u"2024-05"_s, {}},
                           Check{u"2023-05-10"_s, {}, u"당년도 년/월일을 입력후 작업하시요..."_s}}) {
        // Without this, the box of the first round would still be in the list when the last round
        // compares it exactly.
        dialogs().clear();
        days(s, c.d1, c.d2);
        const HourGraph::Outcome o = s->btnOk4Click();
        if (c.message.isEmpty()) {
            // A day typed in part is no date: the rows stay empty, without a box.
            EXPECT_EQ(o, HourGraph::Outcome::Failed);
            EXPECT_TRUE(dialogs().records.isEmpty());
        } else {
            EXPECT_EQ(o, HourGraph::Outcome::Refused);
            EXPECT_EQ(dialogs().texts(), QStringList{c.message});
        }
        // An empty cell tells a query that did not run from a day without readings, which shows
        // "0".
        EXPECT_EQ(g->cell(13, 2), QString());
    }
    // 30 February is complete in form but is no calendar day, so it ends like the day typed in
    // part: Failed, not Refused.
    days(s, u"2023-02-30"_s, u"2024-05-10"_s);
    EXPECT_EQ(s->btnOk4Click(), HourGraph::Outcome::Failed);

    // No reading at all: not even the days are checked.
    exec(u"DELETE FROM TF_ENG_USE"_s);
    dialogs().clear();
    // Empty days would normally bring up the box for the first day. NoReadings without a box shows
    // that the probe for readings comes before that check.
    days(s, {}, {});
    EXPECT_EQ(s->btnOk4Click(), HourGraph::Outcome::NoReadings);
    EXPECT_TRUE(dialogs().records.isEmpty());
}

TEST_F(HourGraphTest, OperatingHoursTwin) {
    AlarmClock::setClock([] { return QDateTime(QDate(2024, 5, 10), QTime(10, 0)); });
    auto* s = Screens::showOrCreate<TEOP1035_F>();
    EXPECT_EQ(s->windowTitle(), u"일별 에너지 사용량 그래프 조회 프로그램"_s);
    EXPECT_EQ(child<QLabel>(s, u"Panel4"_s)->text(), u"시간별 가동시간 그래프 조회"_s);
    EXPECT_EQ(s->findChild<QComboBox*>(u"CB_PENG_NM"_s), nullptr);
    EXPECT_NE(s->findChild<QWidget*>(u"EopGrpOut"_s), nullptr);
    EXPECT_EQ(s->findChild<QTabWidget*>()->tabText(1), u"인쇄"_s);
    periods(s, u"2023-05-10"_s, u"2024-05-10"_s, u"공조기"_s, u"ME_MT_Date1"_s, u"ME_MT_Date2"_s,
            u"CB_GEOP_NM"_s);
    ASSERT_EQ(s->btnOk4Click(), HourGraph::Outcome::Filled);
    StatGrid* g = s->graph().grid();
    // Column 7 is 06:00: 3 on the earlier day, 2 on the current one, so the difference is 2 - 3 =
    // -1.
    EXPECT_EQ((QStringList{g->cell(7, 1), g->cell(7, 2), g->cell(7, 3)}),
              (QStringList{u"3"_s, u"2"_s, u"-1"_s}));
    EXPECT_EQ(child<Chart>(s, u"Chartfx1"_s)->data().titles[ChartData::TopTitle],
              u"2023-05-10 ~ 2024-05-10년도[공조기 시간별 장비 가동시간 그래프]"_s);
    // The graph has just been filled, yet the print call on this screen reports false, unlike the
    // one on the energy screen.
    EXPECT_FALSE(s->BtnPRINTClick(ListOutputMode::Pdf, QDir(programDir()).filePath(u"none.pdf"_s)));
}

TEST_F(HourGraphTest, GraphPrint) {
    auto* s = energy();
    const QString pdf = QDir(programDir()).filePath(u"hours.pdf"_s);
    // Just the print tab is filled in here, and btnOk4Click is not called. BtnPRINTClick carries
    // these inputs over to the graph tab and runs the query itself, as the checks after it show.
    periods(s, u"2023-05-10"_s, u"2024-05-10"_s, u"본관"_s, u"ME_MT_PDate1"_s, u"ME_MT_PDate2"_s,
            u"CB_PENG_NM"_s);
    ASSERT_TRUE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf)) << dialogs().texts().join(u"|"_s).toStdString();
    // The graph ran with the print tab's inputs.
    EXPECT_EQ(child<QComboBox>(s, u"CB_ENG_NM"_s)->currentText(), u"본관"_s);
    EXPECT_EQ(s->graph().grid()->cell(14, 2), u"15"_s);
    // The expected words are written without blanks, because the text from pdfWords is compared in
    // that form.
    QString text = pdfWords(pdf);
    for (const QString& word :
         {u"시간별에너지사용량그래프인쇄"_s, u"검침일자지:2023-05-10년도부터2024-05-10년도까지"_s,
          u"에너지명:본관"_s, u"한빛병원"_s, u"PAGE=1"_s})
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(u"인쇄조건:전체"_s));
    const YearGraphReport r = s->graphReport();
    EXPECT_EQ(r.chartTitle, u"2023-05-10~2024-05-10 년도 시간별 에너지 사용량 그래프"_s);
    EXPECT_EQ(r.pointLabels.value(23), u"23:00"_s);
    EXPECT_EQ(r.current.value(13), 15);

    // Without a name: the whole; without a first day: no day label. A name without readings
    // prints nothing.
    periods(s, {}, u"2024-05-10"_s, {}, u"ME_MT_PDate1"_s, u"ME_MT_PDate2"_s, u"CB_PENG_NM"_s);
    // A missing first day brings up its box but does not stop this print: the PDF is still
    // written, without the day label.
    ASSERT_TRUE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
    text = pdfWords(pdf);
    EXPECT_TRUE(text.contains(u"인쇄조건:전체"_s));
    EXPECT_FALSE(text.contains(u"검침일자지"_s));
    // The list was not cleared since the test began, so one entry also proves that the first print
    // raised no box.
    EXPECT_EQ(dialogs().texts(), QStringList{u"전년도 년/월일을 입력후 작업하시요..."_s});
    // The earlier file has to go first, or the check that nothing was printed would find the old
    // PDF.
    QFile::remove(pdf);
    periods(s, u"2023-05-10"_s, u"2024-05-10"_s, u"수도"_s, u"ME_MT_PDate1"_s, u"ME_MT_PDate2"_s,
            u"CB_PENG_NM"_s);
    EXPECT_FALSE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST_F(HourGraphTest, ExcelFill) {
    QString& templ = TestSupport::storedTemplate();
    templ = QDir(programDir()).filePath(u"hours.xlsx"_s);
    Excel::Workbook tpl;
    tpl.addSheet(u"시간별"_s).set(4, 1, u"양식"_s);
    ASSERT_TRUE(tpl.save(templ));
    TestSupport::standInTemplateStore();

    for (const auto& [name, g2] :
         {std::pair{u"본관"_s, u"에너지명 : 본관"_s}, std::pair{QString(), u"검색조건 : 젼체"_s}}) {
        // Output of the round before is removed, so the newest workbook can be no other than this
        // round's. Closing the screens at the end of a round makes energy() build a new one.
        QDir(programDir() + u"/ZkExcel"_s).removeRecursively();
        auto* s = energy();
        days(s, u"2023-05-10"_s, u"2024-05-10"_s, name);
        ASSERT_EQ(s->btnOk4Click(), HourGraph::Outcome::Filled);
        click(s, u"BtnExcel"_s);
        EXPECT_FALSE(child<QToolButton>(s, u"BtnExcel"_s)->isEnabled());
        Excel::SheetData sheet;
        ASSERT_GE(readNewestWorkbook(&sheet), 1) << dialogs().texts().join(u"|"_s).toStdString();
        EXPECT_EQ(sheet.text(1, 1),
                  u"2023-05-10 ~ 2024-05-10 년도 "_s + name + u" 시간별 사용량 그래프 조회"_s);
        EXPECT_TRUE(sheet.text(2, 1).startsWith(u"조회일자: "_s));
        EXPECT_EQ(sheet.text(2, 7), g2);
        EXPECT_EQ(sheet.text(4, 1), u"양식"_s); // row 4 is the template's
        // The grid counts from 0 and the sheet from 1, so grid row 1 lands in sheet row 5 and grid
        // column 14 (13:00) in column 15. The total moves from 25 to 26, and column 27 must stay
        // empty. The totals checked below are 41 - 27 = 14 without a name and 29 - 27 = 2 with
        // one.
        EXPECT_EQ(sheet.text(5, 1), u" 전년도"_s);
        EXPECT_EQ(sheet.text(6, 15), u"15"_s); // 13:00 of the current day
        EXPECT_EQ(sheet.text(7, 1), u"전년대비"_s);
        EXPECT_EQ(sheet.text(7, 26), name.isEmpty() ? u"14"_s : u"2"_s);
        EXPECT_EQ(sheet.text(5, 27), QString());
        Screens::closeAll();
    }
    templ.clear();
}

} // namespace
