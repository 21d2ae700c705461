/*
 * Holds the shared machinery of a screen that compares two periods point by point in a grid and a
 * chart, with an optional print tab and an Excel form. A declaration supplies the texts, object
 * names and columns; the constructor turns it into the specification of a YearCompareGraph, which
 * does the querying and drawing. A derived screen builds its pages with queryTab, placeGrid and
 * finishPages, and calls setUpGraph last. Its query goes through prepare, readSums and drawChart.
 * Printing copies the print inputs back to the graph tab, reruns that query through the virtual
 * rerun and then reports what the grid holds.
 */
#include "metering/PeriodGraph.h"
#include "common/cause/CausePrints.h"
#include "common/statistics/StatGrid.h"
#include "core/DM.h"
#include "metering/MeterGraphParts.h"
#include "platform/Chart.h"
#include "platform/Dialogs.h"
#include "common/base/TypingLimit.h"
#include "core/LikeFilter.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace StatParts;

namespace {

// A full date gets 100 pixels, the shorter period kinds 80. The edit has no parent yet; it gets
// one from the layout it is placed in.
MaskEdit* periodEdit(MaskEdit::Kind kind, const QString& name, const QString& hint) {
    auto* e = new MaskEdit(kind);
    e->setObjectName(name);
    e->setToolTip(hint);
    e->setMaximumWidth(kind == MaskEdit::Date ? 100 : 80);
    return e;
}

// The box has to be editable: QComboBox::lineEdit() is null otherwise, and there would be nothing
// to put the limit of 40 on.
QComboBox* nameCombo(const QString& name) {
    QComboBox* c = combo(Metering::Latin(name));
    TypingLimit::set(c->lineEdit(), 40);
    c->setMinimumWidth(150);
    return c;
}

} // namespace

// The initialiser has moved decl away, so the body reads m_decl throughout. The side is
// dereferenced at once and must be set in the declaration. Columns carry the prefix "A." for the
// readings; the name column of the side is reached through "B.".
PeriodGraph::PeriodGraph(PeriodGraphDecl decl) : m_decl(std::move(decl)) {
    YearCompareSpec spec;
    spec.table = m_decl.side->readings;
    spec.yearColumn = u"A."_s + m_decl.periodColumn;
    StatColumns columns;
    columns.pivot = u"A."_s + m_decl.pointColumn;
    columns.codes = m_decl.codes;
    columns.measure = u"A."_s + Metering::AmountColumn;
    columns.fixedTitles = m_decl.titles;
    spec.columns = columns;
    spec.titleWidth = 60;
    spec.valueWidth = m_decl.valueWidth;
    spec.totalWidth = 50;
    spec.totalFormat = u"###0"_s;
    spec.diffTotalFormat = u"###0"_s;
    spec.chartType = m_decl.chartType;
    spec.scheme = m_decl.scheme;
    spec.valueAxisTitle = u"[사용량]"_s;
    spec.bottomTitle = m_decl.bottomTitle;
    spec.pointLegends = m_decl.legends;
    spec.cornerTitle = m_decl.cornerTitle;
    m_grid = named(new StatGrid, "StringGrid1");
    m_grid->setTextSize(8);
    m_chart = named(new Chart, "Chartfx1");
    m_graph = std::make_unique<YearCompareGraph>(spec, m_grid, m_chart);
}

PeriodGraph::~PeriodGraph() = default;

