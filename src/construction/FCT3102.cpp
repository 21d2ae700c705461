/*
 * Compares the monthly construction counts of two years in a grid and a chart, with a panel that
 * analyses the cause of the change for one month. Three tabs hold the same set of conditions: the
 * query tab drives the search, and a successful comparison copies its conditions to the graph
 * print tab. One statement yields counts and amounts; the counts are shown, while the amounts go
 * into a hidden grid that the cause panel reads. The tabs must be built before the two graph
 * objects, which work on the grids and the chart made there.
 */
#include "construction/FCT3102.h"
#include "common/cause/CauseAnalysisPanel.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/statistics/StatGrid.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/Chart.h"
#include "platform/Dialogs.h"
#include "workstats/StatScreenParts.h"
#include "common/base/TypingLimit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

using namespace Qt::StringLiterals;
using namespace StatParts;

namespace {

const Screens::Registrar<TFCT3102_F> registrar;

// Gives the chart's twelve points their names, "1월" to "12월", in the order of the month columns.
QStringList monthLegends() {
    QStringList out;
    for (int m = 1; m <= 12; ++m)
        out << QString::number(m) + u"월"_s;
    return out;
}

QString trimmed(const QLineEdit* e) {
    return e->text().trimmed();
}

} // namespace

TFCT3102_F::TFCT3102_F() {
    CausePanelDecl panel;
    panel.table = &CauseAnalysis::Constructions();
    panel.codeEditName = u"ED_CNSALY_CD"_s;
    panel.caption = u"월 공사건수  증감 원인분석"_s;
    panel.codeTypeable = true;
    // Made before the tabs, because buildQueryTab() takes the panel's code edit into its form and
    // the panel itself into its layout.
    m_panel = new CauseAnalysisPanel(panel);
    m_panel->setObjectName(u"Panel17"_s);

    YearCompareSpec spec;
    spec.table = u"TF_CST_MNGMT"_s;
    spec.yearColumn = u"A.CST_YEAR"_s;
    spec.columns = StatColumns::Months(u"A.CST_MONTH"_s);
    spec.amountMeasure = u"A.RS_AMT"_s;
    spec.titleWidth = 100;
    spec.valueWidth = 85;
    spec.totalWidth = 100;
    spec.valueAxisTitle = u"[계약건수]"_s;
    spec.bottomTitle = u"[월별]"_s;
    spec.pointLegends = monthLegends();
    // Copied after the shared fields are set, so the amounts use the same table, year column and
    // months as the counts; only the widths differ.
    YearCompareSpec amounts = spec;
    amounts.titleWidth = 65;
    amounts.valueWidth = 60;
    amounts.totalWidth = 85;

    m_pages = screenPages(this, u"TFCT3102_F"_s, u"월별 공사건수 그래프 조회 프로그램"_s,
                          {{buildQueryTab(), u"그래프조회"_s},
                           {buildCauseTab(), u"원인인쇄"_s},
                           {buildGraphPrintTab(), u"그래프인쇄"_s}});
    // The grids and the chart exist only once buildQueryTab() has run, so this cannot move above
    // the pages.
    m_graph = std::make_unique<YearCompareGraph>(spec, m_grid, m_chart);
    // The amounts have no chart; they only fill their grid.
    m_amounts = std::make_unique<YearCompareGraph>(amounts, m_amountGrid, nullptr);

    // The connections need the edits of all three tabs, so they follow the building of the pages.
    // From here on a changed code, typed or set by the program, refreshes the name beside it.
    for (const Conditions* c : {&m_query, &m_cause, &m_print})
        for (QLineEdit* e : {c->cust, c->work})
            connect(e, &QLineEdit::textChanged, this, [this, e] { codeChanged(e); });
    // The code follows the graph tab's years, month, contractor and work.
    CausePanelInputs inputs;
    inputs.year1 = m_query.year1;
    inputs.year2 = m_query.year2;
    inputs.month = m_query.month;
    inputs.tail = {m_query.cust, m_query.work};
    inputs.desc = {m_query.work, m_query.cust};
    inputs.rebuildOn = {m_query.year1, m_query.year2, m_query.month, m_query.cust, m_query.work};
    // Lets the panel clear the whole screen through clearScreen(), not just its own fields.
    inputs.clearInputs = [this] { clearScreen(); };
    m_panel->setInputs(inputs);
    Look::applyInputHabits(this);

    // FormCreate.
    setWindowState(windowState() | Qt::WindowMaximized);
    clearScreen();
    m_pages->setCurrentIndex(0);
    // Stays off until btnOk4Click() has filled the grid and the chart.
    m_excel->setEnabled(false);
    m_query.year1->setFocus();
    m_graph->readTitles();
    m_graph->initGrid();
    m_grid->setColumnWidth(12, 80);
    m_amounts->readTitles();
    m_amounts->initGrid();
}

