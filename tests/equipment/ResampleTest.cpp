// The drawing viewer's resampling against a scalar reference written from the formulas, visiting
// the display as written (x outer, y inner), on a picture whose pixels encode their coordinates.
// This file is built with -ffp-contract=off like the resampler, so both round the same way.
#include "ResampleReference.h"
#include "equipment/DrawingResample.h"
#include "equipment/DrawingViewer.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>

using namespace DrawingResample;

using namespace ResampleReference;

namespace {

// The drawing's paths: plain, AVX2, and AVX2 with the bilinear AVX-512 step.
enum class Path { Plain, Avx2, Avx512 };
constexpr Path kPaths[] = {Path::Plain, Path::Avx2, Path::Avx512};

const char* nameOf(Path path) {
    return path == Path::Plain ? "plain " : path == Path::Avx2 ? "AVX2 " : "AVX-512 ";
}

// Takes the path; false where this processor lacks it.
bool take(Path path) {
    const bool avx2 = UseAvx2(path != Path::Plain) == (path != Path::Plain);
    const bool avx512 = UseAvx512(path == Path::Avx512) == (path == Path::Avx512);
    return avx2 && avx512;
}

// The paths as the program starts with them.
void takeAll() {
    UseAvx2(true);
    UseAvx512(true);
}

// The first differing pixel, for the failure text.
std::string firstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (wordAt(a, x, y) != wordAt(b, x, y))
                return QStringLiteral("(%1, %2): %3 != %4")
                    .arg(x)
                    .arg(y)
                    .arg(wordAt(a, x, y), 8, 16, QLatin1Char('0'))
                    .arg(wordAt(b, x, y), 8, 16, QLatin1Char('0'))
                    .toStdString();
    return {};
}

QImage drawn(DrawingViewer& viewer, const RefView& v) {
    viewer.view().scale = ScaleOf(v.scale);
    viewer.view().angle = AngleOf(v.angle);
    viewer.view().interpolation = v.bilinear ? Interpolation::Bilinear : Interpolation::Nearest;
    viewer.view().cx = v.cx;
    viewer.view().cy = v.cy;
    viewer.DrawMap();
    return viewer.picture();
}

TEST(Resample, ViewerMatchesTheFormulasBitForBit) {
    const QImage src = codedPicture(600, 400);
    DrawingViewer viewer;
    viewer.Prepare(src);
    for (const int scale : {1, 37, 50, 99, 100, 101, 200, 1000})
        for (const int angle : {0, 33, 90, 180, 270, 360})
            for (const bool bilinear : {false, true}) {
                const RefView v{scale, angle, bilinear, 300, 200};
                const QImage got = drawn(viewer, v);
                EXPECT_EQ(firstDifference(got, reference(src, v)), std::string())
                    << scale << "% " << angle << "deg " << (bilinear ? "bilinear" : "nearest");
            }
    // An odd centre, as a drag leaves it.
    for (const bool bilinear : {false, true}) {
        const RefView v{137, 211, bilinear, 451, -37};
        EXPECT_EQ(firstDifference(drawn(viewer, v), reference(src, v)), std::string());
    }
}

// Where a turned row enters and leaves the source decides which pixels are drawn: small and odd
// sources, near-axis angles and centres off the display hold those borders to the formulas.
TEST(Resample, RowBordersOfOddSources) {
    const Shifts shifts = ShiftsFor(ProbePixelOrder());
    for (const auto& [w, h] : {std::pair{1, 1}, {2, 3}, {37, 23}, {601, 399}}) {
        QImage src = codedPicture(w, h);
        const Planes planes = SplitColourPlanes(RowsOf(src), shifts);
        QImage out(600, 400, QImage::Format_RGB32);
        for (const int angle : {1, 89, 135, 359})
            for (const bool bilinear : {false, true})
                for (const auto& [cx, cy] : {std::pair{300, 200}, {0, 399}}) {
                    const RefView v{w < 100 ? 1000 : 100, angle, bilinear, cx, cy};
                    DrawMap(RowsOf(src), planes, shifts, RowsOf(out),
                            {ScaleOf(v.scale), AngleOf(v.angle),
                             bilinear ? Interpolation::Bilinear : Interpolation::Nearest, cx, cy});
                    EXPECT_EQ(firstDifference(out, reference(src, v)), std::string())
                        << w << "x" << h << " " << angle << "deg " << (bilinear ? "bilinear" : "nearest")
                        << " at " << cx << "," << cy;
                }
    }
}

