// "엑셀" of the receipt list over 200,000 receipts (입고 → 조회 → 확인, then 엑셀), through the
// screen's handler, against the same workbook written alone on the window's thread from the same
// list (the list's writer with nothing beside it: no pacing, no second thread, no rename), in
// alternating pairs. Targets: no gap of the event loop over 100 ms from the click to the workbook
// written and read back, at most 1.1 times the workbook written alone (median of the pairs'
// ratios), a process peak of at most 250 MB.
#include "common/base/Screens.h"
#include "common/base/ShownList.h"
#include "common/output/ListOutput.h"
#include "core/DM.h"
#include "materials/MovementScreen.h"
#include "platform/Excel.h"
#include "platform/Paths.h"
#include "platform/Shell.h"
#include "support/BenchSession.h"
#include "support/MaterialStore.h"
#include "support/Pairs.h"
#include "support/PeakMemory.h"
#include "support/StallMeter.h"
#include "support/Targets.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// The receipt screen's list of the whole store, read to its end with its total.
MovementScreen* openList(QString* failure) {
    auto* s = qobject_cast<MovementScreen*>(Screens::showOrCreate(u"TFRM4021_F"_s));
    if (!s) {
        *failure = u"no receipt screen"_s;
        return nullptr;
    }
    s->findChild<QLineEdit*>(u"ME_QIN_DATE1"_s)->setText(u"2021-01-01"_s);
    s->findChild<QLineEdit*>(u"ME_QIN_DATE2"_s)->setText(u"2026-01-01"_s);
    s->btnOkClick();
    auto* shown = qobject_cast<ShownListModel*>(s->findChild<QTableView*>(u"StringGrid1"_s)->model());
    if (!shown->settle())
        *failure = u"the list was not read to its end"_s;
    return s;
}

} // namespace

static void BM_ReceiptListExportAgainstWrittenAlone(benchmark::State& state) {
    if (!ReceiptStoreSession(state))
        return;
    // The workbook is written, read back and put under its name; no spreadsheet program opens it.
    Shell::install(std::make_unique<Shell::RecordingShell>());
    QString failure;
    MovementScreen* screen = openList(&failure);
    if (!failure.isEmpty()) {
        state.SkipWithError(failure.toStdString().c_str());
        return;
    }
    const QString alonePath = QDir(Paths::programDir()).filePath(u"alone.xlsx"_s);
    const QDir work(Paths::excelDir());
    Bench::Pairs pairs;
    double worstGap = 0, worstPeak = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        Bench::inTurn(
            oursFirst,
            [&] {
                Bench::resetPeak();
                StallMeter gaps;
                pairs.ours.push_back(Bench::timedMs([&] { screen->Btn_ExcelClick(); }));
                worstGap = std::max(worstGap, double(gaps.worst()));
                worstPeak = std::max(worstPeak, Bench::peakMb());
                const QStringList written = work.entryList(QDir::Files);
                if (written.size() != 1)
                    failure = u"the export left %1 files"_s.arg(written.size());
                for (const QString& f : written)
                    QFile::remove(work.filePath(f));
            },
            [&] {
                QString error;
                pairs.baseline.push_back(Bench::timedMs([&] {
                    if (!WriteListWorkbook(screen->excelSpec(), screen->queryRows(), QDate::currentDate(), alonePath,
                                           &error))
                        failure = error;
                }));
                QFile::remove(alonePath);
            });
        if (!failure.isEmpty())
            break;
    }
    Screens::destroyNow(screen);
    Shell::install(nullptr);
    if (!failure.isEmpty()) {
        state.SkipWithError(failure.toStdString().c_str());
        return;
    }
    state.counters["rows"] = double(StoreDays) * StorePerDay;
    Bench::atMostTimesPaired(state, "export_ratio", pairs, 1.1, "the same workbook written alone", "alone_ms");
    Bench::atMostMs(state, "longest_gap_ms", worstGap, 100);
    Bench::atMost(state, "peak_mb", worstPeak, 250);
}
BENCHMARK(BM_ReceiptListExportAgainstWrittenAlone)->Unit(benchmark::kMillisecond)->Iterations(Bench::pairs(7));
