#pragma once
#include "common/output/FillExcelTemplate.h"
#include "common/output/ListOutput.h"
#include "common/base/MaskEdit.h"
#include "common/statistics/YearCompareGraph.h"
#include "metering/MeterSide.h"
#include "workstats/GraphScreen.h"
#include "workstats/StatScreenParts.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Chart;
class QButtonGroup;
class QComboBox;
class QGridLayout;
class QLabel;
class QTabWidget;
class QToolButton;
class StatGrid;

// What one hourly or daily graph declares: the side, the two periods and their points, the
// texts and names. The hourly graph sets a day against another day hour by hour, the daily
// graph a month against another month day by day.
struct PeriodGraphDecl {
    const Metering::Side* side = nullptr;
    QString className, caption;
    QString heading; // Panel4
    // The two periods: mask kind, object names, label, hints and the boxes when not typed.
    MaskEdit::Kind periodKind = MaskEdit::Date;
    QString period1, period2; // "ME_MT_Date1"
    QString periodLabel;      // "검침일자"
    QString hint1, hint2;
    QString missing1, missing2; // "전년도 년/월일을 입력후 작업하시요..."
    QString nameCombo;          // "CB_ENG_NM"
    // The sums: the period column and the point column of the readings, the codes and titles.
    QString periodColumn; // "MT_DATE"
    QString pointColumn;  // "ENG_TIME"
    QStringList codes, titles, legends;
    QString cornerTitle;
    int valueWidth = 40;
    // Chart: type, scheme, bottom title, the top title's end before a query, and the top title
    // after it with %1, %2 the period texts and %3 the name.
    int chartType = 1, scheme = 0;
    QString bottomTitle;
    QString shownTitle;
    QString queryTitle;
    // The print tab; without printHeading the tab is empty.
    QString printTab;           // "그래프인쇄"
    QString printHeading;       // Panel20
    QString pperiod1, pperiod2; // "ME_MT_PDate1"
    QStringList sortItems;      // RadioGroup1
    QString printChartTitle;    // after "period1~period2" on the report's chart
    // The Excel form's title: period1 + " ~ " + period2 + excelYears + name + " " + heading.
    QString excelYears;
    bool printing() const { return !printHeading.isEmpty(); }
};

// The hourly and daily graphs' common part: the two periods and the name on the graph tab, the
// year-against-year grid and chart of the declared points, the probe and checks of "확인", the
// print tab's inputs and graph report, and the Excel form's title and rows.
class PeriodGraph : public GraphScreen {
    Q_OBJECT
public:
    ~PeriodGraph() override;

    enum class Outcome {
        NoReadings, // no reading at all: nothing happened
        Refused,    // a period not typed: its box, nothing changed
        Failed,     // the statement failed (or a day is no date): the value cells empty
        BadInput,   // the target or the month part is no number: its box, the current period shown
        NoPrevious, // the first month's total is 0: its box, no rate, no copy
        Filled,
    };

    const PeriodGraphDecl& decl() const { return m_decl; }
    YearCompareGraph& graph() { return *m_graph; }
    void BtnExcelClick();
    virtual FillDescription excelFill() const;
    // The print tab's "인쇄" and "미리보기" (or into a PDF file): the graph re-run with the tab's
    // inputs, then the report when the readings of those inputs exist. False when nothing printed.
    bool BtnPRINTClick(ListOutputMode mode, const QString& pdfPath = {});
    YearGraphReport graphReport() const;

    // True when a digit has been typed into the input.
    static bool entered(const QWidget* input);

protected:
    explicit PeriodGraph(PeriodGraphDecl decl);

    // The graph tab: the periods and the name in rows 0 and 1 of the input panel, the title
    // panel; the screen adds its rows, then placeGrid and its buttons.
    StatParts::QueryPage queryTab();
    void placeGrid(const StatParts::QueryPage& q, int row);
    // The pages: the graph tab and the print tab (built from the declaration; `extra` adds the
    // screen's inputs to the print box's form after the name).
    void finishPages(QWidget* query, const std::function<void(QGridLayout*, int)>& extra = {});
    // Creation: maximised, inputs empty, graph tab, Excel off, grid laid out, names read.
    void setUpGraph();

    // The probe and the two periods' checks: the outcome that stops "확인", none when it goes on.
    std::optional<Outcome> prepare();
    // Empties the values and reads the sums of both periods; false when the database refused the
    // statement (the values stay empty).
    bool readSums(YearSums* sums);
    void drawChart();
    // The graph tab's inputs into the print tab, and back.
    virtual void copyToPrint();
    virtual void copyFromPrint();
    // The print tab's inputs emptied (a 확인 that shows its query without copying it).
    virtual void clearPrint();
    // The print: 확인 with the print tab's inputs (false stops the print), the readings' probe
    // and the report's own conditions and figures.
    virtual bool rerun() = 0;
    virtual void printConditions(QString* where, QVariantList* binds) const = 0;
    virtual void reportExtras(YearGraphReport* r) const = 0;

    void showEvent(QShowEvent* e) override;

    QString period1Text() const { return m_period1->maskText(); }
    QString period2Text() const { return m_period2->maskText(); }
    QString nameText() const;
    QString printName() const;

    PeriodGraphDecl m_decl;
    std::unique_ptr<YearCompareGraph> m_graph;
    QTabWidget* m_pages = nullptr;
    MaskEdit* m_period1 = nullptr;
    MaskEdit* m_period2 = nullptr;
    QComboBox* m_name = nullptr;
    MaskEdit* m_pperiod1 = nullptr;
    MaskEdit* m_pperiod2 = nullptr;
    QComboBox* m_pname = nullptr;
    QButtonGroup* m_sortItem = nullptr;
    QButtonGroup* m_sortType = nullptr;
    StatGrid* m_grid = nullptr;
    Chart* m_chart = nullptr;
    QLabel* m_title = nullptr;
    QToolButton* m_excel = nullptr;

private:
    QWidget* buildPrintTab(const std::function<void(QGridLayout*, int)>& extra);
    bool m_shown = false;
};
