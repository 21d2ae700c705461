// The two print tabs of the monthly graphs, the list of stored cause analyses and the graph with
// its cause, and the graph's Excel form.
#include "metering/MonthGraph.h"
#include "common/cause/CauseAnalysisPanel.h"
#include "common/cause/CauseExcel.h"
#include "common/cause/CausePrints.h"
#include "common/base/MaskEdit.h"
#include "common/statistics/StatGrid.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/NumberFormat.h"
#include "workstats/StatScreenParts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace StatParts;

// The graph flag picks the handler behind the print and preview buttons: true runs
// BtnPREVIEW1Click, false BtnPRINTClick, with the mode of the pressed button. The casts to void
// drop their bool result, so a caller that must know whether something was printed has to call the
// handler itself.
QWidget* MonthGraph::printButtons(const char* panelName, const char* print, const char* preview, const char* setup,
                                  const char* close, bool graph) {
    return StatParts::printButtons(
        this, panelName, {print, preview, setup, close},
        [this, graph](ListOutputMode mode) { graph ? void(BtnPREVIEW1Click(mode)) : void(BtnPRINTClick(mode)); },
        [this] { BtnSetupClick(); }, [this] { BtnCloseClick(); });
}

// Creates m_pcode, the m_p inputs and the three radio groups. causeStatement and causeReport read
// them without a null check, except for the department boxes of m_p, so this tab must be built
// before either of them runs.
QWidget* MonthGraph::buildCauseTab() {
    auto* box = named(new QGroupBox(u"인쇄 조건 설정"_s), "Groupbox1");
    auto* v = new QVBoxLayout(box);
    v->addWidget(titlePanel("Panel20", m_decl.causeTabTitle));
    auto* form = new QGridLayout;
    m_pcode = codeEdit("Ed_PALY_CODE");
    // The energy code only comes from the lookup; the operating-hours one may be typed.
    m_pcode->setEnabled(!m_decl.departments());
    auto* lookup = button("SP_PALY_CODE", u"…"_s, {}, this, [this] { openAnalysisLookup(1); });
    form->addWidget(new QLabel(u"분석코드"_s), 0, 0);
    form->addLayout(withButton(m_pcode, lookup), 0, 1);
    m_p = addInputs(form, 1, u"P"_s, nullptr);
    // The inputs start at row 1, below the code, and a screen with departments has one input row
    // more. The sort boxes therefore start at row 5 or 4; the graph print tab starts its inputs at
    // row 0 and uses 4 or 3.
    const int row = m_decl.departments() ? 5 : 4;
    const QList<QButtonGroup*> radios =
        sortBoxes(this, form, row,
                  {{"RG_SORTITEM", u"정렬항목"_s, {u"분석코드"_s, m_decl.side->nameCaption}},
                   {"RG_SORTTYPE", u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}},
                   {"RG_ALLAMT", u"전체합계"_s, {u"보이기"_s, u"감추기"_s}}});
    // The groups come back in the order of the list above, so reordering that list means changing
    // these indexes too. Within a group the button ids follow the captions from 0: id 1 is the
    // second caption.
    m_sortItem = radios[0];
    m_sortType = radios[1];
    m_allAmount = radios[2];
    // Starts on "감추기" (id 1). causeReport then leaves the summary out, but just for a print
    // without conditions.
    m_allAmount->button(1)->setChecked(true);
    v->addLayout(form);
    v->addWidget(printButtons("Panel10", "BtnPRINT", "BtnPREVIEW", "BtnSetup1", "BtnCLOSE3", false));
    return printPage("TabSheet2", "Panel9", box);
}