// Looks for a digit instead of testing for empty text, so mask characters alone do not count as
// input. One digit is enough: a half-typed day passes here and is stopped later in readSums. A
// widget that is no line edit counts as not entered.
bool PeriodGraph::entered(const QWidget* input) {
    const auto* e = qobject_cast<const QLineEdit*>(input);
    const QString text = e ? e->text() : QString();
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

QString PeriodGraph::nameText() const {
    return m_name->currentText();
}

// m_pname stays null when the declaration has no print tab; the name is then empty.
QString PeriodGraph::printName() const {
    return m_pname ? m_pname->currentText() : QString();
}

// Creates the period edits, the name box and the title, which setUpGraph, the copy methods and
// excelFill use without a null check. It therefore has to come first.
StatParts::QueryPage PeriodGraph::queryTab() {
    const QueryPage q = queryPage("Panel7");
    m_period1 = periodEdit(m_decl.periodKind, m_decl.period1, m_decl.hint1);
    m_period2 = periodEdit(m_decl.periodKind, m_decl.period2, m_decl.hint2);
    m_name = nameCombo(m_decl.nameCombo);
    q.form->addWidget(new QLabel(m_decl.periodLabel), 0, 0);
    q.form->addLayout(rangeRow(m_period1, m_period2), 0, 1);
    q.form->addWidget(new QLabel(m_decl.side->nameCaption), 1, 0);
    q.form->addWidget(m_name, 1, 1);
    m_title = titlePanel("Panel4", m_decl.heading);
    q.top->addWidget(m_title, 1);
    return q;
}

// row is the first form row the screen left free. The alignment buttons take it, and the row below
// takes the spare height so that the inputs stay together at the top; with row 2 the stretch lies
// on row 3.
void PeriodGraph::placeGrid(const StatParts::QueryPage& q, int row) {
    auto* align = new QWidget;
    StatGrid::alignmentRadios(align, {m_grid}, false);
    q.form->addWidget(align, row, 0, 1, 2);
    q.form->setRowStretch(row + 1, 1);
    chartOverGrid(q.outer, m_chart, m_grid);
}

void PeriodGraph::finishPages(QWidget* query, const std::function<void(QGridLayout*, int)>& extra) {
    m_pages = screenPages(this, m_decl.className, m_decl.caption,
                          {{query, u"그래프조회"_s}, {buildPrintTab(extra), m_decl.printTab}});
    // Comes last, when the inputs of both tabs exist.
    Look::applyInputHabits(this);
}

// Without a print heading the tab is an empty widget and the print inputs stay null. That is why
// the methods touching them ask printing() first, or test the pointer.
QWidget* PeriodGraph::buildPrintTab(const std::function<void(QGridLayout*, int)>& extra) {
    if (!m_decl.printing())
        return named(new QWidget, "TabSheet2");
    auto* box = named(new QGroupBox(u"인쇄 조건 설정"_s), "GroupBox1");
    box->setToolTip(u" 코드나 유형을 입력하지않고 인쇄나 미리보기를 선택하면 전체자로가 인쇄됩니다."_s);
    auto* v = new QVBoxLayout(box);
    v->addWidget(titlePanel("Panel20", m_decl.printHeading));
    auto* form = new QGridLayout;
    m_pperiod1 = periodEdit(m_decl.periodKind, m_decl.pperiod1, m_decl.hint1);
    m_pperiod2 = periodEdit(m_decl.periodKind, m_decl.pperiod2, m_decl.hint2);
    m_pname = nameCombo(u"CB_P"_s + m_decl.side->objectName("%1_NM"));
    form->addWidget(new QLabel(m_decl.periodLabel), 0, 0);
    form->addLayout(rangeRow(m_pperiod1, m_pperiod2), 0, 1);
    form->addWidget(new QLabel(m_decl.side->nameCaption), 1, 0);
    form->addWidget(m_pname, 1, 1);
    // extra gets exactly one form row: with it, it fills row 2 and the sort boxes go to row 3;
    // without it they take row 2. A screen needing more rows would collide with the sort boxes.
    int row = 2;
    if (extra)
        extra(form, row++);
    const QList<QButtonGroup*> radios =
        sortBoxes(this, form, row,
                  {{"RadioGroup1", u"정렬항목"_s, m_decl.sortItems},
                   {"RadioGroup2", u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}}});
    // Same order as the list passed to sortBoxes: item first, then direction.
    m_sortItem = radios[0];
    m_sortType = radios[1];
    v->addLayout(form);
    v->addWidget(GraphScreen::printButtons("Panel19", {"BtnPRINT", "BtnPREVIEW", "BtnSetup1", "BtnCLOSE1"},
                                           [this](ListOutputMode mode) { BtnPRINTClick(mode); }));
    v->addWidget(note("StaticText17",
                      u"[주의]                   본 그래프 인쇄는 조회에서 검색 완료 후 미리보기 "
                      u"버튼만 누르면 인쇄 하실 수 있습니다."_s));
    return printPage("TabSheet2", "Panel8", box);
}

