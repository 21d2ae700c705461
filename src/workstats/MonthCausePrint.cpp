// The two print tabs of the monthly counts: the list of stored cause analyses and the graph with
// its cause.
#include "workstats/MonthCauseScreen.h"
#include "workstats/StatScreenParts.h"
#include "common/cause/CauseAnalysisPanel.h"
#include "common/base/MaskEdit.h"
#include "common/statistics/StatGrid.h"

#include "common/registration/LookupDialog.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

using namespace Qt::StringLiterals;
using namespace StatParts;


// Builds the four buttons of a print tab. `graph` is fixed when the tab is built and chooses
// between the graph report and the cause list; print and preview differ only in the output mode.
QWidget* MonthCauseScreen::printButtons(const char* panelName, const char* print, const char* preview, const char* setup,
                                  const char* close, bool graph) {
    auto* buttons = panel(panelName);
    auto* b = new QHBoxLayout(buttons);
    auto run = [this, graph](ListOutputMode mode) {
        if (graph)
            BtnPRINT1Click(mode);
        else
            BtnPRINTClick(mode);
    };
    // Each handler captures its own copy of `run`, as the local is gone by the time a button is
    // clicked.
    b->addWidget(button(print, u"인쇄"_s, {}, this, [run] { run(ListOutputMode::Print); }));
    b->addWidget(button(preview, u"미리보기"_s, {}, this, [run] { run(ListOutputMode::Preview); }));
    b->addWidget(button(setup, u"셋업"_s, {}, this, &MonthCauseScreen::BtnSetupClick));
    b->addWidget(button(close, u"종료"_s, {}, this, &MonthCauseScreen::BtnCloseClick));
    return buttons;
}

// Makes the inputs of one print tab from the names in `n` and lays them out in four grid rows from
// `row` on. `partTab` is the tab's index into the declaration's partSlots.
MonthCauseScreen::TabInputs MonthCauseScreen::tabInputs(QGridLayout* form, int row, const MonthTabNames& n,
                                                       int partTab) {
    TabInputs in{yearEdit(n.year1, u" 전년도 를 입력 하세요."_s), yearEdit(n.year2, u" 당년도 를 입력 하세요."_s),
                 codeEdit(n.month), combo(n.category, {}, m_decl.categoryUpperCase), codeEdit(n.part),
                 named(new QLabel, n.partName)};
    in.month->setMaximumWidth(50);
    // A null name means no button: the cause tab of TFWK2046_F has none for the month, its graph
    // tab has one.
    QToolButton* monthLookup =
        n.monthLookup ? button(n.monthLookup, u"…"_s, {}, this, [this] { LookupDialog::open(m_decl.causeLookup, 2); })
                      : nullptr;
    // The slot is read from the declaration at the click, so the lambda captures the index by
    // value. For TFWK2046_F index 1 gives 38 and index 2 gives 47.
    QToolButton* partLookup = button(n.partLookup, u"…"_s, {}, this,
                                     [this, partTab] { LookupDialog::open(u"TPART_CD_F"_s, m_decl.partSlots[partTab]); });
    partLookup->setMinimumSize(28, 24);
    // The null layout stands for the category, whose combo is added directly as a widget in the
    // loop below.
    const QList<std::pair<QString, QLayout*>> rows{
        {m_decl.yearWord, rangeRow(in.year1, in.year2)},
        {m_decl.monthWord, withButton(in.month, monthLookup)},
        {m_decl.categoryWord, nullptr},
        {u"부서코드"_s, codeRow(in.part, partLookup, in.partName)},
    };
    for (int i = 0; i < rows.size(); ++i) {
        form->addWidget(new QLabel(rows[i].first), row + i, 0);
        if (rows[i].second)
            form->addLayout(rows[i].second, row + i, 1);
        else
            form->addWidget(in.category, row + i, 1);
    }
    return in;
}