// The drawing has AVX2 paths (and a bilinear AVX-512 step) where the processor has them and plain
// ones elsewhere: each is held to the formulas over turns, zooms and odd sources (whose last
// columns end a row's eight- and sixteen-pixel steps).
TEST(Resample, BothPathsMatchTheFormulas) {
    const Shifts shifts = ShiftsFor(ProbePixelOrder());
    for (const Path path : kPaths) {
        if (!take(path)) {
            std::cout << "no " << nameOf(path) << "here: its path is not tried\n";
            continue;
        }
        for (const auto& [w, h] : {std::pair{2, 3}, {37, 23}, {601, 399}}) {
            QImage src = codedPicture(w, h);
            const Planes planes = SplitColourPlanes(RowsOf(src), shifts);
            QImage out(600, 400, QImage::Format_RGB32);
            for (const int scale : {37, 100, 1000})
                for (const int angle : {1, 30, 89, 135, 211, 359})
                    for (const bool bilinear : {false, true})
                        for (const auto& [cx, cy] : {std::pair{300, 200}, {451, -37}}) {
                            const RefView v{scale, angle, bilinear, cx, cy};
                            DrawMap(RowsOf(src), planes, shifts, RowsOf(out),
                                    {ScaleOf(scale), AngleOf(angle),
                                     bilinear ? Interpolation::Bilinear : Interpolation::Nearest, cx, cy});
                            EXPECT_EQ(firstDifference(out, reference(src, v)), std::string())
                                << nameOf(path) << w << "x" << h << " " << scale << "% " << angle << "deg "
                                << (bilinear ? "bilinear" : "nearest") << " at " << cx << "," << cy;
                        }
        }
    }
    takeAll();
}

// A display larger than the caches is drawn in bands on several threads and written past the
// caches in aligned groups; its odd width moves every row's alignment. Each band and both paths
// still give the formulas' picture.
TEST(Resample, LargeDisplaysInBands) {
    const Shifts shifts = ShiftsFor(ProbePixelOrder());
    QImage src = codedPicture(2001, 1501);
    const Planes planes = SplitColourPlanes(RowsOf(src), shifts);
    QImage out(2401, 1801, QImage::Format_RGB32);
    for (const int angle : {0, 30})
        for (const bool bilinear : {false, true}) {
            const RefView v{100, angle, bilinear, 1201, 903};
            const QImage expected = reference(src, v, out.width(), out.height());
            for (const Path path : kPaths) {
                if (!take(path))
                    continue;
                out.fill(0x12345678u);
                DrawMap(RowsOf(src), planes, shifts, RowsOf(out),
                        {ScaleOf(v.scale), AngleOf(angle),
                         bilinear ? Interpolation::Bilinear : Interpolation::Nearest, v.cx, v.cy});
                EXPECT_EQ(firstDifference(out, expected), std::string())
                    << nameOf(path) << angle << "deg " << (bilinear ? "bilinear" : "nearest");
            }
        }
    takeAll();
}

