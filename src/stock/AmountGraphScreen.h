#pragma once
#include "common/output/FillExcelTemplate.h"
#include "common/output/ListOutput.h"
#include "common/statistics/YearCompareGraph.h"
#include "stock/AmountInputs.h"
#include "workstats/GraphScreen.h"

#include <QString>
#include <QStringList>
#include <memory>

class Chart;
class QHBoxLayout;
class QTabWidget;
class QToolButton;
class StatGrid;

// What a material amount graph screen declares: its texts, what its grid and chart show, the
// inputs of its graph and graph print tabs and its report form.
struct AmountGraphDecl {
    QString className;
    QString caption;      // window caption
    QString title;        // Panel4
    QString printTitle;   // Panel21
    QString yearCaption;  // "입고년도"
    QString excelTitle;   // A1 of the sheet
    QStringList sortItems; // RadioGroup1 of the graph print tab
    YearCompareSpec spec;  // months, grid rows, chart titles and legends
    AmountInputNames query, print;
    // The graph report.
    QString reportCaption;    // the report form's caption (print job)
    QString reportHeading;    // 22-point heading
    QString reportAxis;       // value axis title
    QString reportYearLabel;  // "입고년도: "
    QString reportMonthLabel; // "입/출고월: "
    QStringList reportRows;   // captions of the printed table's three rows
};

// A graph of twelve monthly material amounts in two rows with their difference: the graph tab
// ("그래프조회": inputs, grid, chart, the six buttons) and the graph print tab ("그래프인쇄",
// the graph report). The screens say how "확인" sums and what their titles read.
class AmountGraphScreen : public GraphScreen {
    Q_OBJECT
public:
    ~AmountGraphScreen() override;

    // "확인": true when the grid and the chart were filled.
    virtual bool btnOk4Click() = 0;
    void BtnExcelClick();
    // The template fill as the Excel button makes it.
    virtual FillDescription excelFill() const;
    // "인쇄" and "미리보기" of the graph print tab, or into a PDF file: the tab's conditions
    // become the graph tab's and "확인" runs; a query that stops, or no movement of the
    // conditions, prints nothing.
    bool BtnPRINT1Click(ListOutputMode mode, const QString& pdfPath = {});
    // The report of the graph on show with the graph print tab's conditions.
    virtual YearGraphReport graphReport() const;

    const AmountGraphDecl& decl() const { return m_decl; }
    YearCompareGraph& graph() { return *m_graph; }
    const AmountInputs& queryInputs() const { return m_q; }
    const AmountInputs& printInputs() const { return m_r; }

protected:
    explicit AmountGraphScreen(AmountGraphDecl decl);

    // The graph tab, with `side` on the right of the chart and `extraRow` beside the department
    // (both optional); the graph print tab. The screen puts them into its pages.
    QWidget* buildQueryTab(QWidget* side = nullptr, QLayout* extraRow = nullptr, const QString& extraCaption = {});
    QWidget* buildGraphPrintTab(const char* pageName);
    // The pages in order; then the state at creation.
    void setPages(const QList<QPair<QWidget*, QString>>& pages);

    // The chart's top title before the first query and after each.
    virtual QString chartTitle(bool queried) const = 0;
    // The period of the sheet's A2 and the report chart's title.
    virtual QString period() const = 0;
    virtual QString reportChartTitle() const = 0;
    // The checks in order: the first failed one's box, its input focused.
    struct Check {
        bool failed;
        QWidget* input;
        QString message;
    };
    static bool passes(const QList<Check>& checks);
    // The grid and the chart from the sums; enables "엑셀".
    void show(const YearSums& sums);

    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

    AmountGraphDecl m_decl;
    std::unique_ptr<YearCompareGraph> m_graph;
    AmountInputs m_q, m_r;
    QTabWidget* m_pages = nullptr;
    QToolButton* m_excel = nullptr;
    StatGrid* m_grid = nullptr;
    Chart* m_chart = nullptr;
    QLabel* m_title = nullptr;

private:
    bool m_shown = false;
};
