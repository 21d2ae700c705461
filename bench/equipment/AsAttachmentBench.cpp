#include "support/Quick.h"
#include "core/DM.h"
#include "equipment/AsFiles.h"
#include "equipment/FEM5022.h"
#include "equipment/HistoryCard.h"
#include "platform/Dialogs.h"
#include "platform/Jpeg.h"
#include "platform/Sound.h"
#include "RegisterData.h"
#include "support/BenchEnv.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

// Targets: storing a 50 MB attachment and writing it back for opening each cost at most twice a
// plain copy of the same file, and under 3 s; a keystroke in the history card's equipment code
// with a photo of about 500 KB costs under 30 ms.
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
void BM_PlainCopy(benchmark::State& state) {
    const QString target = data().source + QStringLiteral(".copy");
    for (auto _ : state) {
        QFile::remove(target);
        QFile::copy(data().source, target);
    }
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StoreAttachment(benchmark::State& state) {
    for (auto _ : state) {
        const DocStore::StoreResult r = DocStore::StoreFile(attachmentStoreProfile(), Code, data().source,
                                                            QStringLiteral("OPER1"), QStringLiteral("2024-03-06"), {});
        if (!r.ok)
            state.SkipWithError(("not stored: " + r.error.toStdString()).c_str());
    }
}
BENCHMARK(BM_StoreAttachment)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(Bench::iterations(3));

void BM_OpenAttachment(benchmark::State& state) {
    DocStore::StoreFile(attachmentStoreProfile(), Code, data().source, QStringLiteral("OPER1"),
                        QStringLiteral("2024-03-06"), {});
    for (auto _ : state) {
        QString target;
        if (DocStore::WriteStoredFile(attachmentStoreProfile(), Code, 1, &target) != DocStore::WriteStatus::Written)
            state.SkipWithError("not written");
    }
}
BENCHMARK(BM_OpenAttachment)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(Bench::iterations(3));

// The equipment code typed one character at a time on the history card: the card and the
// photo follow each keystroke. Reported per keystroke.
void BM_HistoryCardTyping(benchmark::State& state) {
    data();
    Sound::install(std::make_unique<Sound::RecordingSound>());
    TFEM5022_F screen;
    auto* code = screen.findChild<QLineEdit*>(QStringLiteral("ED_QFEQ_CODE"));
    for (auto _ : state) {
        for (int n = 1; n <= Typed.size(); ++n)
            code->setText(Typed.left(n));
        state.PauseTiming();
        code->clear();
        state.ResumeTiming();
    }
    state.counters["ms_per_key"] =
        benchmark::Counter(double(Typed.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HistoryCardTyping)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
