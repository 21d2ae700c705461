#pragma once
// Pieces of work handed from one thread to another in order: the giver waits while a few are not
// taken yet, so that it never runs far ahead of the taker and what is in flight stays small.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

template <class T>
class HandOff {
public:
    explicit HandOff(size_t ahead) : m_ahead(ahead) {}

    enum class Put { Done, Full, Stopped };
    // The same, waiting at most `wait` for room: Full when none came (the piece stays the
    // caller's), Stopped when the taker stopped taking.
    Put put(T& piece, std::chrono::milliseconds wait) {
        std::unique_lock lock(m_mutex);
        if (!m_room.wait_for(lock, wait, [this] { return m_pieces.size() < m_ahead || m_stopped; }))
            return Put::Full;
        if (m_stopped)
            return Put::Stopped;
        m_pieces.push_back(std::move(piece));
        m_ready.notify_one();
        return Put::Done;
    }

    // False when the taker stopped taking (the piece is dropped).
    bool put(T piece) {
        std::unique_lock lock(m_mutex);
        m_room.wait(lock, [this] { return m_pieces.size() < m_ahead || m_stopped; });
        if (m_stopped)
            return false;
        m_pieces.push_back(std::move(piece));
        m_ready.notify_one();
        return true;
    }
    // No piece follows: every taker waiting is told.
    void finish() {
        const std::lock_guard lock(m_mutex);
        m_finished = true;
        m_ready.notify_all();
    }
    // The taker wants no more; a waiting giver is let go.
    void stop() {
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
        m_room.notify_one();
    }

    enum class Take { Piece, Waiting, Finished };
    // The next piece; Waiting when none came within `wait`, Finished when none will.
    Take take(T* piece, std::chrono::milliseconds wait = std::chrono::milliseconds::max()) {
        std::unique_lock lock(m_mutex);
        const auto ready = [this] { return !m_pieces.empty() || m_finished; };
        if (wait == std::chrono::milliseconds::max())
            m_ready.wait(lock, ready);
        else if (!m_ready.wait_for(lock, wait, ready))
            return Take::Waiting;
        if (m_pieces.empty())
            return Take::Finished;
        *piece = std::move(m_pieces.front());
        m_pieces.pop_front();
        m_room.notify_one();
        return Take::Piece;
    }

private:
    const size_t m_ahead;
    std::mutex m_mutex;
    std::condition_variable m_ready, m_room;
    std::deque<T> m_pieces;
    bool m_finished = false, m_stopped = false;
};
