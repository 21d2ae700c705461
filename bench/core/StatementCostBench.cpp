// The cost per statement of the way writes wait for rows another transaction holds, now and
// before: now the engine bounds the wait (a lock time-out in the transaction's parameters) and
// the write runs beside the GUI thread, so that the window paints while it waits; before, the
// write ran on the GUI thread while a watcher thread was armed and disarmed around it, to cancel
// it at the deadline. The same prepared UPDATEs of one row by key, inside one transaction.
// Target: "now_vs_before" ≤ 1.1 (and "now_vs_before_cached" ≤ 1.1, where the old way is spared
// its reading of the setting for every write). "now_vs_bare" shows what the hand-over costs
// against the statement run in place with no waiting rule at all.
#include "support/Targets.h"
#include "core/DM.h"
#include "platform/AppSettings.h"
#include "support/BenchEnv.h"

#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <ibase.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

const int Statements = Bench::sized(500, 20);
const int Rounds = Bench::sized(12, 1);

// The watcher as the program had it: armed before each write, disarmed after, cancelling the
// attachment's statement at the deadline.
class OldLockWatch {
public:
    ~OldLockWatch() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }
    void arm(isc_db_handle handle, int timeoutMs) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { watch(); });
        m_handle = handle;
        m_deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        m_armed = true;
        m_fired = false;
        if (m_idle)
            m_wake.notify_all();
    }
    bool disarm() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_armed = false;
        return m_fired;
    }

private:
    void watch() {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop) {
            if (!m_armed) {
                m_idle = true;
                m_wake.wait(lock);
                m_idle = false;
                continue;
            }
            if (m_wake.wait_until(lock, m_deadline) == std::cv_status::timeout && m_armed && !m_fired &&
                std::chrono::steady_clock::now() >= m_deadline) {
                ISC_STATUS_ARRAY status{};
                fb_cancel_operation(status, &m_handle, fb_cancel_raise);
                m_fired = true;
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    isc_db_handle m_handle = 0;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_armed = false;
    bool m_fired = false;
    bool m_stop = false;
    bool m_idle = true;
};

isc_db_handle attachment(const QSqlDatabase& db) {
    const QVariant h = db.driver()->handle();
    isc_db_handle handle = 0;
    std::memcpy(&handle, h.constData(), sizeof handle);
    return handle;
}

const QString kUpdate = u"UPDATE B_COST SET NM = ? WHERE ID = ?"_s;

// One write as the data module ran it before: the query cleared and prepared, the watcher armed.
bool oldWrite(TDM& dm, QSqlQuery& q, OldLockWatch* watch, bool readSetting, int i) {
    q.finish();
    q.clear();
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.prepare(kUpdate))
        return false;
    q.addBindValue(u"행 %1"_s.arg(i));
    q.addBindValue(i % 100);
    if (watch)
        watch->arm(attachment(dm.Database1), readSetting ? AppSettings::value(AppSettings::DbLockTimeoutMs).toInt() : 5000);
    const bool ok = q.exec();
    if (watch)
        watch->disarm();
    return ok;
}

void BM_StatementCost(benchmark::State& state) {
    BenchEnv env;
    TDM dm;
    if (!dm.ensureConnected()) {
        state.SkipWithError(dm.lastError().toStdString().c_str());
        return;
    }
    dm.ExecQuery(u"CREATE TABLE B_COST (ID INTEGER NOT NULL PRIMARY KEY, NM VARCHAR(40))"_s);
    for (int i = 0; i < 100; ++i)
        dm.ExecQuery(u"INSERT INTO B_COST (ID, NM) VALUES (?, ?)"_s, {i, u"행"_s});
    OldLockWatch watch;
    // Each way in turn, many rounds, the best round of each kept: a busy moment of the shared
    // machine falls on one round, not on one way.
    double best[4] = {1e9, 1e9, 1e9, 1e9};
    for (auto _ : state) {
        for (int round = 0; round < Rounds; ++round) {
            for (int way = 0; way < 4; ++way) {
                Transaction tx;
                QSqlQuery q = dm.newQuery();
                QElapsedTimer t;
                t.start();
                bool ok = true;
                for (int i = 0; i < Statements && ok; ++i) {
                    switch (way) {
                    case 0: ok = dm.ExecQuery(q, kUpdate, {u"행 %1"_s.arg(i), i % 100}); break;
                    case 1: ok = oldWrite(dm, q, &watch, true, i); break;
                    case 2: ok = oldWrite(dm, q, &watch, false, i); break;
                    default: ok = oldWrite(dm, q, nullptr, false, i); break;
                    }
                }
                best[way] = std::min(best[way], t.nsecsElapsed() / 1e9);
                tx.commit();
                if (!ok) {
                    state.SkipWithError("a write failed");
                    return;
                }
            }
        }
    }
    const double now = best[0], before = best[1], beforeCached = best[2], bare = best[3];
    state.counters["now_us"] = now / Statements * 1e6;
    state.counters["before_us"] = before / Statements * 1e6;
    state.counters["bare_us"] = bare / Statements * 1e6;
    Bench::atMostTimes(state, "now_vs_before", now * 1e3, before * 1e3, 1.1, "the old way (ms, best round)");
    Bench::atMostTimes(state, "now_vs_before_cached", now * 1e3, beforeCached * 1e3, 1.1,
                       "the old way with its setting read once (ms, best round)");
    state.counters["now_vs_bare"] = now / bare;
}
BENCHMARK(BM_StatementCost)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(1));

} // namespace
