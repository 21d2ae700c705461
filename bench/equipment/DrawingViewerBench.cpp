#include "../../tests/equipment/ResampleReference.h"
#include "equipment/DrawingResample.h"
#include "support/Quick.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QImage>
#include <QTransform>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <vector>

// The drawing viewer's redraw. Targets: 600 x 400 nearest under 1 ms and bilinear under 2 ms;
// on 8000 x 6000, nearest at 0° at most twice a memcpy of the 192 MB, nearest at 30° at most
// twice nearest at 0°, bilinear at most three times nearest, and against QImage::transformed of
// the same transform at most 1.5 times its fast transformation (nearest) and its smooth one
// (bilinear). Each benchmark first checks its picture against the formulas' reference.
namespace {

using namespace DrawingResample;
using ResampleReference::RefView;

struct Scene {
    QImage source;
    QImage display;
    Shifts shifts;
    Planes planes;
    explicit Scene(int w, int h)
        : source(ResampleReference::codedPicture(w, h)), display(w, h, QImage::Format_RGB32),
          shifts(ShiftsFor(ProbePixelOrder())), planes(SplitColourPlanes(RowsOf(source), shifts)) {
        display.fill(0u); // its pages are touched before anything is timed
    }
    void draw(const RefView& v) {
        DrawMap(RowsOf(source), planes, shifts, RowsOf(display),
                {ScaleOf(v.scale), AngleOf(v.angle),
                 v.bilinear ? Interpolation::Bilinear : Interpolation::Nearest, v.cx, v.cy});
    }
};

Scene& small() {
    static auto s = std::make_unique<Scene>(600, 400);
    return *s;
}
Scene& large() {
    static auto s = std::make_unique<Scene>(Bench::sized(8000, 800), Bench::sized(6000, 600));
    return *s;
}

QByteArray checksum(const QImage& image) {
    return QCryptographicHash::hash(QByteArrayView(image.constBits(), image.sizeInBytes()),
                                    QCryptographicHash::Sha1);
}

void run(benchmark::State& state, Scene& scene, const RefView& v) {
    scene.draw(v);
    const QImage expected =
        ResampleReference::reference(scene.source, v, scene.display.width(), scene.display.height());
    if (checksum(scene.display) != checksum(expected)) {
        state.SkipWithError("the picture differs from the reference");
        return;
    }
    for (auto _ : state) {
        scene.draw(v);
        benchmark::DoNotOptimize(scene.display.constBits());
    }
}

void BM_Nearest600x400(benchmark::State& state) {
    run(state, small(), {137, 33, false, 300, 200});
}
void BM_Bilinear600x400(benchmark::State& state) {
    run(state, small(), {137, 33, true, 300, 200});
}
// The same without AVX2, as on a processor that lacks it.
void BM_Bilinear600x400Plain(benchmark::State& state) {
    UseAvx2(false);
    run(state, small(), {137, 33, true, 300, 200});
    UseAvx2(true);
}

void BM_Memcpy192MB(benchmark::State& state) {
    Scene& s = large();
    for (auto _ : state) {
        std::memcpy(s.display.bits(), s.source.constBits(), size_t(s.source.sizeInBytes()));
        benchmark::DoNotOptimize(s.display.constBits());
    }
}
// The large picture turned about its centre.
void aboutCentre(benchmark::State& state, int angle, bool bilinear) {
    Scene& s = large();
    run(state, s, {100, angle, bilinear, s.source.width() / 2, s.source.height() / 2});
}
void BM_Nearest8000x6000At0(benchmark::State& state) {
    aboutCentre(state, 0, false);
}
void BM_Nearest8000x6000At30(benchmark::State& state) {
    aboutCentre(state, 30, false);
}
// The same without AVX2, as on a processor that lacks it.
void BM_Nearest8000x6000At30Plain(benchmark::State& state) {
    UseAvx2(false);
    aboutCentre(state, 30, false);
    UseAvx2(true);
}
// Nearest at 30° against the 0° copy, alternating in the same run: best and median of each and
// their ratios. Target: at most twice the copy.
void BM_Nearest30Against0(benchmark::State& state) {
    Scene& s = large();
    const int cx = s.source.width() / 2;
    const int cy = s.source.height() / 2;
    std::vector<double> at0, at30;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        s.draw({100, 0, false, cx, cy});
        at0.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        s.draw({100, 30, false, cx, cy});
        at30.push_back(double(t.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(s.display.constBits());
    }
    std::sort(at0.begin(), at0.end());
    std::sort(at30.begin(), at30.end());
    const double best = at30.front() / at0.front();
    const double median = at30[at30.size() / 2] / at0[at0.size() / 2];
    state.counters["at0_ms"] = at0.front();
    state.counters["at30_ms"] = at30.front();
    state.counters["ratio_best"] = best;
    state.counters["ratio_median"] = median;
    if (best > 2.0)
        Bench::missedTarget(state, "nearest at 30 degrees over twice the 0 degree copy: best " +
                                       std::to_string(best) + ", median " + std::to_string(median));
}
void BM_Bilinear8000x6000At30(benchmark::State& state) {
    aboutCentre(state, 30, true);
}
// Bilinear against nearest, both at 30°, alternating in the same run: their bests and the ratio.
// Target: at most three times nearest.
void BM_Bilinear30AgainstNearest30(benchmark::State& state) {
    Scene& s = large();
    const int cx = s.source.width() / 2;
    const int cy = s.source.height() / 2;
    double nearestBest = 1e300, bilinearBest = 1e300;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        s.draw({100, 30, false, cx, cy});
        nearestBest = std::min(nearestBest, double(t.nsecsElapsed()) / 1e6);
        t.restart();
        s.draw({100, 30, true, cx, cy});
        bilinearBest = std::min(bilinearBest, double(t.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(s.display.constBits());
    }
    const double ratio = bilinearBest / nearestBest;
    state.counters["nearest_ms"] = nearestBest;
    state.counters["bilinear_ms"] = bilinearBest;
    state.counters["ratio"] = ratio;
    if (ratio > 3.0)
        Bench::missedTarget(state,
                            "bilinear at 30 degrees over three times nearest: " + std::to_string(ratio));
}

// Qt's own turn of the same picture about its centre.
void transformed(benchmark::State& state, Qt::TransformationMode mode) {
    const QImage& source = large().source;
    QTransform t;
    const qreal cx = source.width() / 2, cy = source.height() / 2;
    t.translate(cx, cy).rotate(30).translate(-cx, -cy);
    for (auto _ : state) {
        QImage out = source.transformed(t, mode);
        benchmark::DoNotOptimize(out.constBits());
    }
}
void BM_QtFast8000x6000At30(benchmark::State& state) {
    transformed(state, Qt::FastTransformation);
}
void BM_QtSmooth8000x6000At30(benchmark::State& state) {
    transformed(state, Qt::SmoothTransformation);
}

BENCHMARK(BM_Nearest600x400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bilinear600x400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bilinear600x400Plain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Memcpy192MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Nearest8000x6000At0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Nearest8000x6000At30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Nearest8000x6000At30Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Nearest30Against0)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(15));
BENCHMARK(BM_Bilinear8000x6000At30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bilinear30AgainstNearest30)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(15));
BENCHMARK(BM_QtFast8000x6000At30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtSmooth8000x6000At30)->Unit(benchmark::kMillisecond);

} // namespace
