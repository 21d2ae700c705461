#pragma once
#include "common/cause/CausePrints.h"
#include "common/output/FillExcelTemplate.h"
#include "common/output/ListOutput.h"
#include "common/statistics/YearCompareGraph.h"
#include "workstats/GraphScreen.h"

#include <QString>
#include <QWidget>
#include <memory>

class CauseAnalysisPanel;
class Chart;
class MaskEdit;
class QButtonGroup;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;
class StatGrid;

// The construction works of two years month by month: how many and what their completed
// amounts add up to, in the count grid, a hidden amount grid and a bar graph; the cause of one
// month's change on the right (TF_CONS_ALY), the list of stored analyses ("원인인쇄", report form
// TFCT31021_F) and the graph with its cause ("그래프인쇄", TFCT31022_F).
class TFCT3102_F : public GraphScreen {
    Q_OBJECT
public:
    TFCT3102_F();
    ~TFCT3102_F() override;

    // The year, month, contractor and work inputs of one tab.
    struct Conditions {
        MaskEdit* year1 = nullptr;
        MaskEdit* year2 = nullptr;
        QLineEdit* month = nullptr;
        QLineEdit* cust = nullptr;
        QLabel* custName = nullptr;
        QLineEdit* work = nullptr;
        QLabel* workName = nullptr;
    };

    // "확인": true when the grids, the chart and the comparison were filled (also when the
    // previous year has no count of the month); false when it stopped at a check, the database
    // refused the statement, or the month is no number. The graph print tab takes the inputs of
    // a comparison and is emptied by one without it.
    bool btnOk4Click();
    void BtnExcelClick();
    // The template fill as the Excel button makes it.
    FillDescription excelFill() const;
    // A contractor or work edit's change: its name label.
    void codeChanged(QLineEdit* code);

    // "원인인쇄" ("인쇄", "미리보기"), or into a PDF file; false when nothing was printed.
    bool BtnPRINTClick(ListOutputMode mode, const QString& pdfPath = {});
    CauseListStatement causeStatement() const;
    CauseListReport causeReport() const;
    // "그래프인쇄": the query re-run with the tab's conditions, then the report; nothing is
    // printed when the query stops or no work of the conditions exists.
    bool BtnPRINT1Click(ListOutputMode mode, const QString& pdfPath = {});
    YearGraphReport graphReport() const;

    CauseAnalysisPanel* causePanel() const { return m_panel; }
    YearCompareGraph& graph() { return *m_graph; }
    StatGrid* amountGrid() const { return m_amounts->grid(); }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* buildQueryTab();
    QWidget* buildCauseTab();
    QWidget* buildGraphPrintTab();
    // The conditions' rows into `form` from `row` (the month with its lookup button when given).
    // Names: years, month, contractor edit, its button and name, work edit, its button and name.
    Conditions conditionRows(QGridLayout* form, int row, const char* const (&names)[9],
                             QToolButton* monthLookup, int custSlot, int workSlot);
    QList<YearFilter> filters() const;
    void clearScreen();
    // Copies one tab's conditions into another's.
    static void copy(const Conditions& from, const Conditions& to);
    // True when a work of the graph print's conditions exists.
    bool worksExist() const;

    std::unique_ptr<YearCompareGraph> m_graph;
    std::unique_ptr<YearCompareGraph> m_amounts;
    CauseAnalysisPanel* m_panel = nullptr;
    QTabWidget* m_pages = nullptr;
    Conditions m_query, m_cause, m_print;
    QLabel* m_title = nullptr;
    QToolButton* m_excel = nullptr;
    StatGrid* m_grid = nullptr;
    StatGrid* m_amountGrid = nullptr;
    Chart* m_chart = nullptr;
    QLineEdit* m_pcode = nullptr;
    QButtonGroup* m_sortItem = nullptr;
    QButtonGroup* m_sortType = nullptr;
    QButtonGroup* m_allAmount = nullptr;
    bool m_shown = false;
};
