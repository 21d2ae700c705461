/*
 * Turns a table of series and points into a Qt chart, shown in a widget or painted into an image.
 * The data object holds the values, labels, titles and styles and builds a chart from them; the
 * widget keeps one such object and redraws through rebuild(). Between openData() and closeData()
 * the setters store without redrawing, so a round of changes costs one redraw. rebuild() compares
 * the data with a copy of what is on show, refills that chart when the layout is unchanged and
 * replaces it otherwise. Image output builds a chart of its own and leaves the one on show alone.
 */
#include "platform/Chart.h"
#include "platform/NumberFormat.h"

#include <QAbstractSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

// Old values are dropped, but labels and names are only padded, not cut: after going from 12
// points to 5, the last 7 labels stay in the list undrawn and return if the table grows again.
// Negative counts become 0.
void ChartData::resize(int series, int points) {
    series = std::max(0, series);
    points = std::max(0, points);
    values = QList<QList<double>>(series, QList<double>(points, 0.0));
    while (pointLabels.size() < points)
        pointLabels << QString();
    while (seriesNames.size() < series)
        seriesNames << QString();
}

// A seriesTypes list shorter than the table is allowed: series past its end fall back to the
// common type.
int ChartData::typeOf(int series) const { return seriesTypes.isEmpty() ? type : seriesTypes.value(series, type); }

QList<QColor> ChartData::palette() const {
    switch (scheme) {
    case 1: return {QColor(141, 180, 226), QColor(250, 191, 143), QColor(196, 215, 155), QColor(204, 192, 218)};
    case 2: return {QColor(0, 0, 192), QColor(192, 0, 0), QColor(0, 128, 0), QColor(128, 0, 128)};
    case 3: return {QColor(64, 64, 64), QColor(160, 160, 160), QColor(32, 32, 32), QColor(200, 200, 200)};
    default: return {QColor(0, 112, 192), QColor(255, 64, 0), QColor(0, 176, 80), QColor(255, 192, 0)};
    }
}

QChart* ChartData::buildChart() const {
    // The chart lays its titles and labels out as rich text; names and labels come from stored
    // rows, so they are handed over escaped and show as they stand.
    const auto text = [](const QString& s) { return s.toHtmlEscaped(); };
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTitle(text(titles[TopTitle]));
    chart->legend()->setVisible(legendVisible);
    chart->legend()->setAlignment(Qt::AlignBottom);

    // With no series yet this is the number of labels, so the categories can be drawn before there
    // are values.
    const int points = pointCount();
    QStringList categories;
    for (int i = 0; i < points; ++i) {
        const QString label = i < pointLabels.size() ? pointLabels[i] : QString();
        categories << (label.isEmpty() ? QString::number(i + 1) : text(label));
    }
    auto* xAxis = new QBarCategoryAxis;
    xAxis->append(categories);
    xAxis->setTitleText(text(titles[BottomTitle]));
    auto* yAxis = new QValueAxis;
    yAxis->setTitleText(text(titles[ValueAxisTitle]));
    yAxis->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    // Labels read whole: when the widest is wider than its category (a month of days at the
    // width of a screen), they all stand upright instead of being cut to "1…".
    QObject::connect(chart, &QChart::plotAreaChanged, xAxis, [xAxis, labels = pointLabels, points](const QRectF& area) {
        // A chart not yet given its size (a few pixels high) decides nothing.
        if (points <= 0 || area.height() < 40)
            return;
        // The captured labels are a copy from the time of building. It stays right for the chart's
        // life because changed labels fail sameLayout() and lead to a new chart. The unescaped
        // text is measured, as that is what the reader sees. With 31 points on a plot 930 wide a
        // category has 30, so a label 21 wide (21 + 10 = 31) turns them upright.
        const QFontMetricsF fm(xAxis->labelsFont());
        qreal widest = 0;
        for (int i = 0; i < points; ++i) {
            const QString label = i < labels.size() && !labels[i].isEmpty() ? labels[i] : QString::number(i + 1);
            widest = std::max(widest, fm.horizontalAdvance(label));
        }
        // The chart keeps a few pixels of padding on either side of a label.
        const int angle = widest + 10 > area.width() / points ? -90 : 0;
        if (xAxis->labelsAngle() != angle)
            xAxis->setLabelsAngle(angle);
    });
    fitValueAxis(yAxis);

    const QList<QColor> colours = seriesColors.isEmpty() ? palette() : seriesColors;
    // Colours repeat when there are more series than colours: with the four of a scheme, series 4
    // takes colour 0 again. The list cannot be empty here, since an empty seriesColors gives way
    // to the palette.
    auto colourOf = [&colours](int s) { return colours[s % colours.size()]; };
    // The bar series share one group of bars; each line series is drawn over them.
    QBarSeries* bars = nullptr;
    for (int s = 0; s < seriesCount(); ++s) {
        const QString name = text(s < seriesNames.size() ? seriesNames[s] : QString());
        if (typeOf(s) == Line) {
            auto* line = new QLineSeries;
            line->setName(name);
            QPen pen(colourOf(s));
            pen.setWidthF(2.5);
            line->setPen(pen);
            // Dots on the points are drawn only when no types are given per series.
            line->setPointsVisible(seriesTypes.isEmpty());
            // The x of a point is its index, which is where the category axis centres that
            // category, so lines and bars over the same label meet.
            for (int i = 0; i < values[s].size(); ++i)
                line->append(i, values[s][i]);
            // The series must be in the chart before its axes are attached; Qt refuses to attach
            // an axis to a series that belongs to no chart.
            chart->addSeries(line);
            line->attachAxis(xAxis);
            line->attachAxis(yAxis);
            continue;
        }
        if (!bars) {
            bars = new QBarSeries;
            chart->addSeries(bars);
        }
        auto* set = new QBarSet(name);
        set->setColor(colourOf(s));
        set->setBorderColor(colourOf(s).darker(130));
        for (double v : values[s])
            *set << v;
        bars->append(set);
    }
    if (bars) {
        bars->attachAxis(xAxis);
        bars->attachAxis(yAxis);
    }
    if (titleFont)
        chart->setTitleFont(*titleFont);
    if (titleColor.isValid())
        chart->setTitleBrush(titleColor);
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(xAxis), static_cast<QAbstractAxis*>(yAxis)}) {
        if (axisTitleFont)
            axis->setTitleFont(*axisTitleFont);
        if (axisTitleColor.isValid())
            axis->setTitleBrush(axisTitleColor);
    }
    return chart;
}

