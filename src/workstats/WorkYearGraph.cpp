/*
 * Runs one declared screen that compares two years of work per work type, in a grid and a chart,
 * with a second tab that prints the graph. The constructor turns the declaration into a
 * YearCompareGraph over the grid and chart that building the query tab creates. btnOk4Click
 * checks, queries and fills, and stores its conditions in the StatFilters entry of the class name.
 * A press on the grid reads that entry instead of the inputs, so it lists the rows behind the
 * counts even after the inputs were edited. Conditions pass between the tabs both ways: a finished
 * query copies them to the print tab, and printReport copies them back before it queries.
 */
#include "workstats/WorkYearGraph.h"
#include "workstats/StatScreenParts.h"
#include "common/output/FillExcelTemplate.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/statistics/ShowValuesWindow.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/Chart.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace StatParts;

namespace {

// Trimmed, so that a combo box holding only blanks counts as empty and adds no condition.
QString text(const QComboBox* c) { return c->currentText().trimmed(); }

} // namespace

// Derives the titles from one noun. With "작업건수" the title becomes "공종별 작업건수 그래프 조회" and the value
// axis "[작업건수]"; a querySlot of 10 gives a printSlot of 11. The title has to be set before
// chartSuffix, which embeds it.
WorkYearGraphDecl WorkYearGraphDecl::of(const QString& className, const QString& noun, const QString& measure,
                                        int querySlot) {
    WorkYearGraphDecl d;
    d.className = className;
    d.caption = u"공종별 "_s + noun + u" 그래프 조회 프로그램"_s;
    d.title = u"공종별 "_s + noun + u" 그래프 조회"_s;
    d.printTitle = u"공종별 "_s + noun + u" 그래프  인쇄"_s;
    d.measure = measure;
    d.valueAxis = u"["_s + noun + u"]"_s;
    d.chartSuffix = u"년도["_s + d.title + u"]"_s;
    d.querySlot = querySlot;
    d.printSlot = querySlot + 1;
    d.reportCaption = u"공종별 "_s + noun + u" 그래프 인쇄 프로그램"_s;
    d.reportHeading = u"공종별 "_s + noun + u" 그래프 인쇄"_s;
    d.reportChartTitle = u"공종별 "_s + noun + u" 그래프"_s;
    return d;
}

// The joins are inner ones, so an order lacking a master row for any of the four codes does not
// count as present. It serves as the gate of btnOk4Click when the declaration names no presence of
// its own.
QString WorkYearGraph::presenceSource() {
    return u"TF_WK_INOUT A JOIN TF_REPIPT B ON A.RPI_CODE = B.RPI_CODE JOIN TF_PART C ON A.PART_CD = C.PART_CD "
           u"JOIN TF_EQUIP_JOB D ON A.EQJOB_CD = D.EQJOB_CD JOIN TF_DELBY E ON A.DLY_CODE = E.DLY_CODE"_s;
}

WorkYearGraph::WorkYearGraph(WorkYearGraphDecl decl) : m_decl(std::move(decl)) {
    YearCompareSpec spec;
    spec.table = m_decl.table;
    spec.yearColumn = m_decl.yearColumn;
    // A declaration without column codes gets the work types, with its measure passed on; declared
    // columns are taken as they are, and the measure is then not used here.
    spec.columns = m_decl.columns.codes.isEmpty() ? StatColumns::WorkTypes(u"A."_s, m_decl.measure) : m_decl.columns;
    spec.titleWidth = m_decl.titleWidth;
    spec.valueWidth = m_decl.valueWidth;
    spec.totalWidth = m_decl.totalWidth;
    spec.valueAxisTitle = m_decl.valueAxis;
    spec.bottomTitle = u"[공종별]"_s;

    m_pages = screenPages(this, m_decl.className, m_decl.caption,
                          {{buildQueryTab(), u"그래프조회"_s}, {buildPrintTab(), u"그래프인쇄"_s}});
    // Has to follow the building of the pages: buildQueryTab sets m_grid and m_chart, which are
    // still null before it.
    m_graph = std::make_unique<YearCompareGraph>(spec, m_grid, m_chart);

    // The inner editor of an editable combo box is a QLineEdit too and is skipped here. The year
    // edits are connected as well, but the slot ignores them.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(e->parentWidget()))
            connect(e, &QLineEdit::textChanged, this, [this, e] { Ed_ACCP_YEAR1Change(e); });
    Look::applyInputHabits(this);

    // FormCreate.
    setWindowState(windowState() | Qt::WindowMaximized);
    ClearInputs(this);
    // Set after the inputs are cleared, so the first query counts only this state unless the user
    // changes it.
    m_state->setEditText(u"완료"_s);
    m_pages->setCurrentIndex(0);
    m_excel->setEnabled(false);
    m_year1->setFocus();
    m_graph->readTitles();
    m_graph->initGrid();
    fillCategories({m_category, m_pcategory}, m_decl.categoryItems);
}

