#pragma once
#include "common/ListOutput.h"
#include "common/Look.h"
#include "common/YearCompareGraph.h"

#include <QString>
#include <QWidget>
#include <memory>

class Chart;
class MaskEdit;
class QButtonGroup;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPrinter;
class QTabWidget;
class QToolButton;
class StatGrid;

// A year-against-year graph of the work orders per work type: what the screen sums, its texts,
// its report form and its lookup slots are declared; the rest is one screen.
struct WorkYearGraphDecl {
    // The texts of a graph of `noun` ("작업건수", "소요시간"): its titles, axis and report form;
    // its department lookups use the slots querySlot and querySlot + 1.
    static WorkYearGraphDecl of(const QString& className, const QString& noun, const QString& measure,
                                int querySlot);

    QString className;
    QString caption;       // window caption
    QString title;         // title panel Panel4 (also the Excel title)
    QString printTitle;    // the print tab's title panel
    QString measure;       // empty: the orders are counted; else the column summed ("A.REQ_DT")
    QString valueAxis;     // "[작업건수]"
    QString chartSuffix;   // after the years in the chart's top title
    bool drillDown = true; // a press on a count lists its notes
    int querySlot = 0, printSlot = 0; // department lookup slots of the two tabs
    // The report form.
    QString reportCaption;
    QString reportHeading;
    QString reportChartTitle;
};

class WorkYearGraph : public QWidget {
    Q_OBJECT
public:
    explicit WorkYearGraph(WorkYearGraphDecl decl);
    ~WorkYearGraph() override;

    // "확인": true when the grid and the chart were filled.
    bool btnOk4Click();
    void StringGrid1MouseDown();
    void BtnExcelClick();
    // "인쇄" and "미리보기" of the print tab.
    void BtnPRINTClick(bool preview = false);
    // The graph report as they print it, or into a PDF file; false when nothing was printed.
    bool printReport(ListOutputMode mode, const QString& pdfPath = {});
    // The report of the grid on show with the print tab's conditions.
    YearGraphReport report() const;
    void PRNBtnClick();
    void Btn_FilePrtClick();
    void BtnSetupClick();
    void BtnCloseClick();
    void SP_PART_CDClick();
    void SP_PPART_CDClick();
    void Ed_ACCP_YEAR1Change(QObject* changed);

    // The orders a query needs at least one of: all four codes with their master rows.
    static QString presenceSource();

    const WorkYearGraphDecl& decl() const { return m_decl; }
    YearCompareGraph& graph() { return *m_graph; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* buildQueryTab();
    QWidget* buildPrintTab();
    // The year, category and department inputs of the query tab (with the state) or the print tab.
    void addConditions(QGridLayout* form, bool print);
    // The filters of the typed category, state and department.
    QList<YearFilter> filters() const;
    QString chartTitle() const;
    void fillCategories();

    WorkYearGraphDecl m_decl;
    std::unique_ptr<YearCompareGraph> m_graph;
    QTabWidget* m_pages = nullptr;
    MaskEdit* m_year1 = nullptr;
    MaskEdit* m_year2 = nullptr;
    QComboBox* m_category = nullptr;
    QComboBox* m_state = nullptr;
    QLineEdit* m_part = nullptr;
    QLabel* m_partName = nullptr;
    MaskEdit* m_pyear1 = nullptr;
    MaskEdit* m_pyear2 = nullptr;
    QComboBox* m_pcategory = nullptr;
    QLineEdit* m_ppart = nullptr;
    QLabel* m_ppartName = nullptr;
    QToolButton* m_excel = nullptr;
    StatGrid* m_grid = nullptr;
    Chart* m_chart = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    bool m_shown = false;
    Look::WheelAsArrows m_wheel;
};