// Works on a chart made by buildChart() from this same data and already laid out, because it pairs
// series by order and asks the chart for pixel positions.
void ChartData::drawPercentMarks(QPainter& painter, QChart& chart) const {
    // Each point's share of its series' total, over the point (a bar's top, a line's point).
    QFont font = painter.font();
    font.setPointSizeF(7);
    painter.setFont(font);
    const QFontMetrics fm(font);
    QList<QAbstractSeries*> lines;
    QAbstractSeries* barSeries = nullptr;
    for (QAbstractSeries* s : chart.series()) {
        if (s->type() == QAbstractSeries::SeriesTypeLine)
            lines << s;
        else if (s->type() == QAbstractSeries::SeriesTypeBar)
            barSeries = s;
    }
    int lineIndex = 0, barIndex = 0;
    int barCount = 0;
    for (int s = 0; s < seriesCount(); ++s)
        if (typeOf(s) != Line)
            ++barCount;
    for (int s = 0; s < seriesCount(); ++s) {
        const bool isLine = typeOf(s) == Line;
        // The counters advance before the checks below can skip a series, so one whose total is 0
        // still uses up its line or bar slot and later series keep their own.
        QAbstractSeries* series = isLine ? lines.value(lineIndex++) : barSeries;
        const int slot = isLine ? 0 : barIndex++;
        if (!series)
            continue;
        double total = 0;
        for (double v : values[s])
            total += v;
        // Without a total there is no share to show, and the division below would be by zero.
        if (total == 0)
            continue;
        for (int i = 0; i < values[s].size(); ++i) {
            const double v = values[s][i];
            if (v == 0)
                continue; // an empty point carries no mark
            // Bars of several series stand side by side around the category's centre.
            const double offset = isLine || barCount < 2 ? 0 : (slot - (barCount - 1) / 2.0) * 0.8 / barCount;
            // The position comes in chart coordinates; toImage() draws the chart unscaled from the
            // origin, so they are image pixels too.
            const QPointF at = chart.mapToPosition(QPointF(i + offset, v), series);
            const QString text = NumberFormat::format(QStringLiteral("##0.# %"), v / total);
            painter.setPen(Qt::black);
            painter.drawText(QPointF(at.x() - fm.horizontalAdvance(text) / 2.0, at.y() - 3), text);
        }
    }
}