// Needs the finished pages, and also m_excel, which no method here assigns: the derived screen
// must have created that button before calling this.
void PeriodGraph::setUpGraph() {
    setWindowState(windowState() | Qt::WindowMaximized);
    ClearInputs(this);
    m_pages->setCurrentIndex(0);
    m_excel->setEnabled(false);
    m_period1->setFocus();
    m_graph->readTitles();
    m_graph->initGrid();
    m_grid->verticalHeader()->setDefaultSectionSize(18);
    // Both name boxes are filled in one call, the print tab's just when it exists.
    QList<QComboBox*> names{m_name};
    if (m_pname)
        names << m_pname;
    Metering::fillNames(*m_decl.side, names);
}

// The probe comes before the input checks, so with no readings the user is not asked for periods
// first. An empty optional means "go on"; a caller must test for a value before reading the
// outcome.
std::optional<PeriodGraph::Outcome> PeriodGraph::prepare() {
    if (!Metering::readingsExist(*m_decl.side))
        return Outcome::NoReadings;
    if (!passChecks({{!entered(m_period1), m_period1, m_decl.missing1},
                     {!entered(m_period2), m_period2, m_decl.missing2}}))
        return Outcome::Refused;
    return std::nullopt;
}

// The old values are cleared before anything can fail, so a false return never leaves figures of
// an earlier query beside the new periods. For a date kind, 2024-02-30 or a half-typed day is no
// valid QDate and ends here without a statement.
bool PeriodGraph::readSums(YearSums* sums) {
    m_graph->clearValues();
    const QString first = period1Text().trimmed(), second = period2Text().trimmed();
    // A day that is no date is refused as the database would refuse it.
    if (m_decl.periodKind == MaskEdit::Date)
        for (const QString& day : {first, second})
            if (!QDate::fromString(day, u"yyyy-MM-dd"_s).isValid())
                return false;
    // The first period goes in as a list of one and is the side compared against; the second is
    // the current period.
    return m_graph->query({first}, second, Metering::nameFilter(*m_decl.side, nameText()), sums);
}

void PeriodGraph::drawChart() {
    // One arg() call with three texts replaces the markers in a single pass, so a name that itself
    // contains "%1" is left as typed.
    m_graph->fillChart(m_decl.queryTitle.arg(period1Text(), period2Text(), nameText()));
}

// setEditText writes into the box's edit field, so a name that is not in the list is carried over
// too.
void PeriodGraph::copyToPrint() {
    if (!m_decl.printing())
        return;
    m_pperiod1->setMaskText(period1Text());
    m_pperiod2->setMaskText(period2Text());
    m_pname->setEditText(nameText());
}

void PeriodGraph::clearPrint() {
    if (!m_decl.printing())
        return;
    m_pperiod1->clear();
    m_pperiod2->clear();
    // Empties the text alone. QComboBox::clear() would also remove the names that setUpGraph
    // loaded into the list.
    m_pname->setEditText({});
}

// Has no printing() check of its own: the print inputs must exist, as BtnPRINTClick makes sure
// before the call.
void PeriodGraph::copyFromPrint() {
    m_period1->setMaskText(m_pperiod1->maskText());
    m_period2->setMaskText(m_pperiod2->maskText());
    m_name->setEditText(printName());
}

// The chart is set up on the first show only; showing the screen again later must not put the
// starting title over that of a query.
void PeriodGraph::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    m_graph->setupChart(period1Text() + u" ~ "_s + period2Text() + m_decl.shownTitle);
}

