#include "support/Targets.h"
#include "core/DM.h"
#include "masterdata/AddressLookups.h"

#include <QLineEdit>
#include <QSqlQueryModel>
#include "support/BenchEnv.h"
#include "support/RoadBook.h"
#include "support/Pairs.h"
#include "core/Schema.h"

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

// The best hand-written first screen of a search: its first page in key order and its count,
// each reading only the rows the containing-search indexes point at when the text has them.
void handFirstScreen(const QString& text) {
    const QString columns = QStringLiteral("ZIP_CODE, SIDO, GUGUN, UBMYN, DORO, DONG, RI");
    QString where = QStringLiteral("1 = 1");
    QVariantList binds;
    if (!text.isEmpty()) {
        where = QStringLiteral("DORO LIKE ?");
        binds << QStringLiteral("%") + text + QStringLiteral("%");
        if (const auto c = Schema::containingCandidates(QStringLiteral("TF_DORO_ZIP"), QStringLiteral("DORO"), text)) {
            where += QStringLiteral(" AND ") + c->condition;
            binds += c->binds;
        }
    }
    QSqlQuery q = DM->newQuery();
    q.setForwardOnly(true);
    int rows = 0;
    if (DM->OpenQuery(q, QStringLiteral("SELECT FIRST 256 ") + columns + QStringLiteral(" FROM TF_DORO_ZIP WHERE ") +
                             where + QStringLiteral(" ORDER BY ZIP_CODE, DORO"),
                      binds))
        while (q.next())
            benchmark::DoNotOptimize(q.value(0)), ++rows;
    QSqlQuery n = DM->newQuery();
    if (!DM->OpenQuery(n, QStringLiteral("SELECT COUNT(*) FROM TF_DORO_ZIP WHERE ") + where, binds) || !n.next() ||
        rows < 1)
        qFatal("the hand-written search found nothing");
    benchmark::DoNotOptimize(n.value(0));
}

// One search as the road-name lookup runs it once typing pauses, until its first screen of rows
// is in the list (the count beside them), in alternating pairs with the hand-written one.
void searchFirstScreen(benchmark::State& state, const QString& text) {
    book();
    TDOROCODE_F dialog;
    const Bench::Pairs p = Bench::alternate(
        state,
        [&] {
            dialog.searchEdit()->blockSignals(true);
            dialog.searchEdit()->setText(QStringLiteral("#"));
            dialog.searchEdit()->blockSignals(false);
            dialog.searchEdit()->setText(text);
            dialog.BTN_OKClick(); // the search the typing delay would run
            if (dialog.list()->rowCount() < 1)
                state.SkipWithError("no rows");
            benchmark::DoNotOptimize(dialog.list()->index(0, 0).data());
        },
        [&] { handFirstScreen(text); });
    state.counters["pairs"] = double(p.ours.size());
    state.counters["hand_ms"] = p.baselineMedian();
    state.counters["ratio"] = p.ratioMedian();
    Bench::rangeCounters(state, p, "hand");
    Bench::atMostMs(state, "first_screen_ms", p.oursMedian(), 100, "the hand-written first page and count",
                    p.baselineMedian());
}

} // namespace

// Target: each search shows its first screen of rows in under 100 ms (the median of its pairs).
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
BENCHMARK(BM_RoadSearch_Empty)->Unit(benchmark::kMillisecond)->Iterations(Bench::pairs(15));
BENCHMARK(BM_RoadSearch_Common)->Unit(benchmark::kMillisecond)->Iterations(Bench::pairs(15));
BENCHMARK(BM_RoadSearch_Rare)->Unit(benchmark::kMillisecond)->Iterations(Bench::pairs(15));
BENCHMARK(BM_RoadSearch_RareInside)->Unit(benchmark::kMillisecond)->Iterations(Bench::pairs(15));
