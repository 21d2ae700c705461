// The print preview of the receipt list (입고 → 조회 → 미리보기) over 200,000 receipts, through the
// screen's handler: how long until the preview shows its first page, the longest the window
// could not paint meanwhile (a 10 ms timer's worst gap), turning to the last page, and the
// process's peak memory. Targets: the gap at most 100 ms, the peak at most 250 MB, the first page
// within 5 s. The same for the preview alone over the list already read (the report's part).
#include "common/base/ListModel.h"
#include "common/base/Screens.h"
#include "common/output/ListOutput.h"
#include "core/DM.h"
#include "materials/MovementScreen.h"
#include "platform/ReportPreview.h"
#include "support/BenchSession.h"
#include "support/PeakMemory.h"
#include "support/StallMeter.h"
#include "support/Targets.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

int receipts() { return Bench::sized(200000, 2000); }

// 500 items of one supplier and the receipts, 110 a day from 2021-01-01, written by the engine.
bool fillReceipts(int rows) {
    const QStringList blocks{
        u"INSERT INTO TF_CUSTOM (CUST_CD, CUST_NM) VALUES ('CST0001', '대한상사')"_s,
        u"EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 500) DO BEGIN "
        "INSERT INTO TF_RSU_ITEM (ITEM_CD, ITEM_NM, STD_GUE, UNIT, CUST_CD, EPM_YES, PRC_CNT, IN_PRICE, OUT_PRICE) "
        "VALUES ('IT' || LPAD(CAST(:I AS VARCHAR(5)), 5, '0'), '품목 ' || :I, '규격 ' || :I, 'EA', 'CST0001', 'Y', "
        "'Y', 1500, 2000); I = I + 1; END END"_s,
        u"EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
        "INSERT INTO TF_INOUT (IOT_DATE, SEQ_NO, INOUT, CUST_CD, ITEM_CD, IOT_MEMO, IN_PRICE, IN_QTY, IN_AMT, "
        "IOT_YEAR, IOT_MONTH) VALUES (DATEADD(:I / 110 DAY TO DATE '2021-01-01'), MOD(:I, 110) + 1, '입고', "
        "'CST0001', 'IT' || LPAD(CAST(MOD(:I * 7, 500) AS VARCHAR(5)), 5, '0'), '입고 메모 ' || :I, 1500, 2, 3000, "
        "2021, '01'); I = I + 1; END END"_s.arg(rows)};
    Transaction tx;
    for (const QString& sql : blocks)
        if (!DM->ExecQuery(sql))
            return false;
    return tx.commit();
}

struct Shown {
    double firstPageMs = -1, lastPageMs = -1, gapMs = 0, peak = 0;
    int pages = 0;
};

// Runs `open` (which shows the preview and waits until it is closed): the time until the preview
// shows, then its last page, then closes it.
Shown previewed(const std::function<void()>& open) {
    Shown s;
    Bench::resetPeak();
    StallMeter meter;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<Report::PreviewDialog*>(QApplication::activeModalWidget());
        if (!preview || !preview->isVisible())
            return;
        poll.stop();
        s.firstPageMs = double(clock.nsecsElapsed()) / 1e6;
        s.pages = preview->pageCount();
        QElapsedTimer turn;
        turn.start();
        preview->showPage(preview->pageCount() - 1);
        s.lastPageMs = double(turn.nsecsElapsed()) / 1e6;
        s.gapMs = double(meter.worst());
        preview->reject();
    });
    poll.start(5);
    open();
    s.peak = Bench::peakMb();
    return s;
}

struct Store {
    std::unique_ptr<BenchSession> session;
    bool ok = false;
};

void BM_ReceiptListPreview(benchmark::State& state) {
    Store& f = Bench::fixture<Store>();
    if (!f.session) {
        f.session = std::make_unique<BenchSession>(state);
        f.ok = f.session->ready() && fillReceipts(receipts());
        if (f.session->ready() && !f.ok)
            state.SkipWithError(DM->lastError().toStdString().c_str());
    }
    if (!f.ok)
        return;
    auto* screen = qobject_cast<MovementScreen*>(Screens::showOrCreate(u"TFRM4021_F"_s));
    screen->findChild<QLineEdit*>(u"ME_PIN_DATE1"_s)->setText(u"2021-01-01"_s);
    screen->findChild<QLineEdit*>(u"ME_PIN_DATE2"_s)->setText(u"2030-12-31"_s);
    Shown handler, alone;
    for (auto _ : state) {
        handler = previewed([&] { screen->BtnPREVIEWClick(); });
        // The report's part: the preview over the list the handler read.
        ListModel* rows = nullptr;
        for (ListModel* m : screen->findChildren<ListModel*>())
            if (m->objectName().endsWith(u"_PRINT"_s))
                rows = m;
        alone = previewed([&] { PrintListReport(screen->reportSpec(), rows, ListOutputMode::Preview); });
    }
    Screens::destroyNow(screen);
    state.counters["rows"] = receipts();
    state.counters["pages"] = handler.pages;
    state.counters["last_page_ms"] = handler.lastPageMs;
    state.counters["alone_first_page_ms"] = alone.firstPageMs;
    state.counters["alone_gap_ms"] = alone.gapMs;
    if (handler.firstPageMs < 0) {
        state.SkipWithError("the preview did not show");
        return;
    }
    Bench::atMostMs(state, "first_page_ms", handler.firstPageMs, 5000);
    Bench::atMostMs(state, "gap_ms", handler.gapMs, 100);
    Bench::atMost(state, "peak_mb", handler.peak, 250);
}
BENCHMARK(BM_ReceiptListPreview)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
