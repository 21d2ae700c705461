/*
 * Checks the screen that counts A/S rows by work type for two years and shows them as a table, a
 * chart, drill-down texts, an Excel form and a printed graph. The rows come from the base fixture,
 * so each expected count can be traced to its list. A test typically fills the condition boxes,
 * presses the query button and then reads grid and chart, which must agree. Grid row 0 holds the
 * headings, followed by the previous year, the current year and their difference. Statement counts
 * are taken just before an action, so that the check covers that action alone.
 */
#include "AsStatsRows.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "equipment/FEM5033.h"
#include "platform/Chart.h"
#include "platform/Excel.h"
#include "support/TemplateStoreStandIn.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;
using namespace StatTesting;

namespace {

class AsYearGraph : public AsStatsFixture {
protected:
    // Opened by each test rather than in SetUp, so a test can first prepare what the screen needs,
    // as the Excel test does with its template.
    TFEM5033_F* screen() { return open<TFEM5033_F>(); }
    // Writes all five conditions on every call, so nothing remains from an earlier case. Name and
    // department left out mean no restriction, but the state defaults to finished rows; an empty
    // state has to be passed explicitly to count pending ones.
    static void conditions(const QWidget* s, const QString& y1, const QString& y2, const QString& name = {},
                           const QString& part = {}, const QString& state = u"완료"_s) {
        child<MaskEdit>(s, u"Ed_AS_YEAR1"_s)->setMaskText(y1);
        child<MaskEdit>(s, u"Ed_AS_YEAR2"_s)->setMaskText(y2);
        child<QComboBox>(s, u"Ed_FEQ_NM"_s)->setEditText(name);
        ed(s, u"ED_PART_CD"_s)->setText(part);
        child<QComboBox>(s, u"CB_TRANS_DIV"_s)->setEditText(state);
    }
    // Twelve counts ("###0") and the total.
    static QStringList year(const QList<std::pair<int, int>>& set, int total) { return counts(set, total); }
    // Reads one series point by point, in the order of the work types, for comparison with the
    // twelve counts of a grid row.
    static QList<double> series(const Chart* c, int s) {
        QList<double> out;
        for (int i = 0; i < c->data().pointCount(); ++i)
            out << c->value(s, i);
        return out;
    }
};

TEST_F(AsYearGraph, CountsOfTwoYearsByWorkType) {
    auto* s = screen();
    StatGrid* g = s->graph().grid();
    auto* chart = child<Chart>(s, u"Chartfx1"_s);
    // One title column, twelve work types and the total in column 13.
    EXPECT_EQ(g->columnCount(), 14);
    // Work type n stands in column n. JOB-4 has no name, so its heading stays blank but keeps its
    // place, and JOB-5 is still in column 5.
    EXPECT_EQ(row(g, 0, 0, 5), (QStringList{u"구 분"_s, u"전기"_s, u"기계"_s, u"배관"_s, {}, u"도장"_s}));
    EXPECT_EQ(g->cell(13, 0), u"합계"_s);
    EXPECT_EQ(chart->data().titles[ChartData::ValueAxisTitle], u"[처리건수]"_s);
    EXPECT_TRUE(chart->data().titles[ChartData::TopTitle].endsWith(u"년도[장비 공종별 A/S건수 그래프]"_s));
    EXPECT_EQ(chart->data().pointLabels.mid(0, 5), (QStringList{u"전기"_s, u"기계"_s, u"배관"_s, {}, u"도장"_s}));
    EXPECT_EQ(child<QComboBox>(s, u"Ed_FEQ_NM"_s)->count(), 4);

    struct Case {
        QString name, part, state;
        QStringList previous, current, difference;
    };
    // The first case traced: finished rows of 2023 are two of JOB-2 and one of JOB-5, total 3.
    // Those of 2024 are one of JOB-1, three of JOB-2 and one of JOB-3, total 5. The difference is
    // current minus previous, so JOB-5 gives 0 - 1 = -1 and the total 5 - 3 = 2.
    const QList<Case> cases{
        {{}, {}, u"완료"_s, year({{2, 2}, {5, 1}}, 3), year({{1, 1}, {2, 3}, {3, 1}}, 5),
         year({{1, 1}, {2, 1}, {3, 1}, {5, -1}}, 2)},
        // Every state: a pending JOB-5 counts, the plans of JOB-0 nowhere.
        {{}, {}, {}, year({{2, 2}, {5, 1}}, 3), year({{1, 1}, {2, 3}, {3, 1}, {5, 1}}, 6),
         year({{1, 1}, {2, 1}, {3, 1}}, 3)},
        // A part of a name.
        {u"냉"_s, {}, u"완료"_s, year({{2, 2}}, 2), year({{1, 1}, {2, 3}}, 4), year({{1, 1}, {2, 1}}, 2)},
        {u"보일러"_s, {}, u"완료"_s, year({}, 0), year({{3, 1}}, 1), year({{3, 1}}, 1)},
        // A part of a department code.
        {{}, u"07"_s, u"완료"_s, year({{2, 1}}, 1), year({{1, 1}, {2, 1}}, 2), year({{1, 1}}, 1)},
        // No such department, or a quote: zeros, no box.
        {{}, u"ZZ"_s, u"완료"_s, year({}, 0), year({}, 0), year({}, 0)},
        {u"O'BRIEN"_s, {}, {}, year({}, 0), year({}, 0), year({}, 0)},
    };
    for (const Case& c : cases) {
        conditions(s, u"2023"_s, u"2024"_s, c.name, c.part, c.state);
        const quint64 before = DM->statementCount();
        click(s, u"btnOk4"_s);
        EXPECT_EQ(DM->statementCount() - before, 2u); // the probe and the two years' counts
        EXPECT_EQ(row(g, 1), QStringList{u" 전년도"_s} + c.previous) << c.name.toStdString() << c.part.toStdString();
        EXPECT_EQ(row(g, 2), QStringList{u" 당년도"_s} + c.current);
        EXPECT_EQ(row(g, 3), QStringList{u"전년대비"_s} + c.difference);
        // The chart has no point for the total, so only the first twelve values are compared.
        QList<double> previous, current;
        for (int i = 0; i < 12; ++i) {
            previous << c.previous[i].toDouble();
            current << c.current[i].toDouble();
        }
        EXPECT_EQ(series(chart, 0), previous);
        EXPECT_EQ(series(chart, 1), current);
    }
    EXPECT_TRUE(dialogs().messages().isEmpty());
    EXPECT_EQ(chart->data().seriesNames, (QStringList{u"전년도"_s, u"당년도"_s}));
    EXPECT_EQ(chart->data().titles[ChartData::TopTitle], u"2023 ~ 2024년도[장비 공종별 A/S건수 그래프]"_s);
    // The conditions go over to the print tab.
    EXPECT_EQ(child<MaskEdit>(s, u"ED_AS_PYEAR1"_s)->maskText(), u"2023"_s);
    // The name is that of the last case, quote included.
    EXPECT_EQ(child<QComboBox>(s, u"CB_PFEQ_NM"_s)->currentText(), u"O'BRIEN"_s);
    EXPECT_TRUE(child<QToolButton>(s, u"BtnExcel"_s)->isEnabled());

    // Equal years: equal rows and zeros between them.
    conditions(s, u"2024"_s, u"2024"_s);
    click(s, u"btnOk4"_s);
    // Compared from column 1 on, because the titles in column 0 differ.
    EXPECT_EQ(row(g, 1, 1), row(g, 2, 1));
    EXPECT_EQ(row(g, 3), QStringList{u"전년대비"_s} + year({}, 0));
}

// Feeds rows of year, work type and count straight into the graph, without a query. In both orders
// a row of 2024 comes before the one of 2023, so taking the first year met as the previous one
// would swap the two lines.
TEST_F(AsYearGraph, TheYearsArePlacedByTheirTagNotByTheirOrder) {
    auto* s = screen();
    const QList<QVariantList> rows{{u"2024"_s, u"JOB-2"_s, 3}, {u"2023"_s, u"JOB-2"_s, 2}, {u"2024"_s, u"JOB-1"_s, 1}};
    QList<QVariantList> reversed(rows.crbegin(), rows.crend());
    for (const QList<QVariantList>& given : {rows, reversed}) {
        // New sums for each pass, so the second order is not added to the first.
        YearSums sums;
        s->graph().place(given, {u"2023"_s}, u"2024"_s, &sums);
        s->graph().fillGrid(sums);
        EXPECT_EQ(row(s->graph().grid(), 1, 1), year({{2, 2}}, 2));
        EXPECT_EQ(row(s->graph().grid(), 2, 1), year({{1, 1}, {2, 3}}, 4));
    }
}

TEST_F(AsYearGraph, MissingYearsAndNoRowsToCount) {
    auto* s = screen();
    StatGrid* g = s->graph().grid();
    conditions(s, u"2023"_s, u"2024"_s);
    click(s, u"btnOk4"_s);
    // Kept to show that a refused query leaves the table of the last good one in place.
    const QStringList shown = row(g, 2);
    for (const auto& [y1, y2, text] : {std::tuple{QString(), u"2024"_s, u"전년도를 입력후 작업하시요..."_s},
                                       std::tuple{u"2023"_s, QString(), u"당년도를 입력후 작업하시요..."_s}}) {
        conditions(s, y1, y2);
        dialogs().clear();
        click(s, u"btnOk4"_s);
        EXPECT_EQ(dialogs().texts(), QStringList{text});
        EXPECT_EQ(lastCaption(), u"오류"_s);
        EXPECT_EQ(row(g, 2), shown);
    }
    // No A/S row of a registered equipment and a known department: nothing, not even a box.
    exec(u"DELETE FROM TF_PART"_s);
    // Both years are blank as well, yet no message may appear: the probe finds no row and ends the
    // query before the years are checked. That is also why one statement is expected here instead
    // of two.
    conditions(s, {}, {});
    dialogs().clear();
    const quint64 before = DM->statementCount();
    click(s, u"btnOk4"_s);
    EXPECT_EQ(DM->statementCount() - before, 1u);
    EXPECT_TRUE(dialogs().messages().isEmpty());
    EXPECT_EQ(row(g, 2), shown);
}

// Presses every cell under three sets of conditions and compares the sum of the counts in the text
// with the cell. The third set combines a part of a name with "PART", which fits PART-07 but not
// P1.
TEST_F(AsYearGraph, DrillDownsAddUpToTheirCells) {
    auto* s = screen();
    StatGrid* g = s->graph().grid();
    for (const auto& [name, part, state] : {std::tuple{QString(), QString(), u"완료"_s},
                                            std::tuple{QString(), QString(), QString()},
                                            std::tuple{u"냉"_s, u"PART"_s, QString()}}) {
        conditions(s, u"2023"_s, u"2024"_s, name, part, state);
        click(s, u"btnOk4"_s);
        for (int r = 1; r <= 3; ++r)
            for (int c = 0; c <= 13; ++c) {
                // The cell is read before it is pressed, so the comparison uses the number that
                // was on show.
                const QString cell = g->cell(c, r), shown = press(g, c, r);
                if (c == 0)
                    continue; // a title cell leaves the cell pressed before current
                // The difference row has no rows of its own to list, and a zero has none either,
                // so both must give an empty text.
                if (r == 3 || cell == u"0"_s) {
                    EXPECT_EQ(shown, QString()) << c << "," << r;
                    continue;
                }
                EXPECT_EQ(lineSum(shown), cell.toInt()) << c << "," << r << "\n" << shown.toStdString();
            }
    }
    conditions(s, u"2023"_s, u"2024"_s);
    click(s, u"btnOk4"_s);
    EXPECT_EQ(press(g, 0, 2), QString()); // the cell current before lies in the difference row
    // The total of 5 splits by memo. The line without a name counts 2 because the missing memo of
    // March 3 and the empty one of March 4 form one group; the other three memos count 1 each.
    EXPECT_EQ(press(g, 13, 2),
              u"StringGird의 Cell 정보 : (13,2) 값 : 5\nDB정보[A/S내역]\n(2)\n버너 청소(1)\n벨트 교체(1)\n필터 교체(1)\n"_s);
}

TEST_F(AsYearGraph, ExcelFillOfTheTable) {
    QString& stored = TestSupport::storedTemplate();
    // The template is saved and its path set before the screen opens.
    stored = QDir(programDir()).filePath(u"as.xlsx"_s);
    Excel::Workbook tpl;
    tpl.addSheet(u"그래프"_s).set(3, 1, u"양식"_s);
    ASSERT_TRUE(tpl.save(stored));
    TestSupport::standInTemplateStore();

    auto* s = screen();
    conditions(s, u"2023"_s, u"2024"_s);
    click(s, u"btnOk4"_s);
    click(s, u"BtnExcel"_s);
    EXPECT_FALSE(child<QToolButton>(s, u"BtnExcel"_s)->isEnabled());
    Excel::SheetData sheet;
    ASSERT_EQ(readNewestWorkbook(&sheet), 1) << dialogs().texts().join(u"|"_s).toStdString();
    EXPECT_EQ(sheet.text(1, 1), u"2023 ~ 2024 년도 공종별 장비 AS건수 그래프 조회"_s);
    EXPECT_EQ(sheet.text(2, 1), u"조회조건 : 전체"_s);
    EXPECT_EQ(sheet.text(2, 10), u"조회일자: "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    // Row 3 is written by the template alone, so its text must survive the fill.
    EXPECT_EQ(sheet.text(3, 1), u"양식"_s);
    EXPECT_EQ(sheet.text(4, 2), u"전기"_s);
    EXPECT_EQ(sheet.text(4, 14), u"합계"_s);
    // The grid starts at sheet row 4 and column 1, so grid column c and row r land in sheet row r
    // + 4 and column c + 1. The 2 of JOB-2 in the previous year, grid column 2 and row 1, is found
    // at row 5, column 3.
    EXPECT_EQ(sheet.text(5, 3), u"2"_s);
    EXPECT_EQ(sheet.text(6, 14), u"5"_s);
    EXPECT_EQ(sheet.text(7, 6), u"-1"_s);

    conditions(s, u"2023"_s, u"2024"_s, u"냉"_s, u"PART-07"_s);
    click(s, u"btnOk4"_s);
    s->BtnExcelClick();
    // The second fill makes a second workbook instead of writing over the first.
    ASSERT_EQ(readNewestWorkbook(&sheet), 2);
    EXPECT_EQ(sheet.text(2, 1), u"기기명 : 냉"_s);
    EXPECT_EQ(sheet.text(2, 5), u"부서명 : 전기팀"_s);
    // The reference leads to a string shared between tests, and this fixture has no TearDown of
    // its own to empty it.
    stored.clear();
}

// Only the print tab is filled in here. Printing carries its conditions over to the query tab and
// runs the query, so grid and report hold the same counts afterwards.
TEST_F(AsYearGraph, GraphPrintRunsTheQueryThenItsList) {
    auto* s = screen();
    const QString pdf = QDir(programDir()).filePath(u"as-graph.pdf"_s);
    child<MaskEdit>(s, u"ED_AS_PYEAR1"_s)->setMaskText(u"2023"_s);
    child<MaskEdit>(s, u"ED_AS_PYEAR2"_s)->setMaskText(u"2024"_s);
    ed(s, u"ED_PPART_CD"_s)->setText(u"PART-07"_s);
    EXPECT_EQ(child<QLabel>(s, u"LB_PPART_NM"_s)->text(), u"전기팀"_s);
    const quint64 before = DM->statementCount();
    ASSERT_TRUE(s->printReport(ListOutputMode::Pdf, pdf)) << dialogs().texts().join(u"|"_s).toStdString();
    EXPECT_LE(DM->statementCount() - before, 5u);
    EXPECT_EQ(child<MaskEdit>(s, u"Ed_AS_YEAR1"_s)->maskText(), u"2023"_s);
    // Department PART-07 has two finished rows in 2024, one of JOB-1 and one of JOB-2.
    EXPECT_EQ(s->graph().grid()->cell(13, 2), u"2"_s);
    const QString text = pdfWords(pdf);
    for (const QString& word : {u"공종별장비AS건수그래프인쇄"_s, u"AS년도:2023년도부터2024년도까지"_s,
                                u"부서명:전기팀"_s, u"PAGE=1"_s, u"(주)한국시설관리"_s})
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
    // The words for "everything" belong to a print without conditions and must not appear beside a
    // department.
    EXPECT_FALSE(text.contains(u"인쇄조건:전체"_s));
    const YearGraphReport r = s->report();
    EXPECT_EQ(r.chartTitle, u"2023~2024 년도 공종별 장비 A/S건수 그래프"_s);
    EXPECT_EQ(r.valueAxisTitle, u"[AS건수]"_s);
    EXPECT_EQ(r.pointLabels.size(), 12);
    // Twelve counts without the total. The single row of PART-07 in 2023 is of JOB-2, hence the 1
    // in second place.
    EXPECT_EQ(r.previous, (QList<qint64>{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(r.current, (QList<qint64>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Drawn from the report values alone, without the chart on the screen.
    const QImage chart = YearGraphChart(r).toImage(QSize(800, 500));
    EXPECT_FALSE(chart.isNull());

    // Nothing is printed when a year is missing, nor when the list finds no A/S row.
    for (const auto& [y1, part, box] : {std::tuple{QString(), QString(), u"전년도를 입력후 작업하시요..."_s},
                                        std::tuple{u"2023"_s, u"ZZ"_s, QString()}}) {
        // Removes the file of the print before, so its absence at the end proves that this attempt
        // wrote none.
        QFile::remove(pdf);
        child<MaskEdit>(s, u"ED_AS_PYEAR1"_s)->setMaskText(y1);
        ed(s, u"ED_PPART_CD"_s)->setText(part);
        dialogs().clear();
        EXPECT_FALSE(s->printReport(ListOutputMode::Pdf, pdf));
        EXPECT_EQ(dialogs().texts(), box.isEmpty() ? QStringList() : QStringList{box});
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
}

TEST_F(AsYearGraph, DepartmentLookupsWriteThroughTheirSlots) {
    auto* s = screen();
    // The lambda runs at once: it opens the lookup through its button and then finds the window by
    // name. A missing window or one of another type gives null, which the assertion below stops
    // on.
    auto* lookup = [&] {
        click(s, u"SP_PART_CD"_s);
        return qobject_cast<LookupDialog*>(Screens::find(u"TPART_CD_F"_s));
    }();
    ASSERT_NE(lookup, nullptr);
    // Both buttons share one lookup window, so each is checked to write the chosen code into its
    // own box.
    expectSlotWrites(s, lookup, u"전기팀"_s,
                     {{"SP_PART_CD", 40, {{u"ED_PART_CD"_s, u"PART-07"_s}}},
                      {"SP_PPART_CD", 41, {{u"ED_PPART_CD"_s, u"PART-07"_s}}}});
    EXPECT_EQ(child<QLabel>(s, u"LB_PART_NM"_s)->text(), u"전기팀"_s);
}

} // namespace
