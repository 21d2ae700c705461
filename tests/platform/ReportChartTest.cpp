/*
 * Lays out banded reports over model rows and draws charts, then inspects the resulting pages,
 * axes and pixels. Report data runs from an item model through ModelSource into a Document, whose
 * layout is checked directly, page by page through a callback, and as a PDF. Chart data is entered
 * between openData and closeData and then seen through the built QChart or a rendered image.
 * Several tests compare two ways to the same result: streamed pages with the whole layout, and a
 * refilled chart with a new one.
 */
#include "platform/Chart.h"
#include "platform/Report.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QLegend>
#include <QLegendMarker>
#include <QStandardItemModel>
#include <QValueAxis>
#include <cmath>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>

using namespace Qt::StringLiterals;
using namespace Report;

namespace {
// Rows of (group, amount).
std::unique_ptr<QStandardItemModel> rows(int n) {
    auto m = std::make_unique<QStandardItemModel>(n, 2);
    // The bands find their values by these header names, so they must match the field names used
    // in chartedReport.
    m->setHorizontalHeaderLabels({"GRP", "AMT"});
    for (int r = 0; r < n; ++r) {
        // The first half of the rows is group A and the rest B, so equal groups are adjacent. With
        // n = 100, A holds 1000 to 1049 and B holds 1050 to 1099. The model owns the items once
        // they are set.
        m->setItem(r, 0, new QStandardItem(r < n / 2 ? "A" : "B"));
        m->setItem(r, 1, new QStandardItem(QString::number(1000 + r)));
    }
    return m;
}

// A title, column headers, groups with their sums, a count, "page of pages" and a stamp on
// every page.
Document chartedReport() {
    Document doc;
    doc.addBand(BandKind::Title, 20).label({0, 0, 100, 10}, "제목");
    doc.addBand(BandKind::ColumnHeader, 8).label({0, 0, 50, 8}, "금액");
    // Header and footer name the same group field, so both follow a change of its value.
    doc.addBand(BandKind::GroupHeader, 6).groupField = "GRP";
    doc.bands.last().field({0, 0, 50, 6}, "GRP");
    doc.addBand(BandKind::Detail, 6).field({0, 0, 50, 6}, "AMT", "#,##0");
    // The reference is used up before the next addBand call, since adding a band may move the ones
    // already stored.
    Band& gf = doc.addBand(BandKind::GroupFooter, 6);
    gf.groupField = "GRP";
    gf.field({0, 0, 50, 6}, "AMT", "#,##0").aggregate = Aggregate::Sum;
    // A count needs no column, so the field name stays empty.
    doc.addBand(BandKind::Summary, 6).field({0, 0, 50, 6}, {}).aggregate = Aggregate::Count;
    // %1 is the page number and %2 the number of pages, which is known only once all rows are laid
    // out.
    doc.addBand(BandKind::PageFooter, 8).pageNumber({100, 0, 90, 8}, "%1/%2");
    Item stamp;
    stamp.kind = ItemKind::Image;
    stamp.rect = QRectF(170, 5, 20, 20);
    stamp.image = QImage(10, 10, QImage::Format_RGB32);
    doc.pageItems << stamp;
    return doc;
}
} // namespace

// A hundred detail rows of height 6 need 600 units, enough to spread over several pages. The title
// belongs to the first page only, while the column header, page number and stamp must each appear
// exactly once on every page.
TEST(Report, BandsFlowOverPagesWithGroupsTotalsAndPageCounts) {
    Document doc = chartedReport();
    auto model = rows(100);
    const Layout layout = doc.layout(ModelSource(model.get()));
    ASSERT_GE(layout.pages.size(), 3);
    const QString total = QString::number(layout.pages.size());
    for (int p = 0; p < layout.pages.size(); ++p) {
        const Page& page = layout.pages[p];
        EXPECT_EQ(page.find("제목").size(), p == 0 ? 1 : 0);
        EXPECT_EQ(page.find("금액").size(), 1);
        EXPECT_EQ(page.find(QString("%1/%2").arg(p + 1).arg(total)).size(), 1);
        EXPECT_EQ(std::count_if(page.items.cbegin(), page.items.cend(),
                                [](const Placed& x) { return x.item.kind == ItemKind::Image; }), 1);
        // The small tolerance absorbs floating-point error from adding up band heights.
        for (const Placed& x : page.items) // nothing below the paper's bottom margin
            EXPECT_LE(x.item.rect.bottom(), layout.paperSize.height() - doc.margins.bottom() + 1e-6);
    }
    // Texts are gathered over all pages because the page on which a sum lands depends on the paper
    // size. The sums follow from the rows: 50 * (1000 + 1049) / 2 is 51,225, and 50 * (1050 +
    // 1099) / 2 is 53,725.
    QStringList all;
    for (const Page& p : layout.pages)
        all << p.texts();
    EXPECT_TRUE(all.contains("1,000"));
    EXPECT_TRUE(all.contains("51,225"));                       // group A: 1000..1049
    EXPECT_TRUE(all.contains("53,725"));                       // group B: 1050..1099
    EXPECT_EQ(all.last(), QString("%1/%1").arg(total));        // summary count is before the last footer
    EXPECT_TRUE(all.contains("100"));

    // Empty lists print nothing unless asked to.
    auto none = rows(0);
    EXPECT_TRUE(doc.layout(ModelSource(none.get())).pages.isEmpty());
    doc.printIfEmpty = true;
    EXPECT_EQ(doc.layout(ModelSource(none.get())).pages.size(), 1);
}

