#pragma once
// A time limit on each step of a test that could hang (a walk over a list that never ends, a
// wait on a device): a step that runs past it ends the test process with a line naming the
// step, so that a regression fails instead of hanging CI.
#include <QByteArray>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace TestSupport {

class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit) : m_limit(limit) {
        m_deadline = std::chrono::steady_clock::now() + m_limit;
        m_thread = std::thread([this] { watch(); });
    }
    ~Watchdog() {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // Names the step that starts now; it has the whole limit again.
    void step(const QString& what) {
        std::lock_guard lock(m_mutex);
        m_step = what.toUtf8();
        m_deadline = std::chrono::steady_clock::now() + m_limit;
    }

private:
    void watch() {
        std::unique_lock lock(m_mutex);
        while (!m_done) {
            if (m_wake.wait_until(lock, m_deadline, [this] { return m_done; }))
                return;
            if (std::chrono::steady_clock::now() < m_deadline)
                continue; // the step was renewed meanwhile
            std::fprintf(stderr, "watchdog: \"%s\" ran past %lld s; the test is stopped\n",
                         m_step.constData(), static_cast<long long>(m_limit.count()));
            std::fflush(stderr);
            std::_Exit(3);
        }
    }

    const std::chrono::seconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::chrono::steady_clock::time_point m_deadline;
    QByteArray m_step = "start";
    bool m_done = false;
    std::thread m_thread;
};

} // namespace TestSupport
