#pragma once
#include "core/EngineFailure.h"

#include <QString>

#include <memory>
#include <thread>

// The start's look at an existing database file: an attachment of its own that lists the file's
// tables, made on a thread of its own, so that the engine's start (its libraries, its character
// sets, the file) runs while the window's thread builds the window. A whole database stays
// attached until release(): the engine then keeps the file open for the data module's attachment
// instead of closing it and reading it again. The connection is made, used and closed on that
// thread, as the SQL module wants of every connection.
class StartAttach {
public:
    struct Outcome {
        // Whole: attached and the tables listed. Otherwise the engine refused the attach or the look.
        enum class Step { Whole, AttachRefused, LookRefused };
        Step step = Step::Whole;
        // The refusal, told from the engine's codes (from its words where no codes were kept),
        // and the engine's own words, a line each (for the log only).
        EngineFailure::Failure told;
        QString words;
    };

    StartAttach(const QString& target, const QString& user, const QString& password);
    // Releases the attachment.
    ~StartAttach();
    StartAttach(const StartAttach&) = delete;
    StartAttach& operator=(const StartAttach&) = delete;

    const QString& target() const { return m_target; }
    // Waits until the look has ended.
    const Outcome& outcome();
    // Closes the connection on its thread and waits until it is closed (nothing stays attached).
    void release();

private:
    struct Shared;
    QString m_target;
    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};
