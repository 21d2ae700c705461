/*
 * Runs a monthly comparison of two years from a declaration: counts per month in a grid and chart,
 * the cause of one month's change beside them, and two print tabs. The constructor builds the
 * widgets first and then the graph objects that fill them. Confirming stores the conditions under
 * the class name in StatFilters, queries, fills the grid and has the cause panel compare from the
 * filled grid; the outcome decides whether the graph print tab receives the inputs or is emptied.
 * A click on a count drills down by the stored conditions, not by what the edits hold at that
 * moment, while the Excel headings read the edits and the panel as they stand.
 */
#include "workstats/MonthCauseScreen.h"
#include "workstats/StatScreenParts.h"
#include "common/cause/CauseAnalysisPanel.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "common/statistics/ShowValuesWindow.h"
#include "common/statistics/StatGrid.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/Chart.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace StatParts;

namespace {

// The combos are editable, so this is the typed text as much as a chosen item. Trimming makes an
// entry of blanks an empty condition, which filters() then leaves out.
QString text(const QComboBox* c) { return c->currentText().trimmed(); }

QStringList monthLegends() {
    QStringList out;
    for (int m = 1; m <= 12; ++m)
        out << QString::number(m) + u"월"_s;
    return out;
}

QString latin(const char* name) { return QString::fromLatin1(name); }

} // namespace

// The order matters: buildQueryTab places the panel's code edit, so m_panel comes before the
// pages, and the graph objects take the grids and chart that the pages create.
MonthCauseScreen::MonthCauseScreen(MonthCauseDecl decl) : m_decl(std::move(decl)) {
    CausePanelDecl panel;
    panel.table = m_decl.analysis;
    panel.codeEditName = m_decl.codeEditName;
    panel.caption = m_decl.panelCaption;
    m_panel = new CauseAnalysisPanel(panel);

    YearCompareSpec spec;
    spec.table = m_decl.table;
    spec.yearColumn = m_decl.yearColumn;
    spec.columns = StatColumns::Months(m_decl.monthColumn);
    spec.titleWidth = 100;
    spec.valueWidth = 85;
    spec.totalWidth = 100;
    spec.valueAxisTitle = m_decl.valueAxisTitle;
    spec.bottomTitle = u"[월별]"_s;
    spec.pointLegends = monthLegends();
    spec.amountMeasure = m_decl.amountColumn;

    // The braces are evaluated from left to right, so the query tab's widgets exist before the two
    // print tabs are built.
    m_pages = screenPages(this, m_decl.className, m_decl.caption,
                          {{buildQueryTab(), u"그래프조회"_s},
                           {buildCauseTab(), u"원인인쇄"_s},
                           {buildGraphPrintTab(), u"그래프인쇄"_s}});
    m_graph = std::make_unique<YearCompareGraph>(spec, m_grid, m_chart);
    // The amounts reuse the count's table, years and months with narrower columns. They get no
    // chart, hence the null pointer.
    if (m_amountGrid) {
        YearCompareSpec amounts = spec;
        amounts.titleWidth = 65;
        amounts.valueWidth = 60;
        amounts.totalWidth = 85;
        m_amounts = std::make_unique<YearCompareGraph>(amounts, m_amountGrid, nullptr);
    }

    // One handler serves the three department edits, so each connection hands over its own edit to
    // tell them apart.
    for (QLineEdit* e : {m_q.part, m_p.part, m_r.part})
        connect(e, &QLineEdit::textChanged, this, [this, e] { ED_PART_CDChange(e); });
    // The code is always made of the graph tab's years, month and department.
    CausePanelInputs inputs;
    inputs.year1 = m_q.year1;
    inputs.year2 = m_q.year2;
    inputs.month = m_q.month;
    inputs.tail = {m_q.part};
    inputs.desc = {m_q.category, m_q.part};
    if (m_decl.codeFollowsYears)
        // The years too, so that a year typed after the month does not leave a code that no
        // longer matches the screen.
        inputs.rebuildOn = {m_q.year1, m_q.year2, m_q.month, m_q.part};
    else
        inputs.rebuildOn = {m_q.month, m_p.month, m_r.month, m_q.part, m_p.part, m_r.part};
    // The panel is given the screen's whole clearing, which also puts the state combo back to its
    // default and empties the department names.
    inputs.clearInputs = [this] { clearScreen(); };
    m_panel->setInputs(inputs);
    Look::applyInputHabits(this);

    // FormCreate.
    setWindowState(windowState() | Qt::WindowMaximized);
    // This touches the widgets of all three tabs and the panel, so it can only run once they are
    // built.
    clearScreen();
    m_pages->setCurrentIndex(0);
    // There is nothing to export yet; btnOk4Click enables the button after it has filled the grid.
    m_excel->setEnabled(false);
    m_q.year1->setFocus();
    m_graph->readTitles();
    m_graph->initGrid();
    // Column 12 is December, kept slightly narrower than the 85 of the other months.
    m_grid->setColumnWidth(12, 80);
    if (m_amounts) {
        m_amounts->readTitles();
        m_amounts->initGrid();
    }
    fillCategories({m_q.category, m_p.category, m_r.category}, m_decl.categoryItems);
}

