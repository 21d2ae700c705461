/*
 * Checks the two screens that compare a year with the one before it by work type, one in counts
 * and one in hours, as a grid, a chart, a filled template and a printed report. A query fills
 * three grid rows, previous year, current year and difference, and the chart shows the first two
 * without their totals. The print tab has its own year and department fields: a query copies its
 * years there, and printing copies the print conditions back and queries again. Expected figures
 * come from the orders seeded in WorkStatsRows.h.
 */
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "platform/Chart.h"
#include "platform/Excel.h"
#include "platform/Paths.h"
#include "support/ScreenTesting.h"
#include "support/TemplateStoreStandIn.h"
#include "workstats/FWK2043.h"
#include "workstats/FWK2045.h"
#include "WorkStatsRows.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTabWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;
using namespace WorkStatsTesting;

namespace {

// Pads with "0" to the eighteen work types and leaves the total to the caller, who appends it with
// <<. In the expectations + binds tighter than <<, so label + values(...) << total puts the total
// at the very end.
QStringList values(const QStringList& leading, int n = 18) {
    QStringList out = leading;
    while (out.size() < n)
        out << u"0"_s;
    return out;
}

// Helpers that fill the query tab and turn chart points and expected texts into number lists that
// can be compared directly.
class YearGraphs : public WorkStatsFixture {
protected:
    template <class T> T* open() {
        const quint64 before = DM->statementCount();
        auto* s = Screens::showOrCreate<T>();
        // A non-fatal check, so the screen is still returned and the test goes on if opening it
        // takes more statements.
        EXPECT_LE(DM->statementCount() - before, 2u); // the titles and the categories
        return s;
    }
    // Fills the query tab; the print tab's years are separate fields whose names contain PYEAR.
    static void years(const QWidget* s, const QString& previous, const QString& current) {
        child<MaskEdit>(s, u"Ed_ACCP_YEAR1"_s)->setMaskText(previous);
        child<MaskEdit>(s, u"Ed_ACCP_YEAR2"_s)->setMaskText(current);
    }
    // The length follows the chart's own point count, so a missing or surplus point shows up as a
    // list of different length.
    static QList<double> series(const Chart* c, int s) {
        QList<double> out;
        for (int i = 0; i < c->data().pointCount(); ++i)
            out << c->value(s, i);
        return out;
    }
    // Lets one list of expected texts serve both the grid, which shows strings, and the chart,
    // which holds doubles.
    static QList<double> numbers(const QStringList& texts) {
        QList<double> out;
        for (const QString& t : texts)
            out << t.toDouble();
        return out;
    }
};

// In 2023 there are two orders, one each of the first two types. In 2024 three are completed, and
// without the state filter a fourth counts, the unprocessed one of type EQJOB-1. The difference is
// current minus previous: 3 - 2 = 1, then 4 - 2 = 2.
TEST_F(YearGraphs, CountsOfTwoYearsInTheGridAndTheChart) {
    auto* s = open<TFWK2043_F>();
    StatGrid* g = s->graph().grid();
    auto* chart = child<Chart>(s, u"Chartfx1"_s);
    EXPECT_EQ(row(g, 0, 0, 4), (QStringList{u"구 분"_s, u"전기"_s, u"기계"_s, u"영선"_s, {}}));
    EXPECT_EQ(row(g, 0, 19, 19), QStringList{u"합계"_s});
    EXPECT_EQ(chart->data().titles[ChartData::ValueAxisTitle], u"[작업건수]"_s);
    // Before the first query each year in the title is five blanks; afterwards the years typed in
    // take their place.
    EXPECT_EQ(chart->data().titles[ChartData::TopTitle], QString(5, u' ') + u"~"_s + QString(5, u' ') + u"년도[공종별 작업건수 그래프]"_s);
    EXPECT_EQ(chart->data().pointLabels.mid(0, 3), (QStringList{u"전기"_s, u"기계"_s, u"영선"_s}));
    EXPECT_FALSE(child<QToolButton>(s, u"BtnExcel"_s)->isEnabled());

    struct Case {
        QString state;
        QStringList previous, current, difference;
    };
    // The second case totals 4, where the department screen shows 5 for the same year and states:
    // this screen leaves the placeholder type out of its total as well.
    const QList<Case> cases{
        {u"완료"_s, values({u"1"_s, u"1"_s}) << u"2"_s, values({u"1"_s, u"1"_s, u"1"_s}) << u"3"_s,
         values({u"0"_s, u"0"_s, u"1"_s}) << u"1"_s},
        // Every state: the placeholder type is counted in no column and in no total.
        {{}, values({u"1"_s, u"1"_s}) << u"2"_s, values({u"2"_s, u"1"_s, u"1"_s}) << u"4"_s,
         values({u"1"_s, u"0"_s, u"1"_s}) << u"2"_s},
    };
    for (const Case& c : cases) {
        years(s, u"2023"_s, u"2024"_s);
        child<QComboBox>(s, u"CB_PROC_NM"_s)->setEditText(c.state);
        const quint64 before = DM->statementCount();
        click(s, u"btnOk4"_s);
        EXPECT_LE(DM->statementCount() - before, 2u);
        EXPECT_EQ(row(g, 1), QStringList{u" 전년도"_s} + c.previous);
        EXPECT_EQ(row(g, 2), QStringList{u" 당년도"_s} + c.current);
        EXPECT_EQ(row(g, 3), QStringList{u"전년대비"_s} + c.difference);
        // Cuts off the nineteenth cell, because the total is not a point of the chart.
        EXPECT_EQ(series(chart, 0), numbers(c.previous.mid(0, 18)));
        EXPECT_EQ(series(chart, 1), numbers(c.current.mid(0, 18)));
        EXPECT_EQ(chart->data().seriesNames, (QStringList{u"전년도"_s, u"당년도"_s}));
        EXPECT_EQ(chart->data().titles[ChartData::TopTitle], u"2023 ~ 2024년도[공종별 작업건수 그래프]"_s);
    }
    // The query's conditions go to the print tab.
    EXPECT_EQ(ed(s, u"ED_ACCP_PYEAR1"_s)->text(), u"2023"_s);
    EXPECT_EQ(ed(s, u"ED_ACCP_PYEAR2"_s)->text(), u"2024"_s);
    EXPECT_TRUE(child<QToolButton>(s, u"BtnExcel"_s)->isEnabled());

    // Equal years, a department filter and a falling count.
    years(s, u"2024"_s, u"2024"_s);
    // The state is still empty from the last case. The same year on both sides makes each
    // difference 0, total included.
    click(s, u"btnOk4"_s);
    EXPECT_EQ(row(g, 3), QStringList{u"전년대비"_s} + values({}) << u"0"_s);
    years(s, u"2024"_s, u"2023"_s);
    // Setting the code is enough for the name label to follow, before any click. With the years
    // swapped, the previous year counts 1, 1, 1 and the current one 1, 1, 0, so the third type and
    // the total fall by one.
    ed(s, u"ED_PART_CD"_s)->setText(u"PART-1"_s);
    EXPECT_EQ(child<QLabel>(s, u"LB_PART_NM"_s)->text(), u"전기실"_s);
    click(s, u"btnOk4"_s);
    EXPECT_EQ(row(g, 3), QStringList{u"전년대비"_s} + values({u"0"_s, u"0"_s, u"-1"_s}) << u"-1"_s);

    // An empty year: its box, and nothing changes.
    const QStringList shown = row(g, 2);
    // Grid and chart are both remembered, since a refused query must leave the two of them showing
    // the same earlier result.
    const QList<double> drawn = series(chart, 1);
    for (const auto& [previous, current, text] :
         {std::tuple{QString(), u"2024"_s, u"전년도를 입력후 작업하시요..."_s},
          std::tuple{u"2023"_s, QString(), u"당년도를 입력후 작업하시요..."_s}}) {
        years(s, previous, current);
        dialogs().clear();
        click(s, u"btnOk4"_s);
        // Fatal on purpose: the lines below index the first message and need it to exist.
        ASSERT_EQ(dialogs().messages().size(), 1);
        EXPECT_EQ(dialogs().messages()[0].text, text);
        EXPECT_EQ(dialogs().messages()[0].caption, u"오류"_s);
        EXPECT_EQ(row(g, 2), shown);
        EXPECT_EQ(series(chart, 1), drawn);
    }
}

TEST_F(YearGraphs, NoOrderWithItsMastersRunsNothing) {
    // Seeded orders carry a delay code; with this table emptied the query is expected to find none
    // of them. The grid stays blank, no message appears and the Excel button remains disabled.
    exec(u"DELETE FROM TF_DELBY"_s);
    auto* s = open<TFWK2043_F>();
    years(s, u"2023"_s, u"2024"_s);
    click(s, u"btnOk4"_s);
    EXPECT_EQ(s->graph().grid()->cell(1, 1), QString());
    EXPECT_TRUE(dialogs().messages().isEmpty());
    EXPECT_FALSE(child<QToolButton>(s, u"BtnExcel"_s)->isEnabled());
}

// Column 19 is the total, row 1 the previous year and row 2 the current one. The number in the
// cell equals the sum of the parenthesised numbers in the text.
TEST_F(YearGraphs, DrillDownOfAYearsCount) {
    auto* s = open<TFWK2043_F>();
    StatGrid* g = s->graph().grid();
    years(s, u"2023"_s, u"2024"_s);
    child<QComboBox>(s, u"CB_PROC_NM"_s)->setEditText({});
    click(s, u"btnOk4"_s);
    EXPECT_EQ(press(g, 1, 2), u"StringGird의 Cell 정보 : (1,2) 값 : 2\nDB정보[작업내역]\n(1)\n조명 교체(1)\n"_s);
    EXPECT_EQ(press(g, 19, 1), u"StringGird의 Cell 정보 : (19,1) 값 : 2\nDB정보[작업내역]\n배관 누수(1)\n조명 교체(1)\n"_s);
    EXPECT_EQ(press(g, 3, 1), QString()); // "0"
    // The cell itself is not zero, as 1 - 0 gives 1, but a difference has no orders of its own to
    // list.
    EXPECT_EQ(press(g, 3, 3), QString()); // the difference row
    // The department filter of the count holds for its notes too.
    ed(s, u"ED_PART_CD"_s)->setText(u"PART-1"_s);
    click(s, u"btnOk4"_s);
    // The unprocessed order belongs to PART-0, so the department filter lowers this count from 2
    // to 1 and takes the unnamed note line away with it.
    EXPECT_EQ(g->cell(1, 2), u"1"_s);
    EXPECT_EQ(press(g, 1, 2), u"StringGird의 Cell 정보 : (1,2) 값 : 1\nDB정보[작업내역]\n조명 교체(1)\n"_s);
    // A 확인 that stops at its year check leaves the previous year without notes.
    years(s, {}, u"2024"_s);
    click(s, u"btnOk4"_s);
    EXPECT_EQ(press(g, 1, 1), QString());
}

// Each cell is rounded before anything is summed. For 2024, 0.5, 1.0 and 2.0 become 0, 1 and 2
// with a total of 3, while the raw sum of 3.5 would round to 4. Differences use the rounded cells
// too: 0 - 2 = -2 for the first type, though 0.5 - 1.5 is -1.
TEST_F(YearGraphs, HoursAreWholeWithHalvesToTheEvenNeighbourAndOpenNothing) {
    auto* s = open<TFWK2045_F>();
    StatGrid* g = s->graph().grid();
    years(s, u"2023"_s, u"2024"_s);
    const quint64 before = DM->statementCount();
    click(s, u"btnOk4"_s);
    EXPECT_LE(DM->statementCount() - before, 2u);
    // 2023: 1.5 h and 2.5 h; 2024: 0.5 h, 1.0 h and 2.0 h.
    EXPECT_EQ(row(g, 1), QStringList{u" 전년도"_s} + values({u"2"_s, u"2"_s}) << u"4"_s);
    EXPECT_EQ(row(g, 2), QStringList{u" 당년도"_s} + values({u"0"_s, u"1"_s, u"2"_s}) << u"3"_s);
    EXPECT_EQ(row(g, 3), QStringList{u"전년대비"_s} + values({u"-2"_s, u"-1"_s, u"2"_s}) << u"-1"_s);
    auto* chart = child<Chart>(s, u"Chartfx1"_s);
    EXPECT_EQ(chart->data().titles[ChartData::TopTitle], u"2023 ~ 2024년도[공종별 소요시간 그래프 조회]"_s);
    EXPECT_EQ(chart->data().titles[ChartData::ValueAxisTitle], u"[소요시간]"_s);
    EXPECT_EQ(chart->value(0, 1), 2);
    // The cell shows 2, so it is the hours screen and not an empty count that makes the press
    // return nothing.
    EXPECT_EQ(press(g, 1, 1), QString());
}

TEST_F(YearGraphs, TemplateFillOfTheGrid) {
    // A reference to the shared template path: assigning it changes what the support code sees,
    // and the test empties it again at its end.
    QString& g_template = TestSupport::storedTemplate();
    g_template = QDir(programDir()).filePath(u"graph.xlsx"_s);
    Excel::Workbook tpl;
    // The mark in row 3 shows later that the fill writes around the template's own content instead
    // of replacing the sheet.
    tpl.addSheet(u"그래프"_s).set(3, 1, u"양식"_s);
    ASSERT_TRUE(tpl.save(g_template));
    TestSupport::standInTemplateStore();

    auto* s = open<TFWK2043_F>();
    years(s, u"2023"_s, u"2024"_s);
    click(s, u"btnOk4"_s);
    click(s, u"BtnExcel"_s);
    EXPECT_FALSE(child<QToolButton>(s, u"BtnExcel"_s)->isEnabled());
    Excel::SheetData sheet;
    ASSERT_EQ(readNewestWorkbook(&sheet), 1) << dialogs().texts().join(u"|"_s).toStdString();
    // Titles go to rows 1 and 2, row 3 stays the template's, and the grid starts at row 4, so its
    // rows 1 to 3 become sheet rows 5 to 7. Columns shift by one: sheet column 20 is the total,
    // with 3 - 2 = 1 in the difference row.
    EXPECT_EQ(sheet.text(1, 1), u"2023 ~ 2024 년도 공종별 작업건수 그래프 조회"_s);
    EXPECT_EQ(sheet.text(2, 1), u"검색조건 : 전체"_s);
    EXPECT_EQ(sheet.text(2, 14), u"조회일자: "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    EXPECT_EQ(sheet.text(3, 1), u"양식"_s);
    EXPECT_EQ(sheet.text(4, 1), u"구 분"_s);
    EXPECT_EQ(sheet.text(4, 2), u"전기"_s);
    EXPECT_EQ(sheet.text(4, 20), u"합계"_s);
    EXPECT_EQ(sheet.text(5, 1), u" 전년도"_s);
    EXPECT_EQ(sheet.text(6, 4), u"1"_s);
    EXPECT_EQ(sheet.text(7, 1), u"전년대비"_s);
    EXPECT_EQ(sheet.text(7, 20), u"1"_s);
    EXPECT_EQ(sheet.text(8, 1), QString());

    // With a category the condition line names it and the department cell stays empty.
    child<QComboBox>(s, u"CB_ACCP_NM"_s)->setEditText(u"민원접수"_s);
    click(s, u"btnOk4"_s);
    s->BtnExcelClick();
    // The first export expected 1 here and the second expects 2, so a new workbook was written
    // rather than the old one read again.
    ASSERT_EQ(readNewestWorkbook(&sheet), 2);
    EXPECT_EQ(sheet.text(2, 1), u"접수구분 : 민원접수"_s);
    EXPECT_EQ(sheet.text(2, 5), QString());
    g_template.clear();
}

// The print conditions are entered on the print tab and the query button is not clicked. The
// filled query tab and the total in the grid therefore show that printing itself transferred the
// conditions and ran the query.
TEST_F(YearGraphs, GraphReportReRunsTheQueryWithThePrintConditions) {
    auto* s = open<TFWK2043_F>();
    const QString pdf = QDir(programDir()).filePath(u"graph.pdf"_s);
    child<MaskEdit>(s, u"ED_ACCP_PYEAR1"_s)->setMaskText(u"2023"_s);
    child<MaskEdit>(s, u"ED_ACCP_PYEAR2"_s)->setMaskText(u"2024"_s);
    ed(s, u"ED_PPART_CD"_s)->setText(u"PART-1"_s);
    ASSERT_TRUE(s->printReport(ListOutputMode::Pdf, pdf)) << dialogs().texts().join(u"|"_s).toStdString();
    // The query tab took the print tab's conditions.
    EXPECT_EQ(child<MaskEdit>(s, u"Ed_ACCP_YEAR1"_s)->maskText(), u"2023"_s);
    EXPECT_EQ(ed(s, u"ED_PART_CD"_s)->text(), u"PART-1"_s);
    // Department PART-1 has three orders in 2024, so the current year's total is 3.
    EXPECT_EQ(s->graph().grid()->cell(19, 2), u"3"_s);

    const QString text = pdfWords(pdf);
    // The expected texts are written without blanks, matching the form in which pdfWords() is
    // searched.
    for (const QString& word : {u"공종별작업건수그래프인쇄"_s, u"작업년도:2023년도부터2024년도까지"_s, u"부서명:전기실"_s,
                                u"PAGE=1"_s, u"인쇄일자:"_s})
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(u"인쇄조건:전체"_s));
    QProcess images;
    images.start(u"pdfimages"_s, {u"-list"_s, pdf});
    images.waitForFinished();
    // The listing of pdfimages starts with two header lines, so three non-empty lines mean at
    // least one picture. If the tool cannot be started, the output is empty and the check fails.
    EXPECT_GE(QString::fromUtf8(images.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).size(), 3)
        << "the chart is a picture of the page";

    // The report data matches the printed run: without a total, the previous year has no order of
    // the third type and the current year has one.
    const YearGraphReport r = s->report();
    EXPECT_EQ(r.chartTitle, u"2023~2024 년도 공종별 작업건수 그래프"_s);
    EXPECT_EQ(r.previous.mid(0, 3), (QList<qint64>{1, 1, 0}));
    EXPECT_EQ(r.current.mid(0, 3), (QList<qint64>{1, 1, 1}));
    EXPECT_EQ(r.pointLabels.value(1), u"기계"_s);

    // An empty print year: its box and no report.
    QFile::remove(pdf);
    child<MaskEdit>(s, u"ED_ACCP_PYEAR1"_s)->setMaskText({});
    dialogs().clear();
    EXPECT_FALSE(s->printReport(ListOutputMode::Pdf, pdf));
    EXPECT_EQ(dialogs().texts(), QStringList{u"전년도를 입력후 작업하시요..."_s});
    // The earlier PDF was deleted just before, so its absence now shows that the refused print
    // wrote nothing.
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// No department or category is entered, so the condition line reads "전체", the text that the
// filtered report above must not contain.
TEST_F(YearGraphs, HoursReportNamesTheHoursGraph) {
    auto* s = open<TFWK2045_F>();
    child<MaskEdit>(s, u"ED_ACCP_PYEAR1"_s)->setMaskText(u"2023"_s);
    child<MaskEdit>(s, u"ED_ACCP_PYEAR2"_s)->setMaskText(u"2024"_s);
    const QString pdf = QDir(programDir()).filePath(u"hours.pdf"_s);
    ASSERT_TRUE(s->printReport(ListOutputMode::Pdf, pdf));
    const QString text = pdfWords(pdf);
    EXPECT_TRUE(text.contains(u"공종별소요시간그래프인쇄"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"인쇄조건:전체"_s));
    EXPECT_EQ(s->report().chartTitle, u"2023~2024 년도 공종별 소요시간 그래프"_s);
    EXPECT_EQ(s->report().valueAxisTitle, u"[소요시간]"_s);
}

TEST_F(YearGraphs, ButtonsOfTheScreen) {
    auto* s = open<TFWK2045_F>();
    // The department lookups write into this screen's edits through its own slots.
    click(s, u"SP_PART_CD"_s);
    auto* lookup = qobject_cast<LookupDialog*>(Screens::find(u"TPART_CD_F"_s));
    ASSERT_NE(lookup, nullptr);
    // The slot number tells the lookup which edit receives the choice. Both buttons are checked
    // through one pointer, so the second click has to reuse the open dialog and change its number
    // from 45 to 46.
    EXPECT_EQ(lookup->CallerSlot, 45);
    click(s, u"SP_PPART_CD"_s);
    EXPECT_EQ(lookup->CallerSlot, 46);
    // The screen print asks first; the picture is proposed in ImgPrt.
    dialogs().answers.enqueue(Dialogs::No);
    // The answer must be queued before the click, since the question is asked while the click is
    // handled. With No as the answer, that one question is the only message expected.
    click(s, u"PRNBtn"_s);
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages()[0].text, u"정말로 화면인쇄를 하시겠습니까?"_s);
    const QString picture = programDir() + u"/ImgPrt/screen.png"_s;
    dialogs().fileAnswers.enqueue(picture);
    click(s, u"Btn_FilePrt"_s);
    EXPECT_TRUE(QFileInfo::exists(picture));
    // The last dialog record holds the folder that was proposed, checked separately from the path
    // the queued answer returned.
    EXPECT_EQ(dialogs().records.back().dir, Paths::imagePrintDir());
}

} // namespace
