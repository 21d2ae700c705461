// A list of a million rows against a plain forward read of the same statement with the client
// library, alternating in the same run: time (median of the pairs) and the process's peak memory
// (VmHWM, its mark reset before each side).
#include "common/base/GridModel.h"
#include "common/base/ListModel.h"
#include "common/output/ListOutput.h"
#include "core/DMInternal.h"
#include "platform/FetchAll.h"
#include "platform/Paths.h"
#include "support/BenchSession.h"
#include "support/Pairs.h"
#include "support/PeakMemory.h"
#include "support/Targets.h"
#include "support/TimedRun.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <ibase.h>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

const QString kListSql = QStringLiteral("SELECT * FROM TF_REPIPT ORDER BY RPI_CODE");
const QStringList kTitles {QStringLiteral("부서코드"), QStringLiteral("부서명"), QStringLiteral("전화/내선"),
                           QStringLiteral("변경일시"), QStringLiteral("변경자ID"), QStringLiteral("비  고")};

int listRows() {
    return Bench::sized(1000000, 3000);
}

// The list's rows, written by the engine itself: codes in order, Korean names, a date text and an
// operator as the register screen writes them, no remark.
bool fillList(int rows) {
    const QString block = QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
        "INSERT INTO TF_REPIPT (RPI_CODE, RPI_NM, TEL_NO, CHN_DT, CHN_ID) VALUES ("
        "'R' || LPAD(:I, 7, '0'), '접수부서 ' || :I, '02-' || LPAD(MOD(:I, 10000), 4, '0') || '-1234', "
        "'2024-03-01 10:20:30', 'BENCH'); I = I + 1; END END").arg(rows);
    Transaction tx;
    return DM->ExecQuery(block) && tx.commit();
}

using Bench::peakMb;
using Bench::resetPeak;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Side {
    std::vector<double> ms, mb;
};

// Runs the side with the peak mark reset before it; its time and peak.
void measure(Side& side, const std::function<void()>& run) {
    resetPeak();
    QElapsedTimer t;
    t.start();
    run();
    side.ms.push_back(double(t.nsecsElapsed()) / 1e6);
    side.mb.push_back(peakMb());
}

// The baseline: the same statement read forward with the client library, every value taken.
void plainRead() {
    QSqlQuery q = DM->newQuery();
    q.setForwardOnly(true);
    q.exec(kListSql);
    const int columns = q.record().count();
    qint64 seen = 0;
    while (q.next())
        for (int c = 0; c < columns; ++c) {
            const QVariant v = q.value(c);
            seen += v.isNull() ? 0 : 1;
        }
    benchmark::DoNotOptimize(seen);
}

// The same statement read with the client library alone: fetched into its own buffers, every
// value looked at (null or not), nothing converted; in a read-only snapshot ended at the end.
void rawRead() {
    isc_db_handle db = DMInternal::attachmentOf(DM->Database1);
    ISC_STATUS_ARRAY status{};
    isc_tr_handle tr = 0;
    static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency};
    if (isc_start_transaction(status, &tr, 1, &db, short(sizeof tpb), tpb))
        return;
    isc_stmt_handle stmt = 0;
    std::vector<char> area(XSQLDA_LENGTH(1));
    auto* out = reinterpret_cast<XSQLDA*>(area.data());
    out->version = SQLDA_VERSION1;
    out->sqln = 1;
    const QByteArray sql = kListSql.toUtf8();
    qint64 seen = 0;
    if (!isc_dsql_allocate_statement(status, &db, &stmt) &&
        !isc_dsql_prepare(status, &tr, &stmt, 0, sql.constData(), SQL_DIALECT_V6, out)) {
        const short n = out->sqld;
        area.assign(XSQLDA_LENGTH(n), 0);
        out = reinterpret_cast<XSQLDA*>(area.data());
        out->version = SQLDA_VERSION1;
        out->sqln = n;
        isc_dsql_describe(status, &stmt, SQL_DIALECT_V6, out);
        std::vector<std::vector<char>> buffers(static_cast<size_t>(n));
        std::vector<short> nulls(static_cast<size_t>(n));
        for (short i = 0; i < n; ++i) {
            buffers[size_t(i)].resize(size_t(out->sqlvar[i].sqllen) + 2);
            out->sqlvar[i].sqldata = buffers[size_t(i)].data();
            out->sqlvar[i].sqlind = &nulls[size_t(i)];
        }
        if (!isc_dsql_execute(status, &tr, &stmt, SQL_DIALECT_V6, nullptr))
            while (isc_dsql_fetch(status, &stmt, SQL_DIALECT_V6, out) == 0)
                for (short i = 0; i < n; ++i)
                    seen += nulls[size_t(i)] < 0 ? 0 : 1;
        isc_dsql_free_statement(status, &stmt, DSQL_drop);
    }
    isc_commit_transaction(status, &tr);
    benchmark::DoNotOptimize(seen);
}