void ChartData::fitValueAxis(QValueAxis* axis) const {
    // Starting both ends at 0 keeps the zero line in the range, also when the values are all
    // positive or all negative.
    double lo = 0, hi = 0;
    for (const auto& s : values)
        for (double v : s) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    // Happens when there are no values or all are 0; the axis then gets a range of some height.
    if (hi <= lo)
        hi = lo + 1;
    axis->setTickCount(5); // an axis refilled in place starts from a new axis' count
    axis->setRange(lo, hi * 1.1);
    axis->applyNiceNumbers();
    // Labels carry no decimals: ticks closer than one apart would read "0, 1, 1, 2" on a graph
    // of small counts, so a small range gets one tick per whole number.
    if (axis->tickCount() > 1 && (axis->max() - axis->min()) / (axis->tickCount() - 1) < 1) {
        // For instance, an axis from 0 to 1.5 with 4 ticks has steps of 0.5; it becomes 0 to 2
        // with 2 - 0 + 1 = 3 ticks, labelled 0, 1, 2.
        const double top = std::ceil(axis->max()), bottom = std::floor(axis->min());
        axis->setRange(bottom, top);
        axis->setTickCount(int(top - bottom) + 1);
    }
}

// Guards the refill in rebuild(): a new field that buildChart() draws from must be compared here
// too, unless refill() carries it over, or a change to it would not show.
bool ChartData::sameLayout(const ChartData& o) const {
    if (values.size() != o.values.size())
        return false;
    for (int s = 0; s < values.size(); ++s)
        if (values[s].size() != o.values[s].size())
            return false;
    return type == o.type && scheme == o.scheme && threeD == o.threeD && legendVisible == o.legendVisible &&
           titles[ValueAxisTitle] == o.titles[ValueAxisTitle] && titles[BottomTitle] == o.titles[BottomTitle] &&
           pointLabels == o.pointLabels && seriesNames == o.seriesNames && seriesTypes == o.seriesTypes &&
           seriesColors == o.seriesColors && marks == o.marks && titleFont == o.titleFont &&
           axisTitleFont == o.axisTitleFont && titleColor == o.titleColor && axisTitleColor == o.axisTitleColor;
}

// A false result may come after the title, the axis and some series were already changed, so the
// caller must then replace the chart, as rebuild() does.
bool ChartData::refill(QChart* chart) const {
    const auto vertical = chart->axes(Qt::Vertical);
    auto* yAxis = vertical.size() == 1 ? qobject_cast<QValueAxis*>(vertical.first()) : nullptr;
    if (!yAxis)
        return false;
    QList<QLineSeries*> lines;
    QBarSeries* bars = nullptr;
    for (QAbstractSeries* s : chart->series()) {
        if (auto* line = qobject_cast<QLineSeries*>(s))
            lines << line;
        else if (auto* b = qobject_cast<QBarSeries*>(s))
            bars = b;
    }
    const QList<QBarSet*> sets = bars ? bars->barSets() : QList<QBarSet*>();
    int line = 0, set = 0;
    // Counts the lines and bar sets this data needs; both must match the chart's before anything
    // is changed. The counters are then reset and serve as positions in the two lists.
    for (int s = 0; s < seriesCount(); ++s)
        (typeOf(s) == Line ? line : set)++;
    if (line != lines.size() || set != sets.size())
        return false;
    chart->setTitle(titles[TopTitle].toHtmlEscaped());
    fitValueAxis(yAxis);
    line = set = 0;
    for (int s = 0; s < seriesCount(); ++s) {
        if (typeOf(s) == Line) {
            QList<QPointF> points;
            points.reserve(values[s].size());
            for (int i = 0; i < values[s].size(); ++i)
                points << QPointF(i, values[s][i]);
            lines[line++]->replace(points);
            continue;
        }
        QBarSet* bar = sets[set++];
        if (bar->count() != values[s].size())
            return false;
        for (int i = 0; i < values[s].size(); ++i)
            bar->replace(i, values[s][i]);
    }
    return true;
}

