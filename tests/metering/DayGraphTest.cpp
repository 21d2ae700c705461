/*
 * Checks the day graphs that set two months side by side, energy use in TFEG1033_F and operating
 * hours in TEOP1033_F, against the readings of PeriodFixture. A test types the months, calls
 * btnOk4Click and compares its outcome with the grid, the rate, the chart and the boxes. A filled
 * graph also copies its conditions to the print tab and enables the Excel button, which the print
 * and Excel tests follow into the finished PDF and workbook. The last test resizes the day and
 * hour graphs and reads the axis labels as drawn.
 */
#include "metering/DayGraph.h"
#include "PeriodRows.h"
#include "core/DM.h"
#include "metering/EOP1033.h"
#include "metering/FEG1033.h"
#include "platform/Chart.h"
#include "support/TemplateStoreStandIn.h"

#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

class DayGraphTest : public PeriodFixture {
protected:
    // Fills the fields of the graph tab. Those of the print tab have names of their own, with an
    // extra P, and are filled through periods() directly. Without a name the readings of all
    // energies count.
    static void months(const QWidget* s, const QString& m1, const QString& m2, const QString& name = {}) {
        periods(s, m1, m2, name, u"ME_ENG_YRMH1"_s, u"ME_ENG_YRMH2"_s, u"CB_ENG_NM"_s);
    }
    static QString rate(const QWidget* s) { return child<QLabel>(s, u"ST_Percent"_s)->text(); }
};

