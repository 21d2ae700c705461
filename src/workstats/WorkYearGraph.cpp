#include "workstats/WorkYearGraph.h"
#include "workstats/StatScreenParts.h"
#include "common/FillExcelTemplate.h"
#include "common/LookupDialog.h"
#include "common/MaskEdit.h"
#include "common/ScreenPrint.h"
#include "common/Screens.h"
#include "common/ShowValuesWindow.h"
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
#include <QPrinter>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace StatParts;

namespace {

QString text(const QComboBox* c) { return c->currentText().trimmed(); }

} // namespace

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

QString WorkYearGraph::presenceSource() {
    return u"TF_WK_INOUT A JOIN TF_REPIPT B ON A.RPI_CODE = B.RPI_CODE JOIN TF_PART C ON A.PART_CD = C.PART_CD "
           u"JOIN TF_EQUIP_JOB D ON A.EQJOB_CD = D.EQJOB_CD JOIN TF_DELBY E ON A.DLY_CODE = E.DLY_CODE"_s;
}

WorkYearGraph::WorkYearGraph(WorkYearGraphDecl decl) : m_decl(std::move(decl)) {
    YearCompareSpec spec;
    spec.columns = StatColumns::WorkTypes(u"A."_s, m_decl.measure);
    spec.titleWidth = 85;
    spec.valueWidth = 50;
    spec.totalWidth = 70;
    spec.valueAxisTitle = m_decl.valueAxis;
    spec.bottomTitle = u"[공종별]"_s;

    m_pages = screenPages(this, m_decl.className, m_decl.caption,
                          {{buildQueryTab(), u"그래프조회"_s}, {buildPrintTab(), u"그래프인쇄"_s}});
    m_graph = std::make_unique<YearCompareGraph>(spec, m_grid, m_chart);

    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(e->parentWidget()))
            connect(e, &QLineEdit::textChanged, this, [this, e] { Ed_ACCP_YEAR1Change(e); });
    Look::applyInputHabits(this);

    // FormCreate.
    setWindowState(windowState() | Qt::WindowMaximized);
    ClearInputs(this);
    m_state->setEditText(u"완료"_s);
    m_pages->setCurrentIndex(0);
    m_excel->setEnabled(false);
    m_year1->setFocus();
    m_graph->readTitles();
    m_graph->initGrid();
    fillCategories();
}

WorkYearGraph::~WorkYearGraph() = default;

QWidget* WorkYearGraph::buildQueryTab() {
    const QueryPage q = queryPage("Panel7");
    addConditions(q.form, false);
    m_grid = statGrid(q.form, 4, 2);
    q.top->addWidget(titlePanel("Panel4", m_decl.title), 1);

    auto* buttons = panel("Panel3");
    auto* b = new QGridLayout(buttons);
    auto* ok = button("btnOk4", u"확인"_s, u" 전년도와 당년도를 입력하고  버튼을 누르면 그래프가 화면에 출력됩니다."_s, this,
                      &WorkYearGraph::btnOk4Click);
    auto* image = button("Btn_FilePrt", u"이미지"_s, u" 현재 출력된 화면을 이미지 파일로 전환하는 작업을 수행 합니다."_s,
                         this, &WorkYearGraph::Btn_FilePrtClick);
    auto* setup = button("BtnSetup", u"셋업"_s, u" 프린터를 인쇄 조건에 맞도록 셋업 하실수 있습니다."_s, this,
                         &WorkYearGraph::BtnSetupClick);
    auto* print = button("PRNBtn", u"인쇄"_s, u" 현재 출력된 화면을 인쇄하는 작업을 수행 합니다."_s, this,
                         &WorkYearGraph::PRNBtnClick);
    m_excel = button("BtnExcel", u"엑셀"_s, {}, this, &WorkYearGraph::BtnExcelClick);
    auto* close = button("BtnClose", u"종료"_s, u" 작업을 마치고 메인메뉴로 복귀합니다."_s, this,
                         &WorkYearGraph::BtnCloseClick);
    const QList<QToolButton*> order{ok, image, setup, print, m_excel, close};
    for (int i = 0; i < order.size(); ++i)
        b->addWidget(order[i], i / 2, i % 2);
    q.top->addWidget(buttons);

    m_chart = named(new Chart, "Chartfx1");
    auto* chartPanel = panel("Panel5");
    auto* c = new QVBoxLayout(chartPanel);
    c->setContentsMargins(2, 2, 2, 2);
    c->addWidget(m_chart);
    q.outer->addWidget(chartPanel, 1);
    auto* gridPanel = panel("Panel6");
    auto* g = new QVBoxLayout(gridPanel);
    g->setContentsMargins(2, 2, 2, 2);
    g->addWidget(m_grid);
    gridPanel->setFixedHeight(103);
    q.outer->addWidget(gridPanel);
    if (m_decl.drillDown)
        connect(m_grid, &StatGrid::mouseDown, this, &WorkYearGraph::StringGrid1MouseDown);
    return q.page;
}