// Builds the tab of the cause list with the names and texts of the declaration. m_pcode, m_p and
// the three button groups set here are what causeStatement and causeReport read, so they may run
// only afterwards.
QWidget* MonthCauseScreen::buildCauseTab() {
    auto* box = named(new QGroupBox(u"인쇄 조건 설정"_s), "Groupbox1");
    auto* v = new QVBoxLayout(box);
    v->addWidget(titlePanel("Panel20", m_decl.causeTabTitle));
    auto* form = new QGridLayout;
    m_pcode = codeEdit(m_decl.causeCode);
    form->addWidget(new QLabel(u"분석코드"_s), 0, 0);
    form->addLayout(withButton(m_pcode, button(m_decl.causeCodeLookup, u"…"_s, {}, this,
                                               [this] { LookupDialog::open(m_decl.causeLookup, 1); })),
                    0, 1);
    // Begins at row 1, under the code, and fills rows 1 to 4; the sort boxes therefore start at
    // row 5.
    m_p = tabInputs(form, 1, m_decl.cause, 1);
    const QList<QButtonGroup*> radios = sortBoxes(this, form, 5,
                                                  {{"RG_SORTITEM", u"정렬항목"_s, {u"분석코드"_s, u"AS월"_s}},
                                                   {"RG_SORTTYPE", u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}},
                                                   {"RG_ALLAMT", u"전체합계"_s, {u"보이기"_s, u"감추기"_s}}});
    // The groups are picked by index, so these lines must follow the order of the boxes in the
    // list above.
    m_sortItem = radios[0];
    m_sortType = radios[1];
    m_allAmount = radios[2];
    // Id 1 is "감추기": the total stays hidden until the user chooses "보이기", id 0.
    m_allAmount->button(1)->setChecked(true);
    v->addLayout(form);
    v->addWidget(printButtons("Panel14", "BtnPRINT", "BtnPREVIEW", "BtnSetup1", "BtnCLOSE3", false));
    v->addWidget(note("StaticText12", m_decl.causeNote));
    return printPage("TabSheet2", "Panel10", box);
}

// Builds the tab of the graph print. The inputs in m_r are copied to the query's inputs by
// BtnPRINT1Click, and graphReport takes its labels from them.
QWidget* MonthCauseScreen::buildGraphPrintTab() {
    auto* box = named(new QGroupBox(u"인쇄 조건 설정"_s), "GroupBox2");
    auto* v = new QVBoxLayout(box);
    v->addWidget(titlePanel("Panel15", m_decl.graphTabTitle));
    auto* form = new QGridLayout;
    // The inputs occupy rows 0 to 3 here, as this tab has no code above them, and the sort boxes
    // follow at row 4.
    m_r = tabInputs(form, 0, m_decl.graph, 2);
    // The report lists no rows, so its sort choices change nothing on paper.
    sortBoxes(this, form, 4,
              {{"RadioGroup1", u"정렬항목"_s, {m_decl.yearWord, m_decl.monthWord}},
               {"RadioGroup2", u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}}});
    v->addLayout(form);
    v->addWidget(printButtons("Panel19", "BtnPRINT1", "BtnPREVIEW1", "BtnSetup2", "BtnCLOSE4", true));
    v->addWidget(note("StaticText22", m_decl.graphNote));
    return printPage("TabSheet3", "Panel18", box);
}

// ---- cause list ----------------------------------------------------------------------------

CauseListStatement MonthCauseScreen::causeStatement() const {
    // The analysis pointer is dereferenced unchecked, so each declaration must set it to a table
    // that lives as long as the screen.
    const CauseAnalysis::AnalysisTable& t = *m_decl.analysis;
    CauseListFilter f;
    f.code = m_pcode->text();
    f.year1 = m_p.year1->maskText();
    f.year2 = m_p.year2->maskText();
    f.month = m_p.month->text();
    // The table's first description column must be the category and its second the department, as
    // the pairs are formed by position. value() yields a default instead of failing when the table
    // has fewer columns.
    f.columns = {{t.descColumns.value(0), m_p.category->currentText()}, {t.descColumns.value(1), m_p.part->text()}};
    // The month column orders the list only when id 1 is checked; id 0 or no choice falls back to
    // the code. Id 1 of the direction box, "내림차순", makes the last argument true.
    return CauseListQuery(t, f, m_sortItem->checkedId() == 1 ? t.monthColumn : t.codeColumn,
                          m_sortType->checkedId() == 1);
}

