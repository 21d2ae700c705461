#include "RegisterData.h"
#include "core/DM.h"
#include "equipment/AsFiles.h"
#include "equipment/FEM5022.h"
#include "equipment/HistoryCard.h"
#include "platform/Dialogs.h"
#include "platform/Jpeg.h"
#include "platform/Sound.h"
#include "support/BenchEnv.h"
#include "support/Targets.h"

#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>

#include <ibase.h>

// Targets: storing a 50 MB attachment and writing it back for opening each cost at most twice a
// plain copy of the same file, and under 3 s; a keystroke in the history card's equipment code
// with a photo of about 500 KB costs under 30 ms. Storing is also set against the best
// hand-written store of the same row on the client library ("vs_raw"): what the engine itself
// costs for the file, its pages written through to the disk before the commit returns. Opening
// is set against the best hand-written read of the blob into the file the same way.
namespace {

const qint64 FileBytes = Bench::sized(50LL, 1LL) * 1024 * 1024;
const QString Code = QStringLiteral("E2403067");
const QString Typed = QStringLiteral("EQ-0500");

struct Data {
    BenchEnv env;
    TDM dm;
    QString source;
    Data() {
        Dialogs::install(std::make_unique<Dialogs::ScriptedDialogs>());
        dm.ensureConnected();
        source = QDir(env.program.path()).filePath(QStringLiteral("big.bin"));
        QFile f(source);
        f.open(QIODevice::WriteOnly);
        QByteArray block(1024 * 1024, Qt::Uninitialized);
        QRandomGenerator random(7);
        for (qint64 written = 0; written < FileBytes; written += block.size()) {
            random.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
            f.write(block);
        }
        f.close();
        FillEquipmentRegister(dm, Typed);
    }
};

Data& data() {
    return Bench::fixture<Data>();
}

// What storing and opening cannot beat: a plain copy of the file.
void plainCopy() {
    const QString target = data().source + QStringLiteral(".copy");
    QFile::remove(target);
    QFile::copy(data().source, target);
}

// The same copy made durable, as a committed row is: written through to the disk before it
// counts as done. Shown beside the target, which stays the plain copy.
void durableCopy() {
    plainCopy();
    QFile f(data().source + QStringLiteral(".copy"));
    if (f.open(QIODevice::ReadWrite))
        ::fsync(f.handle());
}

void BM_PlainCopy(benchmark::State& state) {
    data(); // the fixture is made before anything is timed
    for (auto _ : state)
        plainCopy();
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

// The best hand-written store of the same row on the data module's attachment: the file read in
// turns of one buffer straight into one blob, in the largest segments the client takes, then one
// INSERT and one commit.
bool rawStore(int seq) {
    QFile f(data().source);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QVariant h = DM->Database1.driver()->handle();
    isc_db_handle db = 0;
    std::memcpy(&db, h.constData(), sizeof db);
    ISC_STATUS_ARRAY st{};
    isc_tr_handle tr = 0;
    if (isc_start_transaction(st, &tr, 1, &db, 0, nullptr))
        return false;
    ISC_QUAD id{};
    isc_blob_handle blob = 0;
    bool ok = !isc_create_blob2(st, &db, &tr, &blob, &id, 0, nullptr);
    static char buffer[65535];
    for (qint64 got; ok && (got = f.read(buffer, sizeof buffer)) != 0;)
        ok = got > 0 && !isc_put_segment(st, &blob, static_cast<unsigned short>(got), buffer);
    ok = !isc_close_blob(st, &blob) && ok;
    alignas(XSQLDA) char area[XSQLDA_LENGTH(2)] = {};
    auto* in = reinterpret_cast<XSQLDA*>(area);
    in->version = SQLDA_VERSION1;
    in->sqln = in->sqld = 2;
    ISC_LONG number = seq;
    in->sqlvar[0].sqltype = SQL_LONG;
    in->sqlvar[0].sqllen = sizeof number;
    in->sqlvar[0].sqldata = reinterpret_cast<ISC_SCHAR*>(&number);
    in->sqlvar[1].sqltype = SQL_BLOB;
    in->sqlvar[1].sqllen = sizeof id;
    in->sqlvar[1].sqldata = reinterpret_cast<ISC_SCHAR*>(&id);
    const char* sql =
        "INSERT INTO TF_ASDET_ITM_FILE (ASDET_CD, ITEM_SEQ, ITEM_FILE_NAME, ITEM_FILE_REAL, IN_USER, "
        "IN_DATE, CUST_CD) VALUES ('R2403067', ?, 'big.bin', ?, 'OPER1', '2024-03-06', '')";
    ok = ok && !isc_dsql_execute_immediate(st, &db, &tr, 0, sql, SQL_DIALECT_V6, in);
    if (ok)
        return !isc_commit_transaction(st, &tr);
    isc_rollback_transaction(st, &tr);
    return false;
}

// Storing, with a plain copy and the hand-written store of the same file run in turn: their
// means and the ratios as counters.
void BM_StoreAttachment(benchmark::State& state) {
    double storeMs = 0, copyMs = 0, rawMs = 0, durableMs = 0;
    static int seq = 0; // the hand-written rows' numbers, over every repetition
    data();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const DocStore::StoreResult r =
            DocStore::StoreFile(attachmentStoreProfile(), Code, data().source, QStringLiteral("OPER1"),
                                QStringLiteral("2024-03-06"), {});
        storeMs += double(t.nsecsElapsed()) / 1e6;
        if (!r.ok) {
            state.SkipWithError(("not stored: " + r.error.toStdString()).c_str());
            return;
        }
        state.PauseTiming();
        t.restart();
        plainCopy();
        copyMs += double(t.nsecsElapsed()) / 1e6;
        t.restart();
        durableCopy();
        durableMs += double(t.nsecsElapsed()) / 1e6;
        t.restart();
        const bool raw = rawStore(++seq);
        rawMs += double(t.nsecsElapsed()) / 1e6;
        state.ResumeTiming();
        if (!raw) {
            state.SkipWithError("the hand-written store failed");
            return;
        }
    }
    const double n = double(state.iterations());
    state.counters["store_ms"] = storeMs / n;
    state.counters["copy_ms"] = copyMs / n;
    state.counters["raw_ms"] = rawMs / n;
    state.counters["vs_copy"] = storeMs / copyMs;
    state.counters["vs_raw"] = storeMs / rawMs;
    state.counters["durable_copy_ms"] = durableMs / n;
    state.counters["vs_durable_copy"] = storeMs / durableMs;
    if (storeMs / copyMs > 2)
        Bench::missedTarget(
            state, "storing takes more than twice a plain copy: " + std::to_string(storeMs / copyMs) +
                       " (the hand-written store " + std::to_string(rawMs / copyMs) + "; ms: store " +
                       std::to_string(storeMs / n) + ", copy " + std::to_string(copyMs / n) +
                       ", hand-written " + std::to_string(rawMs / n) + ", durable copy " +
                       std::to_string(durableMs / n) + ")");
    Bench::atMostMs(state, "store_ms", storeMs / n, 3000, "a plain copy", copyMs / n);
}
BENCHMARK(BM_StoreAttachment)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(Bench::iterations(3));

// The best hand-written opening of the same row on the data module's attachment: the blob read
// in the largest segments the client gives, straight into the file through one buffer, in a
// read-only transaction of its own.
bool rawOpen(const QString& code, int seq, const QString& target) {
    const QVariant h = DM->Database1.driver()->handle();
    isc_db_handle db = 0;
    std::memcpy(&db, h.constData(), sizeof db);
    ISC_STATUS_ARRAY st{};
    isc_tr_handle tr = 0;
    static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version};
    if (isc_start_transaction(st, &tr, 1, &db, short(sizeof tpb), tpb))
        return false;
    isc_stmt_handle stmt = 0;
    alignas(XSQLDA) char outArea[XSQLDA_LENGTH(1)] = {};
    auto* out = reinterpret_cast<XSQLDA*>(outArea);
    out->version = SQLDA_VERSION1;
    out->sqln = 1;
    ISC_QUAD id{};
    short nullInd = 0;
    const QByteArray sql =
        QStringLiteral("SELECT ITEM_FILE_REAL FROM TF_ASDET_ITM_FILE WHERE ASDET_CD = '%1' AND ITEM_SEQ = %2")
            .arg(code)
            .arg(seq)
            .toUtf8();
    bool ok = !isc_dsql_allocate_statement(st, &db, &stmt) &&
              !isc_dsql_prepare(st, &tr, &stmt, 0, sql.constData(), SQL_DIALECT_V6, out);
    if (ok) {
        out->sqlvar[0].sqldata = reinterpret_cast<ISC_SCHAR*>(&id);
        out->sqlvar[0].sqlind = &nullInd;
        ok = !isc_dsql_execute(st, &tr, &stmt, SQL_DIALECT_V6, nullptr) &&
             isc_dsql_fetch(st, &stmt, SQL_DIALECT_V6, out) == 0;
    }
    QFile file(target);
    ok = ok && file.open(QIODevice::WriteOnly);
    isc_blob_handle blob = 0;
    ok = ok && !isc_open_blob2(st, &db, &tr, &blob, &id, 0, nullptr);
    static char buffer[65535];
    while (ok) {
        unsigned short len = 0;
        const ISC_STATUS r = isc_get_segment(st, &blob, &len, sizeof buffer, buffer);
        if (r != 0 && st[1] != isc_segment)
            break; // isc_segstr_eof at the end
        ok = file.write(buffer, len) == len;
    }
    if (blob)
        isc_close_blob(st, &blob);
    if (stmt)
        isc_dsql_free_statement(st, &stmt, DSQL_drop);
    isc_commit_transaction(st, &tr);
    return ok;
}