TEST_F(DayGraphTest, DaysOfTwoMonthsTotalsAndRate) {
    auto* s = Screens::showOrCreate<TFEG1033_F>();
    StatGrid* g = s->graph().grid();
    // Column 0 holds the row labels, columns 1 to 31 the days and column 32 the total. Below this
    // header, row 1 is the first month, row 2 the second and row 3 the second less the first.
    // cell() takes the column first, then the row.
    EXPECT_EQ(row(g, 0, 0, 2), (QStringList{u"구 분"_s, u"01일"_s, u"02일"_s}));
    EXPECT_EQ((QList<int>{g->columnWidth(0), g->columnWidth(31), g->columnWidth(32)}),
              (QList<int>{60, 35, 50}));
    EXPECT_EQ(rate(s), QString());

    struct Case {
        QString m1, m2, name;
        QStringList first, second; // days 1, 2, 3, 29, 30, 31 and the total
        QString diffTotal, rate;
    };
    // The rate is the difference of the totals over the first total: 1257 - 1022 = 235, and 235 /
    // 1022 gives 23.0 %. For 전력 it is -15 / 22, so -68.2 %, and for February 1254 / 3, so 41,800.0
    // %. A first total of 0 allows no division and leaves the rate empty. Halves round to the even
    // neighbour.
    const QList<Case> cases{
        // 10.5 reads 10 and 11.5 reads 12; the totals are the sums of the shown numbers.
        {u"2023-03"_s,
         u"2024-03"_s,
         {},
         {u"1000"_s, u"10"_s, u"12"_s, u"0"_s, u"0"_s, u"0"_s, u"1022"_s},
         {u"1250"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"7"_s, u"1257"_s},
         u"235"_s,
         u"23.0 %"_s},
        {u"2023-03"_s,
         u"2024-03"_s,
         u"가스"_s,
         {u"1000"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"1000"_s},
         {u"1250"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"1250"_s},
         u"250"_s,
         u"25.0 %"_s},
        {u"2023-03"_s,
         u"2024-03"_s,
         u"전력"_s,
         {u"0"_s, u"10"_s, u"12"_s, u"0"_s, u"0"_s, u"0"_s, u"22"_s},
         {u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"7"_s, u"7"_s},
         u"-15"_s,
         u"-68.2 %"_s},
        // A month of 29 days: nothing after its end; thousands grouped in the rate.
        {u"2024-02"_s,
         u"2024-03"_s,
         {},
         {u"0"_s, u"0"_s, u"0"_s, u"3"_s, u"0"_s, u"0"_s, u"3"_s},
         {u"1250"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"7"_s, u"1257"_s},
         u"1254"_s,
         u"41,800.0 %"_s},
        {u"2024-03"_s,
         u"2024-03"_s,
         {},
         {u"1250"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"7"_s, u"1257"_s},
         {u"1250"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"7"_s, u"1257"_s},
         u"0"_s,
         u"0.0 %"_s},
        // Months 00 and 13: no rate, no box, the copy all the same.
        {u"2023-00"_s,
         u"2024-03"_s,
         {},
         {u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s},
         {u"1250"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"7"_s, u"1257"_s},
         u"1257"_s,
         {}},
        {u"2023-13"_s,
         u"2024-03"_s,
         {},
         {u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s},
         {u"1250"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"7"_s, u"1257"_s},
         u"1257"_s,
         {}},
    };
    // Reads the first days, the last three and the total: the last three are where a shorter month
    // runs out.
    const auto cells = [g](int r) {
        QStringList out;
        for (int c : {1, 2, 3, 29, 30, 31, 32})
            out << g->cell(c, r);
        return out;
    };
    for (const Case& c : cases) {
        const std::string label = (c.m1 + u" "_s + c.name).toStdString();
        dialogs().clear();
        // Several cases share the month 2023-03. Without this the check of the copy at the end of
        // the round could pass on the value an earlier round left there.
        child<QLineEdit>(s, u"ME_ENG_PYRMH1"_s)->clear();
        months(s, c.m1, c.m2, c.name);
        const quint64 before = DM->statementCount();
        // Months 00 and 13 answer Filled too, although their first row is all 0, while a real
        // month without usage answers NoPrevious in the next test.
        ASSERT_EQ(s->btnOk4Click(), DayGraph::Outcome::Filled) << label;
        // Two statements whatever the months and the energy, so nothing is asked day by day.
        EXPECT_EQ(DM->statementCount() - before, 2u) << label;
        EXPECT_EQ(cells(1), c.first) << label;
        EXPECT_EQ(cells(2), c.second) << label;
        EXPECT_EQ(g->cell(32, 3), c.diffTotal) << label;
        EXPECT_EQ(rate(s), c.rate) << label;
        EXPECT_TRUE(dialogs().records.isEmpty()) << label;
        EXPECT_EQ(child<MaskEdit>(s, u"ME_ENG_PYRMH1"_s)->maskText(), c.m1) << label;
    }
    // The last case still stands in the grid. Its first month, 2023-13, is all 0, so the
    // difference of each day equals the second month's value.
    EXPECT_EQ(g->cell(1, 3), u"1250"_s);
    EXPECT_EQ(g->cell(31, 3), u"7"_s);
    auto* chart = child<Chart>(s, u"Chartfx1"_s);
    // The title takes the months as typed, the 13 included, and with no energy chosen the name
    // before 일별 is simply empty.
    EXPECT_EQ(chart->data().titles[ChartData::TopTitle],
              u"2023-13 ~ 2024-03년도[ 일별 에너지 사용량 그래프]"_s);
    EXPECT_EQ(chart->data().pointLabels.value(0), u"1일"_s);
    // Series first, then point, both counted from 0: series 1 is the second month and point 0 is
    // day 1.
    EXPECT_EQ(chart->value(1, 0), 1250);
    EXPECT_TRUE(child<QToolButton>(s, u"BtnExcel"_s)->isEnabled());
}