void WorkYearGraph::addConditions(QGridLayout* form, bool print) {
    auto name = [print](const char* query, const char* printed) { return print ? printed : query; };
    MaskEdit* year1 = yearEdit(name("Ed_ACCP_YEAR1", "ED_ACCP_PYEAR1"), u" 전년도 를 입력 하세요."_s);
    MaskEdit* year2 = yearEdit(name("Ed_ACCP_YEAR2", "ED_ACCP_PYEAR2"), u" 당년도 를 입력 하세요."_s);
    QComboBox* category = combo(name("CB_ACCP_NM", "CB_PACCP_NM"));
    QLineEdit* part = codeEdit(name("ED_PART_CD", "ED_PPART_CD"));
    QLabel* partName = named(new QLabel, name("LB_PART_NM", "LB_PPART_NM"));
    auto* lookup = print ? button("SP_PPART_CD", u"…"_s, {}, this, &WorkYearGraph::SP_PPART_CDClick)
                         : button("SP_PART_CD", u"…"_s, {}, this, &WorkYearGraph::SP_PART_CDClick);
    lookup->setMinimumSize(28, 24);
    form->addWidget(new QLabel(u"작업년도"_s), 0, 0);
    form->addLayout(rangeRow(year1, year2), 0, 1);
    form->addWidget(new QLabel(u"접수구분"_s), 1, 0);
    form->addWidget(category, 1, 1);
    int row = 2;
    if (!print) {
        m_state = combo("CB_PROC_NM", States());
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

void WorkYearGraph::fillCategories() {
    QSqlQuery q = DM->newQuery();
    m_category->clear();
    m_pcategory->clear();
    if (DM->OpenQuery(q, u"SELECT DISTINCT ACCP_NM FROM TF_WK_INOUT"_s))
        while (q.next())
            for (QComboBox* c : {m_category, m_pcategory})
                if (c->findText(q.value(0).toString(), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
                    c->addItem(q.value(0).toString());
    for (QComboBox* c : {m_category, m_pcategory})
        c->setCurrentIndex(-1);
}

QString WorkYearGraph::chartTitle() const {
    return m_year1->maskText() + u" ~ "_s + m_year2->maskText() + m_decl.chartSuffix;
}

QList<YearFilter> WorkYearGraph::filters() const {
    QList<YearFilter> out;
    if (!text(m_category).isEmpty())
        out << YearFilter{u"A.ACCP_NM LIKE ?"_s, {u"%"_s + text(m_category) + u"%"_s}};
    if (!text(m_state).isEmpty())
        out << YearFilter{u"A.PROC_NM LIKE ?"_s, {u"%"_s + text(m_state) + u"%"_s}};
    if (!m_part->text().trimmed().isEmpty())
        out << YearFilter{u"A.PART_CD = ?"_s, {m_part->text().trimmed()}};
    return out;
}

bool WorkYearGraph::btnOk4Click() {
    StatFilter& memory = StatFilters::of(m_decl.className);
    memory.from.clear();
    if (!YearCompareGraph::exists(presenceSource()))
        return false;
    const QString previous = m_year1->maskText().trimmed();
    const QString current = m_year2->maskText().trimmed();
    if (previous.isEmpty() || current.isEmpty()) {
        MaskEdit* empty = previous.isEmpty() ? m_year1 : m_year2;
        Dialogs::message(previous.isEmpty() ? u"전년도를 입력후 작업하시요..."_s : u"당년도를 입력후 작업하시요..."_s,
                         u"오류"_s, Dialogs::Icon::Information);
        empty->setFocus();
        return false;
    }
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
    if (!m_graph->query({previous}, current, filters(), &sums))
        return false; // the grid stays emptied, the chart as it was
    m_graph->fillGrid(sums);
    m_graph->fillChart(chartTitle());
    m_excel->setEnabled(true);
    m_pyear1->setMaskText(m_year1->maskText());
    m_pyear2->setMaskText(m_year2->maskText());
    m_pcategory->setEditText(m_category->currentText());
    m_ppart->setText(m_part->text());
    return true;
}

void WorkYearGraph::StringGrid1MouseDown() {
    const int c = m_grid->currentColumn(), r = m_grid->currentRow();
    const int n = m_graph->points();
    if (r < 1 || r > 2 || c < 1 || c > n + 1)
        return;
    const StatFilter& memory = StatFilters::of(m_decl.className);
    if (memory.from.isEmpty())
        return; // the last 확인 stopped before its statement
    DrillDown d;
    d.source = u"TF_WK_INOUT A"_s;
    d.where(u"A.ACCP_YEAR = ?"_s, {r == 1 ? memory.from : memory.to});
    if (!memory.category.isEmpty())
        d.where(u"A.ACCP_NM LIKE ?"_s, {u"%"_s + memory.category + u"%"_s});
    if (!memory.state.isEmpty())
        d.where(u"A.PROC_NM LIKE ?"_s, {u"%"_s + memory.state + u"%"_s});
    if (!memory.extra.value(0).toString().isEmpty())
        d.where(u"A.PART_CD = ?"_s, {memory.extra.value(0)});
    const StatColumns& columns = m_graph->spec().columns;
    if (c <= n)
        d.where(columns.pivot + u" = ?"_s, {columns.codes[c - 1]});
    ShowDrillDown(d, c, r, m_grid->cell(c, r), u"DB정보[작업내역]"_s);
}

void WorkYearGraph::BtnExcelClick() {
    const std::unique_ptr<QStandardItemModel> rows = m_grid->body(true);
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
    d.headings << (category.isEmpty() ? plain(2, 1, {}) : HeadingCell(2, 1, u"접수구분 : "_s + category, 14));
    d.headings << (part.isEmpty() ? plain(2, 5, {}) : HeadingCell(2, 5, u"처리부서 : "_s + m_partName->text(), 14));
    if (category.isEmpty() && part.isEmpty())
        d.headings << plain(2, 1, u"검색조건 : 전체"_s);
    d.headings << HeadingCell(2, 14, u"조회일자: "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s), 14);
    FillExcelTemplate(d);
}

void WorkYearGraph::PRNBtnClick() { PrintFormImage(this); }

void WorkYearGraph::Btn_FilePrtClick() { SaveScreenImage(this); }

void WorkYearGraph::BtnSetupClick() {
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>();
    Dialogs::printSetup(m_printer.get());
}

void WorkYearGraph::BtnCloseClick() { Screens::closeScreen(this); }

void WorkYearGraph::SP_PART_CDClick() { LookupDialog::open(u"TPART_CD_F"_s, m_decl.querySlot); }

void WorkYearGraph::SP_PPART_CDClick() { LookupDialog::open(u"TPART_CD_F"_s, m_decl.printSlot); }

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
    if (m_shown)
        return;
    m_shown = true;
    m_graph->setupChart(chartTitle());
}

void WorkYearGraph::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    RoundCorners(this,
                 {u"Panel7"_s, u"Panel4"_s, u"Panel3"_s, u"Panel5"_s, u"Panel6"_s, u"Panel20"_s, u"GroupBox1"_s},
                 {u"Ed_ACCP_YEAR1"_s, u"Ed_ACCP_YEAR2"_s, u"CB_ACCP_NM"_s, u"CB_PROC_NM"_s, u"ED_ACCP_PYEAR1"_s,
                  u"ED_ACCP_PYEAR2"_s, u"CB_PACCP_NM"_s, u"ED_PPART_CD"_s, u"ED_PART_CD"_s});
}
