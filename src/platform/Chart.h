#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

class QChart;
class QPainter;
class QValueAxis;
class QChartView;

// Line and bar graphs of a few series over labelled points: the graph screens show them in a
// widget, report forms print them as pictures.
class ChartData {
public:
    enum Type { Line = 1, Bar = 2 };
    // Title slots: the value-axis title, the top title and the bottom (category-axis) title.
    enum TitleSlot { ValueAxisTitle = 0, TopTitle = 2, BottomTitle = 3 };

    int type = Bar;
    int scheme = 0;        // colour scheme: 0 bright, 1 pastel, 2 strong, 3 greys
    bool threeD = false;   // kept for callers; the graph is drawn flat
    bool legendVisible = true;
    QString titles[4];
    QStringList pointLabels;   // category-axis labels by point
    QStringList seriesNames;   // legend texts by series
    QList<QList<double>> values; // [series][point]
    // Per series, when given: its type (Line or Bar) and colour; otherwise `type` and the scheme.
    QList<int> seriesTypes;
    QList<QColor> seriesColors;
    // Marks drawn over the points of an image: none, or each point's share of its series' total.
    enum Marks { NoMarks, PercentMarks };
    int marks = NoMarks;
    // Fonts and colours of the top title and of the axis titles; unset = the chart's own.
    std::optional<QFont> titleFont, axisTitleFont;
    QColor titleColor, axisTitleColor;

    // Sizes the value table to `series` x `points`, keeping the titles; values start at 0.
    void resize(int series, int points);
    int seriesCount() const { return int(values.size()); }
    int pointCount() const { return values.isEmpty() ? int(pointLabels.size()) : int(values[0].size()); }
    // The type a series is drawn as (Line or Bar).
    int typeOf(int series) const;
    // The colours of the scheme, one per series (cycled).
    QList<QColor> palette() const;

    // A new QChart of this data (the caller owns it).
    QChart* buildChart() const;
    // Draws the chart into an image of the given size (works without a screen).
    QImage toImage(const QSize& size, const QColor& background = Qt::white) const;

    // True when `other` draws as this but for its values and top title.
    bool sameLayout(const ChartData& other) const;
    // Puts the values and the top title into a chart built from data of the same layout; false
    // when the chart is not one of them.
    bool refill(QChart* chart) const;

private:
    void drawPercentMarks(QPainter& painter, QChart& chart) const;
    // The value axis' range and ticks for the values.
    void fitValueAxis(QValueAxis* axis) const;
};

// The on-screen graph with the operations the graph screens use: open data for N series of M
// points, select a series, set values and labels by index, close data to redraw.
class Chart : public QWidget {
    Q_OBJECT
public:
    explicit Chart(QWidget* parent = nullptr);
    ~Chart() override;

    void setChartType(int type);  // 1 line, 2 bar
    void setChart3D(bool on);
    void setScheme(int scheme);
    void setTitle(int index, const QString& text);        // 0 value axis, 2 top, 3 bottom
    void setPointLegend(int index, const QString& text);  // category label of a point
    void setSeriesLegend(int index, const QString& text); // legend text of a series
    void setLegendVisible(bool on);
    // kind 1 = values; clears the values and sizes the table.
    void openData(int kind, int series, int points);
    void setThisSerie(int series);
    void setValue(int index, double value); // of the selected series
    double value(int series, int index) const;
    // Ends a round of changes and redraws.
    void closeData();

    const ChartData& data() const { return m_data; }
    ChartData& data() { return m_data; }
    // The chart as drawn now, or at another size, as an image for a report.
    QImage toImage(const QSize& size = {}) const;
    QChartView* view() const { return m_view; }

private:
    void rebuild();
    ChartData m_data;
    std::optional<ChartData> m_built; // the data of the chart on show
    int m_current = 0;
    bool m_open = false;
    QChartView* m_view = nullptr;
};