TEST_F(DayGraphTest, BoxesDepartmentAndNoReadings) {
    auto* s = Screens::showOrCreate<TFEG1033_F>();
    StatGrid* g = s->graph().grid();
    struct Case {
        QString m1, m2;
        DayGraph::Outcome outcome;
        QString message;
    };
    // The order of the cases matters: the third draws a graph, and the fourth must leave that
    // graph as it is.
    const QList<Case> cases{
        {{}, u"2024-03"_s, DayGraph::Outcome::Refused, u"전년도 년/월을 입력후 작업하시요..."_s},
        {u"2023-03"_s, {}, DayGraph::Outcome::Refused, u"당년도 년/월을 입력후 작업하시요..."_s},
        // No usage in the first month: its box after the graph, no rate, no copy.
        {u"2022-03"_s, u"2024-03"_s, DayGraph::Outcome::NoPrevious, u"전년도 3월 사용량 기록이 없습니다."_s},
        // A month part that is no number: a box instead of an error.
        {u"2023"_s, u"2024-03"_s, DayGraph::Outcome::BadInput, u"전년도 년/월의 월을 숫자로 입력하세요."_s},
    };
    for (const Case& c : cases) {
        dialogs().clear();
        months(s, c.m1, c.m2);
        EXPECT_EQ(s->btnOk4Click(), c.outcome) << c.message.toStdString();
        // Compares the whole list, so each case shows exactly one box.
        EXPECT_EQ(dialogs().texts(), QStringList{c.message});
        // Holds for NoPrevious as well: the graph is drawn, but without a rate it cannot go to
        // Excel.
        EXPECT_FALSE(child<QToolButton>(s, u"BtnExcel"_s)->isEnabled());
        EXPECT_EQ(rate(s), QString());
    }
    // This total comes from the third case. The fourth ended in BadInput, so the month is checked
    // before the grid is touched.
    EXPECT_EQ(g->cell(32, 2), u"1257"_s); // the graph stands
    EXPECT_EQ(dialogs().messages().value(0).caption, u"오류"_s);

    // The department is shown and handed on, but no condition of the graph.
    ed(s, u"ED_PART_CD"_s)->setText(u"A"_s);
    EXPECT_EQ(child<QLabel>(s, u"LB_PART_NM"_s)->text(), u"시설팀"_s);
    months(s, u"2023-03"_s, u"2024-03"_s);
    ASSERT_EQ(s->btnOk4Click(), DayGraph::Outcome::Filled);
    // The same total as in the first test without a department: the readings were not narrowed to
    // A.
    EXPECT_EQ(g->cell(32, 1), u"1022"_s);
    EXPECT_EQ(ed(s, u"ED_PPART_CD"_s)->text(), u"A"_s);
    EXPECT_EQ(child<QLabel>(s, u"LB_PPART_NM"_s)->text(), u"시설팀"_s);
    // Months shown without their rate leave the print tab empty, not on the months before.
    months(s, u"2022-03"_s, u"2024-03"_s);
    EXPECT_EQ(s->btnOk4Click(), DayGraph::Outcome::NoPrevious);
    // An empty mask still holds its separator, so the trimmed text is "-" and not empty.
    EXPECT_EQ(child<MaskEdit>(s, u"ME_ENG_PYRMH1"_s)->maskText().trimmed(), u"-"_s);
    EXPECT_EQ(ed(s, u"ED_PPART_CD"_s)->text(), QString());

    // With no reading at all, two empty months bring NoReadings and no box, though an empty month
    // was Refused above. The look for readings therefore comes before the check of the months.
    exec(u"DELETE FROM TF_ENG_USE"_s);
    dialogs().clear();
    months(s, {}, {});
    EXPECT_EQ(s->btnOk4Click(), DayGraph::Outcome::NoReadings);
    EXPECT_TRUE(dialogs().records.isEmpty());
}

