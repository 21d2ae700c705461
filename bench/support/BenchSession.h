#pragma once
#include "common/base/Session.h"
#include "core/DM.h"
#include "platform/Dialogs.h"
#include "support/BenchEnv.h"

#include <benchmark/benchmark.h>
#include <memory>

// What most benchmarks start from: a throw-away program folder, boxes answered by script, the data
// module connected and an operator logged in. ready() is false (the benchmark skipped with the
// reason) when the database could not be opened.
struct BenchSession {
    BenchEnv env;
    std::unique_ptr<TDM> dm;

    explicit BenchSession(benchmark::State& state) {
        Dialogs::install(std::make_unique<Dialogs::ScriptedDialogs>());
        dm = std::make_unique<TDM>();
        if (!dm->ensureConnected()) {
            state.SkipWithError(dm->lastError().toStdString().c_str());
            return;
        }
        Session::writeOperatorId(QStringLiteral("BENCH"));
        m_ready = true;
    }
    bool ready() const { return m_ready; }

private:
    bool m_ready = false;
};
