#include "core/DM.h"
#include "masterdata/AddressLookups.h"

#include <QLineEdit>
#include <QSqlQueryModel>
#include "support/BenchEnv.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

// A national road-name book of 300,000 rows: 17 provinces, districts, towns and some 6,000
// roads with numbered side streets.
namespace {

struct RoadBook {
    BenchEnv env;
    BenchKeptDir keep;
    TDM dm;
    RoadBook() {
        // A kept book made before an index was declared gets it on this connection.
        dm.ensureConnected();
        QSqlQuery n = dm.newQuery();
        if (dm.OpenQuery(n, "SELECT COUNT(*) FROM TF_DORO_ZIP") && n.next() && n.value(0).toInt() >= 300000)
            return;
        static const char* sido[] = {"서울특별시", "부산광역시", "대구광역시", "인천광역시", "광주광역시", "대전광역시",
                                     "울산광역시", "세종특별자치시", "경기도", "강원도", "충청북도", "충청남도",
                                     "전라북도", "전라남도", "경상북도", "경상남도", "제주특별자치도"};
        static const char* roots[] = {"중앙", "세종", "태평", "충무", "을지", "퇴계", "한강", "남부순환", "동일",
                                      "도봉", "시흥", "경인", "부평", "해운대", "구덕", "금강", "백제", "무등",
                                      "팔달", "수성", "달구벌", "봉은사", "테헤란", "올림픽", "강남", "서초",
                                      "반포", "사평", "양재", "가락"};
        Transaction t;
        QSqlQuery ins = dm.newQuery();
        ins.prepare("INSERT INTO TF_DORO_ZIP (ZIP_CODE, SIDO, GUGUN, UBMYN, DORO, DONG, RI) VALUES (?,?,?,?,?,?,?)");
        for (int i = 0; i < 300000; ++i) {
            const int road = i % 6000;
            ins.addBindValue(QStringLiteral("%1").arg(10000 + (i / 5) % 90000, 5, 10, QLatin1Char('0')));
            ins.addBindValue(QString::fromUtf8(sido[road % 17]));
            ins.addBindValue(QStringLiteral("%1구").arg(road % 25));
            ins.addBindValue(road % 7 == 0 ? QStringLiteral("%1읍").arg(road % 11) : QString());
            ins.addBindValue(QStringLiteral("%1%2로%3길").arg(QString::fromUtf8(roots[road % 30])).arg(road / 30).arg(i / 6000));
            ins.addBindValue(QStringLiteral("%1동").arg(road % 40));
            ins.addBindValue(road % 9 == 0 ? QStringLiteral("%1리").arg(road % 13) : QString());
            if (!ins.exec())
                break;
        }
        t.commit();
    }
};

RoadBook& book() {
    static auto b = std::make_unique<RoadBook>();
    return *b;
}

// One search as the road-name lookup runs it when the search text changes, until its first
// screen of rows is in the list.
void searchFirstScreen(benchmark::State& state, const QString& text) {
    book();
    TDOROCODE_F dialog;
    for (auto _ : state) {
        dialog.searchEdit()->setText(text);
        if (dialog.list()->rowCount() < 1)
            state.SkipWithError("no rows");
        benchmark::DoNotOptimize(dialog.list()->index(0, 0).data());
        state.PauseTiming();
        dialog.searchEdit()->blockSignals(true);
        dialog.searchEdit()->setText(QStringLiteral("#"));
        dialog.searchEdit()->blockSignals(false);
        state.ResumeTiming();
    }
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
