// The receipt list as a user opens it (입고 → 조회 → 확인) over a store of 200,860 receipts, the
// grid then sent to its end with Ctrl+End, against isql-fb reading the same select from the same
// file, in alternating pairs. Targets: the whole list read in at most 1.3 times isql-fb's time
// (median of the pairs' ratios), no gap of the event loop over 100 ms from the click to the last
// row shown, a process peak of at most 150 MB. The first rows' time, and the longest gap once they
// are shown (the rest read beside the window and the scroll to the end), are given beside them.
#include "common/base/Screens.h"
#include "common/base/ShownList.h"
#include "core/DM.h"
#include "materials/MovementScreen.h"
#include "platform/Paths.h"
#include "../../tests/support/MemoryRise.h"
#include "support/BenchSession.h"
#include "support/MaterialStore.h"
#include "support/Pairs.h"
#include "support/StallMeter.h"
#include "support/Targets.h"
#include "support/TimedRun.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// The select the screen makes of the whole store's period, as isql-fb is given it.
const char* const IsqlSelect =
    "SELECT A.IOT_DATE, A.SEQ_NO, A.ITEM_CD, C.ITEM_NM, C.STD_GUE, A.CUST_CD, B.CUST_NM, A.IOT_MEMO, C.UNIT, "
    "A.IN_QTY, A.IN_PRICE, A.IN_AMT FROM TF_INOUT A, TF_CUSTOM B, TF_RSU_ITEM C "
    "WHERE A.CUST_CD = B.CUST_CD AND A.ITEM_CD = C.ITEM_CD AND A.IOT_DATE >= '2021-01-01' "
    "AND A.IOT_DATE <= '2026-01-01' AND A.INOUT LIKE '%입고%' ORDER BY A.IOT_DATE, A.SEQ_NO ASC;\n";

struct Opened {
    double firstMs = 0, wholeMs = 0, gapMs = 0, laterGapMs = 0, peakMb = 0;
    int rows = 0;
    QString error;
};

// 입고 → 조회 → 확인, then Ctrl+End on the grid, until the last row is shown and the total is
// there. The meter runs from the click to the end.
Opened openReceiptList() {
    Opened out;
    auto* s = qobject_cast<MovementScreen*>(Screens::showOrCreate(u"TFRM4021_F"_s));
    if (!s) {
        out.error = u"no receipt screen"_s;
        return out;
    }
    s->resize(1024, 768);
    s->findChild<QTabWidget*>(u"PageControl1"_s)->setCurrentIndex(1);
    s->findChild<QLineEdit*>(u"ME_QIN_DATE1"_s)->setText(u"2021-01-01"_s);
    s->findChild<QLineEdit*>(u"ME_QIN_DATE2"_s)->setText(u"2026-01-01"_s);
    auto* grid = s->findChild<QTableView*>(u"StringGrid1"_s);
    auto* shown = qobject_cast<ShownListModel*>(grid->model());
    auto* sum = s->findChild<QLabel*>(u"LB_QIN_AMT"_s);
    QCoreApplication::processEvents();
    const MemoryRise rise; // the process's peak from here on
    StallMeter gaps;
    QElapsedTimer clock;
    clock.start();
    s->findChild<QAbstractButton*>(u"btnOk"_s)->click();
    grid->repaint();
    out.firstMs = double(clock.nsecsElapsed()) / 1e6;
    StallMeter later; // from the first rows shown: the reading of the rest and the scroll to the end
    grid->setFocus();
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::sendEvent(grid, &end);
    QEventLoop wait;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &wait, &QEventLoop::quit);
    QObject::connect(shown, &ShownListModel::rowsRead, &wait, &QEventLoop::quit);
    guard.start(600000);
    if (!shown->wholeRead())
        wait.exec();
    grid->repaint();
    out.wholeMs = double(clock.nsecsElapsed()) / 1e6;
    out.gapMs = double(gaps.worst());
    out.laterGapMs = double(later.worst());
    out.peakMb = MemoryRise::status("VmHWM:");
    out.rows = s->queryRows()->rowCount();
    if (!shown->wholeRead() || sum->text().isEmpty() || grid->currentIndex().row() != out.rows - 1)
        out.error = u"the list was not read to its end"_s;
    Screens::destroyNow(s);
    return out;
}

} // namespace

static void BM_ReceiptListAgainstIsql(benchmark::State& state) {
    BenchSession* session = ReceiptStoreSession(state);
    if (!session)
        return;
    TDM& dm = *session->dm;
    const QString script = QDir(Paths::programDir()).filePath(u"receipts.sql"_s);
    {
        QFile f(script);
        if (!f.open(QIODevice::WriteOnly) || f.write(IsqlSelect) < 0) {
            state.SkipWithError("no script for isql-fb");
            return;
        }
    }
    // isql-fb reads the file with the engine embedded, as the program does: the program lets the
    // file go while it runs (outside the time taken).
    QString failure;
    const auto isql = [&]() -> double {
        if (!dm.disconnect()) {
            failure = u"the database stayed attached"_s;
            return 0;
        }
        // isql-fb writes the rows to nowhere itself, so that the baseline pays no pipe for them.
        QByteArray said;
        const double ms = Bench::timedRun(u"isql-fb"_s,
                                          {u"-user"_s, u"SYSDBA"_s, u"-ch"_s, u"UTF8"_s, u"-q"_s, u"-o"_s,
                                           u"/dev/null"_s, u"-i"_s, script, Paths::databaseFile()},
                                          &said);
        if (ms < 0)
            failure = u"isql-fb failed: "_s + QString::fromUtf8(said);
        if (!dm.ensureConnected())
            failure = u"no connection after isql-fb"_s;
        return ms;
    };
    Bench::Pairs pairs;
    std::vector<double> first;
    double worstGap = 0, worstLaterGap = 0, worstPeak = 0;
    int rows = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        Bench::inTurn(
            oursFirst,
            [&] {
                const Opened o = openReceiptList();
                if (!o.error.isEmpty())
                    failure = o.error;
                pairs.ours.push_back(o.wholeMs);
                first.push_back(o.firstMs);
                worstGap = std::max(worstGap, o.gapMs);
                worstLaterGap = std::max(worstLaterGap, o.laterGapMs);
                worstPeak = std::max(worstPeak, o.peakMb);
                rows = o.rows;
            },
            [&] { pairs.baseline.push_back(isql()); });
        if (!failure.isEmpty())
            break;
    }
    if (!failure.isEmpty()) {
        state.SkipWithError(failure.toStdString().c_str());
        return;
    }
    state.counters["rows"] = rows;
    state.counters["first_rows_ms"] = Bench::median(first);
    state.counters["gap_after_first_rows_ms"] = worstLaterGap;
    Bench::atMostTimesPaired(state, "read_ratio", pairs, 1.3, "isql-fb's same select", "isql_ms");
    Bench::atMostMs(state, "longest_gap_ms", worstGap, 100);
    Bench::atMost(state, "peak_mb", worstPeak, 150);
}
BENCHMARK(BM_ReceiptListAgainstIsql)->Unit(benchmark::kMillisecond)->Iterations(Bench::pairs(7));
