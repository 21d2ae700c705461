/*
 * Runs the monthly comparison screen for both sides, from building its tabs to filling the grid,
 * the chart and the cause panel. The constructor creates the panel, then the tabs, then the graph
 * object that works on the tabs' grid and chart, and ends with setUp. A click on 확인 goes through
 * btnOk4Click to runQuery, which checks the inputs, sums the years, draws them, lets the panel
 * compare one month and copies the inputs to the graph print tab. The department edits and the
 * unit price exist on the energy side alone, so shared code tests their pointers first.
 */
#include "metering/MonthGraph.h"
#include "metering/MeterGraphParts.h"
#include "common/cause/CauseAnalysisPanel.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/statistics/StatGrid.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/Chart.h"
#include "platform/Dialogs.h"
#include "platform/SettingsFile.h"
#include "workstats/StatScreenParts.h"
#include "common/base/TypingLimit.h"
#include "core/LikeFilter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

using namespace Qt::StringLiterals;
using namespace StatParts;

namespace {

QStringList monthLegends() {
    QStringList out;
    for (int m = 1; m <= 12; ++m)
        out << QString::number(m) + u"월"_s;
    return out;
}

// The name is put together at run time but handed on as a C string, so it goes through Latin,
// whose copy outlives this call.
QToolButton* lookupButton(const QString& name) {
    auto* b = button(Metering::Latin(name), u"…"_s);
    b->setMinimumSize(28, 24);
    return b;
}

} // namespace

MonthGraph::MonthGraph(MonthGraphDecl decl) : m_decl(std::move(decl)) {
    const Metering::Side& side = *m_decl.side;
    CausePanelDecl panel;
    panel.table = m_decl.analysis;
    panel.codeEditName = u"Ed_ALY_CODE"_s;
    panel.caption = m_decl.panelCaption;
    // This runs later, when the panel wants a heading, and reads the name box that buildQueryTab
    // creates. Month 3 with the name "전력" on the energy side gives "[3월] 전력 사용량  증감 원인분석"; a blank
    // name gives the heading for all, without the month.
    panel.captionOf = [this](const QString& month) {
        const QString n = m_q.name->currentText();
        const QString& amount = m_decl.side->amount;
        if (n.trimmed().isEmpty())
            return u"전체 "_s + amount + u"  증감 원인분석"_s;
        // The energy heading keeps two blanks before "증감", the operating hours one.
        return u"["_s + month + u"월] "_s + n + u" "_s + amount + (m_decl.departments() ? u"  "_s : u" "_s) +
               u"증감 원인분석"_s;
    };
    // The panel has to exist before the tabs are built, since buildQueryTab places its code edit
    // in the form and ties its grid to the alignment radios.
    m_panel = new CauseAnalysisPanel(panel);

    YearCompareSpec spec;
    spec.table = side.readings;
    spec.yearColumn = u"A."_s + side.column("YEAR");
    spec.columns = StatColumns::Months(u"A."_s + side.column("MONTH"), u"A."_s + Metering::AmountColumn);
    spec.titleWidth = m_decl.firstWidth;
    spec.valueWidth = m_decl.monthWidth;
    spec.totalWidth = m_decl.totalWidth;
    spec.totalFormat = u"###0"_s;
    spec.diffTotalFormat = u"###0"_s;
    spec.valueAxisTitle = u"[사용량]"_s;
    spec.bottomTitle = u"[월별]"_s;
    spec.pointLegends = monthLegends();

    m_pages = screenPages(this, m_decl.className, m_decl.caption,
                          {{buildQueryTab(), u"그래프조회"_s},
                           {buildCauseTab(), u"원인인쇄"_s},
                           {buildGraphPrintTab(), u"그래프인쇄"_s}});
    // The graph object takes the grid and chart that buildQueryTab creates, so it can't be made
    // before the pages.
    m_graph = std::make_unique<YearCompareGraph>(spec, m_grid, m_chart);

    if (m_decl.departments())
        for (QLineEdit* e : {m_q.part, m_p.part, m_r.part})
            connect(e, &QLineEdit::textChanged, this, [this, e] { departmentChanged(e); });
    // The code follows the month and the name (and on the energy side the unit price and the
    // cause print's month); typing the years alone leaves it as it is.
    CausePanelInputs inputs;
    inputs.year1 = m_q.year1;
    inputs.year2 = m_q.year2;
    inputs.month = m_q.month;
    if (m_decl.departments()) {
        inputs.tail = {m_q.name};
        inputs.desc = {m_q.name, m_q.part};
        inputs.rebuildOn = {m_q.month, m_unit, m_p.month, m_q.name};
    } else {
        inputs.desc = {m_q.name};
        inputs.rebuildOn = {m_q.month};
    }
    inputs.clearInputs = [this] { clearScreen(); };
    m_panel->setInputs(inputs);
    Look::applyInputHabits(this);
    // This comes last because it uses the graph, the panel and the inputs of all three tabs.
    setUp();
}