WorkYearGraph::~WorkYearGraph() = default;

QWidget* WorkYearGraph::buildQueryTab() {
    const QueryPage q = queryPage("Panel7");
    addConditions(q.form, false);
    m_grid = statGrid(q.form, 4, 2);
    q.top->addWidget(titlePanel("Panel4", m_decl.title), 1);

    m_excel = graphButtons(q.top, this);
    m_chart = named(new Chart, "Chartfx1");
    chartOverGrid(q.outer, m_chart, m_grid);
    // Without a drill-down a press does nothing, and btnOk4Click then leaves the category, state
    // and department out of the stored conditions.
    if (m_decl.drillDown)
        connect(m_grid, &StatGrid::mouseDown, this, &WorkYearGraph::StringGrid1MouseDown);
    return q.page;
}

// Builds the same inputs for either tab and stores them in that tab's members at the end, so each
// call fills one set of pointers.
void WorkYearGraph::addConditions(QGridLayout* form, bool print) {
    const MonthTabNames& n = print ? m_decl.print : m_decl.query;
    MaskEdit* year1 = yearEdit(n.year1, u" 전년도 를 입력 하세요."_s);
    MaskEdit* year2 = yearEdit(n.year2, u" 당년도 를 입력 하세요."_s);
    QComboBox* category = combo(n.category, {}, m_decl.categoryUpperCase);
    QLineEdit* part = codeEdit(n.part);
    QLabel* partName = named(new QLabel, n.partName);
    auto* lookup = print ? button(n.partLookup, u"…"_s, {}, this, &WorkYearGraph::SP_PPART_CDClick)
                         : button(n.partLookup, u"…"_s, {}, this, &WorkYearGraph::SP_PART_CDClick);
    lookup->setMinimumSize(28, 24);
    // The print tab uses its own caption only when one is declared; an empty one falls back to the
    // query tab's.
    auto caption = [print](const QString& query, const QString& printed) {
        return print && !printed.isEmpty() ? printed : query;
    };
    form->addWidget(new QLabel(caption(m_decl.yearLabel, m_decl.printYearLabel)), 0, 0);
    form->addLayout(rangeRow(year1, year2), 0, 1);
    form->addWidget(new QLabel(caption(m_decl.categoryLabel, m_decl.printCategoryLabel)), 1, 0);
    form->addWidget(category, 1, 1);
    // The state takes row 2 on the query tab and moves the department to row 3. On the print tab
    // the department stays in row 2, since buildPrintTab puts its sort boxes in row 3.
    int row = 2;
    if (!print) {
        // Only the query tab has a state input, so a report is also counted by the state chosen
        // there.
        m_state = combo(m_decl.stateCombo, States());
        form->addWidget(new QLabel(u"처리구분"_s), row, 0);
        form->addWidget(m_state, row++, 1);
    }
    form->addWidget(new QLabel(u"부서코드"_s), row, 0);
    form->addLayout(codeRow(part, lookup, partName), row, 1);
    (print ? m_pyear1 : m_year1) = year1;
    (print ? m_pyear2 : m_year2) = year2;
    (print ? m_pcategory : m_category) = category;
    (print ? m_ppart : m_part) = part;
    (print ? m_ppartName : m_partName) = partName;
}

QString WorkYearGraph::chartTitle() const {
    return m_year1->maskText() + u" ~ "_s + m_year2->maskText() + m_decl.chartSuffix;
}