// The list as a screen shows it: a grid over the model, drawn once at its top or, scrolled to its
// last row, at its end.
struct Held {
    int rows = 0, held = 0;
    double mb = 0;
    int spilled = 0;
    double endMs = 0; // how long the scroll to the end kept the window from the user's keys
};

void showList(bool toEnd, Held* held) {
    QTableView grid;
    grid.resize(900, 600);
    ListModel rows;
    grid.setModel(&rows);
    if (!OpenListModel(&rows, kListSql, {}, kTitles))
        qWarning("list not opened: %s", qPrintable(DM->lastError()));
    grid.show();
    double endMs = 0;
    if (toEnd) {
        // Sent to its end (the keys the user's again at once), then drawn there once the rows
        // read beside the window are there, as a user waits.
        endMs = Bench::timedMs([&grid] { grid.scrollToBottom(); });
        FetchAllRows(&rows);
    }
    benchmark::DoNotOptimize(grid.grab().size());
    *held = {rows.rowCount(), rows.heldRows(), double(rows.heldBytes()) / (1024.0 * 1024.0),
             rows.spilledRows(), endMs};
}

// The list read to its end as the program's walks over a list read it (a print, a total): opened
// to be walked (read to its end beside the window at the open, no count before it), every value
// taken. A list shown first is counted at its showing (the first page's figure above); a walk
// over it later waits only for its rest.
void readListToEnd(Held* held) {
    ListModel rows;
    if (!OpenListToWalk(&rows, kListSql, {}))
        qWarning("list not opened: %s", qPrintable(DM->lastError()));
    FetchAllRows(&rows);
    const int columns = rows.columnCount();
    qint64 seen = 0;
    for (int r = 0; r < rows.rowCount(); ++r)
        for (int c = 0; c < columns; ++c)
            seen += rows.data(rows.index(r, c)).isNull() ? 0 : 1;
    benchmark::DoNotOptimize(seen);
    *held = {rows.rowCount(), rows.heldRows(), double(rows.heldBytes()) / (1024.0 * 1024.0), rows.spilledRows()};
}

struct Filled {
    std::unique_ptr<BenchSession> session;
    bool ok = false;
};

Filled& filled(benchmark::State& state) {
    Filled& f = Bench::fixture<Filled>();
    if (!f.session) {
        f.session = std::make_unique<BenchSession>(state);
        f.ok = f.session->ready() && fillList(listRows());
        if (f.session->ready() && !f.ok)
            state.SkipWithError(DM->lastError().toStdString().c_str());
    }
    return f;
}

// Opening the list (drawn at its first page) and the list scrolled to its end, each against the
// plain read of every row, pair by pair. Targets: at most 1.3 times the plain read and a peak of
// at most 96 MB for a process that shows the list alone (the fill and the pairs before it leave
// this process larger than the program ever is: their peak is given beside it).
enum class Shown { FirstPage, ScrolledToEnd, ReadToEnd };

// Set in the process that shows the list alone: the program folder of the filled database.
constexpr const char* kListAlone = "ZOVEK_BENCH_LIST_ALONE";
constexpr const char* kPeakWord = "LIST_ALONE_PEAK_MB ";

void showOrRead(Shown shown, Held* held) {
    if (shown == Shown::ReadToEnd)
        readListToEnd(held);
    else
        showList(shown == Shown::ScrolledToEnd, held);
}

// In the process of its own: the filled database opened, the list shown once, the process's
// peak written out.
void listAlone(benchmark::State& state, Shown shown) {
    BenchEnv env;
    qputenv("ZOVEK_PROGRAM_DIR", qgetenv(kListAlone));
    Dialogs::install(std::make_unique<Dialogs::ScriptedDialogs>());
    TDM dm;
    const bool ready = dm.ensureConnected();
    bool done = false;
    for (auto _ : state) {
        if (!ready || done)
            continue;
        done = true;
        Held held;
        showOrRead(shown, &held);
        std::printf("%s%.2f\n", kPeakWord, peakMb());
        std::fflush(stdout);
    }
}

