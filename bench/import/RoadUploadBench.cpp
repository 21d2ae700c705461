#include "support/Targets.h"
#include "core/DM.h"
#include "import/AddressUploads.h"
#include "import/UploadModel.h"
#include "masterdata/AddressLookups.h"
#include "platform/Dialogs.h"
#include "platform/ExcelRows.h"
#include "RawInserts.h"
#include "../../tests/support/MemoryRise.h"
#include "support/BenchEnv.h"
#include "support/RoadBook.h"
#include "support/StallMeter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QSqlQuery>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>

// The road-name book: an edition of 100,000 rows loaded through its uploader, end to end, against
// the same rows written by the lightest hand-written save (one INSERT prepared on the client
// library, every row laid out beforehand, one transaction), all in the same run, each save
// starting from a table emptied and cleared of its deleted rows; then the road-name lookup over a
// book of 300,000 rows.
// Targets: end to end at least half the raw rate; the save at most 1.3 times the raw time;
// reading at most 5 s; end to end at most 25 s; peak memory at most 400 MB; no stall of the
// event loop over 250 ms. Commit-per-row is printed beside, without a target.
namespace {

const int EditionRows = Bench::sized(100000, 1000);

// A program folder of its own with its database and the edition's workbook.
struct Edition {
    BenchEnv env;
    TDM dm;
    QString path;
    Edition() {
        Dialogs::install(std::make_unique<Dialogs::ScriptedDialogs>());
        dm.ensureConnected();
        path = QDir(env.program.path()).filePath(QStringLiteral("doro.xlsx"));
        Excel::RowWriter out(path);
        out.addRow({QStringLiteral("우편번호"), QStringLiteral("시도"), QStringLiteral("구군"), QStringLiteral("읍면"),
                    QStringLiteral("도로명"), QStringLiteral("동"), QStringLiteral("리"), QStringLiteral("변경일시"),
                    QStringLiteral("변경자ID"), QStringLiteral("비고")});
        for (int i = 0; i < EditionRows; ++i) {
            QVariantList row;
            for (const QString& v : RoadRow(i))
                row << v;
            row << QVariant() << QVariant() << QStringLiteral("2025년판");
            out.addRow(row);
        }
        out.close();
    }
};

// Emptied as 삭제 leaves it, the deleted rows cleared away, so that no save pays for the one before.
void emptyBook() {
    RawInserts::emptyTable(DM->Database1, QStringLiteral("TF_DORO_ZIP"));
}

const QString InsertSql = QStringLiteral("INSERT INTO TF_DORO_ZIP (ZIP_CODE, SIDO, GUGUN, UBMYN, DORO, DONG, RI, "
                                         "CHN_DT, CHN_ID, ETC_USE) VALUES (?,?,?,?,?,?,?,?,?,?)");

QVariantList rowValues(int i) {
    QVariantList values;
    for (const QString& v : RoadRow(i))
        values << v;
    values << QStringLiteral("2026-01-01 00:00:00") << QStringLiteral("OPER1") << QStringLiteral("2025년판");
    return values;
}

// The same rows by the lightest hand-written save; 0 when it fails.
double rawInserts(int rows) {
    QList<QVariantList> values;
    values.reserve(rows);
    for (int i = 0; i < rows; ++i)
        values << rowValues(i);
    emptyBook();
    double seconds = 0;
    QString error;
    return RawInserts::run(RawInserts::attachment(DM->Database1), InsertSql, values, &seconds, &error) ? seconds : 0;
}

// The same rows through one prepared INSERT bound value by value, a commit after each row.
double commitEachRow(int rows) {
    emptyBook();
    QElapsedTimer t;
    t.start();
    auto tx = std::make_unique<Transaction>();
    QSqlQuery ins = DM->newQuery();
    ins.prepare(InsertSql);
    for (int i = 0; i < rows; ++i) {
        const QVariantList values = rowValues(i);
        for (int k = 0; k < values.size(); ++k)
            ins.bindValue(k, values.at(k));
        ins.exec();
        tx->commit();
        tx = std::make_unique<Transaction>();
    }
    tx->commit();
    return t.elapsed() / 1000.0;
}

// Lets the event loop run, as a user's pause between keystrokes does.
void wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

template <typename Done> void waitFor(Done done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

} // namespace

static void BM_RoadNameUpload_EndToEnd(benchmark::State& state) {
    Edition e;
    double raw = 1e9, read = 1e9, save = 1e9, peak = 0, stall = 0;
    for (auto _ : state) {
        // The raw inserts and the upload twice each, in turn: the disk is shared with whatever
        // else runs, so each counts at its best of the two; the memory and the stalls at their
        // worst.
        for (int pass = 0; pass < 2; ++pass) {
            state.PauseTiming();
            const double r = rawInserts(EditionRows);
            if (r <= 0) {
                state.SkipWithError("the raw inserts failed");
                return;
            }
            raw = std::min(raw, r);
            emptyBook();
            state.ResumeTiming();
            const MemoryRise rise; // the process's peak from here on
            {
                TDoroMnu_F screen;
                screen.setUnattended(true);
                StallMeter watch;
                QElapsedTimer t;
                t.start();
                if (!screen.ImportSheetToGrid(e.path) || screen.rows()->dataRows() != EditionRows) {
                    state.SkipWithError("import failed");
                    return;
                }
                const double readS = t.elapsed() / 1000.0;
                if (!screen.SaveGridRows()) {
                    state.SkipWithError(qPrintable(screen.lastMessage()));
                    return;
                }
                read = std::min(read, readS);
                save = std::min(save, t.elapsed() / 1000.0 - readS);
                stall = std::max(stall, double(watch.worst()));
            }
            peak = std::max(peak, MemoryRise::status("VmHWM:"));
            emptyBook();
        }
    }
    const double total = read + save;
    state.counters["raw_s"] = raw;
    state.counters["read_s"] = read;
    state.counters["save_s"] = save;
    state.counters["total_s"] = total;
    state.counters["rate_vs_raw"] = total > 0 ? raw / total : 0;
    state.counters["save_vs_raw"] = raw > 0 ? save / raw : 0;
    state.counters["peak_MB"] = peak;
    state.counters["stall_ms"] = stall;
    // Commit per row, from 5,000 rows, as the time 100,000 rows would take.
    state.counters["commit_each_100k_s"] = commitEachRow(5000) * (EditionRows / 5000.0);
    if (state.error_occurred())
        return;
    if (save > 1.3 * raw)
        Bench::missedTarget(state, "the save over 1.3 times the raw inserts: " + std::to_string(save / raw));
    else if (total > 2 * raw || total > 25 || read > 5)
        Bench::missedTarget(state,
                            "end to end under half the raw rate or over its time: " + std::to_string(total) + " s");
    else if (peak > 400 || stall > 250)
        Bench::missedTarget(state,
                            "peak " + std::to_string(int(peak)) + " MB, stall " + std::to_string(int(stall)) + " ms");
}
BENCHMARK(BM_RoadNameUpload_EndToEnd)->Unit(benchmark::kSecond)->Iterations(Bench::iterations(1));

// The road-name lookup over a book of 300,000 rows. Targets: the lookup opens with its first
// screen of rows in at most 300 ms ("first_screen_ms", the slowest of five openings); five quick
// keystrokes (60 ms apart) run at most two searches ("searches"); "last_key_ms" is the time from
// the last keystroke to the typed road's first screen, the typing pause included.
static void BM_RoadLookup(benchmark::State& state) {
    BenchEnv env;
    BenchKeptDir keep;
    TDM dm;
    dm.ensureConnected();
    if (!FillRoadBook(dm, Bench::sized(300000, 3000))) {
        state.SkipWithError("the book could not be filled");
        return;
    }
    for (auto _ : state) {
        qint64 firstScreen = 0;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t;
            t.start();
            TDOROCODE_F dialog;
            if (dialog.list()->rowCount() < 1)
                state.SkipWithError("no rows");
            firstScreen = qMax(firstScreen, t.elapsed());
        }
        TDOROCODE_F dialog;
        int searches = 0;
        QObject::connect(dialog.list(), &QAbstractItemModel::modelReset, [&searches] { ++searches; });
        const QString typed = QStringLiteral("테헤란29");
        for (int i = 0; i < typed.size() - 1; ++i) {
            dialog.searchEdit()->insert(typed.mid(i, 1));
            wait(60);
        }
        QElapsedTimer t;
        t.start();
        dialog.searchEdit()->insert(typed.right(1));
        waitFor([&dialog] { return !dialog.searchPending(); }, 5000);
        const qint64 lastKey = t.elapsed();
        if (dialog.list()->rowCount() < 1)
            state.SkipWithError("no rows for the typed road");
        state.counters["last_key_ms"] = double(lastKey);
        Bench::atMostMs(state, "first_screen_ms", double(firstScreen), 300);
        Bench::atMost(state, "searches", searches, 2);
    }
}
BENCHMARK(BM_RoadLookup)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(1));
