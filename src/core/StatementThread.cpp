/*
 * Hands one blocking call at a time to a single worker thread. run() publishes a pointer to the
 * call and raises m_pending; loop() executes it, stores m_result and raises m_finished, on which
 * run() returns the result. Either side spins briefly, then sleeps on its own condition variable.
 * There is one slot and no queue, so calls to run() must not overlap.
 */
#include "core/StatementThread.h"

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// Gives the processor to the other side when both share one (a busy machine), else returns at once.
inline void relax() { std::this_thread::yield(); }

// How long each side spins before it sleeps: about a short statement's time.
constexpr auto kThreadSpin = std::chrono::microseconds(50);
constexpr auto kCallerSpin = std::chrono::microseconds(200);

} // namespace

// m_thread is declared last in the class, so every member loop() touches exists before the thread
// starts.
StatementThread::StatementThread() : m_thread([this] { loop(); }) {}

StatementThread::~StatementThread() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void StatementThread::loop() {
    for (;;) {
        // A call that follows the last one closely (the next row of an upload) is caught spinning.
        const auto spinUntil = Clock::now() + kThreadSpin;
        while (!m_pending.load(std::memory_order_acquire) && Clock::now() < spinUntil)
            relax();
        if (!m_pending.load(std::memory_order_acquire)) {
            std::unique_lock<std::mutex> lock(m_mutex);
            // Set and read under the mutex: either run() sees it and notifies, or the predicate
            // below sees m_pending before the thread sleeps.
            m_sleeping = true;
            m_wake.wait(lock, [this] { return m_stop || m_pending.load(std::memory_order_acquire); });
            m_sleeping = false;
            if (!m_pending.load(std::memory_order_acquire))
                return; // stopped
        }
        const bool result = (*m_call)();
        // Cleared before m_finished is raised, because the caller may publish its next call at
        // once and a later clear would wipe that out.
        m_pending.store(false, std::memory_order_relaxed);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_result = result;
            m_finished.store(true, std::memory_order_release);
        }
        m_done.notify_one();
    }
}

bool StatementThread::run(const std::function<bool()>& call, const std::function<void(qint64)>& whileWaiting,
                          int firstWaitMs, int everyMs) {
    m_call = &call;
    m_finished.store(false, std::memory_order_relaxed);
    bool wake;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.store(true, std::memory_order_release);
        wake = m_sleeping;
    }
    if (wake)
        m_wake.notify_one();

    const auto started = Clock::now();
    while (!m_finished.load(std::memory_order_acquire) && Clock::now() < started + kCallerSpin)
        relax();
    if (!m_finished.load(std::memory_order_acquire)) {
        auto next = started + std::chrono::milliseconds(firstWaitMs);
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_done.wait_until(lock, next, [this] { return m_finished.load(std::memory_order_acquire); })) {
            // Released during the callback so that the worker can store its result meanwhile.
            lock.unlock();
            const auto now = Clock::now();
            if (whileWaiting)
                whileWaiting(std::chrono::duration_cast<std::chrono::milliseconds>(now - started).count());
            next = Clock::now() + std::chrono::milliseconds(everyMs);
            lock.lock();
        }
    }
    m_call = nullptr;
    return m_result;
}