MonthGraph::~MonthGraph() = default;

// Makes one tab's inputs under names the lookups write to: tab "P" on the energy side gives
// ME_ENG_PYEAR1, ED_ENG_PMONTH, CB_PENG_NM and ED_PPART_CD. It takes three form rows from `row`
// on, or four with a department; without one, part and partName stay null.
MonthGraph::Inputs MonthGraph::addInputs(QGridLayout* form, int row, const QString& tab, QToolButton* monthLookup) {
    const Metering::Side& side = *m_decl.side;
    const QString stem = QString::fromLatin1(side.stem);
    const bool hours = !m_decl.departments();
    Inputs in;
    in.year1 = yearEdit(Metering::Latin(u"ME_"_s + stem + u"_"_s + tab + u"YEAR1"_s), u" 전년도 를 입력 하세요."_s);
    in.year2 = yearEdit(Metering::Latin(u"ME_"_s + stem + u"_"_s + tab + u"YEAR2"_s), u" 당년도 를 입력 하세요."_s);
    in.month = codeEdit(Metering::Latin(u"ED_"_s + stem + u"_"_s + tab + u"MONTH"_s), 20);
    in.month->setMaximumWidth(50);
    in.name = combo(Metering::Latin(u"CB_"_s + tab + stem + u"_NM"_s));
    TypingLimit::set(in.name->lineEdit(), 40);
    in.name->setMinimumWidth(150);
    auto* month = new QHBoxLayout;
    month->addWidget(in.month);
    if (monthLookup)
        month->addWidget(monthLookup);
    month->addStretch();
    form->addWidget(new QLabel(hours ? u"가동년도"_s : u"검침년도"_s), row, 0);
    form->addLayout(rangeRow(in.year1, in.year2), row, 1);
    form->addWidget(new QLabel(hours ? u"가동월"_s : u"검침월"_s), row + 1, 0);
    form->addLayout(month, row + 1, 1);
    form->addWidget(new QLabel(side.nameCaption), row + 2, 0);
    form->addWidget(in.name, row + 2, 1);
    if (m_decl.departments()) {
        in.part = codeEdit(Metering::Latin(u"ED_"_s + tab + u"PART_CD"_s));
        in.partName = named(new QLabel, Metering::Latin(u"LB_"_s + tab + u"PART_NM"_s));
        // The tab letter becomes the position in departmentSlots: "" is 0, "P" is 1 and anything
        // else, here "R", is 2.
        const int index = tab.isEmpty() ? 0 : tab == u"P"_s ? 1 : 2;
        QToolButton* lookup = lookupButton(u"SP_"_s + tab + u"PART_CD"_s);
        connect(lookup, &QToolButton::clicked, this, [this, index] { openDepartmentLookup(index); });
        form->addWidget(new QLabel(u"부서코드"_s), row + 3, 0);
        form->addLayout(codeRow(in.part, lookup, in.partName), row + 3, 1);
    }
    return in;
}