MonthCauseScreen::~MonthCauseScreen() = default;

// Fills m_q, m_state, m_grid, m_chart, m_title and m_excel, on which the rest of the class relies.
// m_panel must already exist, because its code edit goes into this tab's form and the panel itself
// into the body.
QWidget* MonthCauseScreen::buildQueryTab() {
    const MonthTabNames& n = m_decl.query;
    const QueryPage q = queryPage("Panel7");
    m_q.year1 = yearEdit(n.year1, u" 전년도 를 입력 하세요."_s);
    m_q.year2 = yearEdit(n.year2, u" 당년도 를 입력 하세요."_s);
    m_q.month = codeEdit(n.month, 20);
    // Overrides the 110 that codeEdit sets, as the month shares its row with the two years.
    m_q.month->setMaximumWidth(50);
    m_q.category = combo(n.category, {}, m_decl.categoryUpperCase);
    m_state = combo(m_decl.stateCombo, States());
    m_q.part = codeEdit(n.part);
    m_q.partName = named(new QLabel, n.partName);
    auto* partLookup = button(n.partLookup, u"…"_s, {}, this, [this] { LookupDialog::open(u"TPART_CD_F"_s, m_decl.partSlots[0]); });
    auto* causeLookup = button(n.monthLookup, u"…"_s, {}, this, [this] { LookupDialog::open(m_decl.causeLookup, 0); });
    for (QToolButton* b : {partLookup, causeLookup})
        b->setMinimumSize(28, 24);
    auto* yearMonth = new QHBoxLayout;
    yearMonth->addLayout(rangeRow(m_q.year1, m_q.year2));
    yearMonth->addWidget(new QLabel(m_decl.monthWord));
    yearMonth->addWidget(m_q.month);
    yearMonth->addStretch();
    q.form->addWidget(new QLabel(m_decl.yearWord), 0, 0);
    q.form->addLayout(yearMonth, 0, 1);
    q.form->addWidget(new QLabel(m_decl.categoryWord), 1, 0);
    q.form->addWidget(m_q.category, 1, 1);
    q.form->addWidget(new QLabel(u"처리구분"_s), 2, 0);
    q.form->addWidget(m_state, 2, 1);
    q.form->addWidget(new QLabel(u"부서코드"_s), 3, 0);
    q.form->addLayout(codeRow(m_q.part, partLookup, m_q.partName), 3, 1);
    auto* code = new QHBoxLayout;
    code->addWidget(m_panel->codeEdit());
    code->addWidget(causeLookup);
    code->addStretch();
    m_panel->codeEdit()->setMaximumWidth(110);
    q.form->addWidget(new QLabel(u"분석코드"_s), 4, 0);
    q.form->addLayout(code, 4, 1);
    m_grid = statGrid(q.form, 5, 2);
    m_title = titlePanel("Panel4", m_decl.title);
    q.top->addWidget(m_title, 1);

    m_excel = graphButtons(q.top, this);

    // The graph and the year grid on the left, the cause panel on the right.
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    m_chart = named(new Chart, "Chartfx1");
    chartOverGrid(left, m_chart, m_grid);
    if (!m_decl.amountColumn.isEmpty()) {
        // The amounts behind the month comparison; never shown.
        m_amountGrid = named(new StatGrid, "StringGrid3");
        m_amountGrid->hide();
        left->addWidget(m_amountGrid);
    }
    body->addLayout(left, 1);
    m_panel->setFixedWidth(300);
    body->addWidget(m_panel);
    q.outer->addLayout(body, 1);
    connect(m_grid, &StatGrid::mouseDown, this, &MonthCauseScreen::StringGrid1MouseDown);
    return q.page;
}