// ---- print ---------------------------------------------------------------------------------

bool PeriodGraph::BtnPRINTClick(ListOutputMode mode, const QString& pdfPath) {
    // Returns false at the first step that fails: no print tab, a refused rerun, no matching
    // reading. The graph tab keeps the copied print inputs in the last two cases.
    if (!m_decl.printing())
        return false;
    copyFromPrint();
    {
        // Marks the rerun as started by a print. The rollback restores the flag at the end of this
        // block, on the early return as well, so a later query from the graph tab does not see it
        // set.
        const QScopedValueRollback<bool> printing(m_printRerun, true);
        if (!rerun())
            return false;
    }
    // The report prints no rows: the readings of the print's inputs only decide whether it
    // prints, so their order does not matter and the first one answers.
    const Metering::Side& side = *m_decl.side;
    QString where = Metering::readingsSource(side) + u" WHERE 1 = 1"_s;
    QVariantList binds;
    // The screen's conditions and their values come before the name's. Text and binds must be
    // extended in the same order, as the placeholders are positional.
    printConditions(&where, &binds);
    if (const QString n = printName().trimmed(); !n.isEmpty()) {
        where += u" AND "_s + LikeCondition(u"B."_s + side.name(), u"%"_s + n + u"%"_s, &binds);
    }
    if (!YearCompareGraph::exists(where, binds))
        return false;
    return PrintYearGraphReport(graphReport(), mode, pdfPath);
}

// Takes the periods from the print tab and the figures from grid rows 1 and 2, so it describes the
// last query; BtnPRINTClick calls it after the rerun for that reason. The null checks let it work
// without a print tab, with empty period texts. reportExtras comes last and can still change what
// was set here.
YearGraphReport PeriodGraph::graphReport() const {
    YearGraphReport r;
    r.jobTitle = m_decl.printHeading + u" 프로그램"_s;
    r.heading = m_decl.printHeading;
    const QString p1 = m_pperiod1 ? m_pperiod1->maskText() : QString();
    const QString p2 = m_pperiod2 ? m_pperiod2->maskText() : QString();
    r.chartTitle = p1 + u"~"_s + p2 + m_decl.printChartTitle;
    r.valueAxisTitle = u"[사용량]"_s;
    r.bottomAxisTitle = m_decl.bottomTitle;
    r.pointLabels = m_decl.legends;
    r.previous = m_graph->gridRow(1);
    r.current = m_graph->gridRow(2);
    reportExtras(&r);
    return r;
}

// ---- Excel ---------------------------------------------------------------------------------

FillDescription PeriodGraph::excelFill() const {
    // Leaves d.grid unset; BtnExcelClick adds the rows. The method is virtual, so a screen can
    // extend this description with its own cells.
    FillDescription d;
    d.owner = const_cast<PeriodGraph*>(this);
    d.excelButton = m_excel;
    d.workFolder = u"ZkExcel"_s;
    d.stem = m_decl.heading;
    d.dataStartRow = 5;
    d.textColumns = {0};
    const QColor blue(0, 0, 255);
    // Uses the title panel's present text, not the declared heading, so a title changed at run
    // time reaches the form. The stem above keeps the declared one.
    d.headings << CauseFormCell(1, 1,
                                period1Text() + u" ~ "_s + period2Text() + m_decl.excelYears + nameText() +
                                    u" "_s + m_title->text(),
                                u"굴림"_s, 20, blue);
    d.headings << CauseFormCell(2, 1, u"조회일자: "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s),
                                u"굴림"_s, 14, blue);
    return d;
}

void PeriodGraph::BtnExcelClick() {
    const std::unique_ptr<QStandardItemModel> rows = m_grid->body(false); // as shown, grouping and all
    FillDescription d = excelFill();
    // A borrowed pointer: rows owns the model until this method returns, which has to cover the
    // whole use of d.
    d.grid = rows.get();
    FillExcelTemplate(d);
}