QWidget* MonthGraph::buildQueryTab() {
    const QueryPage q = queryPage("Panel7");
    QToolButton* monthLookup = lookupButton(name("SP_%1_MONTH"));
    connect(monthLookup, &QToolButton::clicked, this, [this] { openAnalysisLookup(0); });
    m_q = addInputs(q.form, 0, {}, monthLookup);
    // The first free row after addInputs, which used rows 0 to 3 with a department and 0 to 2
    // without.
    int row = m_decl.departments() ? 4 : 3;
    if (m_decl.departments()) {
        m_unit = named(new QLineEdit, "ED_ENG_UNIT");
        m_unit->setMaximumWidth(110);
        auto* price = new QHBoxLayout;
        price->addWidget(m_unit);
        price->addWidget(button("UNIT_BTN", u"설정"_s, {}, this, &MonthGraph::UNIT_BTNClick));
        price->addStretch();
        q.form->addWidget(new QLabel(u"단가"_s), row, 0);
        q.form->addLayout(price, row++, 1);
    }
    // The panel creates and fills this edit; the form just gives it its place among the inputs.
    m_panel->codeEdit()->setMaximumWidth(110);
    q.form->addWidget(new QLabel(u"분석코드"_s), row, 0);
    q.form->addWidget(m_panel->codeEdit(), row++, 1);

    m_grid = named(new StatGrid, "StringGrid1");
    auto* align = new QWidget;
    // Both grids follow the radios, each captioned by the side it aligns to.
    StatGrid::alignmentRadios(align, {m_grid, m_panel->grid()}, false);
    q.form->addWidget(align, row, 0, 1, 2);

    m_title = titlePanel("Panel4", m_decl.heading);
    q.top->addWidget(m_title, 1);
    m_excel = graphButtons(q.top, this);

    m_panel->setObjectName(m_decl.departments() ? u"pnl1"_s : u"Panel14"_s);
    m_chart = chartBesidePanel(q.outer, m_grid, m_panel);
    return q.page;
}

// Runs at creation and again after the unit price is stored, so it has to bring a used screen back
// to its opening state as well as set up a new one.
void MonthGraph::setUp() {
    setWindowState(windowState() | Qt::WindowMaximized);
    clearScreen();
    m_pages->setCurrentIndex(0);
    m_excel->setEnabled(false);
    m_q.year1->setFocus();
    m_graph->readTitles();
    m_graph->initGrid();
    // Set after initGrid, so that this one column departs from the common month width.
    if (m_decl.lastMonthWidth != m_decl.monthWidth)
        m_grid->setColumnWidth(12, m_decl.lastMonthWidth);
    m_panel->resetGrid();
    // The price is read after clearScreen, which sets it to "0"; the other way round the stored
    // price would be lost.
    if (m_unit)
        m_unit->setText(SettingsFile::readLine(QString::fromLatin1(UnitPriceFile)));
    fillNames();
}

// The panel calls this too, as its clearInputs. The department names are labels, so they are
// emptied separately. On that path the price stays at "0", because the file is read in setUp
// alone; "0" still passes the empty check in runQuery.
void MonthGraph::clearScreen() {
    ClearInputs(this);
    for (const Inputs* in : {&m_q, &m_p, &m_r})
        if (in->partName)
            in->partName->clear();
    m_panel->clearMemos();
    if (m_unit)
        m_unit->setText(u"0"_s);
}

void MonthGraph::fillNames() { Metering::fillNames(*m_decl.side, {m_q.name, m_p.name, m_r.name}); }

// Conditions from the graph tab's name and department, joined to the year query. The department
// matches anywhere in the code, so "12" also finds "0123"; a blank one adds no condition, and on
// the other side the edit is null.
QList<YearFilter> MonthGraph::filters() const {
    QList<YearFilter> out = Metering::nameFilter(*m_decl.side, m_q.name->currentText());
    if (m_q.part && !m_q.part->text().trimmed().isEmpty()) {
        YearFilter part;
        part.sql = LikeCondition(u"A.PART_CD"_s, u"%"_s + m_q.part->text().trimmed() + u"%"_s, &part.binds);
        out << part;
    }
    return out;
}