// An empty value adds no condition, so blank inputs count everything. The query and the drill-down
// both build their conditions here, which keeps the listed rows in step with the counts.
QList<YearFilter> WorkYearGraph::filters(const QString& category, const QString& state, const QString& part) const {
    QList<YearFilter> out;
    for (const auto& [filter, value] :
         {std::pair{&m_decl.category, category}, {&m_decl.state, state}, {&m_decl.part, part}})
        if (!value.isEmpty())
            out << MonthCondition(*filter, value);
    return out;
}

bool WorkYearGraph::btnOk4Click() {
    StatFilter& memory = StatFilters::of(m_decl.className);
    // Emptied before the checks: if one of them stops the query, the old counts stay on show but
    // StringGrid1MouseDown finds no year and lists nothing.
    memory.from.clear();
    if (!YearCompareGraph::exists(m_decl.presence.isEmpty() ? presenceSource() : m_decl.presence))
        return false;
    const QString previous = m_year1->maskText().trimmed();
    const QString current = m_year2->maskText().trimmed();
    // The previous year is tested first, so with both years blank the message and the focus go to
    // it.
    if (previous.isEmpty() || current.isEmpty()) {
        MaskEdit* empty = previous.isEmpty() ? m_year1 : m_year2;
        Dialogs::message(previous.isEmpty() ? u"전년도를 입력후 작업하시요..."_s : u"당년도를 입력후 작업하시요..."_s,
                         u"오류"_s, Dialogs::Icon::Information);
        empty->setFocus();
        return false;
    }
    // From here on the old counts are gone, even when the query below fails.
    m_graph->clearValues();
    // The drill-down lists by the conditions of the counts on show.
    memory.from = previous;
    memory.to = current;
    if (m_decl.drillDown) {
        memory.category = text(m_category);
        memory.state = text(m_state);
        memory.extra = {m_part->text().trimmed()};
    }
    YearSums sums;
    if (!m_graph->query({previous}, current, filters(text(m_category), text(m_state), m_part->text().trimmed()), &sums))
        return false; // the grid stays emptied, the chart as it was
    m_graph->fillGrid(sums);
    m_graph->fillChart(chartTitle());
    m_excel->setEnabled(true);
    // The print tab takes over the conditions just counted, so its report can be printed without
    // typing them again.
    m_pyear1->setMaskText(m_year1->maskText());
    m_pyear2->setMaskText(m_year2->maskText());
    m_pcategory->setEditText(m_category->currentText());
    copyPart(m_part, m_partName, m_ppart, m_ppartName);
    return true;
}

void WorkYearGraph::StringGrid1MouseDown() {
    const int c = m_grid->currentColumn(), r = m_grid->currentRow();
    const int n = m_graph->points();
    // Row 1 is the previous year and row 2 the current one. Column 0 holds no count, columns 1 to
    // n are the points and n + 1 is the total; with n = 18, column 19 is the total and column 20
    // is ignored.
    if (r < 1 || r > 2 || c < 1 || c > n + 1)
        return;
    const StatFilter& memory = StatFilters::of(m_decl.className);
    if (memory.from.isEmpty())
        return; // the last 확인 stopped before its statement
    // The rows the count took: its year and the conditions of the counts on show.
    DrillDown d;
    d.source = m_decl.drillSource;
    d.note = m_decl.drillNote;
    d.where(m_decl.yearColumn + u" = ?"_s, {r == 1 ? memory.from : memory.to});
    for (const YearFilter& f : filters(memory.category, memory.state, memory.extra.value(0).toString()))
        d.where(f.sql, f.binds);
    // A point's code, or (the total) the codes of all points: other codes count nowhere.
    const StatColumns& columns = m_graph->spec().columns;
    if (c <= n) {
        // Column 1 belongs to the first code, hence c - 1.
        d.where(columns.pivot + u" = ?"_s, {columns.codes[c - 1]});
    } else {
        QVariantList codes;
        for (const QString& code : columns.codes)
            codes << code;
        // One placeholder per code: with n = 3 this gives "IN (?, ?, ?)", matching the three
        // values in codes.
        d.where(columns.pivot + u" IN (?"_s + u", ?"_s.repeated(n - 1) + u")"_s, codes);
    }
    ShowDrillDown(d, c, r, m_grid->cell(c, r), m_decl.drillHeading);
}