// ClearInputs empties the combos and edits of every tab, so the default state has to be set after
// it. The name labels also come later: emptying a department edit fires ED_PART_CDChange, which
// writes to its label. Labels are not inputs and would otherwise keep their text.
void MonthCauseScreen::clearScreen() {
    ClearInputs(this);
    m_state->setEditText(u"완료"_s);
    for (QLabel* l : {m_q.partName, m_p.partName, m_r.partName})
        l->clear();
    m_panel->clearMemos();
}

// An empty value adds no condition and so widens the count. With no category, state "완료" and a
// department, the result is two conditions, or one when withPart is false. A filter without an
// extra entry reads as having no department.
QList<YearFilter> MonthCauseScreen::filters(const StatFilter& f, bool withPart) const {
    QList<YearFilter> out;
    auto add = [&out](const MonthFilter& filter, const QString& value) {
        if (!value.isEmpty())
            out << MonthCondition(filter, value);
    };
    add(m_decl.category, f.category);
    add(m_decl.state, f.state);
    if (withPart)
        add(m_decl.part, f.extra.value(0).toString());
    return out;
}

bool MonthCauseScreen::btnOk4Click() {
    StatFilter& memory = StatFilters::of(m_decl.className);
    // An empty start year marks that no statement has run. StringGrid1MouseDown tests it, so a
    // stop at one of the checks below cannot leave a click drilling by the conditions of an
    // earlier run.
    memory.from.clear();
    if (!YearCompareGraph::exists(m_decl.presenceSource))
        return false;
    const QString previous = m_q.year1->maskText().trimmed();
    const QString current = m_q.year2->maskText().trimmed();
    const QString month = m_q.month->text().trimmed();
    // Checked in this order, and only the first failure is reported. The month is tested just for
    // being empty; whether it is a usable month comes out of the comparison further down.
    const QList<std::tuple<bool, QWidget*, QString>> checks{
        {previous.isEmpty(), m_q.year1, u"전년도를 입력후 작업하시요..."_s},
        {current.isEmpty(), m_q.year2, u"당년도를 입력후 작업하시요..."_s},
        {month.isEmpty(), m_q.month, m_decl.missingMonth},
    };
    for (const auto& [failed, input, message] : checks)
        if (failed) {
            Dialogs::message(message, u"오류"_s, Dialogs::Icon::Information);
            input->setFocus();
            return false;
        }
    // Emptied only after the checks have passed, so a missing input leaves the earlier figures on
    // the screen.
    m_graph->clearValues();
    if (m_amounts)
        m_amounts->clearValues();
    // From here on these stored values, not the edits, are the conditions of both the query and
    // any later drill-down.
    memory.from = previous;
    memory.to = current;
    memory.category = text(m_q.category);
    memory.state = text(m_state);
    memory.extra = {m_q.part->text().trimmed()};
    YearSums sums, amounts;
    if (!m_graph->query({previous}, current, filters(memory, true), &sums, m_amounts ? &amounts : nullptr))
        return false; // the grid stays emptied, the chart as it was
    m_graph->fillGrid(sums);
    m_graph->fillChart(m_q.year1->maskText() + u"~"_s + m_q.year2->maskText() + u"년도 "_s + m_q.month->text() +
                       m_decl.chartNoun);
    // Enabled before the comparison, so the filled grid can be exported even when the month turns
    // out to be unusable.
    m_excel->setEnabled(true);
    if (m_amounts)
        m_amounts->fillGrid(amounts);
    // The comparison reads the counts, and the amounts if there are any, out of the grid models.
    // Both fillGrid calls must therefore come first.
    const CauseAnalysis::CompareResult compared =
        m_panel->compare(m_q.month->text(), m_grid->model(), std::nullopt,
                         m_amountGrid ? m_amountGrid->model() : nullptr);
    if (compared == CauseAnalysis::CompareResult::BadMonth ||
        compared == CauseAnalysis::CompareResult::NoPrevious) {
        // A re-run for printing takes its conditions from the graph print tab, so clearing that
        // tab here would lose them.
        if (!m_printRerun)
            clearGraphPrint();
        // A previous year without a count still leaves a valid grid and chart and counts as
        // success; a bad month does not.
        return compared == CauseAnalysis::CompareResult::NoPrevious;
    }
    copyToGraphPrint();
    return true;
}