// Defined here, where YearCompareGraph is a complete type, which deleting the graphs through their
// unique_ptr requires.
TFCT3102_F::~TFCT3102_F() = default;

// Builds the four condition rows for one tab and returns their widgets. The names go by position:
// the two years, the month, then edit, lookup button and name label for the contractor, and the
// same three for the work.
TFCT3102_F::Conditions TFCT3102_F::conditionRows(QGridLayout* form, int row, const char* const (&names)[9],
                                                 QToolButton* monthLookup, int custSlot, int workSlot) {
    Conditions c{yearEdit(names[0], u" 전년도 를 입력 하세요."_s),
                 yearEdit(names[1], u" 당년도 를 입력 하세요."_s),
                 codeEdit(names[2]),
                 codeEdit(names[3]),
                 named(new QLabel, names[5]),
                 codeEdit(names[6]),
                 named(new QLabel, names[8])};
    TypingLimit::set(c.month, 20);
    c.month->setMaximumWidth(50);
    // The slot is captured by value, since the click comes long after this method has returned.
    auto* custLookup =
        button(names[4], u"…"_s, {}, this, [custSlot] { LookupDialog::open(u"TCUST_CD_F"_s, custSlot); });
    auto* workLookup =
        button(names[7], u"…"_s, {}, this, [workSlot] { LookupDialog::open(u"TCST_CODE_F"_s, workSlot); });
    for (QToolButton* b : {custLookup, workLookup})
        b->setMinimumSize(28, 24);
    const QList<std::pair<QString, QLayout*>> rows{
        {u"공사년도"_s, rangeRow(c.year1, c.year2)},
        {u"공사월"_s, withButton(c.month, monthLookup)},
        {u"업체코드"_s, codeRow(c.cust, custLookup, c.custName)},
        {u"공사코드"_s, codeRow(c.work, workLookup, c.workName)},
    };
    // Takes four grid rows starting at "row". The query tab starts at 0 and so fills 0 to 3, which
    // is why its analysis code goes on row 4.
    for (int i = 0; i < rows.size(); ++i) {
        form->addWidget(new QLabel(rows[i].first), row + i, 0);
        form->addLayout(rows[i].second, row + i, 1);
    }
    return c;
}

// Besides the page it returns, this sets the members that the constructor and the search rely on:
// m_query, m_grid, m_title, m_excel, m_chart and m_amountGrid.
QWidget* TFCT3102_F::buildQueryTab() {
    const QueryPage q = queryPage("Panel7");
    m_query = conditionRows(
        q.form, 0,
        {"ED_CONS_YEAR1", "ED_CONS_YEAR2", "ED_CONS_MONTH", "ED_CUST_CD", "Sp_CUST_CD", "LB_CUST_NM",
         "ED_CST_CODE", "SP_CST_CODE", "LB_CST_NM"},
        button("SP_CONS_MONTH", u"…"_s, {}, this, [] { LookupDialog::open(u"TCNSALY_CD_F"_s, 0); }), 34, 9);
    // The code edit belongs to the cause panel but is shown among the conditions, apart from the
    // rest of the panel on the right.
    m_panel->codeEdit()->setMaximumWidth(130);
    TypingLimit::set(m_panel->codeEdit(), 20);
    Look::typeUpperCase(m_panel->codeEdit());
    q.form->addWidget(new QLabel(u"분석코드"_s), 4, 0);
    q.form->addLayout(withButton(m_panel->codeEdit(), nullptr), 4, 1);
    m_grid = statGrid(q.form, 5, 2);
    m_title = titlePanel("Panel4", u"월별 월 공사건수 그래프 조회"_s);
    q.top->addWidget(m_title, 1);

    m_excel = graphButtons(q.top, this);

    // The graph over the count grid on the left, the cause panel on the right; the amount grid
    // is kept out of sight for the month comparison.
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    m_chart = named(new Chart, "Chartfx1");
    chartOverGrid(left, m_chart, m_grid);
    // Hidden but still filled: btnOk4Click() passes its model to the panel's comparison.
    m_amountGrid = named(new StatGrid, "StringGrid3");
    m_amountGrid->setVisible(false);
    left->addWidget(m_amountGrid);
    body->addLayout(left, 1);
    m_panel->setFixedWidth(320);
    body->addWidget(m_panel);
    q.outer->addLayout(body, 1);
    return q.page;
}

