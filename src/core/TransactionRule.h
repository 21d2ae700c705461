#pragma once
// How long a transaction lives, and what it may do, decided in one place. A save writes in a
// transaction that waits a bounded time for a row another workstation holds. A read that is no
// part of a save reads in a read-only transaction that ends as soon as its rows are read: a
// snapshot held open stops the engine's garbage collection for every workstation.
//   - one row or one figure (a lookup, a record into inputs, a probe, a count): read-only read
//     committed, which the engine never counts against its garbage collection;
//   - several rows that must agree (a list with its count and totals): a read-only snapshot.
// The client layer (FbSession) starts the driver's transactions with these parameters, ends a
// read's transaction when its cursor gives its last row, and ends what reads are left open once
// the program is idle again (endReads).
#include <QString>

#include <vector>

namespace TransactionRule {

enum class Purpose {
    Save,         // read-write concurrency, waits for a lock at most the lock time-out
    ReadOne,      // read-only read committed: one row or one figure
    ReadSnapshot, // read-only snapshot: several rows that must agree
};

// The engine's parameter block for a transaction of the purpose.
std::vector<char> parameters(Purpose purpose, int lockSeconds, bool undoLog);

// The purpose of a select run outside a save: a select that locks what it reads is a save's.
Purpose forSelect(const QString& sql);

// For its life, the transactions the driver starts on this thread take the purpose; `held`
// keeps a read's transaction past the idle end (a list read beside the window ends it itself
// when its last row is read).
class Reading {
public:
    explicit Reading(Purpose purpose, bool held = false);
    ~Reading();
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

private:
    Purpose m_purpose;
    bool m_held;
};

// The purpose (and hold) the next transaction started on this thread takes: Save outside a Reading.
Purpose current();
bool currentHeld();

} // namespace TransactionRule