// Fills m_r and the two sort groups of this tab. BtnPREVIEW1Click copies m_r into the query
// inputs, and printReadingsExist and graphReport read it directly, so it has to exist before a
// graph print starts.
QWidget* MonthGraph::buildGraphPrintTab() {
    auto* box = named(new QGroupBox(u"인쇄 조건 설정"_s), "GroupBox2");
    auto* v = new QVBoxLayout(box);
    v->addWidget(titlePanel("Panel13", m_decl.graphTabTitle));
    auto* form = new QGridLayout;
    // The number tells openAnalysisLookup which tab asked: 2 from here, 1 from the cause tab.
    auto* lookup = button(m_decl.printMonthLookup, u"…"_s, {}, this, [this] { openAnalysisLookup(2); });
    lookup->setMinimumSize(28, 24);
    m_r = addInputs(form, 0, u"R"_s, lookup);
    const bool hours = !m_decl.departments();
    const QList<QButtonGroup*> radios =
        sortBoxes(this, form, hours ? 3 : 4,
                  {{"RadioGroup1", u"정렬항목"_s, {hours ? u"가동년도"_s : u"검침년도"_s, hours ? u"가동월"_s : u"검침월"_s}},
                   {"RadioGroup2", u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}}});
    m_rsortItem = radios[0];
    m_rsortType = radios[1];
    v->addLayout(form);
    v->addWidget(printButtons("Panel19", "BtnPRINT1", "BtnPREVIEW1", "BtnSetup2", "BtnCLOSE4", true));
    v->addWidget(note("StaticText22", u"[주의]                   본 그래프 인쇄는 조회에서 검색 완료 후 미리보기 버튼만 "
                                      u"누르면 인쇄 하실 수 있습니다."_s));
    return printPage("TabSheet3", "Panel18", box);
}

// ---- cause list ----------------------------------------------------------------------------

CauseListStatement MonthGraph::causeStatement() const {
    // Turns the cause tab's inputs into the list's query. It reads the widgets at the moment of
    // the call, as causeReport does, so the two agree when they are called together.
    const CauseAnalysis::AnalysisTable& t = *m_decl.analysis;
    CauseListFilter f;
    f.code = m_pcode->text();
    f.year1 = m_p.year1->maskText();
    f.year2 = m_p.year2->maskText();
    f.month = m_p.month->text();
    f.columns = {{m_decl.side->name(), m_p.name->currentText()}};
    // m_p.part is null on a screen without departments. The PART_CD condition and the department
    // join are switched on together, even when the box is empty.
    if (m_p.part) {
        f.columns << QPair<QString, QString>{u"PART_CD"_s, m_p.part->text()};
        f.departmentJoin = true;
    }
    // Id 1 of the sort item means the name column; id 0, or no checked button (-1), falls back to
    // the code column. Id 1 of the sort type is "내림차순", so the last argument is true for
    // descending order.
    return CauseListQuery(t, f, m_sortItem->checkedId() == 1 ? m_decl.side->name() : t.codeColumn,
                          m_sortType->checkedId() == 1);
}

// Builds the page's texts from the same inputs as causeStatement, but trimmed, so that a box
// holding just blanks counts as empty. Years 2023 and 2024 with month 05 on the energy screen give
// "검침년도: 2023부터 2024 까지" and, on the next line, "검침월: 05".
CauseListReport MonthGraph::causeReport() const {
    const bool hours = !m_decl.departments();
    const QString code = m_pcode->text().trimmed(), month = m_p.month->text().trimmed();
    const QString year1 = m_p.year1->maskText().trimmed(), year2 = m_p.year2->maskText().trimmed();
    const QString name = m_p.name->currentText().trimmed();
    const QString partName = m_p.partName ? m_p.partName->text() : QString();
    CauseListReport r;
    r.jobTitle = m_decl.causeHeading + u" 인쇄 프로그램"_s;
    r.heading = m_decl.causeHeading;
    if (!code.isEmpty())
        r.conditions << u"분석코드: "_s + code;
    if (!year1.isEmpty())
        r.conditions << (hours ? u"가동년도: "_s : u"검침년도: "_s) + year1 + u"부터 "_s + year2 + u" 까지"_s;
    // Month, name and department share one condition line, joined by four blanks, while the code
    // and the years above have a line of their own.
    QStringList line;
    if (!month.isEmpty())
        line << (hours ? u"가동월: "_s : u"검침월: "_s) + month;
    if (!name.isEmpty())
        line << m_decl.side->nameCaption + u": "_s + name;
    if (!partName.isEmpty())
        line << u"부서명: "_s + partName;
    const bool all = code.isEmpty() && year1.isEmpty() && year2.isEmpty() && month.isEmpty() && name.isEmpty() &&
                     partName.isEmpty();
    if (all)
        line << u"인쇄조건 : 전체"_s;
    r.conditions << line.join(u"    "_s);
    r.titles = m_decl.causeTitles;
    // The choice "감추기" counts just when no condition was entered. With a code typed, all is false
    // and the summary is printed whichever button is checked.
    r.summary = m_allAmount->checkedId() == 0 || !all;
    r.totals = true;
    r.prevLabel = m_decl.prevLabel;
    r.curLabel = m_decl.curLabel;
    r.changeLabel = m_decl.changeLabel;
    r.unit = m_decl.side->totalUnit;
    return r;
}