// Laid out a page at a time (as prints and PDFs are), the pages are those of the whole layout:
// the same items at the same places with the same texts, page counts and sums included; the
// one who takes them may stop.
TEST(Report, PagesLaidOutOneAtATimeAreThoseOfTheWholeLayout) {
    const Document doc = chartedReport();
    auto model = rows(250);
    const ModelSource source(model.get());
    const Layout whole = doc.layout(source);
    ASSERT_GE(whole.pages.size(), 6);
    // Counts the pages accepted so far; comparing it with the index proves that pages arrive in
    // order, with none skipped or repeated.
    int taken = 0;
    EXPECT_TRUE(doc.layoutPages(source, [&](Page&& page, int index) {
        EXPECT_EQ(index, taken);
        EXPECT_LT(index, whole.pages.size());
        // EXPECT does not end the callback, so this check keeps a surplus page from indexing past
        // the whole layout.
        if (index >= whole.pages.size())
            return false;
        const Page& want = whole.pages[index];
        EXPECT_EQ(page.texts(), want.texts()) << index;
        EXPECT_EQ(page.items.size(), want.items.size()) << index;
        // Both sizes bound the loop because the size check above only records a difference and
        // goes on.
        for (int i = 0; i < page.items.size() && i < want.items.size(); ++i) {
            EXPECT_EQ(page.items[i].item.rect, want.items[i].item.rect) << index << "," << i;
            EXPECT_EQ(page.items[i].band, want.items[i].band) << index << "," << i;
        }
        ++taken;
        return true;
    }));
    EXPECT_EQ(taken, whole.pages.size());

    taken = 0;
    // The callback accepts the first page and declines the second, so layoutPages returns false
    // and must not offer a third.
    EXPECT_FALSE(doc.layoutPages(source, [&](Page&&, int) { return ++taken < 2; }));
    EXPECT_EQ(taken, 2);
    auto none = rows(0);
    // With no rows the callback is never called and the result is still true: false means stopped
    // by the receiver, not empty.
    EXPECT_TRUE(doc.layoutPages(ModelSource(none.get()), [](Page&&, int) {
        ADD_FAILURE() << "a page of no rows";
        return true;
    }));
}

TEST(Report, LandscapePdfHoldsKoreanTextAndRichText) {
    Document doc;
    doc.orientation = QPageLayout::Landscape;
    doc.addBand(BandKind::Title, 30).richText({0, 0, 200, 30}, "<b>공사 일지</b> 내용");
    doc.addBand(BandKind::Detail, 6).field({0, 0, 100, 6}, "GRP");
    auto model = rows(4);
    const Layout layout = doc.layout(ModelSource(model.get()));
    // The paper size already reflects the orientation, so width and height need no swapping by the
    // reader of a layout.
    EXPECT_GT(layout.paperSize.width(), layout.paperSize.height());
    QTemporaryDir dir;
    const QString pdf = dir.filePath("r.pdf");
    QString error;
    ASSERT_TRUE(writePdf(layout, pdf, &error)) << error.toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    // The folder does not exist, so the failure has to come back as a return value.
    EXPECT_FALSE(writePdf(layout, "/nonexistent-dir/x.pdf", &error));
}

TEST(Chart, TwoSeriesOfTwelvePointsRenderIntoAnImage) {
    Chart chart;
    chart.resize(640, 400);
    chart.setChartType(ChartData::Line);
    chart.setScheme(2);
    chart.setTitle(ChartData::TopTitle, "월별 작업건수");
    chart.setTitle(ChartData::ValueAxisTitle, "건수");
    // The last two arguments are the number of series and the number of points in each.
    chart.openData(1, 2, 12);
    for (int s = 0; s < 2; ++s) {
        chart.setThisSerie(s);
        for (int i = 0; i < 12; ++i)
            chart.setValue(i, 10 + s * 20 + i);
    }
    chart.setValue(99, 1); // out of range: ignored
    for (int i = 0; i < 12; ++i)
        chart.setPointLegend(i, QString("%1월").arg(i + 1));
    chart.setSeriesLegend(0, "전년도");
    chart.setSeriesLegend(1, "당년도");
    chart.closeData();
    // Series 1, point 11 holds 10 + 1 * 20 + 11 = 41, so the value set out of range has not
    // overwritten the last point.
    EXPECT_EQ(chart.value(1, 11), 41);
    EXPECT_EQ(chart.data().pointLabels[11], "12월");

    for (int type : {ChartData::Line, ChartData::Bar}) {
        chart.setChartType(type);
        const QImage img = chart.toImage(QSize(800, 500));
        ASSERT_EQ(img.size(), QSize(800, 500));
        // Both series' colours are drawn.
        const QList<QColor> colours = chart.data().palette();
        int seen[2] = {0, 0};
        // Every second pixel in both directions is sampled, 100,000 points in all. A channel may
        // differ by less than 30, which admits blended edges, and more than 50 hits are asked of
        // each series.
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2) {
                const QColor c = img.pixelColor(x, y);
                for (int s = 0; s < 2; ++s)
                    if (std::abs(c.red() - colours[s].red()) < 30 && std::abs(c.green() - colours[s].green()) < 30 &&
                        std::abs(c.blue() - colours[s].blue()) < 30)
                        ++seen[s];
            }
        EXPECT_GT(seen[0], 50) << type;
        EXPECT_GT(seen[1], 50) << type;
    }
}