// The department name needs no line of its own: a change of the department edit fires
// ED_PART_CDChange, which renews the label. The same holds for copyToGraphPrint.
void MonthCauseScreen::clearGraphPrint() {
    m_r.year1->clear();
    m_r.year2->clear();
    m_r.month->clear();
    m_r.category->setEditText({});
    m_r.part->clear();
}

void MonthCauseScreen::copyToGraphPrint() {
    m_r.year1->setMaskText(m_q.year1->maskText());
    m_r.year2->setMaskText(m_q.year2->maskText());
    m_r.month->setText(m_q.month->text());
    m_r.category->setEditText(m_q.category->currentText());
    m_r.part->setText(m_q.part->text());
}

// Row 1 is the earlier year and row 2 the later one; columns 1 to 12 are the months and 13 the
// total. Clicks on titles or other rows do nothing.
void MonthCauseScreen::StringGrid1MouseDown() {
    const int c = m_grid->currentColumn(), r = m_grid->currentRow();
    if (r < 1 || r > 2 || c < 1 || c > 13)
        return;
    const StatFilter& memory = StatFilters::of(m_decl.className);
    if (memory.from.isEmpty())
        return; // the last 확인 stopped before its statement
    // The notes behind the count, under the count's own conditions.
    DrillDown d;
    d.source = m_decl.table + u" A"_s;
    d.note = m_decl.noteColumn;
    d.where(m_decl.yearColumn + u" = ?"_s, {r == 1 ? memory.from : memory.to});
    // Without drillByPart the department is left out, so the list can be longer than a count that
    // was narrowed by department.
    for (const YearFilter& f : filters(memory, m_decl.drillByPart))
        d.where(f.sql, f.binds);
    // The month is compared as two digits: column 3 binds "03". Column 13 adds no month condition
    // and so lists the whole year.
    if (c <= 12)
        d.where(m_decl.monthColumn + u" = ?"_s, {QString::number(c).rightJustified(2, u'0')});
    ShowDrillDown(d, c, r, m_grid->cell(c, r), m_decl.drillHeading);
}