// 2019 and 2023 give 2019 to 2022, while 2022 and 2023 give 2022 alone. The last year is padded
// with zeros to the length of the first, so "05" and "10" give "05" to "09".
std::pair<QString, QString> MonthGraph::previousRange(const QString& first, const QString& current) {
    bool ok1 = false, ok2 = false;
    const int y1 = first.toInt(&ok1), y2 = current.toInt(&ok2);
    if (ok1 && ok2 && y1 < y2 - 1)
        return {first, QString::number(y2 - 1).rightJustified(first.size(), u'0')};
    return {first, first};
}

// The graph print re-runs the query with the inputs of its page, which a good 확인 fills. A
// 확인 that is refused, or that shows the new years without a previous month to compare, empties
// them, so that the print refuses too rather than printing the query before it, which is no
// longer what the graph page shows.
MonthGraph::Outcome MonthGraph::btnOk4Click() {
    const Outcome outcome = runQuery();
    // Failed and BadInput empty the print page as well; Filled has just written it and NoReadings
    // leaves it as it was.
    if (outcome != Outcome::Filled && outcome != Outcome::NoReadings) {
        m_r.year1->clear();
        m_r.year2->clear();
        m_r.month->clear();
        m_r.name->setEditText({});
        if (m_r.part)
            m_r.part->clear();
    }
    return outcome;
}

MonthGraph::Outcome MonthGraph::runQuery() {
    // Comes before the input checks, so with no readings at all the click ends without a message
    // box, even when inputs are empty.
    if (!Metering::readingsExist(*m_decl.side))
        return Outcome::NoReadings;
    const QString previous = m_q.year1->maskText().trimmed();
    const QString current = m_q.year2->maskText().trimmed();
    // The order of this list is the order of the checks: the first empty input gets its message
    // and the focus, and the rest wait for the next click. The month is checked just when the
    // declaration has a text for it, the price when its edit exists.
    QList<std::tuple<QWidget*, QString>> checks{{m_q.year1, u"전년도를 입력후 작업하시요..."_s},
                                                {m_q.year2, u"당년도를 입력후 작업하시요..."_s}};
    if (!m_decl.monthMissing.isEmpty())
        checks << std::tuple<QWidget*, QString>{m_q.month, m_decl.monthMissing};
    if (m_unit)
        checks << std::tuple<QWidget*, QString>{m_unit, u"에너지 단가를 입력후 작업하시요..."_s};
    for (const auto& [input, message] : checks)
        if (InputText(input).trimmed().isEmpty()) {
            Dialogs::message(message, u"오류"_s, Dialogs::Icon::Information);
            input->setFocus();
            return Outcome::Refused;
        }
    m_graph->clearValues();
    // The current year is passed to the query apart from the previous range, which ends before it
    // whenever the first year does.
    const auto [first, last] = previousRange(previous, current);
    YearSums sums;
    if (!m_graph->queryRange(first, last, current, filters(), &sums))
        return Outcome::Failed; // the grid stays emptied, the chart as it was
    m_graph->fillGrid(sums);
    const QString years = m_q.year1->maskText() + u" ~ "_s + m_q.year2->maskText() + u"년도["_s;
    m_graph->fillChart(m_decl.departments()
                           ? years + m_q.month->text() + u"월 "_s + m_q.name->currentText() + u" 에너지 사용량 그래프]"_s
                           : years + m_q.name->currentText() + u" 월별 장비 가동시간 그래프]"_s);
    // Grid and chart are filled by now, so Excel is allowed even if the comparison below ends in
    // BadInput or NoPrevious.
    m_excel->setEnabled(true);

    using CauseAnalysis::CompareResult;
    // The panel reads the month figures from the grid's model, so fillGrid has to come before
    // this. Without a price edit it gets nullopt, which is distinct from an empty price text.
    const CompareResult compared = m_panel->compare(
        m_q.month->text(), m_grid->model(), m_unit ? std::optional<QString>(m_unit->text()) : std::nullopt);
    if (compared == CompareResult::BadMonth || compared == CompareResult::BadPrice)
        return Outcome::BadInput;
    if (compared == CompareResult::NoPrevious)
        return Outcome::NoPrevious;
    // The graph print tab takes the inputs on show.
    m_r.year1->setMaskText(m_q.year1->maskText());
    m_r.year2->setMaskText(m_q.year2->maskText());
    m_r.month->setText(m_q.month->text());
    m_r.name->setEditText(m_q.name->currentText());
    if (m_r.part)
        m_r.part->setText(m_q.part->text());
    return Outcome::Filled;
}

