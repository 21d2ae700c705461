#include "support/Targets.h"
#include "core/DM.h"
#include "equipment/EquipPhoto.h"
#include "equipment/FEM5021.h"
#include "platform/Dialogs.h"
#include "platform/Jpeg.h"
#include "RegisterData.h"
#include "support/BenchEnv.h"

#include <QImage>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

// The equipment register with 1,000 pieces of equipment; the one typed carries a photo of about
// 500 KB. Target: a keystroke in the code costs at most twice a hand-written select of the row,
// its photo and one decode of it, and under 30 ms.
namespace {

const QString Typed = QStringLiteral("EQ-0500");

struct Register {
    BenchEnv env;
    TDM dm;
    QByteArray photo;
    Register() {
        Dialogs::install(std::make_unique<Dialogs::ScriptedDialogs>());
        dm.ensureConnected();
        photo = FillEquipmentRegister(dm, Typed);
    }
};

Register& reg() {
    return Bench::fixture<Register>();
}

// The register shown in the update mode, where each code typed loads its row.
struct UpdatingScreen {
    Register& data = reg(); // the database before the screen
    TFEM5021_F screen;
    QLineEdit* code;
    UpdatingScreen() {
        screen.show();
        screen.spAPPENDClick(2);
        code = screen.edit(0);
    }
};

// The code typed one character at a time in the update mode: the row, the department's name,
// the list's cursor and the photo follow each keystroke. Reported per keystroke.
void BM_TypeEquipmentCode(benchmark::State& state) {
    UpdatingScreen s;
    qint64 ns = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        for (int n = 1; n <= Typed.size(); ++n)
            s.code->setText(Typed.left(n));
        ns += t.nsecsElapsed();
        if (s.screen.edit(1)->text().isEmpty())
            state.SkipWithError("row not loaded");
        state.PauseTiming();
        s.code->clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Typed.size());
    state.counters["ms_per_key"] =
        benchmark::Counter(double(Typed.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Bench::atMostMs(state, "key_ms", Bench::perIteration(ns, state) / double(Typed.size()), 30);
}
BENCHMARK(BM_TypeEquipmentCode)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a keystroke cannot do with less: select the row, select its photo, decode it.
void handRowAndPhoto() {
    QSqlQuery row = reg().dm.newQuery();
    reg().dm.OpenQuery(row, QStringLiteral("SELECT * FROM TF_EQM_STD WHERE FEQ_CODE = ?"), {Typed});
    row.next();
    benchmark::DoNotOptimize(row.value(1));
    QSqlQuery pic = reg().dm.newQuery();
    reg().dm.OpenQuery(pic, QStringLiteral("SELECT EQIMG FROM TF_EQSTD_IMG WHERE EQIMG_CD = ?"), {Typed});
    pic.next();
    const QImage image = Jpeg::decode(pic.value(0).toByteArray());
    benchmark::DoNotOptimize(image.width());
}

// The keystroke that completes the code: the row and the 500 KB photo are found and shown. The
// hand-written select and decode run beside it in each iteration, untimed, for the ratio.
void BM_CompletingKeystroke(benchmark::State& state) {
    UpdatingScreen s;
    qint64 oursNs = 0, handNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.code->setText(Typed.chopped(1));
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        s.code->setText(Typed);
        oursNs += t.nsecsElapsed();
        benchmark::DoNotOptimize(s.screen.edit(1)->text());
        state.PauseTiming();
        t.restart();
        handRowAndPhoto();
        handNs += t.nsecsElapsed();
        state.ResumeTiming();
    }
    const double ours = Bench::perIteration(oursNs, state), hand = Bench::perIteration(handNs, state);
    Bench::atMostTimes(state, "vs_hand", ours, hand, 2, "the hand-written row and photo (ms)");
    Bench::atMostMs(state, "key_ms", ours, 30, "the hand-written row and photo", hand);
}
BENCHMARK(BM_CompletingKeystroke)->Unit(benchmark::kMillisecond);

void BM_HandWrittenRowAndPhoto(benchmark::State& state) {
    reg();
    for (auto _ : state)
        handRowAndPhoto();
    state.counters["photo_bytes"] = double(reg().photo.size());
}
BENCHMARK(BM_HandWrittenRowAndPhoto)->Unit(benchmark::kMillisecond);

} // namespace
