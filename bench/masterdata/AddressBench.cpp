#include "support/Targets.h"
#include "core/DM.h"
#include "masterdata/AddressLookups.h"

#include <QLineEdit>
#include <QSqlQueryModel>
#include "support/BenchEnv.h"
#include "support/RoadBook.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct RoadBook {
    BenchEnv env;
    BenchKeptDir keep;
    TDM dm;
    RoadBook() {
        // A kept book made before an index was declared gets it on this connection.
        dm.ensureConnected();
        FillRoadBook(dm, Bench::sized(300000, 3000));
    }
};

RoadBook& book() {
    static auto b = std::make_unique<RoadBook>();
    return *b;
}

// One search as the road-name lookup runs it once typing pauses, until its first screen of rows
// is in the list.
void searchFirstScreen(benchmark::State& state, const QString& text) {
    book();
    TDOROCODE_F dialog;
    qint64 ns = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        dialog.searchEdit()->setText(text);
        dialog.BTN_OKClick(); // the search the typing delay would run
        if (dialog.list()->rowCount() < 1)
            state.SkipWithError("no rows");
        benchmark::DoNotOptimize(dialog.list()->index(0, 0).data());
        ns += t.nsecsElapsed();
        state.PauseTiming();
        dialog.searchEdit()->blockSignals(true);
        dialog.searchEdit()->setText(QStringLiteral("#"));
        dialog.searchEdit()->blockSignals(false);
        state.ResumeTiming();
    }
    Bench::atMostMs(state, "first_screen_ms", Bench::perIteration(ns, state), 100);
}

} // namespace

// Target: each search shows its first screen of rows in under 100 ms.
// The whole book; a text in 10,000 rows all over the book; a rare road (50 rows, spread over the
// postal codes), typed from its start and from inside its name.
static void BM_RoadSearch_Empty(benchmark::State& state) { searchFirstScreen(state, {}); }
static void BM_RoadSearch_Common(benchmark::State& state) { searchFirstScreen(state, QStringLiteral("중앙")); }
static void BM_RoadSearch_Rare(benchmark::State& state) {
    searchFirstScreen(state, QStringLiteral("테헤란29로"));
}
static void BM_RoadSearch_RareInside(benchmark::State& state) {
    searchFirstScreen(state, QStringLiteral("란29로"));
}
BENCHMARK(BM_RoadSearch_Empty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoadSearch_Common)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoadSearch_Rare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoadSearch_RareInside)->Unit(benchmark::kMillisecond);