TEST_F(DayGraphTest, OperatingHoursTwin) {
    auto* s = Screens::showOrCreate<TEOP1033_F>();
    EXPECT_EQ(s->windowTitle(), u"일별 장비 가동시간 그래프 조회 프로그램"_s);
    // This screen has neither a rate nor a department, so a helper that looks for those fields
    // must not be used on it.
    EXPECT_EQ(s->findChild<QLabel*>(u"ST_Percent"_s), nullptr);
    EXPECT_EQ(s->findChild<QLineEdit*>(u"ED_PART_CD"_s), nullptr);
    EXPECT_EQ(s->findChild<QTabWidget*>()->tabText(1), u"인쇄"_s);
    // Month 00 matches no day and is still drawn: 0 against 600 hours, which gives a total
    // difference of 600.
    periods(s, u"2024-00"_s, u"2024-03"_s, u"1호"_s, u"ME_EOP_YRMH1"_s, u"ME_EOP_YRMH2"_s, u"CB_GEOP_NM"_s);
    ASSERT_EQ(s->btnOk4Click(), DayGraph::Outcome::Filled);
    EXPECT_TRUE(dialogs().records.isEmpty());
    StatGrid* g = s->graph().grid();
    EXPECT_EQ((QStringList{g->cell(1, 1), g->cell(1, 2), g->cell(32, 3)}),
              (QStringList{u"0"_s, u"600"_s, u"600"_s}));
    EXPECT_EQ(child<Chart>(s, u"Chartfx1"_s)->data().titles[ChartData::TopTitle],
              u"2024-00 ~ 2024-03년도[1호 일별 장비 가동시간 그래프]"_s);
    EXPECT_TRUE(child<QToolButton>(s, u"BtnExcel"_s)->isEnabled());
}

TEST_F(DayGraphTest, GraphPrint) {
    auto* s = Screens::showOrCreate<TFEG1033_F>();
    const QString pdf = QDir(programDir()).filePath(u"days.pdf"_s);
    // Fills the print tab alone. No graph was queried before, so the print has to fetch its
    // readings itself.
    periods(s, u"2023-03"_s, u"2024-03"_s, {}, u"ME_ENG_PYRMH1"_s, u"ME_ENG_PYRMH2"_s, u"CB_PENG_NM"_s);
    ed(s, u"ED_PPART_CD"_s)->setText(u"A"_s);
    ASSERT_TRUE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf)) << dialogs().texts().join(u"|"_s).toStdString();
    // Printing hands the department back to the graph tab, the opposite way to the copy made by a
    // query.
    EXPECT_EQ(ed(s, u"ED_PART_CD"_s)->text(), u"A"_s);
    QString text = pdfWords(pdf);
    // The words are written without blanks, as pdfWords gives the text. The rate is printed as 23%
    // where the screen shows 23.0 %, and totals get a thousands separator.
    for (const QString& word :
         {u"일별에너지사용량그래프인쇄"_s, u"검침년월:2023-03년도부터2024-03년도까지"_s, u"부서명:시설팀"_s,
          u"전년합계:1,022"_s, u"당년합계:1,257"_s, u"전년대비:235"_s, u"증감비율:23%"_s, u"한빛병원"_s})
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
    // The line for "no condition" must be absent, since a department was given.
    EXPECT_FALSE(text.contains(u"인쇄조건:전체"_s));
    EXPECT_EQ(s->graphReport().chartTitle, u"2023-03~2024-03 년도 일 에너지 사용량 그래프"_s);

    // A first total of 0 prints nothing after its label, and the rate label's "%" alone.
    ed(s, u"ED_PPART_CD"_s)->clear();
    // The same months that stop the graph with NoPrevious are printed, with the second total
    // alone.
    periods(s, u"2022-03"_s, u"2024-03"_s, {}, u"ME_ENG_PYRMH1"_s, u"ME_ENG_PYRMH2"_s, u"CB_PENG_NM"_s);
    ASSERT_TRUE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
    text = pdfWords(pdf);
    // The line end straight after the first label proves that no total, not even a 0, was printed
    // there.
    for (const QString& word : {u"전년합계:\n"_s, u"당년합계:1,257"_s, u"증감비율:%"_s, u"인쇄조건:전체"_s})
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();

    // Readings of another department only, or a month not typed: nothing printed.
    for (const auto& [m1, part] : {std::pair{u"2023-03"_s, u"Z"_s}, std::pair{QString(), QString()}}) {
        // The prints above left a file at this path; unless it goes first, the check that no file
        // exists would fail even when nothing was printed.
        QFile::remove(pdf);
        periods(s, m1, u"2024-03"_s, {}, u"ME_ENG_PYRMH1"_s, u"ME_ENG_PYRMH2"_s, u"CB_PENG_NM"_s);
        // The print does narrow its readings to the department, unlike the graph: Z has none, so
        // there is nothing to print even with good months.
        ed(s, u"ED_PPART_CD"_s)->setText(part);
        EXPECT_FALSE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
}