// Empties all three tabs. The name labels come after the inputs, because emptying a code runs
// codeChanged(), which writes to its label.
void TFCT3102_F::clearScreen() {
    ClearInputs(this);
    m_panel->MakeAnalysisCode(); // the emptied inputs leave the code at its letter
    for (const Conditions* c : {&m_query, &m_cause, &m_print})
        for (QLabel* l : {c->custName, c->workName})
            l->clear();
    m_panel->clearMemos();
}

QList<YearFilter> TFCT3102_F::filters() const {
    // The pattern is wider than its column: a code of the column's whole width still matches.
    QList<YearFilter> out;
    // A blank code adds no filter, so with both blank all works count. A typed code matches
    // anywhere: "12" is bound as "%12%".
    if (!trimmed(m_query.cust).isEmpty())
        out << YearFilter{u"A.CUST_CD LIKE CAST(? AS VARCHAR(50))"_s,
                          {u"%"_s + trimmed(m_query.cust) + u"%"_s}};
    if (!trimmed(m_query.work).isEmpty())
        out << YearFilter{u"A.CST_CODE LIKE CAST(? AS VARCHAR(50))"_s,
                          {u"%"_s + trimmed(m_query.work) + u"%"_s}};
    return out;
}

// Searches, fills both grids and the chart, and then lets the panel compare the chosen month.
// False means that a check or the query failed or that the month was bad; a missing previous value
// still counts as success.
bool TFCT3102_F::btnOk4Click() {
    const QString previous = m_query.year1->maskText().trimmed();
    const QString current = m_query.year2->maskText().trimmed();
    const QString month = trimmed(m_query.month);
    // The first value of each entry is the failing case: true means that the input is missing.
    if (!passChecks({
        {previous.isEmpty(), m_query.year1, u"전년도를 입력후 작업하시요..."_s},
        {current.isEmpty(), m_query.year2, u"당년도를 입력후 작업하시요..."_s},
        {month.isEmpty(), m_query.month, u" 외주 계약월 을 입력후 작업하시요..."_s},
        }))
        return false;
    // Both grids are emptied before the query, so a failed search cannot leave old figures under
    // new conditions.
    m_graph->clearValues();
    m_amounts->clearValues();
    // Counts and amounts of both years in one statement, each row known by its year.
    YearSums counts, amounts;
    if (!m_graph->query({previous}, current, filters(), &counts, &amounts))
        return false; // the grids stay emptied, the chart as it was
    m_graph->fillGrid(counts);
    m_graph->fillChart(m_query.year1->maskText() + u"~"_s + m_query.year2->maskText() + u"년도 "_s +
                       m_query.month->text() + u"월 공사건수 그래프"_s);
    // Enabled before the comparison, since the counts can go to Excel even if the comparison ends
    // early.
    m_excel->setEnabled(true);
    // The amounts must be in their grid before compare() runs, because it reads that grid's model.
    m_amounts->fillGrid(amounts);
    const CauseAnalysis::CompareResult compared =
        m_panel->compare(m_query.month->text(), m_grid->model(), std::nullopt, m_amountGrid->model());
    if (compared == CauseAnalysis::CompareResult::BadMonth ||
        compared == CauseAnalysis::CompareResult::NoPrevious) {
        // Without a comparison the print tab's conditions are emptied instead of copied; with
        // m_printRerun set they stay as they are. The casts give the list one element type, as the
        // year edits are of a derived class.
        if (!m_printRerun)
            for (QLineEdit* e :
                 {static_cast<QLineEdit*>(m_print.year1), static_cast<QLineEdit*>(m_print.year2),
                  m_print.month, m_print.work, m_print.cust})
                e->clear();
        return compared == CauseAnalysis::CompareResult::NoPrevious;
    }
    copy(m_query, m_print);
    return true;
}

// The name labels are not copied: setting the codes fires textChanged, and codeChanged() fills the
// names of the target tab.
void TFCT3102_F::copy(const Conditions& from, const Conditions& to) {
    to.year1->setMaskText(from.year1->maskText());
    to.year2->setMaskText(from.year2->maskText());
    to.month->setText(from.month->text());
    to.work->setText(from.work->text());
    to.cust->setText(from.cust->text());
}

