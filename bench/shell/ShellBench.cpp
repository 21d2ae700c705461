#include "support/Pairs.h"
#include "support/Targets.h"
#include "support/TimedRun.h"
#include "common/base/Screens.h"
#include "core/DM.h"
#include "platform/Dialogs.h"
#include "platform/PasswordHash.h"
#include "shell/ClientMode.h"
#include "shell/UZOVEK.h"
#include "platform/AppSettings.h"
#include "platform/Paths.h"
#include "platform/Shell.h"
#include "support/BenchEnv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The database made in the program folder with an operator stored, so that a start leads to the
// login and not to the first registration, as on a site in use.
bool MakeDatabaseWithOperator() {
    TDM dm;
    if (!dm.ensureConnected())
        return false;
    QStringList cols{QStringLiteral("USE_ID"), QStringLiteral("USE_PASS"), QStringLiteral("USE_NO")};
    QVariantList values{QStringLiteral("admin"), PasswordHash::make(QStringLiteral("pw")), QStringLiteral("1")};
    for (int n = 1; n <= 24; ++n) {
        cols << QStringLiteral("YES_CHK%1").arg(n);
        values << QStringLiteral("Y");
    }
    return dm.ExecQuery(QStringLiteral("insert into TF_LOGINFIX (%1) values (%2)")
                            .arg(cols.join(u','), QStringList(values.size(), QStringLiteral("?")).join(u',')),
                        values);
}

using Bench::timedRun;

// Environment variables set for the programs the benchmark starts, and taken back after it.
class ChildEnvironment {
public:
    void set(const char* name, const QString& value) {
        m_old.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        qputenv(name, value.toUtf8());
    }
    ~ChildEnvironment() {
        for (auto it = m_old.crbegin(); it != m_old.crend(); ++it)
            it->wasSet ? void(qputenv(it->name, it->value)) : void(qunsetenv(it->name));
    }

private:
    struct Old {
        const char* name;
        bool wasSet;
        QByteArray value;
    };
    QList<Old> m_old;
};

} // namespace

// A later start as a user makes it: the program started on an existing database with an operator,
// until its main window is drawn (the smoke start says so the moment it is), against the least Qt
// Widgets program that does the same kind of work: linked as the program is, it attaches the same
// file through the same driver with the engine embedded, reads a row, shows one main window with a
// menu bar, draws it once and says so. The user waits from the launch until the window is drawn;
// both programs then end (the smoke start's own close), which is timed too and shown beside as
// to_end_ratio and the *_to_end_ms medians. Whole processes in alternating pairs (the median of
// the pairs' ratios). Target: at most 1.3 times, launch to the drawn window.
static void BM_LaterStartAgainstMinimalQt(benchmark::State& state) {
    Dialogs::install(std::make_unique<Dialogs::ScriptedDialogs>());
    BenchEnv env;
    if (!MakeDatabaseWithOperator()) {
        state.SkipWithError("no database with an operator");
        return;
    }
    Shell::install(std::make_unique<Shell::DesktopShell>());
    ChildEnvironment programEnv;
    programEnv.set("QT_QPA_PLATFORM", QStringLiteral("offscreen"));
    programEnv.set("ZOVEK_PROGRAM_DIR", env.program.path());
    programEnv.set("ZOVEK_WINDOWS_DIR", env.windows.path());
    programEnv.set("ZOVEK_BACKUP_DIR", env.program.path() + QStringLiteral("/ZOVEKBAK"));
    programEnv.set("ZOVEK_QUIT_AFTER_START", QStringLiteral("1"));
    // The baseline's login, as the client library reads it.
    programEnv.set("ISC_USER", AppSettings::value(AppSettings::DbUser));
    programEnv.set("ISC_PASSWORD", AppSettings::value(AppSettings::DbPassword));
    const QStringList minimalArguments{Paths::databaseFile()};
    QByteArray output;
    // The first start asks the program's name and writes its settings: no later start.
    if (timedRun(QStringLiteral(ZOVEK_EXECUTABLE), {}, &output) < 0) {
        state.SkipWithError(("the first start failed: " + output).constData());
        return;
    }
    if (timedRun(QStringLiteral(ZOVEK_MINIMAL_START), minimalArguments, &output) < 0) {
        state.SkipWithError(("the minimal program failed: " + output).constData());
        return;
    }
    // A run that fails, or a later start that asks anything, ends the benchmark in error.
    QByteArray failure;
    Bench::Pairs drawn, ended;
    const auto ours = [&] {
        QByteArray out;
        const Bench::MarkedRun run =
            Bench::timedRunUntil(QStringLiteral(ZOVEK_EXECUTABLE), {}, "zovek: main window shown", &out);
        if (run.toMarkMs < 0 || run.toEndMs < 0 || out.contains("zovek: box"))
            failure = "the start failed or asked: " + out;
        drawn.ours.push_back(run.toMarkMs);
        ended.ours.push_back(run.toEndMs);
    };
    const auto bare = [&] {
        QByteArray out;
        const Bench::MarkedRun run = Bench::timedRunUntil(QStringLiteral(ZOVEK_MINIMAL_START), minimalArguments,
                                                          "minimal: main window shown", &out);
        if (run.toMarkMs < 0 || run.toEndMs < 0)
            failure = "the minimal program failed: " + out;
        drawn.baseline.push_back(run.toMarkMs);
        ended.baseline.push_back(run.toEndMs);
    };
    Bench::alternate(state, ours, bare);
    if (!failure.isEmpty()) {
        state.SkipWithError(failure.constData());
        return;
    }
    Bench::rangeCounters(state, drawn, "minimal");
    state.counters["to_end_ratio"] = ended.ratioMedian();
    state.counters["ours_to_end_ms"] = ended.oursMedian();
    state.counters["minimal_to_end_ms"] = ended.baselineMedian();
    Bench::atMostTimesPaired(state, "ratio", drawn, 1.3,
                             "the minimal Qt program's start to its drawn window (median ms)", "minimal_ms");
}
BENCHMARK(BM_LaterStartAgainstMinimalQt)->Unit(benchmark::kMillisecond)->Iterations(Bench::pairs());

// Start-up on an empty database: the data module, the main window created and shown (client
// mode, switches, tree, logo screen, lock) and the login dialog open. Target: under 1 s.
static void BM_StartToLoginDialog(benchmark::State& state) {
    Dialogs::install(std::make_unique<Dialogs::ScriptedDialogs>());
    ClientMode::setHttpGetter([](const QUrl&, int, QString*) { return false; });
    qint64 ns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto env = std::make_unique<BenchEnv>();
        // The database file is made before the clock runs.
        if (!MakeDatabaseWithOperator()) {
            state.SkipWithError("no operator stored");
            break;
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