// The report texts and the statement are made afresh from the inputs on every click, so nothing
// has to be queried beforehand. The result is passed on from PrintCauseList.
bool MonthGraph::BtnPRINTClick(ListOutputMode mode, const QString& pdfPath) {
    return PrintCauseList(*m_decl.analysis, causeReport(), causeStatement(), mode, pdfPath);
}

// ---- graph with its cause ------------------------------------------------------------------

bool MonthGraph::printReadingsExist() const {
    // Asks whether the join of readings and master has at least one row for the print tab's
    // inputs. "WHERE 1 = 1" lets the conditions below start with AND, whether or not another one
    // came before.
    const Metering::Side& side = *m_decl.side;
    QString where = side.readings + u" A JOIN "_s + side.master + u" B ON A."_s + side.code() + u" = B."_s +
                    side.code() + u" WHERE 1 = 1"_s;
    // The placeholders are positional: where and binds must grow in step, or a value would land at
    // another condition's question mark.
    QVariantList binds;
    // The operating-hours print needs any reading at all; the energy print one of its inputs.
    if (m_decl.departments()) {
        const QString year1 = m_r.year1->maskText().trimmed(), year2 = m_r.year2->maskText().trimmed();
        // The range needs both years. With one of them empty, neither limits the probe.
        if (!year1.isEmpty() && !year2.isEmpty()) {
            where += u" AND A."_s + side.column("YEAR") + u" >= ? AND A."_s + side.column("YEAR") + u" <= ?"_s;
            binds << year1 << year2;
        }
        // Adds a "contains" condition for one column; blank text adds none. A name typed as " 전기 "
        // is trimmed and bound as "%전기%".
        const auto like = [&](const QString& column, const QString& text) {
            if (text.trimmed().isEmpty())
                return;
            // The pattern is wider than the two-character month: cast, so that it is not cut.
            where += u" AND "_s + column + u" LIKE CAST(? AS VARCHAR(60))"_s;
            binds << u"%"_s + text.trimmed() + u"%"_s;
        };
        like(u"A."_s + side.column("MONTH"), m_r.month->text());
        like(u"B."_s + side.name(), m_r.name->currentText());
        like(u"A.PART_CD"_s, m_r.part->text());
    }
    QSqlQuery q = DM->newQuery();
    // RDB$DATABASE is Firebird's one-row system table, so the statement returns one row or none
    // however many readings match. A statement that fails gives false as well, before q.next() is
    // tried.
    return DM->OpenQuery(q, u"SELECT 1 FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM "_s + where + u")"_s, binds) &&
           q.next();
}

// Takes the texts from the print tab but the figures from m_graph and m_panel, which hold the
// result of the last query. It must therefore follow a successful runQuery with the same inputs,
// the order BtnPREVIEW1Click keeps.
YearGraphReport MonthGraph::graphReport() const {
    const bool hours = !m_decl.departments();
    const QString year1 = m_r.year1->maskText().trimmed(), year2 = m_r.year2->maskText().trimmed();
    const QString month = m_r.month->text().trimmed(), name = m_r.name->currentText().trimmed();
    const QString partName = m_r.partName ? m_r.partName->text() : QString();
    YearGraphReport r;
    r.jobTitle = m_decl.graphHeading + u" 프로그램"_s;
    r.heading = m_decl.graphHeading;
    // Years 2023 and 2024 with month 05 give "2023~2024년도 05월 ", followed by the declared noun and
    // " 그래프".
    r.chartTitle = year1 + u"~"_s + year2 + u"년도 "_s + month + u"월 "_s + m_decl.graphChartNoun + u" 그래프"_s;
    r.valueAxisTitle = m_decl.side->amount;
    r.bottomAxisTitle = u"월별"_s;
    if (!year1.isEmpty())
        r.conditions << (hours ? u"가동년도 : "_s : u"검침년도 : "_s) + year1 + u"년도 부터 "_s + year2 +
                            u"년도 까지"_s;
    if (!month.isEmpty())
        r.conditions << (hours ? u"  가동월 : "_s : u"  검침월 : "_s) + month + u"월"_s;
    QStringList line;
    // "전체" follows another rule here than in causeReport. The operating-hours page shows it when
    // the name is empty, or when the first year and the month both are; the energy page when name
    // and department name are both empty, whatever the years and month say.
    const bool all = hours ? (year1.isEmpty() && month.isEmpty()) || name.isEmpty()
                           : name.isEmpty() && partName.isEmpty();
    if (all)
        line << u"인쇄조건 : 전체"_s;
    if (!name.isEmpty())
        line << m_decl.side->nameCaption + u" : "_s + name;
    if (!partName.isEmpty())
        line << u"부서명 : "_s + partName;
    r.conditions << line.join(u"    "_s);
    r.pointLabels = m_graph->spec().pointLegends;
    // Grid row 1 holds the previous year and row 2 the current one; swapping them would swap the
    // two series on the page.
    r.previous = m_graph->gridRow(1);
    r.current = m_graph->gridRow(2);
    r.valueTable = m_graph->valueTable();
    // The operating-hours block has one figure column and an empty remark.
    r.cause = m_panel->printBlock(m_decl.causeTableHeader);
    return r;
}