TEST_F(DayGraphTest, ExcelFills) {
    QString& templ = TestSupport::storedTemplate();
    templ = QDir(programDir()).filePath(u"days.xlsx"_s);
    Excel::Workbook tpl;
    // A mark in row 4, which the export leaves alone. Finding it in the result shows that the
    // workbook was made from this template and not from a blank sheet.
    tpl.addSheet(u"일별"_s).set(4, 1, u"양식"_s);
    ASSERT_TRUE(tpl.save(templ));
    TestSupport::standInTemplateStore();

    struct Case {
        QString name, part;
        QString a3, g3;
    };
    // The energy is written to A3 and the department to G3. With neither, A3 says that everything
    // was taken.
    const QList<Case> cases{
        {{}, {}, u"인쇄조건 : 전체"_s, QString()},
        {{}, u"A"_s, QString(), u"부서명: 시설팀"_s},
        {u"가스"_s, {}, u"에너지명: 가스"_s, QString()},
    };
    for (const Case& c : cases) {
        // Empties the export folder, so the newest workbook found below can't be one from an
        // earlier round.
        QDir(programDir() + u"/ZkExcel"_s).removeRecursively();
        auto* s = Screens::showOrCreate<TFEG1033_F>();
        months(s, u"2023-03"_s, u"2024-03"_s, c.name);
        ed(s, u"ED_PART_CD"_s)->setText(c.part);
        ASSERT_EQ(s->btnOk4Click(), DayGraph::Outcome::Filled);
        click(s, u"BtnExcel"_s);
        Excel::SheetData sheet;
        ASSERT_GE(readNewestWorkbook(&sheet), 1) << dialogs().texts().join(u"|"_s).toStdString();
        EXPECT_EQ(sheet.text(1, 1),
                  u"2023-03 ~ 2024-03년도 "_s + c.name + u" 일별 에너지 사용량 그래프 조회"_s);
        EXPECT_EQ(sheet.text(3, 1), c.a3);
        EXPECT_EQ(sheet.text(3, 7), c.g3);
        // 23.0 % with department A as well, since the department is written to the sheet but does
        // not narrow the graph. 가스 alone gives 250 / 1000, so 25.0 %.
        EXPECT_EQ(sheet.text(3, 14), u"증감비율: "_s + (c.name.isEmpty() ? u"23.0 %"_s : u"25.0 %"_s));
        EXPECT_EQ(sheet.text(4, 1), u"양식"_s);
        EXPECT_EQ(sheet.text(5, 1), u" 전년도"_s);
        // Column 1 holds the labels, so day n stands in column n + 1 and the total in column 33.
        // Rows 5, 6 and 7 are the first month, the second and the difference. The 7 of day 31
        // belongs to 전력, hence 0 under 가스.
        EXPECT_EQ(sheet.text(6, 32), c.name.isEmpty() ? u"7"_s : u"0"_s); // day 31
        EXPECT_EQ(sheet.text(7, 33), c.name.isEmpty() ? u"235"_s : u"250"_s);
        // The next round must open a new screen; a kept one would still hold this round's name and
        // department.
        Screens::closeAll();
    }

    // The operating hours: the title, the date and the rows alone.
    QDir(programDir() + u"/ZkExcel"_s).removeRecursively();
    auto* h = Screens::showOrCreate<TEOP1033_F>();
    periods(h, u"2023-03"_s, u"2024-03"_s, {}, u"ME_EOP_YRMH1"_s, u"ME_EOP_YRMH2"_s, u"CB_GEOP_NM"_s);
    ASSERT_EQ(h->btnOk4Click(), DayGraph::Outcome::Filled);
    click(h, u"BtnExcel"_s);
    Excel::SheetData sheet;
    ASSERT_GE(readNewestWorkbook(&sheet), 1);
    EXPECT_EQ(sheet.text(1, 1), u"2023-03 ~ 2024-03년도  일별 가동시간 그래프 조회"_s);
    // The cell that takes the rate on the energy sheet stays empty here, as operating hours have
    // no rate.
    EXPECT_EQ(sheet.text(3, 14), QString());
    EXPECT_EQ(sheet.text(7, 33), u"-200"_s);
    templ.clear();
}

} // namespace

