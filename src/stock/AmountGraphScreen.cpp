/*
 * Builds the graph and graph print tabs shared by the material amount screens and runs their
 * query, Excel and print actions. A derived screen builds its tabs first and then passes them to
 * setPages(), which creates the YearCompareGraph over the grid and chart and sets the starting
 * state. Its btnOk4Click() does the summing and can hand the result to show(), which fills both
 * views. Printing copies the print tab's inputs into the graph tab and runs that same query again,
 * so the report is drawn from the graph on screen.
 */
#include "stock/AmountGraphScreen.h"
#include "common/base/MaskEdit.h"
#include "common/statistics/StatGrid.h"
#include "platform/Chart.h"
#include "platform/Dialogs.h"
#include "workstats/StatScreenParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace StatParts;

AmountGraphScreen::AmountGraphScreen(AmountGraphDecl decl) : m_decl(std::move(decl)) {}

AmountGraphScreen::~AmountGraphScreen() = default;

QWidget* AmountGraphScreen::buildQueryTab(QWidget* side, QLayout* extraRow, const QString& extraCaption) {
    const QueryPage q = queryPage("Panel7");
    m_q = AddAmountInputs(q.form, 0, m_decl.yearCaption, m_decl.query);
    // The department row starts as the input followed by a stretch. Inserting at positions 1, 2
    // and 3 puts the gap, caption and extra layout between them, so the stretch stays last and
    // keeps everything to the left.
    if (extraRow) {
        m_q.partRow->insertSpacing(1, 8);
        m_q.partRow->insertWidget(2, new QLabel(extraCaption));
        m_q.partRow->insertLayout(3, extraRow);
    }
    // rowCount() is read after the inputs were added, so it names the first free row below them.
    m_grid = statGrid(q.form, q.form->rowCount(), 2);
    m_title = titlePanel("Panel4", m_decl.title);
    q.top->addWidget(m_title, 1);
    m_excel = graphButtons(q.top, this);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    m_chart = named(new Chart, "Chartfx1");
    chartOverGrid(left, m_chart, m_grid);
    body->addLayout(left, 1);
    if (side) {
        side->setFixedWidth(300);
        body->addWidget(side);
    }
    q.outer->addLayout(body, 1);
    return q.page;
}

QWidget* AmountGraphScreen::buildGraphPrintTab(const char* pageName) {
    auto* box = named(new QGroupBox(u"인쇄 조건 설정"_s), "GroupBox1");
    auto* v = new QVBoxLayout(box);
    v->addWidget(titlePanel("Panel21", m_decl.printTitle));
    auto* form = new QGridLayout;
    m_r = AddAmountInputs(form, 0, m_decl.yearCaption, m_decl.print);
    // The report lists no movements, so its sort choices change nothing on paper.
    sortBoxes(this, form, form->rowCount(),
              {{"RadioGroup1", u"정렬항목"_s, m_decl.sortItems},
               {"RadioGroup2", u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}}});
    v->addLayout(form);
    v->addWidget(printButtons("Panel20", {"BtnPRINT1", "BtnPREVIEW1", "BtnSetup2", "BtnCLOSE4"},
                              [this](ListOutputMode mode) { BtnPRINT1Click(mode); }));
    v->addWidget(note("StaticText22", u"[주의]                   본 그래프 인쇄는 조회에서 검색 완료 후 미리보기 버튼만 "
                                      u"누르면 인쇄 하실 수 있습니다."_s));
    return printPage(pageName, "Panel8", box);
}

// Both tabs have to be built before this call: the graph takes m_grid and m_chart from
// buildQueryTab(), and clearing m_q and m_r dereferences their name labels.
void AmountGraphScreen::setPages(const QList<QPair<QWidget*, QString>>& pages) {
    m_pages = screenPages(this, m_decl.className, m_decl.caption, pages);
    m_graph = std::make_unique<YearCompareGraph>(m_decl.spec, m_grid, m_chart);
    Look::applyInputHabits(this);

    // FormCreate.
    setWindowState(windowState() | Qt::WindowMaximized);
    ClearInputs(this);
    for (const AmountInputs* in : {&m_q, &m_r})
        in->clear();
    m_pages->setCurrentIndex(0);
    m_excel->setEnabled(false);
    m_q.year1->setFocus();
    m_graph->readTitles();
    m_graph->initGrid();
    m_grid->setColumnWidth(12, 80);
}