// Writes out the conditions that causeStatement applies, from the same inputs but trimmed. The
// department appears by its label's name instead of the code that selects it.
CauseListReport MonthCauseScreen::causeReport() const {
    const QString code = m_pcode->text().trimmed(), month = m_p.month->text().trimmed();
    const QString year1 = m_p.year1->maskText().trimmed(), year2 = m_p.year2->maskText().trimmed();
    const QString category = m_p.category->currentText().trimmed(), partName = m_p.partName->text();
    CauseListReport r;
    r.jobTitle = m_decl.causeJobTitle;
    r.heading = m_decl.causeHeading;
    if (!code.isEmpty())
        r.conditions << u"분석코드: "_s + code;
    // The years select only as a pair, and are named only then.
    if (!year1.isEmpty() && !year2.isEmpty())
        r.conditions << m_decl.yearWord + u": "_s + year1 + u"년도 부터 "_s + year2 + u" 년도 까지"_s;
    if (!month.isEmpty())
        r.conditions << m_decl.monthWord + u": "_s + month + u"월"_s;
    // `nothing` settles both the "전체" line and the summary. By default only category and
    // department count; with wholeWhenNothingGiven the code, first year and month count too. Code
    // 12 alone thus prints "전체" in the first case and not in the second.
    bool nothing = category.isEmpty() && partName.isEmpty();
    if (m_decl.wholeWhenNothingGiven)
        nothing = nothing && code.isEmpty() && year1.isEmpty() && month.isEmpty();
    QStringList line;
    if (nothing)
        line << u"인쇄조건 : 전체"_s;
    if (!category.isEmpty())
        line << m_decl.categoryWord + u": "_s + category;
    if (!partName.isEmpty())
        line << u"부서명: "_s + partName;
    // Added even when `line` is empty, which happens under wholeWhenNothingGiven when only a code,
    // year or month is given.
    r.conditions << line.join(u"    "_s);
    r.titles = m_decl.causeTitles;
    // Any condition counted in `nothing` forces the summary; the radio box matters only when there
    // is none.
    r.summary = m_allAmount->checkedId() == 0 || !nothing;
    r.prevLabel = m_decl.prevLabel;
    r.curLabel = m_decl.curLabel;
    r.changeLabel = m_decl.changeLabel;
    r.unit = m_decl.unit;
    // A declaration that deals in counts alone, such as that of TFWK2046_F, leaves these four
    // amount fields at their defaults.
    r.prevAmtLabel = m_decl.prevAmtLabel;
    r.curAmtLabel = m_decl.curAmtLabel;
    r.changeAmtLabel = m_decl.changeAmtLabel;
    r.amtUnit = m_decl.amtUnit;
    return r;
}

// Takes both the report's texts and its statement from the inputs as they are now, so no earlier
// query on the screen is needed. The result is that of PrintCauseList.
bool MonthCauseScreen::BtnPRINTClick(ListOutputMode mode, const QString& pdfPath) {
    return PrintCauseList(*m_decl.analysis, causeReport(), causeStatement(), mode, pdfPath);
}

// ---- graph with its cause ------------------------------------------------------------------

