#pragma once
// What the Firebird client library does for this process, seen from inside: the program defines
// the few client entry points the Qt driver calls (attach, detach, start, commit, rollback,
// execute, fetch) and forwards them to the library, so that
//   - every transaction the driver starts takes its parameters from TransactionRule: a save waits
//     for a row another transaction holds at most the set lock time-out (the engine's own
//     isc_tpb_lock_timeout), and never has its work cut short; a read is read-only and ends when
//     its cursor gives its last row, or at endReads();
//   - the attachments and transactions the process holds are known, so that a close can end what
//     a screen's result set left open and make sure the database is really detached.
// The executables export these names (see src/core/CMakeLists.txt), so the driver plugin binds
// to them before the library's own.
#include <QByteArray>
#include <QString>

#include <ibase.h>

#include <shared_mutex>
#include <vector>

namespace EngineFailure {
struct Failure;
}

namespace FbSession {

// True once the driver's calls came through here (the export worked).
bool active();

// Statements prepared so far in the process that change tables or views (CREATE, ALTER, DROP,
// RECREATE): what is kept of a statement's columns holds while this stays the same.
quint64 schemaChanges();
// Statements prepared so far in the process, the driver's own included.
quint64 prepares();

// Seconds a write waits for a lock before the engine gives up (at least 1). Applies to the
// transactions started from now on.
void setLockTimeoutSeconds(int seconds);
int lockTimeoutSeconds();

// Whether the transactions started from now on keep the engine's undo log of their changes. A
// save of very many rows starts its transaction without one: a rollback then only marks it
// dead, and the engine clears its rows away afterwards, instead of undoing them row by row
// (seconds for a large upload, on a busy machine many).
void setUndoLog(bool on);

// From any thread (the one taking the ending signals): stops the statement, fetch or commit
// running in the client library at this moment, if any, where it is; it fails as cancelled.
void cancelRunning();

// Why the last failed execute, fetch or commit failed, as far as the callers care.
enum Failure : int {
    NoFailure = 0,
    LockTimeout = 1,    // waited the whole lock time-out for another transaction
    UpdateConflict = 2, // another transaction changed the row first (deadlock / update conflict)
    DuplicateKey = 4,   // a key another transaction stored meanwhile
};
int lastFailure();
void clearLastFailure();
// The same failure (of an execute, fetch, commit or attach), told from its codes in full, and
// the engine's words for it, a line each (empty when no such call failed since the last clear).
EngineFailure::Failure lastFailureTold();
QString lastFailureText();
// The next execute or attach fails with this status (isc_arg_gds, code, ..., without the end)
// instead of reaching the library: what a lost connection or a full disk gives, made on demand.
// With everyAttach, every attach fails so until the status is cleared (an empty one).
void injectFailure(const std::vector<ISC_STATUS>& status, bool everyAttach = false);

// Attachments this process holds to the database `name` names (as it was attached, trimmed;
// an empty name counts every attachment).
int attachments(const QString& name = {});
bool holds(isc_db_handle db);
// Transactions still open on the attachment.
int transactions(isc_db_handle db);

// The transaction started last on the attachment while it is still open, else 0.
isc_tr_handle lastStarted(isc_db_handle db);

// Ends every read's transaction left open on the attachment (a lookup's, a record's read into
// inputs, a list's whose reading stopped short), except a list's still being read; the number ended.
// A read's transaction ends by itself when its cursor gives its last row.
int endReads(isc_db_handle db);
// Read transactions (the rule's read-only ones) open on the attachment.
int reads(isc_db_handle db);
// The transaction the statement last ran in, while it is open, else 0.
isc_tr_handle transactionOf(isc_stmt_handle stmt);

// Rolls back every transaction left open on the attachment (result sets a screen still holds,
// an abandoned save); the number ended.
int endTransactions(isc_db_handle db);
// Detaches the attachment for real, ending its transactions first; false with the engine's text
// when it stays attached.
bool detach(isc_db_handle db, QString* error = nullptr);

// The engine's words for a failed call's status, its lines joined by `separator`.
QString statusText(const ISC_STATUS* status, const QString& separator);

// Held while the engine opens or makes the database file `target` names on this computer (not
// one on a server): no program is started here meanwhile (Shell::childStarts()), and every file
// the engine opened is marked to be closed in the programs started after it.
class FileOpening {
public:
    explicit FileOpening(const QByteArray& target);
    ~FileOpening();
    FileOpening(const FileOpening&) = delete;
    FileOpening& operator=(const FileOpening&) = delete;

private:
    std::shared_lock<std::shared_mutex> m_starts;
};

} // namespace FbSession