TEST(Resample, TheEdgeCasesOfTheView) {
    const QImage src = codedPicture(600, 400);
    DrawingViewer viewer;
    viewer.Prepare(src);
    // 100 %, 0°, nearest: the source itself, fourth byte included.
    QImage got = drawn(viewer, {});
    EXPECT_EQ(firstDifference(got, src), std::string());
    // Bilinear: the same but the leftmost column and the bottom row, and a fourth byte of 0.
    got = drawn(viewer, {100, 0, true});
    for (int y = 0; y < 400; y += 7)
        for (int x = 0; x < 600; x += 5) {
            const quint32 expect = x == 0 || y == 0 ? 0u : wordAt(src, x, y) & 0x00FFFFFFu;
            ASSERT_EQ(wordAt(got, x, y), expect) << x << "," << y;
        }
    // 360° is 0°.
    EXPECT_EQ(firstDifference(drawn(viewer, {100, 360}), src), std::string());
    // 50 %: the whole source in the middle 300 x 200, black around it.
    got = drawn(viewer, {50});
    EXPECT_EQ(wordAt(got, 149, 200), 0u);
    EXPECT_EQ(wordAt(got, 300, 99), 0u);
    EXPECT_EQ(wordAt(got, 150, 100), wordAt(src, 0, 0));
    EXPECT_EQ(wordAt(got, 449, 299), wordAt(src, 598, 398));
    // 200 %: the middle 300 x 200; the centre pixel (even distance) fills three display pixels.
    got = drawn(viewer, {200});
    EXPECT_EQ(wordAt(got, 0, 0), wordAt(src, 150, 100));
    for (const int x : {299, 300, 301})
        EXPECT_EQ(wordAt(got, x, 200), wordAt(src, 300, 200)) << x;
    EXPECT_EQ(wordAt(got, 302, 200), wordAt(src, 301, 200));
    EXPECT_EQ(wordAt(got, 303, 200), wordAt(src, 302, 200));
}

// Small sources where the rounding, the edge and the negative-coordinate rules decide.
TEST(Resample, HandWorkedPixels) {
    const Shifts shifts = ShiftsFor(ProbePixelOrder());
    const int red = shifts[0];
    auto draw = [&](QImage& src, int dw, int dh, View v) {
        QImage out(dw, dh, QImage::Format_RGB32);
        DrawMap(RowsOf(src), SplitColourPlanes(RowsOf(src), shifts), shifts, RowsOf(out), v);
        return out;
    };
    // 4 x 1 at 200 %, nearest: display columns 0..3 take source columns 1, 2, 2, 2 (-0.5 and 0.5
    // round to 0).
    QImage row(4, 1, QImage::Format_RGB32);
    for (int x = 0; x < 4; ++x)
        setWord(row, x, 0, quint32(10 * (x + 1)) << red);
    QImage out = draw(row, 4, 1, {2.0f, 0.0f, Interpolation::Nearest, 2, 0});
    const quint32 expectRow[] = {20, 30, 30, 30};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(wordAt(out, x, 0) >> red & 255u, expectRow[x]) << x;

    // 2 x 2 at 200 %, bilinear, into 4 x 4 centred at (2, 2).
    QImage sq(2, 2, QImage::Format_RGB32);
    const int values[2][2] = {{0, 54}, {100, 200}}; // [x][y]
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y)
            setWord(sq, x, y, quint32(values[x][y]) << red);
    out = draw(sq, 4, 4, {2.0f, 0.0f, Interpolation::Bilinear, 2, 2});
    // (1, 1): u = v = -0.5 gives ix = iy = -1 and weights of a quarter each:
    // 0 + 13.5 + 25 + 50 = 88.5, which rounds to the even 88.
    EXPECT_EQ(wordAt(out, 1, 1), 88u << red);
    // (3, 3): the source's top-right pixel with no neighbours; their weights are dropped, not
    // spread: 200 x 0.25 = 50.
    EXPECT_EQ(wordAt(out, 3, 3), 50u << red);
    // (2, 2): exactly the top-right pixel.
    EXPECT_EQ(wordAt(out, 2, 2), 200u << red);
    // (0, y): u = -1 is a negative whole number: ix = -2, outside, black.
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(wordAt(out, 0, y), 0u);
}

TEST(Resample, DragAndReset) {
    const QImage src = codedPicture(600, 400);
    DrawingViewer viewer;
    viewer.resize(600, 400);
    viewer.Prepare(src);
    viewer.DrawMap();
    // Ten pixels right and ten down: the drawing follows the mouse.
    QTest::mousePress(&viewer, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(&viewer, QPoint(110, 110));
    QTest::mouseRelease(&viewer, Qt::LeftButton, {}, QPoint(110, 110));
    EXPECT_EQ(viewer.view().cx, 310);
    EXPECT_EQ(viewer.view().cy, 190);
    EXPECT_EQ(firstDifference(viewer.picture(), reference(src, {100, 0, false, 310, 190})), std::string());
    // Moving without a button held moves nothing.
    QTest::mouseMove(&viewer, QPoint(200, 200));
    EXPECT_EQ(viewer.view().cx, 310);
}

} // namespace