void BM_OpenAttachment(benchmark::State& state) {
    DocStore::StoreFile(attachmentStoreProfile(), Code, data().source, QStringLiteral("OPER1"),
                        QStringLiteral("2024-03-06"), {});
    double openMs = 0, copyMs = 0, rawMs = 0;
    for (auto _ : state) {
        QString target;
        QElapsedTimer t;
        t.start();
        if (DocStore::WriteStoredFile(attachmentStoreProfile(), Code, 1, &target) !=
            DocStore::WriteStatus::Written)
            state.SkipWithError("not written");
        openMs += double(t.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        t.restart();
        plainCopy();
        copyMs += double(t.nsecsElapsed()) / 1e6;
        t.restart();
        if (!rawOpen(Code, 1, data().source + QStringLiteral(".raw")))
            state.SkipWithError("the hand-written opening failed");
        rawMs += double(t.nsecsElapsed()) / 1e6;
        state.ResumeTiming();
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["raw_ms"] = rawMs / n;
    state.counters["copy_ms"] = copyMs / n;
    state.counters["vs_raw"] = openMs / rawMs;
    Bench::atMostTimes(state, "vs_copy", openMs / n, copyMs / n, 2, "a plain copy (ms)");
    Bench::atMostMs(state, "open_ms", openMs / n, 3000, "a plain copy", copyMs / n);
}
BENCHMARK(BM_OpenAttachment)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(Bench::iterations(3));

// The equipment code typed one character at a time on the history card: the card and the
// photo follow each keystroke. Reported per keystroke.
void BM_HistoryCardTyping(benchmark::State& state) {
    data();
    Sound::install(std::make_unique<Sound::RecordingSound>());
    TFEM5022_F screen;
    auto* code = screen.findChild<QLineEdit*>(QStringLiteral("ED_QFEQ_CODE"));
    qint64 ns = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        for (int n = 1; n <= Typed.size(); ++n)
            code->setText(Typed.left(n));
        ns += t.nsecsElapsed();
        state.PauseTiming();
        code->clear();
        state.ResumeTiming();
    }
    state.counters["ms_per_key"] = benchmark::Counter(
        double(Typed.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Bench::atMostMs(state, "key_ms", Bench::perIteration(ns, state) / double(Typed.size()), 30);
}
BENCHMARK(BM_HistoryCardTyping)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