// The button is made together with the price edit, so m_unit is not null here. setUp follows even
// when the write failed: it clears the typed inputs and shows the price the file holds, not the
// one just typed.
void MonthGraph::UNIT_BTNClick() {
    const QString price = m_unit->text();
    // An empty price is an empty file, so that it reads back empty.
    const bool written = price.isEmpty() ? SettingsFile::writeLines(QString::fromLatin1(UnitPriceFile), {})
                                         : SettingsFile::writeLine(QString::fromLatin1(UnitPriceFile), price);
    if (!written)
        Dialogs::warning(u"단가 파일(ENG_UNIT.TXT)을 저장하지 못했습니다."_s, u"오류"_s);
    setUp();
}

// The slot selects the row of caller targets registered for the lookup class, so its number has to
// agree with the CallerSlots rows.
void MonthGraph::openAnalysisLookup(int slot) { LookupDialog::open(m_decl.lookupClass, slot); }

// QList::value gives 0 instead of failing when the declaration lists no slot for the tab.
void MonthGraph::openDepartmentLookup(int tab) { LookupDialog::open(u"TPART_CD_F"_s, m_decl.departmentSlots.value(tab)); }

// Runs on each text change, typed or set by code, so the name also follows a code copied to the
// print tab or cleared from it. An edit that belongs to neither of the first two tabs is taken as
// the graph print's.
void MonthGraph::departmentChanged(QLineEdit* edit) {
    QLabel* label = edit == m_q.part ? m_q.partName : edit == m_p.part ? m_p.partName : m_r.partName;
    label->setText(LookupValue(u"TF_PART"_s, 1, {{SqlText, u"PART_CD"_s, edit->text().trimmed()}}, u"PART_NM"_s));
}

// Qt sends a show event each time the window is shown again; the flag keeps the chart's setup,
// with its opening title, to the first one, so a drawn graph keeps its own title.
void MonthGraph::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    m_graph->setupChart(m_q.year1->maskText() + u" ~ "_s + m_q.year2->maskText() + u"년도[월별 에너지 사용량 그래프]"_s);
}

void MonthGraph::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    QStringList inputs{u"Ed_ALY_CODE"_s, u"Ed_PALY_CODE"_s};
    // The casts give the mixed edits and the combo box one common type for the list. The
    // department edit is null on the operating-hours side and is skipped.
    for (const Inputs* in : {&m_q, &m_p, &m_r})
        for (QWidget* w : {static_cast<QWidget*>(in->year1), static_cast<QWidget*>(in->year2),
                           static_cast<QWidget*>(in->month), static_cast<QWidget*>(in->name),
                           static_cast<QWidget*>(in->part)})
            if (w)
                inputs << w->objectName();
    if (m_unit)
        inputs << m_unit->objectName();
    RoundCorners(this, {u"Panel7"_s, u"Panel4"_s, u"Panel3"_s, u"Panel12"_s, u"Panel13"_s, u"Groupbox1"_s, u"Panel20"_s,
                        u"GroupBox2"_s},
                 inputs);
}