// Prints by running the screen's own query with the print tab's inputs. They are copied into the
// query inputs first and stay there even when the print then stops and returns false.
bool MonthGraph::BtnPREVIEW1Click(ListOutputMode mode, const QString& pdfPath) {
    m_q.year1->setMaskText(m_r.year1->maskText());
    m_q.year2->setMaskText(m_r.year2->maskText());
    m_q.month->setText(m_r.month->text());
    m_q.name->setEditText(m_r.name->currentText());
    if (m_q.part)
        m_q.part->setText(m_r.part->text());
    // The report is the page after its query: a month without previous usage prints with an
    // empty rate; a query that stops (a refusing check, a month or price that is no number, no
    // reading) prints nothing, as the page would not belong to the labels above it.
    const Outcome outcome = runQuery();
    // The probe runs last, so a query that stopped costs no further statement.
    if ((outcome != Outcome::Filled && outcome != Outcome::NoPrevious) || !printReadingsExist())
        return false;
    return PrintYearGraphReport(graphReport(), mode, pdfPath);
}

// ---- Excel ---------------------------------------------------------------------------------

FillDescription MonthGraph::excelFill() const {
    // Describes the Excel form except for its rows: d.grid is left for BtnExcelClick to set. The
    // texts come from the query inputs, not from the print tab.
    const bool hours = !m_decl.departments();
    FillDescription d;
    // This method is const but the description takes a non-const owner, hence the cast.
    d.owner = const_cast<MonthGraph*>(this);
    d.excelButton = m_excel;
    d.workFolder = u"ZkExcel"_s;
    d.stem = m_decl.heading;
    d.dataStartRow = 5;
    d.textColumns = {0};
    const QColor blue(0, 0, 255), red(255, 0, 0);
    const QString years = m_q.year1->maskText() + u" ~ "_s + m_q.year2->maskText() + u"년도 "_s;
    const QString name = m_q.name->currentText();
    if (hours) {
        d.headings << CauseFormCell(1, 1, years + name + u" "_s + m_decl.heading, u"굴림"_s, 20, blue);
    } else {
        d.headings << CauseFormCell(1, 1, years + m_q.month->text() + u"월 "_s + name + u" 에너지 사용량 조회"_s, u"굴림"_s,
                               20, blue);
        const bool named = !name.trimmed().isEmpty(), department = !m_q.part->text().trimmed().isEmpty();
        d.headings << CauseFormCell(3, 1, named ? u"예너지명: "_s + name : QString(), u"굴림"_s, 14, blue);
        d.headings << CauseFormCell(3, 4, department ? u"부서명: "_s + m_q.partName->text() : QString(), u"굴림"_s, 14, blue);
        // Without name and department the cell (3, 1) is listed twice, first with the empty text
        // from above and then with this one, so this entry has to stay behind the other.
        if (!named && !department)
            d.headings << CauseFormCell(3, 1, u"검색조건 : 전체"_s, u"굴림"_s, 14, blue);
    }
    d.headings << CauseFormCell(2, 1, u"조회일자: "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s), u"굴림"_s, 14, blue);
    // The amounts as the comparison grid shows them.
    if (!hours)
        for (int row = 1; row <= 3; ++row)
            d.headings << CauseFormFigure(2, 3 + 3 * row, m_panel->grid(), 2, row, u"굴림"_s, 11, red);
    d.headings << CauseExcelCells(m_panel, m_decl.excelUnit);
    return d;
}

void MonthGraph::BtnExcelClick() {
    const std::unique_ptr<QStandardItemModel> rows = m_grid->body(false); // as shown, grouping and all
    FillDescription d = excelFill();
    // The description just borrows the model. rows owns it and frees it when this method ends, so
    // d must not be kept any longer.
    d.grid = rows.get();
    FillExcelTemplate(d);
}
