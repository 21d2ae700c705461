#include "../../tests/equipment/ResampleReference.h"
#include "support/Quick.h"
#include "equipment/DrawingResample.h"

#include <QCryptographicHash>
#include <QImage>
#include <QTransform>
#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>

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
void BM_Bilinear8000x6000At30(benchmark::State& state) {
    aboutCentre(state, 30, true);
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
BENCHMARK(BM_Bilinear8000x6000At30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtFast8000x6000At30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtSmooth8000x6000At30)->Unit(benchmark::kMillisecond);

} // namespace
