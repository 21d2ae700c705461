#pragma once
#include "core/EngineFailure.h"

#include <QString>

#include <memory>
#include <thread>

// The start's look at an existing database file: an attachment of its own that lists the file's
// tables, made on a thread of its own, so that the engine's start (its libraries, its character
// sets, the file) runs while the window's thread builds the window. A whole database stays
// attached until handOver() gives the open connection to the data module, which then attaches no
// second time, or release() closes it. The connection is made and used on that thread, and closed
// there unless it was handed over: a connection is used by one thread at a time, as the SQL module
// wants.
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
    // Gives a whole look's open connection to the calling thread, once the look has ended: the
    // name of the connection (QSqlDatabase::database()), which the caller closes and removes from
    // then on. Empty, and nothing given, when the look found the database not whole or was released.
    QString handOver();

private:
    struct Shared;
    QString m_target;
    QString m_name;
    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};
