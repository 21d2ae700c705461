#pragma once
#include "common/base/ScreenWidgets.h"
#include "common/cause/CausePrints.h"
#include "common/output/FillExcelTemplate.h"
#include "common/output/ListOutput.h"
#include "common/statistics/StatGrid.h"
#include "common/statistics/YearCompareGraph.h"
#include "workstats/GraphScreen.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

class CauseAnalysisPanel;
class Chart;

// What a monthly two-year screen with its cause analysis counts, and how it is named and worded.
struct MonthCauseDecl {
    QString className, caption;
    // The counted rows, read as alias A.
    QString table, yearColumn, monthColumn;
    QString amountColumn;   // summed beside the count into the hidden amount grid; empty: none
    QString presenceSource; // the gate: nothing runs without one row of it
    QString noteColumn;     // listed by the drill-down
    QString drillHeading;   // "DB정보[작업내역]"
    MonthFilter category, state, part;
    bool drillByPart = false; // the department also narrows the drill-down
    const char* stateCombo = "CB_PROC_NM";
    QString categoryItems;    // the statement whose first column fills the category combos
    bool categoryUpperCase = true;

    // Texts of the query tab.
    QString title;                                  // Panel4
    QString yearWord, monthWord, categoryWord;      // "작업년도", "작업월", "접수구분"; the year word ends in "년도"
    QString missingMonth;                           // the box for an empty month
    QString valueAxisTitle;                         // "[작업건수]"
    QString chartNoun;                              // after "y1~y2년도 " + month: "월 작업건수 그래프"

    // The Excel fill.
    QString excelStem, excelNoun;   // the filled copy's name; the title's end (" 설비 작업건수 그레프")
    QString excelCategoryPrefix;    // "접수구분 : "
    int excelCategoryClearColumn = 2; // the cell of row 3 emptied when no category is given

    // The cause analysis.
    const CauseAnalysis::AnalysisTable* analysis = nullptr;
    QString codeEditName, panelCaption;
    bool codeFollowsYears = true; // the years rebuild the code too (else only months and departments)
    QString causeLookup;          // the lookup dialog of stored analyses
    int partSlots[3] = {0, 0, 0}; // the department lookup's slots: query, cause print, graph print tab
    MonthTabNames query, cause, graph;
    const char* causeCode = nullptr;       // the cause print tab's code edit
    const char* causeCodeLookup = nullptr; // and its lookup button

    // The cause print.
    QString causeTabTitle, causeNote, causeJobTitle, causeHeading;
    QStringList causeTitles;
    QString prevLabel, curLabel, changeLabel, unit;
    QString prevAmtLabel, curAmtLabel, changeAmtLabel, amtUnit;
    bool wholeWhenNothingGiven = false; // "전체" and the hidden summary follow every condition, not only
                                        // the category and the department

    // The graph print.
    QString graphTabTitle, graphJobTitle, graphHeading, graphValueAxis, graphNote;
    QColor currentColor = QColor(0, 0, 255);
};

// The monthly counts of two years with the cause of one month's change: the year grid and graph
// of twelve months, the cause-analysis panel on the right, the list of stored analyses
// ("원인인쇄") and the graph with its cause ("그래프인쇄"). Screens are declarations of it.
class MonthCauseScreen : public GraphScreen {
    Q_OBJECT
public:
    ~MonthCauseScreen() override;

    // "확인": true when the grid, the chart and the comparison were filled (also when the
    // previous year has no count of the month); false when it stopped at a check, found no
    // row, or the month is no number. The graph print tab takes the inputs of a comparison and
    // is emptied by one without it.
    bool btnOk4Click();
    void StringGrid1MouseDown();
    void BtnExcelClick();
    // The template fill as the Excel button makes it.
    FillDescription excelFill() const;
    // A department edit's change: its name label.
    void ED_PART_CDChange(QObject* changed);

    // "원인인쇄" ("인쇄", "미리보기"), or into a PDF file; false when nothing was printed.
    bool BtnPRINTClick(ListOutputMode mode, const QString& pdfPath = {});
    CauseListStatement causeStatement() const;
    CauseListReport causeReport() const;
    // "그래프인쇄": the query re-run with the tab's conditions, then the report; nothing is
    // printed when the query stops or the screen's print check finds nothing.
    bool BtnPRINT1Click(ListOutputMode mode, const QString& pdfPath = {});
    YearGraphReport graphReport() const;

    const MonthCauseDecl& decl() const { return m_decl; }
    CauseAnalysisPanel* causePanel() const { return m_panel; }
    YearCompareGraph& graph() { return *m_graph; }
    // The hidden grid of the amounts (null without amounts).
    StatGrid* amountGrid() const { return m_amountGrid; }

protected:
    explicit MonthCauseScreen(MonthCauseDecl decl);

    // Whether the graph print has anything to show once the query has run.
    virtual bool graphPrintHasRows() const { return true; }

    // The graph print tab's inputs.
    struct TabInputs {
        MaskEdit* year1 = nullptr;
        MaskEdit* year2 = nullptr;
        QLineEdit* month = nullptr;
        QComboBox* category = nullptr;
        QLineEdit* part = nullptr;
        QLabel* partName = nullptr;
    };
    const TabInputs& graphInputs() const { return m_r; }

    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* buildQueryTab();
    QWidget* buildCauseTab();
    QWidget* buildGraphPrintTab();
    QWidget* printButtons(const char* panel, const char* print, const char* preview, const char* setup,
                          const char* close, bool graph);
    TabInputs tabInputs(QGridLayout* form, int row, const MonthTabNames& names, int partTab);
    // The count's conditions of the kept filter (the department among them when asked).
    QList<YearFilter> filters(const StatFilter& f, bool withPart) const;
    void clearScreen();
    // The graph tab's conditions into the graph print tab.
    void copyToGraphPrint();
    void clearGraphPrint();

    MonthCauseDecl m_decl;
    std::unique_ptr<YearCompareGraph> m_graph;
    std::unique_ptr<YearCompareGraph> m_amounts;
    CauseAnalysisPanel* m_panel = nullptr;
    QTabWidget* m_pages = nullptr;
    // Graph tab.
    TabInputs m_q;
    QComboBox* m_state = nullptr;
    QLabel* m_title = nullptr;
    QToolButton* m_excel = nullptr;
    StatGrid* m_grid = nullptr;
    StatGrid* m_amountGrid = nullptr;
    Chart* m_chart = nullptr;
    // Cause print tab.
    QLineEdit* m_pcode = nullptr;
    TabInputs m_p;
    QButtonGroup* m_sortItem = nullptr;
    QButtonGroup* m_sortType = nullptr;
    QButtonGroup* m_allAmount = nullptr;
    // Graph print tab.
    TabInputs m_r;

    bool m_shown = false;
};