// A graph of small counts labels its value axis with whole numbers, each once.
TEST(Chart, SmallCountsGetWholeNumberTicks) {
    // The last two lists are the hard ones: a single point, and values that are all zero and so
    // give the axis no range of their own.
    for (const QList<double>& counts : {QList<double>{0, 1, 2, 1}, QList<double>{1}, QList<double>{0, 0}}) {
        ChartData data;
        data.values = {counts};
        // The caller owns the chart that buildChart returns.
        std::unique_ptr<QChart> chart(data.buildChart());
        const auto axes = chart->axes(Qt::Vertical);
        ASSERT_EQ(axes.size(), 1);
        const auto* axis = static_cast<const QValueAxis*>(axes.first());
        // The number of intervals is one less than the number of ticks: an axis from 0 to 2 with 3
        // ticks has a step of 1.
        const double step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
        EXPECT_GE(step, 1.0);
        EXPECT_EQ(step, std::floor(step));
        EXPECT_GE(axis->max(), *std::max_element(counts.begin(), counts.end()));
    }
}

// New values on a chart on show are put into it in place, and draw as a chart built for them
// (the value axis too, from large values to small counts and back).
TEST(Chart, RefilledValuesDrawAsANewChart) {
    // Runs a full refill in the order the chart needs: openData sets the dimensions, setThisSerie
    // picks the series that the following setValue calls write to, and closeData ends the entry.
    const auto fill = [](Chart& c, const QList<double>& a, const QList<double>& b, const QString& title) {
        c.openData(1, 2, 4);
        c.setTitle(ChartData::TopTitle, title);
        for (int s = 0; s < 2; ++s) {
            c.setThisSerie(s);
            for (int i = 0; i < 4; ++i)
                c.setValue(i, (s == 0 ? a : b)[i]);
        }
        c.closeData();
    };
    const auto picture = [](Chart& c) {
        // Posted events are delivered first, so that pending layout work is done before the view
        // is grabbed.
        QCoreApplication::sendPostedEvents();
        return c.view()->grab().toImage();
    };
    const auto axis = [](const Chart& c) {
        const auto* a = static_cast<const QValueAxis*>(c.view()->chart()->axes(Qt::Vertical).first());
        // Range and tick count together fix the labels, so comparing all three catches an axis
        // left over from the earlier values.
        return std::tuple(a->min(), a->max(), a->tickCount());
    };
    // The first pair only fills the chart initially. The later ones take the largest value from
    // 1000 down to 2 and up again to 99, so the axis has to shrink and grow.
    const QList<std::pair<QList<double>, QList<double>>> rounds{
        {{500, 900, 100, 700}, {800, 200, 300, 1000}}, {{0, 1, 2, 1}, {1, 0, 2, 2}}, {{5, 90, 10, 70}, {80, 2, 3, 99}}};
    for (int type : {ChartData::Line, ChartData::Bar}) {
        Chart refilled;
        refilled.resize(640, 400);
        refilled.setChartType(type);
        fill(refilled, rounds[0].first, rounds[0].second, u"첫째"_s);
        // Kept to compare addresses: the same QChart after a refill shows that it was updated in
        // place and not replaced.
        const QChart* shown = refilled.view()->chart();
        for (int r = 1; r < rounds.size(); ++r) {
            const QString title = u"<%1>"_s.arg(r);
            fill(refilled, rounds[r].first, rounds[r].second, title);
            EXPECT_EQ(refilled.view()->chart(), shown) << type;
            // Size, type, values and title must equal those of the refilled chart, because the
            // pictures are compared pixel for pixel.
            Chart fresh;
            fresh.resize(640, 400);
            fresh.setChartType(type);
            fill(fresh, rounds[r].first, rounds[r].second, title);
            EXPECT_EQ(axis(refilled), axis(fresh)) << type << "/" << r;
            EXPECT_EQ(refilled.view()->chart()->title(), fresh.view()->chart()->title());
            EXPECT_EQ(picture(refilled), picture(fresh)) << type << "/" << r;
        }
        // Another layout (a legend) builds the chart anew.
        refilled.setSeriesLegend(0, u"전년도"_s);
        // The chart is fetched from the view again, as the pointer kept in shown may no longer be
        // valid after a rebuild.
        EXPECT_EQ(refilled.view()->chart()->legend()->markers().first()->label(), u"전년도"_s) << type;
    }
}
