#include "workstats/FWK2046.h"
#include "workstats/StatScreenParts.h"
#include "workstats/WorkYearGraph.h"
#include "common/CauseAnalysisPanel.h"
#include "common/CauseExcel.h"
#include "common/LookupDialog.h"
#include "common/MaskEdit.h"
#include "common/Screens.h"
#include "common/ShowValuesWindow.h"
#include "common/StatGrid.h"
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
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace StatParts;

namespace {

const Screens::Registrar<TFWK2046_F> registrar;

QString text(const QComboBox* c) { return c->currentText().trimmed(); }

QStringList monthLegends() {
    QStringList out;
    for (int m = 1; m <= 12; ++m)
        out << QString::number(m) + u"월"_s;
    return out;
}

} // namespace

TFWK2046_F::TFWK2046_F() {
    CausePanelDecl panel;
    panel.table = &CauseAnalysis::WorkCounts();
    panel.codeEditName = u"Ed_WKALY_CD"_s;
    panel.caption = u"설비 작업건수  증감 원인분석"_s;
    m_panel = new CauseAnalysisPanel(panel);

    YearCompareSpec spec;
    spec.columns = StatColumns::Months(u"A.ACCP_MONTH"_s);
    spec.titleWidth = 100;
    spec.valueWidth = 85;
    spec.totalWidth = 100;
    spec.valueAxisTitle = u"[작업건수]"_s;
    spec.bottomTitle = u"[월별]"_s;
    spec.pointLegends = monthLegends();

    m_pages = screenPages(this, u"TFWK2046_F"_s, u"]"_s,
                          {{buildQueryTab(), u"그래프조회"_s},
                           {buildCauseTab(), u"원인인쇄"_s},
                           {buildGraphPrintTab(), u"그래프인쇄"_s}});
    m_graph = std::make_unique<YearCompareGraph>(spec, m_grid, m_chart);

    for (QLineEdit* e : {m_part, m_ppart, m_rpart})
        connect(e, &QLineEdit::textChanged, this, [this, e] { ED_PART_CDChange(e); });
    // The code follows the graph tab's years, month and department; the years too, so that a
    // year typed after the month does not leave a code that no longer matches the screen.
    CausePanelInputs inputs;
    inputs.year1 = m_year1;
    inputs.year2 = m_year2;
    inputs.month = m_month;
    inputs.tail = {m_part};
    inputs.desc = {m_category, m_part};
    inputs.rebuildOn = {m_year1, m_year2, m_month, m_part};
    inputs.clearInputs = [this] { clearScreen(); };
    m_panel->setInputs(inputs);
    Look::applyInputHabits(this);

    // FormCreate.
    setWindowState(windowState() | Qt::WindowMaximized);
    clearScreen();
    m_pages->setCurrentIndex(0);
    m_excel->setEnabled(false);
    m_year1->setFocus();
    m_graph->readTitles();
    m_graph->initGrid();
    m_grid->setColumnWidth(12, 80);
    fillCategories({m_category, m_pcategory, m_rcategory});
}

TFWK2046_F::~TFWK2046_F() = default;

QWidget* TFWK2046_F::buildQueryTab() {
    const QueryPage q = queryPage("Panel7");
    m_year1 = yearEdit("Ed_ACCP_YEAR1", u" 전년도 를 입력 하세요."_s);
    m_year2 = yearEdit("Ed_ACCP_YEAR2", u" 당년도 를 입력 하세요."_s);
    m_month = codeEdit("ED_ACCP_MONTH", 20);
    m_month->setMaximumWidth(50);
    m_category = combo("CB_ACCP_NM");
    m_state = combo("CB_PROC_NM", States());
    m_part = codeEdit("ED_PART_CD");
    m_partName = named(new QLabel, "LB_PART_NM");
    auto* partLookup = button("SP_PART_CD", u"…"_s, {}, this, &TFWK2046_F::SP_PART_CDClick);
    auto* causeLookup = button("SP_AS_MONTH", u"…"_s, {}, this, &TFWK2046_F::SP_AS_MONTHClick);
    for (QToolButton* b : {partLookup, causeLookup})
        b->setMinimumSize(28, 24);
    auto* yearMonth = new QHBoxLayout;
    yearMonth->addLayout(rangeRow(m_year1, m_year2));
    yearMonth->addWidget(new QLabel(u"작업월"_s));
    yearMonth->addWidget(m_month);
    yearMonth->addStretch();
    q.form->addWidget(new QLabel(u"작업년도"_s), 0, 0);
    q.form->addLayout(yearMonth, 0, 1);
    q.form->addWidget(new QLabel(u"접수구분"_s), 1, 0);
    q.form->addWidget(m_category, 1, 1);
    q.form->addWidget(new QLabel(u"처리구분"_s), 2, 0);
    q.form->addWidget(m_state, 2, 1);
    q.form->addWidget(new QLabel(u"부서코드"_s), 3, 0);
    q.form->addLayout(codeRow(m_part, partLookup, m_partName), 3, 1);
    auto* code = new QHBoxLayout;
    code->addWidget(m_panel->codeEdit());
    code->addWidget(causeLookup);
    code->addStretch();
    m_panel->codeEdit()->setMaximumWidth(110);
    q.form->addWidget(new QLabel(u"분석코드"_s), 4, 0);
    q.form->addLayout(code, 4, 1);
    m_grid = statGrid(q.form, 5, 2);
    m_title = titlePanel("Panel4", u"월별 작업건수 그래프 조회"_s);
    q.top->addWidget(m_title, 1);

    m_excel = graphButtons(q.top, this);

    // The graph and the year grid on the left, the cause panel on the right.
    m_chart = chartBesidePanel(q.outer, m_grid, m_panel);
    connect(m_grid, &StatGrid::mouseDown, this, &TFWK2046_F::StringGrid1MouseDown);
    return q.page;
}

