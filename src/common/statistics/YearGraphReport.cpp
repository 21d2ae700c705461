// The graph report of the year-against-year screens.
#include "common/base/Company.h"
#include "common/statistics/YearCompareGraph.h"

#include <QFontDatabase>

using namespace Qt::StringLiterals;

namespace {

// The report prints no rows: the chart and the table are its summary.
class NoRows : public Report::DataSource {
public:
    int rowCount() const override { return 0; }
    QVariant value(int, const QString&) const override { return {}; }
};

// A family that is not installed gives way to NanumGothic; size and weight stay as asked.
QFont fontOf(const QString& family, double points, bool bold = false) {
    QFont f(QFontDatabase::hasFamily(family) ? family : u"NanumGothic"_s);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

const QColor Blue(0, 0, 255);

// The cause block in the rectangle: caption, comparison table, the two memos under their headings.
void causeBlock(Report::Band& body, const YearGraphCause& c, const QRectF& area) {
    const qreal x = area.left(), w = area.width();
    qreal y = area.top();
    Report::Item& caption = body.label(QRectF(x, y, w, 7), c.caption, Qt::AlignCenter);
    caption.font = fontOf(u"굴림"_s, 10, true);
    caption.fill = QColor(0, 102, 204);
    caption.color = Qt::white;
    y += 8;
    const qreal rowHeight = 6;
    for (int row = 0; row < c.table.size(); ++row) {
        const QStringList& cells = c.table[row];
        // An empty row counts as one column and is drawn as a single blank cell over the full
        // width.
        const int cols = std::max<int>(1, int(cells.size()));
        // The caption column takes 45 % and the others share the rest: with w = 90 and 4 cells,
        // first is 40.5 and each is 16.5. Widths are worked out per row, so rows of different
        // lengths do not line up.
        const qreal first = cols > 1 ? w * 0.45 : w;
        const qreal each = cols > 1 ? (w - first) / (cols - 1) : 0;
        for (int col = 0; col < cols; ++col) {
            const QRectF cell(col == 0 ? x : x + first + each * (col - 1), y, col == 0 ? first : each, rowHeight);
            body.box(cell, row == 0 ? QColor(166, 202, 240) : QColor(179, 255, 255));
            body.label(cell.adjusted(0.5, 0, -0.5, 0), cells.value(col),
                       row == 0 ? Qt::AlignCenter : (col == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter)
                .font = fontOf(u"굴림"_s, 8, row == 0);
        }
        y += rowHeight;
    }
    // The 16 is what the loop below spends on two gaps of 2 and two headings of 6. In an area 150
    // high with a 5-row table, y has moved down 38 and each memo gets (150 - 38 - 16) / 2 = 48. A
    // long table does not push a memo's height below 20.
    const qreal memoHeight = std::max<qreal>(20, (area.bottom() - y - 16) / 2);
    for (const auto& [title, text] : {std::pair{u"<<증감원인>>"_s, c.cause}, std::pair{u"<<대책>>"_s, c.measure}}) {
        y += 2;
        Report::Item& h = body.label(QRectF(x, y, w, 6), title, Qt::AlignCenter);
        h.font = fontOf(u"굴림"_s, 10, true);
        h.fill = QColor(0, 102, 204);
        h.color = Qt::white;
        y += 6;
        body.box(QRectF(x, y, w, memoHeight));
        Report::Item& m = body.label(QRectF(x + 1, y + 1, w - 2, memoHeight - 2), text, Qt::AlignLeft | Qt::AlignTop);
        m.wordWrap = true;
        m.font = fontOf(u"굴림"_s, 9);
        y += memoHeight;
    }
}

} // namespace

ChartData YearGraphChart(const YearGraphReport& r) {
    ChartData c;
    c.type = ChartData::Bar;
    c.seriesTypes = {ChartData::Bar, ChartData::Line};
    c.seriesColors = {QColor(255, 0, 0), r.currentColor};
    c.marks = ChartData::PercentMarks;
    c.titles[ChartData::TopTitle] = r.chartTitle;
    c.titles[ChartData::ValueAxisTitle] = r.valueAxisTitle;
    c.titles[ChartData::BottomTitle] = r.bottomAxisTitle;
    c.titleFont = fontOf(u"HY동녘B"_s, 16);
    c.titleColor = Blue;
    c.axisTitleFont = fontOf(u"굴림"_s, 10);
    c.axisTitleColor = Blue;
    const int n = int(r.pointLabels.size());
    // The sizing has to come before the loop, which writes into values by index. Series 0 is the
    // previous year and series 1 the current one, the same order as seriesTypes, seriesColors and
    // seriesNames.
    c.resize(2, n);
    c.pointLabels = r.pointLabels;
    c.seriesNames = r.seriesNames;
    // The labels decide how many points are drawn: figures beyond n are left out, and value()
    // gives a default where figures run short.
    for (int i = 0; i < n; ++i) {
        c.values[0][i] = double(r.previous.value(i));
        c.values[1][i] = double(r.current.value(i));
    }
    return c;
}

// The title height depends on the conditions and figures, and the summary band gets what the title
// and footer leave of the page. A change to one band's height therefore moves the chart, the table
// and the cause block.
Report::Document YearGraphReportDocument(const YearGraphReport& r, const QString& company,
                                         const QDateTime& printedAt) {
    using namespace Report;
    Document doc;
    doc.title = r.jobTitle;
    doc.orientation = QPageLayout::Landscape;
    // NoRows delivers no rows, so the document has to ask for printing even when empty.
    doc.printIfEmpty = true;
    const qreal W = doc.contentWidth();

    // The print date shares the last condition line, so one line is kept even without conditions.
    const int lines = std::max<int>(1, int(r.conditions.size()));
    const qreal titleHeight = 20 + 5.5 * (lines + (r.figures.isEmpty() ? 0 : 1)), footerHeight = 8;
    Band& title = doc.addBand(BandKind::Title, titleHeight);
    title.label(QRectF(0, 1, W, 12), r.heading, Qt::AlignCenter).font = fontOf(u"굴림"_s, 22, true);
    title.box(QRectF(W * 0.25, 13.5, W * 0.5, 1), Qt::black);
    for (int i = 0; i < r.conditions.size(); ++i)
        title.label(QRectF(0, 17 + 5.5 * i, W * 0.6, 5), r.conditions[i]).font = fontOf(u"굴림"_s, 10);
    title.label(QRectF(W * 0.55, 17 + 5.5 * (lines - 1), W * 0.45, 5),
                u"인쇄일자 : "_s + printedAt.toString(u"yyyy-MM-dd hh:mm:ss"_s), Qt::AlignRight | Qt::AlignVCenter)
        .font = fontOf(u"굴림"_s, 10);
    // The figures side by side on a line of their own.
    for (int i = 0; i < r.figures.size(); ++i) {
        // Up to 4 figures get a quarter of the width each; 6 would get a sixth each.
        const qreal each = W / std::max<qsizetype>(4, r.figures.size());
        Report::Item& f = title.label(QRectF(each * i, 17 + 5.5 * lines, each, 5), r.figures[i].text);
        f.font = fontOf(u"굴림"_s, 10, true);
        f.color = r.figures[i].color;
    }

    Band& footer = doc.addBand(BandKind::PageFooter, footerHeight);
    footer.line(QPointF(0, 1), QPointF(W, 1));
    footer.label(QRectF(0, 2, W * 0.7, 6), company).font = fontOf(u"굴림"_s, 9);
    footer.pageNumber(QRectF(W * 0.7, 2, W * 0.3, 6), u"PAGE = %1"_s).font = fontOf(u"굴림"_s, 9);

    // The chart fills the page below the title, leaving room for the table when there is one.
    const QSizeF paper = doc.paperSize();
    const qreal room = paper.height() - doc.margins.top() - doc.margins.bottom() - titleHeight - footerHeight - 2;
    const qreal rowHeight = 5;
    // The 3 is the gap above the table and must match the one added to y in the table loop. Three
    // rows take 5 * 3 + 3 = 18 off the chart.
    const qreal tableHeight = r.valueTable.isEmpty() ? 0 : rowHeight * r.valueTable.size() + 3;
    const qreal chartHeight = room - tableHeight;
    Band& body = doc.addBand(BandKind::Summary, room);
    // With a cause, a gap of 4 separates the chart from the cause block: for W = 270 the chart is
    // 178 wide, and the block starts at 182 and is 88 wide.
    const qreal chartWidth = r.cause ? W * 2 / 3 - 2 : W;
    constexpr qreal PixelsPerMm = 4;
    body.image(QRectF(0, 0, chartWidth, chartHeight),
               YearGraphChart(r).toImage(QSize(int(chartWidth * PixelsPerMm), int(chartHeight * PixelsPerMm))));
    if (r.cause)
        causeBlock(body, *r.cause, QRectF(chartWidth + 4, 0, W - chartWidth - 4, room));
    if (!r.valueTable.isEmpty()) {
        const qreal tableWidth = chartWidth; // the table stands under the chart
        // The first row fixes the column count; shorter rows show blank cells, and extra cells of
        // longer rows are not drawn.
        const int cols = int(r.valueTable.front().size());
        // For 5 columns in a width of 180 a share is 30, so first is 60 and the other four get 30
        // each. A single column gets the full width.
        const qreal first = tableWidth / (cols + 1) * 2; // the row captions take two shares
        const qreal each = cols > 1 ? (tableWidth - first) / (cols - 1) : tableWidth;
        for (int row = 0; row < r.valueTable.size(); ++row) {
            const qreal y = chartHeight + 3 + rowHeight * row;
            for (int c = 0; c < cols; ++c) {
                const QRectF cell(c == 0 ? 0 : first + each * (c - 1), y, c == 0 ? first : each, rowHeight);
                body.box(cell);
                body.label(cell.adjusted(0.5, 0, -0.5, 0), r.valueTable[row].value(c),
                           c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter)
                    .font = fontOf(u"굴림"_s, row == 0 ? 6 : 7, row == 0);
            }
        }
    }
    return doc;
}

// The clock is read once, before the layout, so the printed time is that of this call.
bool PrintYearGraphReport(const YearGraphReport& r, ListOutputMode mode, const QString& pdfPath) {
    const Report::Layout layout =
        YearGraphReportDocument(r, CompanyName(), QDateTime::currentDateTime()).layout(NoRows());
    return OutputReport(layout, mode, pdfPath);
}