// The peak of a process that shows the list alone, run on this one's filled database (which it
// lets go meanwhile); negative when that run failed.
double peakAlone(Shown shown) {
    const char* const name = shown == Shown::FirstPage       ? "BM_OpenListAgainstPlainRead"
                             : shown == Shown::ScrolledToEnd ? "BM_ListScrolledToEndAgainstPlainRead"
                                                             : "BM_ListReadToEndAgainstPlainRead";
    const QByteArray folder = QFile::encodeName(Paths::programDir());
    if (!DM->disconnect())
        return -1;
    qputenv(kListAlone, folder);
    QByteArray said;
    const double ms =
        Bench::timedRun(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--benchmark_filter=^%1/").arg(QLatin1String(name))}, &said);
    qunsetenv(kListAlone);
    if (!DM->ensureConnected() || ms < 0)
        return -1;
    const qsizetype at = said.indexOf(kPeakWord);
    if (at < 0)
        return -1;
    return said.mid(at + qsizetype(std::strlen(kPeakWord))).split('\n').value(0).trimmed().toDouble();
}

void listAgainstPlainRead(benchmark::State& state, Shown shown) {
    if (qEnvironmentVariableIsSet(kListAlone)) {
        listAlone(state, shown);
        return;
    }
    Filled& f = filled(state);
    if (!f.ok) {
        state.SkipWithError("the list could not be filled");
        return;
    }
    Side list, plain;
    Held held;
    double longestEnd = 0;
    bool plainFirst = true;
    for (auto _ : state) {
        Bench::inTurn(
            plainFirst, [&] { measure(plain, plainRead); },
            [&] {
                measure(list, [shown, &held] { showOrRead(shown, &held); });
                longestEnd = std::max(longestEnd, held.endMs);
            });
    }
    // What the list counted, read and kept (its packed rows), beside the process's peak.
    state.counters["rows"] = held.rows;
    state.counters["held_rows"] = held.held;
    state.counters["held_mb"] = held.mb;
    state.counters["spilled_rows"] = held.spilled;
    const double listMs = median(list.ms), plainMs = median(plain.ms);
    state.counters["list_ms"] = listMs;
    state.counters["plain_ms"] = plainMs;
    state.counters["plain_peak_mb"] = *std::max_element(plain.mb.begin(), plain.mb.end());
    Bench::atMostTimes(state, "ratio_median", listMs, plainMs, 1.3, "a plain forward read");
    const double inRun = *std::max_element(list.mb.begin(), list.mb.end());
    state.counters["peak_in_run_mb"] = inRun;
    // In quick mode the list is shown in this process only.
    const double alone = Bench::quick() ? inRun : peakAlone(shown);
    if (alone < 0)
        state.SkipWithError("the list alone in a process of its own could not be shown");
    Bench::atMost(state, "peak_mb", alone, 96);
    if (shown == Shown::ScrolledToEnd)
        Bench::atMostMs(state, "end_key_ms", longestEnd, 100);
}

void BM_OpenListAgainstPlainRead(benchmark::State& state) {
    listAgainstPlainRead(state, Shown::FirstPage);
}
BENCHMARK(BM_OpenListAgainstPlainRead)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(7));

void BM_ListScrolledToEndAgainstPlainRead(benchmark::State& state) {
    listAgainstPlainRead(state, Shown::ScrolledToEnd);
}
BENCHMARK(BM_ListScrolledToEndAgainstPlainRead)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(7));

// Every row of the list read (beside the window, the walk waiting for it) against the client
// library's own read of the same statement, pair by pair: the figure, and the share of the list's
// time the driver's read of the rows alone takes (the plain read, in the same pairs).
void BM_ListReadToEndAgainstClientLibrary(benchmark::State& state) {
    Filled& f = filled(state);
    if (!f.ok) {
        state.SkipWithError("the list could not be filled");
        return;
    }
    Side list, raw, plain;
    Held held;
    bool rawFirst = true;
    for (auto _ : state) {
        Bench::inTurn(rawFirst, [&] { measure(raw, rawRead); }, [&] { measure(list, [&held] { readListToEnd(&held); }); });
        measure(plain, plainRead);
    }
    const double listMs = median(list.ms), rawMs = median(raw.ms);
    state.counters["rows"] = held.rows;
    state.counters["list_ms"] = listMs;
    state.counters["raw_ms"] = rawMs;
    state.counters["driver_ms"] = median(plain.ms);
    state.counters["ratio_range_lo"] = *std::min_element(list.ms.begin(), list.ms.end()) / *std::max_element(raw.ms.begin(), raw.ms.end());
    state.counters["ratio_range_hi"] = *std::max_element(list.ms.begin(), list.ms.end()) / *std::min_element(raw.ms.begin(), raw.ms.end());
    Bench::atMostTimes(state, "ratio_median", listMs, rawMs, 1.3, "the client library's own read");
}
BENCHMARK(BM_ListReadToEndAgainstClientLibrary)->Unit(benchmark::kMillisecond)->Iterations(Bench::pairs());

// Every row of the list read (beside the window, the walk waiting for it) against the plain read.
void BM_ListReadToEndAgainstPlainRead(benchmark::State& state) {
    listAgainstPlainRead(state, Shown::ReadToEnd);
}
BENCHMARK(BM_ListReadToEndAgainstPlainRead)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(7));

