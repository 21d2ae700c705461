#pragma once
#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// One thread beside the GUI thread that runs the data module's blocking client calls (a write
// waiting for a row another workstation holds, a commit of many rows), so that the GUI thread can
// keep the windows painting meanwhile. The hand-over spins for a moment before it sleeps on
// either side, so that a short statement costs next to nothing more than running it in place.
class StatementThread {
public:
    StatementThread();
    ~StatementThread();
    StatementThread(const StatementThread&) = delete;
    StatementThread& operator=(const StatementThread&) = delete;

    // Runs `call` on the thread and returns its result. While it runs longer than `firstWaitMs`,
    // `whileWaiting` runs on the calling thread every `everyMs`, with the time waited so far.
    bool run(const std::function<bool()>& call, const std::function<void(qint64)>& whileWaiting,
             int firstWaitMs = 30, int everyMs = 25);

private:
    void loop();

    std::mutex m_mutex;
    std::condition_variable m_wake; // the thread: a call is there, or the end
    std::condition_variable m_done; // the caller: the call has ended
    const std::function<bool()>* m_call = nullptr;
    std::atomic<bool> m_pending{false};
    std::atomic<bool> m_finished{false};
    bool m_result = false;
    bool m_sleeping = false;
    bool m_stop = false;
    std::thread m_thread;
};
