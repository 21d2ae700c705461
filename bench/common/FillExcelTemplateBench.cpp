/*
 * Measures how long it takes to fill a stored workbook template from an in-memory grid. The Ledger
 * constructor prepares all the inputs: template file, stamp pictures, grid and fill description.
 * BuildTemplateFill turns that description into a fill, and Excel::fillTemplate writes the fill
 * into a copy at the output path. The first benchmark times both steps against the write alone;
 * the second times the write alone, with the fill built beforehand.
 */
#include "support/Targets.h"
#include "common/approval/Approval.h"
#include "common/output/FillExcelTemplate.h"
#include "core/DM.h"
#include "platform/Jpeg.h"
#include "platform/Paths.h"
#include "support/BenchEnv.h"

#include <QDir>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>
#include <memory>

// A ledger of 5,000 rows x 16 columns with its approval block and five stamps, filled into a
// stored template: through the fill description, and directly with the same cells and pictures.
// Target: the description within 1.5x of the direct fill, both under 2 s. (Picking the template
// in the store is the user's part and is left out.)
namespace {

struct Ledger {
    // Declared first so that it is built before dm and destroyed after it; the template and output
    // paths also lie in its folder.
    BenchEnv env;
    TDM dm;
    QString tpl;
    QStandardItemModel grid{Bench::sized(5000, 200), 16};
    FillDescription d;

    Ledger() {
        dm.ensureConnected();
        Excel::Workbook book;
        Excel::Sheet& sh = book.addSheet(QStringLiteral("대장"));
        sh.set(1, 1, QStringLiteral("작업 접수/처리 대장"));
        // Headings go in row 6, columns 1 to 16 (A to P); the A6:P6 range and dataStartRow 7 below
        // depend on this placement.
        for (int c = 1; c <= 16; ++c)
            sh.set(6, c, QStringLiteral("항목%1").arg(c));
        tpl = QDir(env.program.path()).filePath(QStringLiteral("ledger.xlsx"));
        book.save(tpl);

        QImage stamp(120, 120, QImage::Format_RGB32);
        stamp.fill(Qt::red);
        Paths::ensureDir(Paths::stampDir());
        for (int s = 0; s < Approval::SlotCount; ++s)
            Jpeg::encodeFile(stamp, Approval::StampFilePath(s));

        // Every fourth column holds a number as text: in row 10, columns 3, 7, 11 and 15 hold
        // "2.5". The model owns the items.
        for (int r = 0; r < grid.rowCount(); ++r)
            for (int c = 0; c < 16; ++c)
                grid.setItem(r, c,
                             new QStandardItem(c % 4 == 3 ? QString::number(r * 0.25)
                                                          : QStringLiteral("내용 %1-%2").arg(r).arg(c)));
        d.workFolder = QStringLiteral("Injang");
        d.headings = {{2, 1, QStringLiteral("2024년도 03월 작업 접수/처리 대장"), 24},
                      {4, 1, QStringLiteral("조회기간 : 2024-03-01 ~ 2024-03-31")}};
        // Points at this object's own grid, so a fill must be built while the Ledger is alive.
        d.grid = &grid;
        d.dataStartRow = 7;
        d.approval = ApprovalBlock{QStringLiteral("TIT-4"), 2, 12, {}, true};
        FinishStep frame;
        frame.format.range = Excel::parseRange("A6:P6");
        frame.format.outer = Excel::Border::Medium;
        frame.format.inner = Excel::Border::Thin;
        frame.format.halign = Excel::HAlign::Center;
        // Starts as a copy, so the body keeps the heading's medium and thin borders; later changes
        // to frame do not reach it.
        FinishStep body = frame;
        body.format.range = Excel::parseRange("A7:P7");
        body.format.halign = Excel::HAlign::General;
        body.format.valign = Excel::VAlign::Center;
        body.format.shrink = true;
        body.format.font = Excel::Font{QStringLiteral("굴림체"), 10};
        body.toLastRow = true;
        FinishStep merges;
        merges.format.range = Excel::parseRange("J6:K6");
        merges.format.merge = merges.format.eachRow = true;
        merges.toLastRow = true;
        d.finishing = {frame, body, merges};
    }
    QString out() const { return QDir(env.program.path()).filePath(QStringLiteral("filled.xlsx")); }
};

// Each iteration also fills directly, outside the timing, for the ratio in the same run.
void BM_FillExcelTemplate(benchmark::State& state) {
    Ledger l;
    qint64 oursNs = 0, directNs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // The description is translated inside the timed call, so its cost counts here.
        if (!Excel::fillTemplate(l.tpl, l.out(), BuildTemplateFill(l.d)))
            state.SkipWithError("fill failed");
        oursNs += t.nsecsElapsed();
        state.PauseTiming();
        // Built before the restart, which keeps the translation out of directNs.
        const Excel::TemplateFill fill = BuildTemplateFill(l.d);
        t.restart();
        if (!Excel::fillTemplate(l.tpl, l.out(), fill))
            state.SkipWithError("fill failed");
        directNs += t.nsecsElapsed();
        state.ResumeTiming();
    }
    // At least 1, so the division holds even if no iteration ran; 4.5e9 ns over 3 iterations gives
    // 1500 ms.
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    Bench::atMostMs(state, "fill_ms", double(oursNs) / 1e6 / n, 2000, "the direct fill", double(directNs) / 1e6 / n);
    Bench::atMostTimes(state, "ratio", double(oursNs) / 1e6 / n, double(directNs) / 1e6 / n, 1.5, "the direct fill");
}
BENCHMARK(BM_FillExcelTemplate)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(3));

void BM_DirectTemplateFill(benchmark::State& state) {
    Ledger l;
    // Built once and reused by every iteration, before the timer starts.
    const Excel::TemplateFill fill = BuildTemplateFill(l.d);
    QElapsedTimer t;
    t.start();
    for (auto _ : state) {
        if (!Excel::fillTemplate(l.tpl, l.out(), fill))
            state.SkipWithError("fill failed");
    }
    Bench::atMostMs(state, "fill_ms", Bench::meanMs(t, state), 2000);
}
BENCHMARK(BM_DirectTemplateFill)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(3));

} // namespace
