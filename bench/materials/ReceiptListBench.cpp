// The receipt list as a user opens it (입고 → 조회 → 확인) over a store of 200,860 receipts against
// isql-fb reading the same select from the same file, in alternating pairs. The clock runs from
// the click until the count, every row and the 합계금액 are shown, which is what the user waits
// for; the grid is sent to its end with Ctrl+End once the first rows are there, as a user does.
// Targets: that time at most 1.3 times isql-fb's (median of the pairs' ratios), no gap of the
// event loop over 100 ms from the click to the last row shown, Ctrl+End handing the keys back
// within 100 ms, a process peak of at most 150 MB. The first rows' time (the count is shown with
// them), the time the reader had every row, and the longest gap once the first rows are shown
// are given beside them.
#include "common/base/ListModel.h"
#include "common/base/Look.h"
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
#include <QApplication>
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
    double firstMs = 0, wholeMs = 0, readMs = 0, endKeyMs = 0, gapMs = 0, laterGapMs = 0, peakMb = 0;
    int rows = 0;
    QString error;
};

// 입고 → 조회 → 확인, then Ctrl+End on the grid, until the count, the last row and the total are
// shown. The meter runs from the click to the end.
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
    auto* rows = qobject_cast<ListModel*>(s->queryRows());
    auto* sum = s->findChild<QLabel*>(u"LB_QIN_AMT"_s);
    auto* count = s->findChild<QLabel*>(u"Lb_JoKunSu"_s);
    QCoreApplication::processEvents();
    const MemoryRise rise; // the process's peak from here on
    StallMeter gaps;
    QElapsedTimer clock;
    clock.start();
    s->findChild<QAbstractButton*>(u"btnOk"_s)->click();
    grid->repaint();
    out.firstMs = double(clock.nsecsElapsed()) / 1e6;
    StallMeter later; // from the first rows shown: the reading of the rest and the scroll to the end
    // When the reader has the last row (looked for at every turn of the event loop).
    QTimer held;
    QObject::connect(&held, &QTimer::timeout, [&] {
        if (rows && rows->heldRows() >= rows->rowCount()) {
            out.readMs = double(clock.nsecsElapsed()) / 1e6;
            held.stop();
        }
    });
    held.start(0);
    // Ctrl+End as the user presses it, until the keys are the user's again (the grid drawn at
    // its end).
    grid->setFocus();
    QElapsedTimer key;
    key.start();
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::sendEvent(QApplication::focusWidget(), &end);
    grid->repaint();
    out.endKeyMs = double(key.nsecsElapsed()) / 1e6;
    QEventLoop wait;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &wait, &QEventLoop::quit);
    QObject::connect(shown, &ShownListModel::rowsRead, &wait, &QEventLoop::quit);
    guard.start(600000);
    if (!shown->wholeRead() || sum->text().isEmpty())
        wait.exec();
    grid->repaint();
    out.wholeMs = double(clock.nsecsElapsed()) / 1e6;
    out.gapMs = double(gaps.worst());
    out.laterGapMs = double(later.worst());
    out.peakMb = MemoryRise::status("VmHWM:");
    out.rows = s->queryRows()->rowCount();
    if (!shown->wholeRead() || sum->text().isEmpty() || count->text() != Look::CountText(out.rows) ||
        grid->currentIndex().row() != out.rows - 1)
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
    std::vector<double> first, read, endKey;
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
                read.push_back(o.readMs);
                endKey.push_back(o.endKeyMs);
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
    state.counters["rows_held_ms"] = Bench::median(read);
    state.counters["gap_after_first_rows_ms"] = worstLaterGap;
    std::vector<double> ratios;
    for (std::size_t i = 0; i < pairs.ours.size() && i < pairs.baseline.size(); ++i)
        ratios.push_back(pairs.ours[i] / std::max(pairs.baseline[i], 1e-9));
    if (!ratios.empty()) {
        state.counters["read_ratio_low"] = *std::min_element(ratios.begin(), ratios.end());
        state.counters["read_ratio_high"] = *std::max_element(ratios.begin(), ratios.end());
    }
    Bench::atMostTimesPaired(state, "read_ratio", pairs, 1.3, "isql-fb's same select", "isql_ms");
    Bench::atMostMs(state, "longest_gap_ms", worstGap, 100);
    Bench::atMostMs(state, "ctrl_end_ms", *std::max_element(endKey.begin(), endKey.end()), 100);
    Bench::atMost(state, "peak_mb", worstPeak, 150);
}
BENCHMARK(BM_ReceiptListAgainstIsql)->Unit(benchmark::kMillisecond)->Iterations(Bench::pairs(7));
