#pragma once
#include "common/CausePrints.h"
#include "common/FillExcelTemplate.h"
#include "common/ListOutput.h"
#include "common/YearCompareGraph.h"
#include "workstats/GraphScreen.h"

#include <QString>
#include <QWidget>
#include <memory>

class CauseAnalysisPanel;
class Chart;
class MaskEdit;
class QButtonGroup;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;
class StatGrid;

// The monthly work counts of two years with the cause of one month's change: the year grid and
// graph of twelve months, the cause-analysis panel on the right, the list of stored analyses
// ("원인인쇄", report form TFWK20461_F) and the graph with its cause ("그래프인쇄", TFWK20462_F).
class TFWK2046_F : public GraphScreen {
    Q_OBJECT
public:
    TFWK2046_F();
    ~TFWK2046_F() override;

    // "확인": true when the grid, the chart and the comparison were filled (also when the
    // previous year has no count of the month); false when it stopped at a check, found no
    // work order, or the month is no number.
    bool btnOk4Click();
    void StringGrid1MouseDown();
    void BtnExcelClick();
    // The template fill as the Excel button makes it.
    FillDescription excelFill() const;
    void SP_PART_CDClick();
    void SP_PPART_CDClick();
    void SP_RPART_CDClick();
    void SP_AS_MONTHClick();
    void TS_PWKALY_CDClick();
    void SP_ACCP_RMONTHClick();
    // A department edit's change: its name label.
    void ED_PART_CDChange(QObject* changed);

    // "원인인쇄" ("인쇄", "미리보기"), or into a PDF file; false when nothing was printed.
    bool BtnPRINTClick(ListOutputMode mode, const QString& pdfPath = {});
    CauseListStatement causeStatement() const;
    CauseListReport causeReport() const;
    // "그래프인쇄": the query re-run with the tab's conditions, then the report; nothing is
    // printed when the query stops.
    bool BtnPRINT1Click(ListOutputMode mode, const QString& pdfPath = {});
    YearGraphReport graphReport() const;

    CauseAnalysisPanel* causePanel() const { return m_panel; }
    YearCompareGraph& graph() { return *m_graph; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* buildQueryTab();
    QWidget* buildCauseTab();
    QWidget* buildGraphPrintTab();
    QList<YearFilter> filters() const;
    void clearScreen();
    // The graph tab's conditions into the graph print tab.
    void copyToGraphPrint();

    std::unique_ptr<YearCompareGraph> m_graph;
    CauseAnalysisPanel* m_panel = nullptr;
    QTabWidget* m_pages = nullptr;
    // Graph tab.
    MaskEdit* m_year1 = nullptr;
    MaskEdit* m_year2 = nullptr;
    QLineEdit* m_month = nullptr;
    QComboBox* m_category = nullptr;
    QComboBox* m_state = nullptr;
    QLineEdit* m_part = nullptr;
    QLabel* m_partName = nullptr;
    QLabel* m_title = nullptr;
    QToolButton* m_excel = nullptr;
    StatGrid* m_grid = nullptr;
    Chart* m_chart = nullptr;
    // Cause print tab.
    QLineEdit* m_pcode = nullptr;
    MaskEdit* m_pyear1 = nullptr;
    MaskEdit* m_pyear2 = nullptr;
    QLineEdit* m_pmonth = nullptr;
    QComboBox* m_pcategory = nullptr;
    QLineEdit* m_ppart = nullptr;
    QLabel* m_ppartName = nullptr;
    QButtonGroup* m_sortItem = nullptr;
    QButtonGroup* m_sortType = nullptr;
    QButtonGroup* m_allAmount = nullptr;
    // Graph print tab.
    MaskEdit* m_ryear1 = nullptr;
    MaskEdit* m_ryear2 = nullptr;
    QLineEdit* m_rmonth = nullptr;
    QComboBox* m_rcategory = nullptr;
    QLineEdit* m_rpart = nullptr;
    QLabel* m_rpartName = nullptr;
    QButtonGroup* m_rsortItem = nullptr;
    QButtonGroup* m_rsortType = nullptr;

    bool m_shown = false;
};