// Describes the Excel form except for the grid's rows, which BtnExcelClick() adds.
FillDescription TFCT3102_F::excelFill() const {
    const QString title = m_query.year1->maskText() + u" ~ "_s + m_query.year2->maskText() + u"년도 "_s +
                          m_query.month->text() + u"월 공사건수 그레프"_s;
    FillDescription d = CauseGraphFill(title, m_panel->grid(), m_panel->record(), true);
    // The method is const, but the description takes a non-const owner.
    d.owner = const_cast<TFCT3102_F*>(this);
    d.excelButton = m_excel;
    d.stem = u"월별 공사건수 그래프"_s;
    const QString custName = m_query.custName->text().trimmed(),
                  workName = m_query.workName->text().trimmed();
    const QColor blue(0, 0, 255);
    // The looked-up names decide, not the codes. With neither, A3 reads "검색조건 : 전체" and E3 is
    // cleared. With only a work name, A3 is cleared and E3 reads "공사명 : " and the name.
    if (custName.isEmpty() && workName.isEmpty())
        d.headings << CauseFormCell(3, 1, u"검색조건 : 전체"_s, u"굴림"_s, 11, blue);
    else
        d.headings << (custName.isEmpty() ? CauseFormCleared(3, 1)
                                          : CauseFormCell(3, 1, u"업체명 : "_s + m_query.custName->text(),
                                                          u"굴림"_s, 11, blue));
    d.headings << (workName.isEmpty()
                       ? CauseFormCleared(3, 5)
                       : CauseFormCell(3, 5, u"공사명 : "_s + m_query.workName->text(), u"굴림"_s, 11, blue));
    return d;
}

void TFCT3102_F::BtnExcelClick() {
    const std::unique_ptr<QStandardItemModel> rows = m_grid->body(false); // as shown, grouping and all
    FillDescription d = excelFill();
    // The description holds a bare pointer, so "rows" has to live until FillExcelTemplate()
    // returns.
    d.grid = rows.get();
    FillExcelTemplate(d);
}

// Finds the tab by comparing the edit's pointer, so only the label beside the changed code is
// written. It runs a lookup at each change of the text, also when copy() or clearScreen() causes
// it.
void TFCT3102_F::codeChanged(QLineEdit* code) {
    for (const Conditions* c : {&m_query, &m_cause, &m_print}) {
        if (code == c->cust)
            c->custName->setText(LookupValue(
                u"TF_CUSTOM"_s, 1, {{SqlText, u"CUST_CD"_s, code->text().trimmed()}}, u"CUST_NM"_s));
        else if (code == c->work)
            c->workName->setText(LookupValue(
                u"TF_CST_MNGMT"_s, 1, {{SqlText, u"CST_CODE"_s, code->text().trimmed()}}, u"CST_NM"_s));
    }
}

void TFCT3102_F::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A show event comes each time the screen is shown again; the chart is set up only at the
    // first.
    if (m_shown)
        return;
    m_shown = true;
    m_graph->setupChart(m_title->text());
}

void TFCT3102_F::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The widgets are given by object name, so renaming one where it is built, such as
    // ED_CONS_YEAR1 in buildQueryTab(), needs the same change here.
    RoundCorners(this,
                 {u"Panel7"_s, u"Panel4"_s, u"Panel3"_s, u"Panel17"_s, u"Panel15"_s, u"GroupBox1"_s,
                  u"Panel20"_s, u"GroupBox2"_s},
                 {u"ED_CONS_YEAR1"_s, u"ED_CONS_YEAR2"_s, u"ED_CONS_MONTH"_s, u"ED_CUST_CD"_s,
                  u"ED_CST_CODE"_s, u"ED_CNSALY_CD"_s, u"ED_PCNSALY_CD"_s, u"ED_CONS_PYEAR1"_s,
                  u"ED_CONS_PYEAR2"_s, u"ED_CONS_PMONTH"_s, u"ED_PCUST_CD"_s, u"ED_PCST_CODE"_s,
                  u"ED_CONS_RYEAR1"_s, u"ED_CONS_RYEAR2"_s, u"ED_CONS_RMONTH"_s, u"ED_RCUST_CD"_s,
                  u"ED_RCST_CODE"_s});
}