namespace {

// The room the main window leaves for a maximized screen on a 1280x1024 display, beside the
// tree menu (the second size is the same display with the tree menu folded away).
const QSize MdiAreaAt1280x1024(1066, 890);

// The texts the chart's category axis draws, once it is laid out at the window's size.
QStringList drawnLabels(Chart* c) {
    QChart* chart = c->view()->chart();
    const auto axes = chart->axes(Qt::Horizontal);
    // Before the layout is done the plot area has no width and no labels can be read. After 20
    // seconds without one the list stays empty, and the caller's search for its labels fails.
    if (axes.isEmpty() || !QTest::qWaitFor([chart] { return chart->plotArea().width() > 0; }, 20000))
        return {};
    // A label too wide for its category is laid out again upright: wait for that round (the
    // caller then checks the outcome).
    (void)QTest::qWaitFor([&axes] { return !axes.first()->labelsTruncated(); }, 20000);
    QStringList out;
    // Takes the visible text items that hang on another item, which is how the axis draws its
    // labels. Other texts of the chart may be among them, so the caller looks for its labels in
    // the list and does not compare the list as a whole.
    for (QGraphicsItem* item : chart->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->parentItem() &&
                                                                   text->isVisible())
            out << text->toPlainText();
    return out;
}

} // namespace

// The day and hour graphs at the room a 1280x1024 display leaves them: every axis label reads
// whole ("10일", "23:00"), none is cut to "1…".
TEST_F(DayGraphTest, AxisLabelsReadWholeAtTheScreensWidth) {
    // For each screen the first label, one from the middle and the last, so that both the short
    // and the wide ones are looked for.
    const struct {
        const char* screen;
        QStringList whole;
    } screens[] = {{"TFEG1033_F", {u"1일"_s, u"10일"_s, u"31일"_s}}, {"TFEG1035_F", {u"0:00"_s, u"10:00"_s, u"23:00"_s}}};
    for (const auto& sc : screens) {
        for (const QSize size : {MdiAreaAt1280x1024, QSize(1270, 890)}) {
            QWidget* s = Screens::showOrCreate(QString::fromLatin1(sc.screen));
            ASSERT_TRUE(s) << sc.screen;
            // A maximized window would not keep the size given on the next line.
            s->showNormal();
            s->resize(size);
            auto* chart = s->findChild<Chart*>();
            ASSERT_TRUE(chart) << sc.screen;
            const QStringList drawn = drawnLabels(chart);
            const std::string label = std::string(sc.screen) + " " + std::to_string(size.width());
            EXPECT_FALSE(chart->view()->chart()->axes(Qt::Horizontal).first()->labelsTruncated()) << label;
            // A shortened label may end in the single character U+2026 or in three dots; both are
            // looked for.
            for (const QString& text : drawn)
                EXPECT_FALSE(text.contains(QChar(0x2026)) || text.endsWith(u"..."_s)) << label << " " << text.toStdString();
            // Needed beside the check above, which an empty list would pass without a single label
            // drawn.
            for (const QString& whole : sc.whole)
                EXPECT_TRUE(drawn.contains(whole)) << label << " " << whole.toStdString() << " in "
                                                   << drawn.join(u'|').toStdString();
            // The next size starts with a newly built screen, so its labels are not left over from
            // this layout.
            Screens::closeAll();
        }
    }
}