QImage ChartData::toImage(const QSize& size, const QColor& background) const {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // An empty size, or one too large to allocate, gives a null image, which cannot be painted on.
    if (image.isNull())
        return image;
    image.fill(background);
    QGraphicsScene scene;
    QChart* chart = buildChart(); // the scene owns it
    chart->setBackgroundBrush(background);
    scene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), QSizeF(size)));
    // Forces the layout now. No event loop runs between here and the painting, and both the
    // drawing and the percent marks need the final plot area.
    chart->layout()->activate();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), QRectF(QPointF(0, 0), QSizeF(size)));
    if (marks == PercentMarks)
        drawPercentMarks(painter, *chart);
    return image;
}

Chart::Chart(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QChartView(this);
    m_view->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(m_view);
    // Replaces the empty chart a new view comes with; m_built is still unset, so this takes the
    // building path.
    rebuild();
}

Chart::~Chart() = default;

void Chart::setChartType(int type) {
    m_data.type = type == ChartData::Line ? ChartData::Line : ChartData::Bar;
    if (!m_open)
        rebuild();
}

// Does not redraw, but the changed flag makes the next rebuild() build a new chart, since
// sameLayout() compares it.
void Chart::setChart3D(bool on) { m_data.threeD = on; }

void Chart::setScheme(int scheme) {
    m_data.scheme = scheme;
    if (!m_open)
        rebuild();
}

// Index 1 is accepted and stored, though buildChart() draws no title from it.
void Chart::setTitle(int index, const QString& text) {
    if (index < 0 || index > 3)
        return;
    m_data.titles[index] = text;
    if (!m_open)
        rebuild();
}

// Gaps are filled with empty labels, which are drawn as point numbers: setting index 4 on an empty
// list leaves points 0 to 3 reading 1 to 4.
void Chart::setPointLegend(int index, const QString& text) {
    if (index < 0)
        return;
    while (m_data.pointLabels.size() <= index)
        m_data.pointLabels << QString();
    m_data.pointLabels[index] = text;
    if (!m_open)
        rebuild();
}

void Chart::setSeriesLegend(int index, const QString& text) {
    if (index < 0)
        return;
    while (m_data.seriesNames.size() <= index)
        m_data.seriesNames << QString();
    m_data.seriesNames[index] = text;
    if (!m_open)
        rebuild();
}

void Chart::setLegendVisible(bool on) {
    m_data.legendVisible = on;
    if (!m_open)
        rebuild();
}

void Chart::openData(int, int series, int points) {
    m_data.resize(series, points);
    m_current = 0;
    m_open = true;
}

// The index is not checked here; with one outside the table, setValue() does nothing.
void Chart::setThisSerie(int series) { m_current = series; }

// Does not redraw, even outside an open round; the value shows after the next rebuild().
void Chart::setValue(int index, double value) {
    if (m_current < 0 || m_current >= m_data.seriesCount() || index < 0)
        return;
    auto& s = m_data.values[m_current];
    if (index >= s.size())
        return;
    s[index] = value;
}

double Chart::value(int series, int index) const {
    if (series < 0 || series >= m_data.seriesCount() || index < 0 || index >= m_data.values[series].size())
        return 0;
    return m_data.values[series][index];
}

void Chart::closeData() {
    m_open = false;
    rebuild();
}

QImage Chart::toImage(const QSize& size) const {
    // The default size is invalid and means the view's own, or 800 x 500 while the view has none.
    // A 0 x 0 request counts as valid and gives a null image.
    return m_data.toImage(size.isValid() ? size : (m_view->size().isEmpty() ? QSize(800, 500) : m_view->size()));
}

void Chart::rebuild() {
    // New values (and a new top title) on the same layout change the chart on show in place: a
    // new chart handed to the view costs several times as much.
    QChart* old = m_view->chart();
    if (!(old && m_built && m_built->sameLayout(m_data) && m_data.refill(old))) {
        m_view->setChart(m_data.buildChart());
        // The view hands back ownership of the chart it replaces, so the old one is deleted here,
        // after the new one is in place.
        delete old;
    }
    // Must follow both paths: the next comparison is against this copy, which also catches changes
    // made directly through data().
    m_built = m_data;
}