// Describes everything but the grid rows, which BtnExcelClick adds because it owns them. The
// const_cast is needed only because the owner is a non-const pointer and this method is const.
FillDescription MonthCauseScreen::excelFill() const {
    FillDescription d;
    d.owner = const_cast<MonthCauseScreen*>(this);
    d.excelButton = m_excel;
    d.workFolder = u"ZkExcel"_s;
    d.stem = m_decl.excelStem;
    d.dataStartRow = 5;
    d.textColumns = {0};
    auto font = [](const QString& name, double size, const QColor& colour, bool bold = true) {
        Excel::Font f;
        f.name = name;
        f.size = size;
        f.color = colour;
        f.bold = bold;
        return f;
    };
    const QColor blue(0, 0, 255), red(255, 0, 0), black(Qt::black);
    auto cell = [&](int row, int col, const QString& t, const Excel::Font& f) {
        return HeadingCell(row, col, t, f.size, f, true);
    };
    // An entry without text, used where a condition was not given, so that the cell is emptied
    // instead of being skipped.
    auto cleared = [](int row, int col) {
        HeadingCell h(row, col, {});
        h.plain = true;
        return h;
    };
    const QString category = text(m_q.category);
    const QString partName = m_q.partName->text();
    d.headings << cell(1, 1,
                       m_q.year1->maskText() + u" ~ "_s + m_q.year2->maskText() + u"년도 "_s + m_q.month->text() +
                           u"월 "_s + m_q.category->currentText() + m_decl.excelNoun,
                       font(u"굴림"_s, 20, blue));
    d.headings << cell(2, 1, u"조회일자: "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s), font(u"굴림"_s, 14, blue));
    d.headings << (category.isEmpty() ? cleared(3, m_decl.excelCategoryClearColumn)
                                      : cell(3, 1, m_decl.excelCategoryPrefix + category, font(u"굴림"_s, 11, blue)));
    d.headings << (partName.isEmpty() ? cleared(3, 5) : cell(3, 5, u"부서명 : "_s + partName, font(u"굴림"_s, 11, blue)));
    // With neither condition given, the first cell of row 3 says that everything was counted.
    if (category.isEmpty() && partName.isEmpty())
        d.headings << cell(3, 1, u"검색조건 : 전체"_s, font(u"굴림"_s, 11, blue));
    const StatGrid* compare = m_panel->grid();
    if (m_amountGrid)
        for (int row = 1; row <= 3; ++row) {
            // The three amounts go to columns 6, 9 and 12 of row 2. Note the argument order:
            // cell() takes the column first, while item() takes the row first, so cell(2, row) and
            // item(row, 2) are the same cell.
            HeadingCell amount = cell(2, 3 + 3 * row, compare->cell(2, row), font(u"굴림"_s, 11, red));
            amount.kind = CellKind::Number; // the amounts as number cells, as shown, of what they stand for
            if (const QTableWidgetItem* item = compare->item(row, 2))
                amount.stored = item->data(StoredValueRole);
            d.headings << amount;
        }
    // Rows 10 to 12 take the three titles in column 11; their values follow in column 13.
    for (int row = 1; row <= 3; ++row)
        d.headings << cell(9 + row, 11, compare->cell(0, row), font(u"굴림"_s, 11, black));
    // Rows 1 to 3 of the panel's grid are the previous count, the current count and the rate. An
    // empty one is written as zero: a count of 1234 gives "1,234 [건]", an empty one "0 [건]".
    const QString prev = NumericText(compare->cell(1, 1)), cur = NumericText(compare->cell(1, 2));
    const QString rate = NumericText(compare->cell(1, 3));
    d.headings << cell(10, 13, NumberFormat::format(u"#,##0"_s, prev.isEmpty() ? u"0"_s : prev) + u" [건]"_s,
                       font(u"굴림"_s, 11, red));
    d.headings << cell(11, 13, NumberFormat::format(u"#,##0"_s, cur.isEmpty() ? u"0"_s : cur) + u" [건]"_s,
                       font(u"굴림체"_s, 11, red));
    d.headings << cell(12, 13, NumberFormat::format(u"#,##0.00"_s, rate.isEmpty() ? u"0"_s : rate) + u" [%]"_s,
                       font(u"굴림체"_s, 11, red));
    const CauseAnalysis::AnalysisRecord& stored = m_panel->record();
    // remove() changes the string in place, so it works on a copy of the constant record. The line
    // feeds stay, and Excel breaks lines within a cell on those alone.
    d.headings << cell(15, 11, QString(stored.cause).remove(u'\r'), font(u"굴림"_s, 10, black, false));
    d.headings << cell(24, 11, QString(stored.measure).remove(u'\r'), font(u"굴림"_s, 10, black, false));
    return d;
}

// The description holds only a raw pointer to the rows, so the model must live until
// FillExcelTemplate has returned.
void MonthCauseScreen::BtnExcelClick() {
    const std::unique_ptr<QStandardItemModel> rows = m_grid->body(false); // as shown, grouping and all
    FillDescription d = excelFill();
    d.grid = rows.get();
    FillExcelTemplate(d);
}

// The object must be a line edit, since the cast result is used unchecked. An edit that is neither
// the query tab's nor the cause tab's is taken to be the graph print tab's. The lookup runs at
// each change of the text, while typing too.
void MonthCauseScreen::ED_PART_CDChange(QObject* changed) {
    auto* edit = qobject_cast<QLineEdit*>(changed);
    QLabel* label = edit == m_q.part ? m_q.partName : edit == m_p.part ? m_p.partName : m_r.partName;
    label->setText(LookupValue(u"TF_PART"_s, 1, {{SqlText, u"PART_CD"_s, edit->text().trimmed()}}, u"PART_NM"_s));
}

// The chart is set up at the first showing only; later ones, such as a return from another window,
// leave it as the queries made it.
void MonthCauseScreen::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    m_graph->setupChart(m_title->text());
}

// Widgets are found by object name, and RoundCorners passes over names it does not find, so one
// panel list can serve screens that lack some of them.
void MonthCauseScreen::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    QStringList inputs{m_decl.codeEditName, m_state->objectName(), latin(m_decl.causeCode)};
    for (const MonthTabNames* n : {&m_decl.query, &m_decl.cause, &m_decl.graph})
        inputs << latin(n->year1) << latin(n->year2) << latin(n->month) << latin(n->category) << latin(n->part);
    RoundCorners(this,
                 {u"Panel7"_s, u"Panel4"_s, u"Panel3"_s, u"Panel17"_s, u"Panel15"_s, u"Groupbox1"_s, u"Panel20"_s,
                  u"GroupBox2"_s},
                 inputs);
}
