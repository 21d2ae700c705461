#include "support/Quick.h"
#include "common/output/ListOutput.h"
#include "support/BenchEnv.h"

#include <QDir>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>

namespace {

// A 10,000-row, 10-column list as a string grid holds it.
std::unique_ptr<QStandardItemModel> bigList() {
    const int rows = Bench::sized(10000, 200);
    auto m = std::make_unique<QStandardItemModel>(rows, 10);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 10; ++c)
            m->setItem(r, c, new QStandardItem(c == 9 ? QString::number(r * 1.5) : QStringLiteral("항목 %1-%2").arg(r).arg(c)));
    return m;
}

ListSpec bigSpec() {
    ListSpec s;
    s.title = QStringLiteral("작업 내역 LIST");
    s.landscape = true;
    for (int c = 0; c < 10; ++c)
        s.columns << ListColumn {QStringLiteral("항목%1").arg(c), c, 10, Qt::AlignLeft, c == 9 ? QStringLiteral("#,##0") : QString(), 0};
    return s;
}

// Target: under 2 s.
void BM_ExportListToXlsx(benchmark::State& state) {
    BenchEnv env;
    auto rows = bigList();
    const ListSpec spec = bigSpec();
    const QString path = QDir(env.program.path()).filePath("big.xlsx");
    for (auto _ : state) {
        const Excel::Workbook book = ListWorkbook(spec, rows.get(), QDate(2024, 3, 1));
        if (!book.save(path))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_ExportListToXlsx)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(3));

// Target: under 2 s.
void BM_LayoutListReport(benchmark::State& state) {
    auto rows = bigList();
    const ListSpec spec = bigSpec();
    for (auto _ : state) {
        const Report::Layout layout = LayoutListReport(spec, rows.get(), QStringLiteral("(주)회사"));
        benchmark::DoNotOptimize(layout.pages.size());
    }
}
BENCHMARK(BM_LayoutListReport)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(3));

} // namespace
