#pragma once
#include "common/base/ScreenWidgets.h"
#include "common/cause/CausePrints.h"
#include "common/output/FillExcelTemplate.h"
#include "common/output/ListOutput.h"
#include "common/statistics/YearCompareGraph.h"
#include "metering/MeterSide.h"
#include "workstats/GraphScreen.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

class CauseAnalysisPanel;
class Chart;
class StatGrid;

namespace CauseAnalysis {
struct AnalysisTable;
}

// What one side of the monthly graph declares: its names and texts. Everything else is the
// screen's; the energy side adds the department and the unit price.
struct MonthGraphDecl {
    const Metering::Side* side = nullptr;
    const CauseAnalysis::AnalysisTable* analysis = nullptr;
    QString className;   // "TFEG1032_F"
    QString caption;     // window caption
    QString heading;     // Panel4
    QString panelCaption;  // Panel11 before the first comparison
    QString lookupClass;   // the analysis lookup: "TEng_Aly_F"
    const char* printMonthLookup = "SP_AS_RMONTH"; // the graph print tab's analysis lookup button
    QList<int> departmentSlots; // TPART_CD_F slots of the three tabs' department edits
    int firstWidth = 100, monthWidth = 85, lastMonthWidth = 80, totalWidth = 100;
    QString monthMissing;  // the month's box on 확인; empty: the month is not checked
    // Prints.
    QString causeTabTitle, graphTabTitle;
    QString causeHeading;          // the cause list's heading
    QStringList causeTitles;       // the list's column titles
    QString prevLabel, curLabel, changeLabel;
    QString graphHeading;          // the graph report's heading
    QString graphChartNoun;        // "에너지 사용량" after the month in the chart title
    QStringList causeTableHeader;  // the cause block's heading row
    QString excelUnit;             // "㎥", written as " [㎥]"
    // The department and the unit price are the energy side's.
    bool departments() const { return side->departments; }
};

// The monthly usage (or operating hours) of a year against the years before it, month by month,
// with the cause analysis of one month's change: the graph tab, the list of stored analyses
// ("원인인쇄") and the graph with its cause ("그래프인쇄"). The graph part is the subsystem's
// graph base: its points are the declared columns, twelve months here.
class MonthGraph : public GraphScreen {
    Q_OBJECT
public:
    explicit MonthGraph(MonthGraphDecl decl);
    ~MonthGraph() override;

    enum class Outcome {
        NoReadings, // no reading at all: nothing happened
        Refused,    // a check's box: nothing changed
        Failed,     // the statement failed: the month grid emptied, the rest kept
        BadInput,   // the month or the unit price is no number: its box after the graph was drawn
        NoPrevious, // the month has no previous usage: its box, no rate, no copy
        Filled,
    };
    // "확인".
    Outcome btnOk4Click();
    void BtnExcelClick();
    // The template fill as the Excel button makes it.
    FillDescription excelFill() const;
    // "설정": the unit price into its file, then the screen as it opens.
    void UNIT_BTNClick();
    // The lookup buttons: the analysis lookup into the tab (0 graph, 1 cause print, 2 graph
    // print), the department lookup of a tab.
    void openAnalysisLookup(int slot);
    void openDepartmentLookup(int tab);

    // "원인인쇄" ("인쇄", "미리보기"), or into a PDF file; false when nothing was printed.
    bool BtnPRINTClick(ListOutputMode mode, const QString& pdfPath = {});
    CauseListStatement causeStatement() const;
    CauseListReport causeReport() const;
    // "그래프인쇄": the graph re-run with the tab's inputs, then the report.
    bool BtnPREVIEW1Click(ListOutputMode mode, const QString& pdfPath = {});
    YearGraphReport graphReport() const;

    // The previous years of a query: first to current - 1, or the first alone when it is not
    // below current - 1 (or either is no number).
    static std::pair<QString, QString> previousRange(const QString& first, const QString& current);
    static constexpr const char* UnitPriceFile = "ENG_UNIT.TXT";

    const MonthGraphDecl& decl() const { return m_decl; }
    CauseAnalysisPanel* causePanel() const { return m_panel; }
    YearCompareGraph& graph() { return *m_graph; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // 확인 as the graph print runs it: the print page keeps its inputs whatever the outcome.
    Outcome runQuery();
    struct Inputs {
        MaskEdit* year1 = nullptr;
        MaskEdit* year2 = nullptr;
        QLineEdit* month = nullptr;
        QComboBox* name = nullptr;
        QLineEdit* part = nullptr; // energy only
        QLabel* partName = nullptr;
    };
    QWidget* buildQueryTab();
    QWidget* buildCauseTab();
    QWidget* buildGraphPrintTab();
    // A tab's years, month (with its lookup), name and department, into `form` from `row` on;
    // `tab` is the letter of the tab's object names ("", "P", "R").
    Inputs addInputs(QGridLayout* form, int row, const QString& tab, QToolButton* monthLookup);
    QWidget* printButtons(const char* panel, const char* print, const char* preview, const char* setup,
                          const char* close, bool graph);
    // Creation and "설정": inputs cleared, graph tab, Excel off, grids reset, price and names read.
    void setUp();
    void clearScreen();
    void fillNames();
    QList<YearFilter> filters() const;
    QString name(const char* pattern) const { return m_decl.side->objectName(pattern); }
    void departmentChanged(QLineEdit* edit);
    // Where the graph print's readings are: the readings with their registers, filtered by the
    // tab's inputs on the energy side.
    bool printReadingsExist() const;

    MonthGraphDecl m_decl;
    std::unique_ptr<YearCompareGraph> m_graph;
    CauseAnalysisPanel* m_panel = nullptr;
    QTabWidget* m_pages = nullptr;
    Inputs m_q, m_p, m_r; // graph, cause print, graph print tabs
    QLineEdit* m_unit = nullptr;
    QLineEdit* m_pcode = nullptr;
    QLabel* m_title = nullptr;
    QToolButton* m_excel = nullptr;
    StatGrid* m_grid = nullptr;
    Chart* m_chart = nullptr;
    QButtonGroup* m_sortItem = nullptr;
    QButtonGroup* m_sortType = nullptr;
    QButtonGroup* m_allAmount = nullptr;
    QButtonGroup* m_rsortItem = nullptr;
    QButtonGroup* m_rsortType = nullptr;
    bool m_shown = false;
};
