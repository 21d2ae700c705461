#include "support/Targets.h"
#include "common/base/Screens.h"
#include "core/DM.h"
#include "platform/Dialogs.h"
#include "shell/ClientMode.h"
#include "shell/UZOVEK.h"
#include "support/BenchEnv.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

// Start-up on an empty database: the data module, the main window created and shown (client
// mode, switches, tree, logo screen, lock) and the login dialog open. Target: under 1 s.
static void BM_StartToLoginDialog(benchmark::State& state) {
    Dialogs::install(std::make_unique<Dialogs::ScriptedDialogs>());
    ClientMode::setHttpGetter([](const QUrl&, int, QString*) { return false; });
    qint64 ns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto env = std::make_unique<BenchEnv>();
        {
            TDM dm; // the database file is made before the clock runs
            dm.ensureConnected();
        }
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        {
            TDM dm;
            TZOVEK_F w;
            w.show();
            w.LoginClick();
            QApplication::processEvents();
            if (!Screens::find(QStringLiteral("TPASSForm")))
                state.SkipWithError("no login dialog");
            ns += t.nsecsElapsed();
            state.PauseTiming();
            Screens::closeAll();
        }
        env.reset();
        state.ResumeTiming();
    }
    ClientMode::setHttpGetter({});
    Bench::atMostMs(state, "start_ms", Bench::perIteration(ns, state), 1000);
}
BENCHMARK(BM_StartToLoginDialog)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(3));