YearGraphReport MonthCauseScreen::graphReport() const {
    // The labels come from this tab's inputs, whereas the figures further down come from the
    // screen's grid and panel. BtnPRINT1Click keeps the two in step by running the query with
    // these inputs first.
    const QString year1 = m_r.year1->maskText().trimmed(), year2 = m_r.year2->maskText().trimmed();
    const QString month = m_r.month->text().trimmed(), category = m_r.category->currentText().trimmed();
    const QString partName = m_r.partName->text();
    YearGraphReport r;
    r.jobTitle = m_decl.graphJobTitle;
    r.heading = m_decl.graphHeading;
    // The month stands directly before chartNoun, which has to bring its own "월": 2001, 2002 and 5
    // give "2001~2002년도 5월 작업건수 그래프" for TFWK2046_F.
    r.chartTitle = year1 + u"~"_s + year2 + u"년도 "_s + month + m_decl.chartNoun;
    r.valueAxisTitle = m_decl.graphValueAxis;
    r.bottomAxisTitle = u"월별"_s;
    // Drops the last two characters of the year word, so "작업년도" is passed as "작업". The word must
    // have at least two characters, since chopped() is undefined for a longer cut.
    r.conditions =
        graphConditions(m_decl.yearWord.chopped(2), year1, year2, month,
                        {{m_decl.categoryWord + u" : "_s, category}, {u"부서명 : "_s, partName}},
                        category.isEmpty() && partName.isEmpty());
    r.currentColor = m_decl.currentColor;
    for (int m = 1; m <= 12; ++m)
        r.pointLabels << QString::number(m) + u"월"_s;
    // Grid row 1 holds the previous year and row 2 the current one, matching the captions used for
    // the table below.
    r.previous = m_graph->gridRow(1);
    r.current = m_graph->gridRow(2);
    // The heading has one cell for the caption, the graph's titles and one for the total. It lines
    // up with the 14 cells of each row below when there are twelve titles.
    r.valueTable << (QStringList{u"구분"_s} << m_graph->titles() << u"합계"_s);
    const QStringList captions{u"전년도"_s, u"당년도"_s, u"전년대비"_s};
    // Rows 1 to 3 of the grid take captions 0 to 2. Columns 1 to 13 are the twelve months and the
    // total; column 0 is left out because the captions replace it.
    for (int row = 1; row <= 3; ++row) {
        QStringList cells{captions[row - 1]};
        for (int c = 1; c <= 13; ++c)
            cells << m_grid->cell(c, row);
        r.valueTable << cells;
    }
    YearGraphCause cause;
    cause.caption = m_panel->captionPanel()->text();
    const StatGrid* compare = m_panel->grid();
    // cell() takes the column first, so each pass collects the three columns of one row, from row
    // 0 to row 3.
    for (int row = 0; row <= 3; ++row)
        cause.table << QStringList{compare->cell(0, row), compare->cell(1, row), compare->cell(2, row)};
    cause.cause = m_panel->causeMemo()->toPlainText();
    cause.measure = m_panel->measureMemo()->toPlainText();
    r.cause = cause;
    return r;
}

bool MonthCauseScreen::BtnPRINT1Click(ListOutputMode mode, const QString& pdfPath) {
    // The tab's conditions become the query's; the report shows what the query leaves on screen.
    m_q.year1->setMaskText(m_r.year1->maskText());
    // Overwrites what the user last entered on the query tab, and the values stay there after
    // printing, even if the query stops.
    m_q.year2->setMaskText(m_r.year2->maskText());
    m_q.month->setText(m_r.month->text());
    // Sets the text even if the list lacks it, provided the combo is editable.
    m_q.category->setEditText(m_r.category->currentText());
    m_q.part->setText(m_r.part->text());
    // The report is the screen after the query; a query that stops prints nothing, as the
    // screen would not belong to the labels above it.
    const QScopedValueRollback<bool> rerun(m_printRerun, true);
    // The order matters: graphPrintHasRows is asked only after a query that went through, and so
    // judges the new result.
    if (!btnOk4Click() || !graphPrintHasRows())
        return false;
    // Still within the scope of `rerun`, so m_printRerun returns to its former value only after
    // the report has been printed; the earlier return restores it as well.
    return PrintYearGraphReport(graphReport(), mode, pdfPath);
}
