#include "support/Targets.h"
#include "common/base/Screens.h"
#include "core/DM.h"
#include "platform/Dialogs.h"
#include "platform/PasswordHash.h"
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
            // An operator exists, so the start leads to the login and not to the first registration.
            QStringList cols{QStringLiteral("USE_ID"), QStringLiteral("USE_PASS"), QStringLiteral("USE_NO")};
            QVariantList values{QStringLiteral("admin"), PasswordHash::make(QStringLiteral("pw")), QStringLiteral("1")};
            for (int n = 1; n <= 24; ++n) {
                cols << QStringLiteral("YES_CHK%1").arg(n);
                values << QStringLiteral("Y");
            }
            if (!dm.ExecQuery(QStringLiteral("insert into TF_LOGINFIX (%1) values (%2)")
                                  .arg(cols.join(u','), QStringList(values.size(), QStringLiteral("?")).join(u',')),
                              values)) {
                state.SkipWithError("no operator stored");
                break;
            }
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
            if (!Screens::find(QStringLiteral("TPASSForm"))) {
                state.SkipWithError("no login dialog");
                Screens::closeAll();
                break;
            }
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