// The list written to a workbook from a freshly opened list against the same list only read to
// its end (every value the export reads), the two in turn: the process's peak during each. Target:
// the export's peak at most 96 MB above the list's own.
void BM_ExportListPeak(benchmark::State& state) {
    Filled& f = filled(state);
    if (!f.ok) {
        state.SkipWithError("the list could not be filled");
        return;
    }
    ListSpec spec;
    spec.title = QStringLiteral("접수부서 정보 조회 LIST");
    for (int c = 0; c < kTitles.size(); ++c)
        spec.columns << ListColumn {kTitles.at(c), c, 12, Qt::AlignLeft, {}, 0};
    const QString path = QDir(f.session->env.program.path()).filePath(QStringLiteral("list.xlsx"));
    Side out, read;
    bool exportFirst = false;
    for (auto _ : state) {
        const auto exported = [&] {
            measure(out, [&] {
                ListModel rows;
                OpenListModel(&rows, kListSql, {}, kTitles);
                if (!WriteListWorkbook(spec, &rows, QDate(2024, 3, 1), path))
                    state.SkipWithError("save failed");
            });
        };
        const auto readToEnd = [&] {
            measure(read, [&] {
                ListModel rows;
                OpenListModel(&rows, kListSql, {}, kTitles);
                // Every value the export writes, as it asks for them.
                FetchAllRows(&rows);
                qint64 seen = 0;
                for (int r = 0; r < rows.rowCount(); ++r)
                    for (int c = 0; c < kTitles.size(); ++c)
                        seen += rows.data(rows.index(r, c)).isNull() ? 0 : 1;
                benchmark::DoNotOptimize(seen);
            });
        };
        Bench::inTurn(exportFirst, exported, readToEnd);
    }
    const double peak = *std::max_element(out.mb.begin(), out.mb.end());
    const double listPeak = *std::max_element(read.mb.begin(), read.mb.end());
    state.counters["export_ms"] = median(out.ms);
    state.counters["read_ms"] = median(read.ms);
    state.counters["peak_mb"] = peak;
    state.counters["list_peak_mb"] = listPeak;
    Bench::atMost(state, "above_list_mb", peak - listPeak, 96);
}
BENCHMARK(BM_ExportListPeak)->Unit(benchmark::kMillisecond)->Iterations(1);

// What a print of the list costs in memory. Laid out whole (as the preview still is), what it
// holds grows with the rows printed; laid out a page at a time (a print, a PDF) it holds a page.
// Figures, no target: the first rows of the list, the heap the laid-out pages hold per 10,000 rows
// and the most the paged layout holds (the process's peak would hide both in memory freed by the
// runs before). The streamed figure includes the rows the list reads on to as it goes.
std::size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void BM_LayoutListPrintHeap(benchmark::State& state) {
    Filled& f = filled(state);
    if (!f.ok) {
        state.SkipWithError("the list could not be filled");
        return;
    }
    const int printed = Bench::sized(20000, 1000);
    ListSpec spec;
    spec.title = QStringLiteral("접수부서 정보 조회 LIST");
    for (int c = 0; c < kTitles.size(); ++c)
        spec.columns << ListColumn {kTitles.at(c), c, 12, Qt::AlignLeft, {}, 0};
    std::vector<double> held;
    int pages = 0;
    for (auto _ : state) {
        ListModel rows;
        OpenListModel(&rows, kListSql + QStringLiteral(" ROWS %1").arg(printed), {}, kTitles);
        for (int r = 0; r < rows.rowCount(); ++r)
            benchmark::DoNotOptimize(rows.index(r, 0).data());
        const std::size_t before = heapInUse();
        const Report::Layout layout = LayoutListReport(spec, &rows, QStringLiteral("(주)회사"));
        pages = int(layout.pages.size());
        held.push_back(double(heapInUse() - std::min(before, heapInUse())) / (1024.0 * 1024.0));
    }
    // Laid out a page at a time, as a print or a PDF of the list now is: the most it holds.
    std::size_t streamedTop = 0;
    {
        ListModel rows;
        OpenListModel(&rows, kListSql + QStringLiteral(" ROWS %1").arg(printed), {}, kTitles);
        const std::size_t before = heapInUse();
        ListReportDocument(spec, QStringLiteral("(주)회사"), QDateTime::currentDateTime())
            .layoutPages(Report::ModelSource(&rows), [&](Report::Page&& page, int) {
                streamedTop = std::max(streamedTop, heapInUse() - std::min(before, heapInUse()));
                benchmark::DoNotOptimize(page.items.size());
                return true;
            });
    }
    state.counters["streamed_mb"] = double(streamedTop) / (1024.0 * 1024.0);
    state.counters["rows"] = printed;
    state.counters["pages"] = pages;
    state.counters["layout_mb"] = median(held);
    state.counters["mb_per_10k_rows"] = median(held) * 10000.0 / printed;
}
BENCHMARK(BM_LayoutListPrintHeap)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(3));

} // namespace
