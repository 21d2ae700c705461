#pragma once
#include "common/base/ScreenWidgets.h"
#include "common/output/ListOutput.h"
#include "common/statistics/YearCompareGraph.h"
#include "workstats/GraphScreen.h"

#include <QString>
#include <QWidget>
#include <memory>

class Chart;
class StatGrid;

// A year-against-year graph per work type (of the work orders unless declared otherwise): what
// the screen sums, its inputs' names, its filters, its texts, its report form and its lookup
// slots are declared; the rest is one screen.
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
    QString reportValueAxis; // the report's, when not valueAxis
    QString chartSuffix;   // after the years in the chart's top title
    bool drillDown = true; // a press on a count lists its notes
    int querySlot = 0, printSlot = 0; // department lookup slots of the two tabs
    // The report form.
    QString reportCaption;
    QString reportHeading;
    QString reportChartTitle;

    // What is counted: the rows of `table` (alias A) by `yearColumn`; no columns declared: the
    // work types of the work orders.
    QString table = QStringLiteral("TF_WK_INOUT");
    QString yearColumn = QStringLiteral("A.ACCP_YEAR");
    StatColumns columns;
    int titleWidth = 85, valueWidth = 50, totalWidth = 70;
    // The gate: nothing runs without one row of it (empty: presenceSource()).
    QString presence;
    // The conditions of the category combo, the state and the department code.
    MonthFilter category{QStringLiteral("A.ACCP_NM")};
    MonthFilter state{QStringLiteral("A.PROC_NM")};
    MonthFilter part{QStringLiteral("A.PART_CD = ?"), false};
    QString categoryItems = QStringLiteral("SELECT DISTINCT ACCP_NM FROM TF_WK_INOUT");
    bool categoryUpperCase = true;
    // The drill-down lists `drillNote` of the rows of `drillSource` the count took.
    QString drillSource = QStringLiteral("TF_WK_INOUT A");
    QString drillNote = QStringLiteral("A.ACCP_MEMO");
    QString drillHeading = QStringLiteral("DB정보[작업내역]");
    // Inputs of the two tabs (no month) and their captions.
    MonthTabNames query{"Ed_ACCP_YEAR1", "Ed_ACCP_YEAR2", nullptr, "CB_ACCP_NM", "ED_PART_CD", "LB_PART_NM", "SP_PART_CD",
                        nullptr};
    MonthTabNames print{"ED_ACCP_PYEAR1", "ED_ACCP_PYEAR2", nullptr, "CB_PACCP_NM", "ED_PPART_CD", "LB_PPART_NM",
                        "SP_PPART_CD", nullptr};
    const char* stateCombo = "CB_PROC_NM";
    QString yearLabel = QStringLiteral("작업년도"), categoryLabel = QStringLiteral("접수구분");
    QString printYearLabel, printCategoryLabel; // empty: as the query tab's
    // The print tab's sort items and buttons (panel, 인쇄, 미리보기, 셋업, 종료).
    QStringList printSortItems{QStringLiteral("작업년도"), QStringLiteral("접수구분"), QStringLiteral("부서코드")};
    const char* printButtonNames[5] = {"Panel19", "BtnPRINT", "BtnPREVIEW", "BtnSetup1", "BtnCLOSE1"};
    // The report's condition lines: the years' noun and the category's title.
    QString conditionNoun = QStringLiteral("작업");
    QString conditionCategory = QStringLiteral("접수구분 : ");
    // The Excel fill's row 2.
    QString excelCategory = QStringLiteral("접수구분 : "), excelPart = QStringLiteral("처리부서 : ");
    QString excelAll = QStringLiteral("검색조건 : 전체");
    int excelDateColumn = 14;
    // The chart's titles and point labels set again at every showing (the top title then names
    // the current year only); else once.
    bool setupEachShow = false;
};

class WorkYearGraph : public GraphScreen {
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
    void SP_PART_CDClick();
    void SP_PPART_CDClick();
    void Ed_ACCP_YEAR1Change(QObject* changed);

    // The orders a query needs at least one of: all four codes with their master rows.
    static QString presenceSource();

    StatGrid* grid() const { return m_grid; }

    const WorkYearGraphDecl& decl() const { return m_decl; }
    YearCompareGraph& graph() { return *m_graph; }

protected:
    // Whether the print has anything to show once the query has run.
    virtual bool printHasRows() const { return true; }
    // The print tab's conditions, trimmed.
    struct PrintConditions {
        QString year1, year2, category, part;
    };
    PrintConditions printConditions() const;

    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* buildQueryTab();
    QWidget* buildPrintTab();
    // The year, category and department inputs of the query tab (with the state) or the print tab.
    void addConditions(QGridLayout* form, bool print);
    // The filters of a category, state and department code (each given when not empty).
    QList<YearFilter> filters(const QString& category, const QString& state, const QString& part) const;
    QString chartTitle() const;
    // A department code with its name into the other tab's edit and label.
    static void copyPart(const QLineEdit* from, const QLabel* fromName, QLineEdit* to, QLabel* toName);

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
    bool m_shown = false;
};