void WorkYearGraph::BtnExcelClick() {
    // The description below holds only a raw pointer to these rows, so they must live until
    // FillExcelTemplate returns.
    const std::unique_ptr<QStandardItemModel> rows = m_grid->body(false); // as shown, grouping and all
    FillDescription d;
    d.owner = this;
    d.excelButton = m_excel;
    d.workFolder = u"ZkExcel"_s;
    d.stem = m_decl.title;
    d.grid = rows.get();
    d.headingRow = 4;
    d.dataStartRow = 5;
    d.textColumns = {0};
    const QString category = text(m_category);
    const QString part = m_part->text().trimmed();
    auto plain = [](int row, int col, const QString& t) {
        HeadingCell h(row, col, t);
        h.plain = true;
        return h;
    };
    d.headings << HeadingCell(1, 1, m_year1->maskText() + u" ~ "_s + m_year2->maskText() + u" 년도 "_s + m_decl.title, 20);
    d.headings << (category.isEmpty() ? plain(2, 1, {}) : HeadingCell(2, 1, m_decl.excelCategory + category, 14));
    d.headings << (part.isEmpty() ? plain(2, 5, {}) : HeadingCell(2, 5, m_decl.excelPart + m_partName->text(), 14));
    // With neither condition given, cell (2, 1) gets this text as a second entry after the blank
    // one added above.
    if (category.isEmpty() && part.isEmpty())
        d.headings << plain(2, 1, m_decl.excelAll);
    d.headings << HeadingCell(2, m_decl.excelDateColumn,
                              u"조회일자: "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s), 14);
    FillExcelTemplate(d);
}

// Used in both directions, by btnOk4Click towards the print tab and by printReport towards the
// query tab.
void WorkYearGraph::copyPart(const QLineEdit* from, const QLabel* fromName, QLineEdit* to, QLabel* toName) {
    // The name goes along, so it is not looked up again.
    {
        // Blocks textChanged, which would otherwise run the name lookup in Ed_ACCP_YEAR1Change;
        // the block ends with this scope.
        const QSignalBlocker quiet(to);
        to->setText(from->text());
    }
    toName->setText(fromName->text());
}

void WorkYearGraph::SP_PART_CDClick() { LookupDialog::open(u"TPART_CD_F"_s, m_decl.querySlot); }

void WorkYearGraph::SP_PPART_CDClick() { LookupDialog::open(u"TPART_CD_F"_s, m_decl.printSlot); }

// Looks the department name up again at each change of a code, for the label of the same tab; a
// change of any other edit falls through both tests.
void WorkYearGraph::Ed_ACCP_YEAR1Change(QObject* changed) {
    auto name = [](const QLineEdit* code) {
        return LookupValue(u"TF_PART"_s, 1, {{SqlText, u"PART_CD"_s, code->text().trimmed()}}, u"PART_NM"_s);
    };
    if (changed == m_part)
        m_partName->setText(name(m_part));
    else if (changed == m_ppart)
        m_ppartName->setText(name(m_ppart));
}

void WorkYearGraph::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // This branch returns before m_shown is touched, so the setup repeats at every showing.
    // Otherwise m_shown limits it to the first one, with both years in the title.
    if (m_decl.setupEachShow) {
        m_graph->readTitles();
        m_graph->setupChart(m_year2->maskText() + m_decl.chartSuffix);
        return;
    }
    if (m_shown)
        return;
    m_shown = true;
    m_graph->setupChart(chartTitle());
}

void WorkYearGraph::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    QStringList inputs{QString::fromLatin1(m_decl.stateCombo)};
    for (const MonthTabNames* n : {&m_decl.query, &m_decl.print})
        for (const char* name : {n->year1, n->year2, n->category, n->part})
            inputs << QString::fromLatin1(name);
    RoundCorners(this,
                 {u"Panel7"_s, u"Panel4"_s, u"Panel3"_s, u"Panel5"_s, u"Panel6"_s, u"Panel20"_s, u"GroupBox1"_s},
                 inputs);
}