void TFWK2046_F::clearScreen() {
    ClearInputs(this);
    m_state->setEditText(u"완료"_s);
    for (QLabel* l : {m_partName, m_ppartName, m_rpartName})
        l->clear();
    m_panel->clearMemos();
}

QList<YearFilter> TFWK2046_F::filters() const {
    QList<YearFilter> out;
    if (!text(m_category).isEmpty())
        out << YearFilter{u"A.ACCP_NM LIKE ?"_s, {u"%"_s + text(m_category) + u"%"_s}};
    if (!text(m_state).isEmpty())
        out << YearFilter{u"A.PROC_NM LIKE ?"_s, {u"%"_s + text(m_state) + u"%"_s}};
    if (!m_part->text().trimmed().isEmpty())
        out << YearFilter{u"A.PART_CD LIKE ?"_s, {u"%"_s + m_part->text().trimmed() + u"%"_s}};
    return out;
}

bool TFWK2046_F::btnOk4Click() {
    StatFilter& memory = StatFilters::of(u"TFWK2046_F"_s);
    memory.from.clear();
    if (!YearCompareGraph::exists(WorkYearGraph::presenceSource()))
        return false;
    const QString previous = m_year1->maskText().trimmed();
    const QString current = m_year2->maskText().trimmed();
    const QString month = m_month->text().trimmed();
    if (!passChecks({
        {previous.isEmpty(), m_year1, u"전년도를 입력후 작업하시요..."_s},
        {current.isEmpty(), m_year2, u"당년도를 입력후 작업하시요..."_s},
        {month.isEmpty(), m_month, u" 작업월 을 입력후 작업하시요..."_s},
        }))
        return false;
    m_graph->clearValues();
    memory.from = previous;
    memory.to = current;
    memory.category = text(m_category);
    memory.state = text(m_state);
    YearSums sums;
    if (!m_graph->query({previous}, current, filters(), &sums))
        return false; // the grid stays emptied, the chart as it was
    m_graph->fillGrid(sums);
    m_graph->fillChart(m_year1->maskText() + u"~"_s + m_year2->maskText() + u"년도 "_s + m_month->text() +
                       u"월 작업건수 그래프"_s);
    m_excel->setEnabled(true);
    const CauseAnalysis::CompareResult compared = m_panel->compare(m_month->text(), m_grid->model());
    if (compared == CauseAnalysis::CompareResult::BadMonth)
        return false;
    if (compared != CauseAnalysis::CompareResult::NoPrevious)
        copyToGraphPrint();
    return true;
}

void TFWK2046_F::copyToGraphPrint() {
    m_ryear1->setMaskText(m_year1->maskText());
    m_ryear2->setMaskText(m_year2->maskText());
    m_rmonth->setText(m_month->text());
    m_rcategory->setEditText(m_category->currentText());
    m_rpart->setText(m_part->text());
}