// Stops at the first failed check, so the user sees one message at a time. The list is complete
// before the call, which means the conditions of later checks are evaluated even when an earlier
// one fails.
bool AmountGraphScreen::passes(const QList<Check>& checks) {
    for (const auto& [failed, input, message] : checks)
        if (failed) {
            Dialogs::message(message, u"오류"_s, Dialogs::Icon::Information);
            input->setFocus();
            return false;
        }
    return true;
}

void AmountGraphScreen::show(const YearSums& sums) {
    m_graph->fillGrid(sums);
    m_graph->fillChart(chartTitle(true));
    m_excel->setEnabled(true);
}

FillDescription AmountGraphScreen::excelFill() const {
    FillDescription d;
    // The description wants a non-const owner, while this method is const so that it can be asked
    // for without changing the screen.
    d.owner = const_cast<AmountGraphScreen*>(this);
    d.excelButton = m_excel;
    d.workFolder = u"ZkExcel"_s;
    d.stem = m_decl.title;
    // AmountHeadings() fills sheet rows 1 to 3, so the data begins below them.
    d.dataStartRow = 5;
    d.textColumns = {0};
    d.headings = AmountHeadings(m_decl.excelTitle, period(), m_q);
    return d;
}

void AmountGraphScreen::BtnExcelClick() {
    // The description holds only a plain pointer to this copy of the grid, so the copy has to live
    // until FillExcelTemplate() returns.
    const std::unique_ptr<QStandardItemModel> rows = m_grid->body(false);
    FillDescription d = excelFill();
    d.grid = rows.get();
    FillExcelTemplate(d);
}

// The figures come from the graph and the conditions from the print tab, so the two agree only
// after BtnPRINT1Click() has run the query with those conditions.
YearGraphReport AmountGraphScreen::graphReport() const {
    YearGraphReport r;
    r.jobTitle = m_decl.reportCaption;
    r.heading = m_decl.reportHeading;
    r.chartTitle = reportChartTitle();
    r.valueAxisTitle = m_decl.reportAxis;
    r.bottomAxisTitle = u"월별"_s;
    r.conditions = AmountConditions(m_decl.reportYearLabel, m_decl.reportMonthLabel, m_r);
    for (int m = 1; m <= 12; ++m)
        r.pointLabels << QString::number(m) + u"월"_s;
    r.previous = m_graph->gridRow(1);
    r.current = m_graph->gridRow(2);
    r.seriesNames = m_decl.spec.seriesLegends;
    r.valueTable = m_graph->valueTable(m_decl.reportRows);
    return r;
}

bool AmountGraphScreen::BtnPRINT1Click(ListOutputMode mode, const QString& pdfPath) {
    // Copies from the print tab to the graph tab, overwriting what was entered there.
    CopyAmountInputs(m_r, m_q);
    // The report is the screen after the query: one that stops prints nothing, as the screen
    // would not belong to the conditions printed above it.
    const QScopedValueRollback<bool> rerun(m_printRerun, true);
    // The order counts: the query runs first, and the check for movements is made only when it
    // succeeded. The rerun flag returns to its former value on each way out, an exception
    // included.
    if (!btnOk4Click() || !PrintedMovementsExist(m_r))
        return false;
    return PrintYearGraphReport(graphReport(), mode, pdfPath);
}

// The chart is set up at the first showing only; repeating it later would put the title from
// before the first query over a graph already filled. m_graph must exist by then, so setPages()
// has to come before the window is shown.
void AmountGraphScreen::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    m_graph->setupChart(chartTitle(false));
}

void AmountGraphScreen::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    QStringList inputs;
    // Only line edits with an object name are collected, because RoundCorners() is given names.
    for (const QLineEdit* edit : findChildren<QLineEdit*>())
        if (!edit->objectName().isEmpty())
            inputs << edit->objectName();
    RoundCorners(this, {u"Panel7"_s, u"Panel4"_s, u"Panel3"_s, u"Panel5"_s, u"Panel6"_s, u"Panel21"_s, u"GroupBox1"_s},
                 inputs);
}