void TFWK2046_F::StringGrid1MouseDown() {
    const int c = m_grid->currentColumn(), r = m_grid->currentRow();
    if (r < 1 || r > 2 || c < 1 || c > 13)
        return;
    const StatFilter& memory = StatFilters::of(u"TFWK2046_F"_s);
    if (memory.from.isEmpty())
        return; // the last 확인 stopped before its statement
    // The notes behind the count; the department of the query is not a condition here.
    DrillDown d;
    d.source = u"TF_WK_INOUT A"_s;
    d.where(u"A.ACCP_YEAR = ?"_s, {r == 1 ? memory.from : memory.to});
    if (!memory.category.isEmpty())
        d.where(u"A.ACCP_NM LIKE ?"_s, {u"%"_s + memory.category + u"%"_s});
    if (!memory.state.isEmpty())
        d.where(u"A.PROC_NM LIKE ?"_s, {u"%"_s + memory.state + u"%"_s});
    if (c <= 12)
        d.where(u"A.ACCP_MONTH = ?"_s, {QString::number(c).rightJustified(2, u'0')});
    ShowDrillDown(d, c, r, m_grid->cell(c, r), u"DB정보[작업내역]"_s);
}

FillDescription TFWK2046_F::excelFill() const {
    const QString title = m_year1->maskText() + u" ~ "_s + m_year2->maskText() + u"년도 "_s + m_month->text() +
                          u"월 "_s + m_category->currentText() + u" 설비 작업건수 그레프"_s;
    FillDescription d = CauseGraphFill(title, m_panel->grid(), m_panel->record(), false);
    d.owner = const_cast<TFWK2046_F*>(this);
    d.excelButton = m_excel;
    d.stem = u"월별 작업건수 그래프"_s;
    const QString category = text(m_category);
    const QString partName = m_partName->text();
    const QColor blue(0, 0, 255);
    d.headings << (category.isEmpty() ? CauseFormCleared(3, 2)
                                      : CauseFormCell(3, 1, u"접수구분 : "_s + category, u"굴림"_s, 11, blue));
    d.headings << (partName.isEmpty() ? CauseFormCleared(3, 5)
                                      : CauseFormCell(3, 5, u"부서명 : "_s + partName, u"굴림"_s, 11, blue));
    if (category.isEmpty() && partName.isEmpty())
        d.headings << CauseFormCell(3, 1, u"검색조건 : 전체"_s, u"굴림"_s, 11, blue);
    return d;
}

void TFWK2046_F::BtnExcelClick() {
    const std::unique_ptr<QStandardItemModel> rows = m_grid->body(true);
    FillDescription d = excelFill();
    d.grid = rows.get();
    FillExcelTemplate(d);
}

void TFWK2046_F::SP_PART_CDClick() { LookupDialog::open(u"TPART_CD_F"_s, 37); }

void TFWK2046_F::SP_PPART_CDClick() { LookupDialog::open(u"TPART_CD_F"_s, 38); }

void TFWK2046_F::SP_RPART_CDClick() { LookupDialog::open(u"TPART_CD_F"_s, 47); }

void TFWK2046_F::SP_AS_MONTHClick() { LookupDialog::open(u"TWKALY_CD_F"_s, 0); }

void TFWK2046_F::TS_PWKALY_CDClick() { LookupDialog::open(u"TWKALY_CD_F"_s, 1); }

void TFWK2046_F::SP_ACCP_RMONTHClick() { LookupDialog::open(u"TWKALY_CD_F"_s, 2); }

void TFWK2046_F::ED_PART_CDChange(QObject* changed) {
    auto* edit = qobject_cast<QLineEdit*>(changed);
    QLabel* label = edit == m_part ? m_partName : edit == m_ppart ? m_ppartName : m_rpartName;
    label->setText(LookupValue(u"TF_PART"_s, 1, {{SqlText, u"PART_CD"_s, edit->text().trimmed()}}, u"PART_NM"_s));
}

void TFWK2046_F::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    m_graph->setupChart(m_title->text());
}

void TFWK2046_F::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    RoundCorners(this,
                 {u"Panel7"_s, u"Panel4"_s, u"Panel3"_s, u"Panel17"_s, u"Panel15"_s, u"Groupbox1"_s, u"Panel20"_s,
                  u"GroupBox2"_s},
                 {u"Ed_ACCP_YEAR1"_s, u"Ed_ACCP_YEAR2"_s, u"ED_ACCP_MONTH"_s, u"CB_ACCP_NM"_s, u"CB_PROC_NM"_s,
                  u"ED_PART_CD"_s, u"Ed_WKALY_CD"_s, u"Ed_PWKALY_CD"_s, u"ED_WOK_PYEAR1"_s, u"ED_WOK_PYEAR2"_s,
                  u"ED_WOK_PMONTH"_s, u"CB_PACCP_NM"_s, u"ED_PPART_CD"_s, u"ED_ACCP_RYEAR1"_s, u"ED_ACCP_RYEAR2"_s,
                  u"ED_ACCP_RMONTH"_s, u"CB_RACCP_NM"_s, u"ED_RPART_CD"_s});
}
