#pragma once
#include <QHash>
#include <QIODevice>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QString>
#include <QVariantList>
#include <atomic>
#include <climits>
#include <optional>
#include "core/EngineFailure.h"
#include "core/TransactionRule.h"
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

class StatementThread;

// A database error that a routine does not swallow: it ends the caller's handler and is shown
// by the program-wide error box. Its text is DM's lastError(): a Korean sentence, never the
// engine's own words (those are in the support log).
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// The data module: the one connection to the ZOVEK database, the shared scratch queries and
// the routines through which every screen runs its SQL.
class TDM : public QObject {
    Q_OBJECT
public:
    static constexpr const char* ConnectionName = "ZOVEK";
    static constexpr const char* DsnKey = "\\Software\\ODBC\\ODBC.INI\\ZOVEK";
    static constexpr const char* DsnListKey = "\\Software\\ODBC\\ODBC.INI\\ODBC Data Sources";

    // Creating the data module prepares the program folder, creates the database file and
    // registers the data source when they are missing (DataModuleCreate). The connection
    // opens on the first query. Becomes the global DM.
    explicit TDM(QObject* parent = nullptr);
    ~TDM() override;

    QSqlDatabase Database1;
    QSqlQuery qryOpen;
    QSqlQuery qryExec;
    QSqlQueryModel* DS_qryOpen = nullptr;

    QString ProgramDir; // the program folder, ending in "/"

    void DataModuleCreate();
    void PrepareProgramDir();
    // Creates Data/ZOVEK.FDB (page size 8192, dialect 3, UTF8) with the whole schema and its fixed
    // rows. The file is built under another name with forced writes off, which spares a wait for
    // the disk at every page, and moves into place whole, forced writes on and on the disk: a start
    // ended half-way leaves no database, and the next start builds it again. False with
    // lastError() on failure.
    bool CreateDatabaseFile();
    // Building a new database file passes these steps, in order (a test ends a start at one):
    // "created" (an empty file), "tables" (tables and indexes), "rows" (the fixed rows),
    // "forced writes" (forced writes on, the file on the disk), then the file moves into place.
    static void onBuildStep(std::function<void(const QString& step)> hook);
    static void buildStep(const char* step);
    void RegisterOdbcDsn();

    // Closes the query, runs the SELECT with the bound values and leaves the query on its
    // result. False on any database error (kept in lastError()), with no message.
    bool OpenQuery(QSqlQuery& query, const QString& sql, const QVariantList& binds = {});
    // Executes a statement that returns no rows. False on any database error, with no message.
    bool ExecQuery(QSqlQuery& query, const QString& sql, const QVariantList& binds = {});
    // Runs a select whose rows must agree (a list with its count and totals) in a read-only
    // snapshot that stays open until its last row is read (or the query lets it go), however long
    // the reading takes: the list's reader ends it. Outside a save only; inside one, as OpenQuery.
    bool OpenSnapshot(QSqlQuery& query, const QString& sql, const QVariantList& binds = {});
    // A select outside a save reads in a read-only transaction that ends with its last row; what
    // a read left open (a lookup's first row, a record read into inputs) ends once the handler
    // that read is back in its event loop. Transactions of the connection open now, and of them
    // the reads.
    int openTransactions() const;
    // Counts, with `countSql` and its bound values, in the snapshot the list `list` (opened with
    // OpenSnapshot, not yet read to its end) reads in: the count agrees with its rows. False when
    // the snapshot has ended or the engine refuses (why in lastError()). With `columns` over one,
    // the statement reads that many whole numbers in one pass, the count first: count[0 .. columns).
    bool CountInSnapshot(const QSqlQuery& list, const QString& countSql, const QVariantList& binds, qint64* count,
                         int columns = 1);
    int openReads() const;
    // The same on the shared scratch queries.
    bool OpenQuery(const QString& sql, const QVariantList& binds = {}) { return OpenQuery(qryOpen, sql, binds); }
    bool ExecQuery(const QString& sql, const QVariantList& binds = {}) { return ExecQuery(qryExec, sql, binds); }

    // A new query on the connection, with exact NUMERIC values (as text).
    QSqlQuery newQuery();

    // Opens the connection when it is closed. False with lastError() when it cannot.
    bool ensureConnected();
    // An open connection (QSqlDatabase's name) that this thread may use, made to the database the
    // data module would open, with the same login and options: the next ensureConnected() takes it
    // as its own, schema look included, instead of attaching again. One that does not match is
    // closed there. The data module removes the connection in the end either way.
    void offerConnection(const QString& name);
    // Closes every query and the connection (backup and restore copy the file meanwhile): the
    // lists let their result sets go (onClosing), what they left open is rolled back, and the
    // database is detached for real. False with the reason in lastError() when it stays attached,
    // or when a transaction was open: closing then is a fault, and the transaction is rolled
    // back, never committed.
    bool disconnect();
    // Opens the connection again to the file it last looked at, which nothing has changed since
    // (a backup copied it while closed): the schema that opening found is not looked at again.
    // Any other target, or a file never looked at, gets the look ensureConnected() gives.
    bool reconnectUnchanged();
    // True when the connection is closed and this process holds no attachment to its database.
    bool holdsNoAttachment() const;
    // Runs at every close, before the connection goes: whoever keeps result sets on it (the
    // screens' lists) lets them go. Registered once at start-up.
    static void onClosing(std::function<void()> release);
    // The program is ending (a signal): no statement runs any more and an open transaction ends
    // in a rollback; the connection closes when the data module is destroyed. Safe from any
    // thread: the thread taking the signals marks the end before it cancels what runs, so that
    // the cancelled statement is told as the program's end.
    void shutDown();
    bool shuttingDown() const { return m_shutDown; }
    // The database attached but may not be used (another program's, no rights on its tables): the
    // connection's opening fails with the kind's sentence, naming the database, and `why` (the
    // program's own words) goes to the support log.
    void refuseDatabase(EngineFailure::Kind kind, const QString& why);
    // False for a settings user name holding what no user name can: bytes that were no text,
    // control characters.
    static bool readableUserName(const QString& user);
    // After a restore on the server that did not finish, the database is no longer the one this
    // session worked in: every opening of the connection is refused with `why` for the rest of the
    // session (the next start mends the database), so that nothing more is written into it.
    void holdClosed(const QString& why);
    bool heldClosed() const { return !m_held.isEmpty(); }
    bool isConnected() const;
    // What the connection points at: the registry's Dbname, else the file beside the program.
    QString connectionTarget() const;

    // Why the last statement, transaction or connection failed, in Korean: the engine's own words
    // went to the support log (SupportLog), never here.
    QString lastError() const { return m_lastError; }
    // What kind of refusal that was (None when the last failure was not the engine's).
    EngineFailure::Kind lastFailureKind() const { return m_failureKind; }
    // True when the last attempt to open the connection failed (its box was shown once).
    bool openFailed() const { return m_openFailed; }
    void setLastError(const QString& e) { m_lastError = e; }
    // Statements run so far (tests and benchmarks count round trips with it).
    quint64 statementCount() const { return m_statements; }
    void countStatement() { ++m_statements; }
    // Statements the engine refused so far (tests check that an action ran none).
    quint64 failedStatements() const { return m_failedStatements; }

    // User tables of the database, upper case.
    QStringList tableNames();
    // Holds names the caller has just read from the catalog (as tableNames() gives them) for the
    // later asks of the same handler, as a read of tableNames() would.
    void keepTableNames(const QStringList& names);
    bool tableExists(const QString& table);

    // True when this start created the database file.
    bool createdDatabase() const { return m_createdDatabase; }
    // True once, at the first connection to the database file this start built whole: the
    // schema needs no look.
    bool takeFreshlyBuilt() { return std::exchange(m_freshlyBuilt, false); }

    // Transactions: one level; a nested begin joins the open transaction. A transaction of very
    // many rows keeps no undo log: its rollback leaves the clearing of its rows to the engine.
    enum class Undo { Kept, LeftToEngine };
    bool beginTransaction(Undo undo = Undo::Kept);
    bool commit();
    void rollback();
    bool inTransaction() const { return m_txDepth > 0; }

    // A save under way (SaveInProgress), which may ask questions between its writes.
    void beginSave() { ++m_saves; }
    void endSave() { --m_saves; }
    // True while a transaction is open, a save is under way or a statement runs: the connection
    // must stay, and a timer, a schedule or the backup that would write waits for a later tick.
    bool busy() const { return m_txDepth > 0 || m_saves > 0 || m_abandoned > 0 || m_inFlight; }

    // One save at a time: a transaction or a write begun by an event that ran while another
    // save's transaction was open (a timer during its progress, a box or a wait) would join that
    // save and be committed or rolled back with it. It is a programming fault: refused, with the
    // reason in lastError(), and counted here.
    int refusedForeignSaves() const { return m_foreignSaves; }

    // Runs a blocking client call (a statement, its first fetch, a commit) beside the GUI thread,
    // which keeps the windows painting meanwhile (input waits): writes, statements inside a
    // transaction and commits always run so, and reads too while a KeepAlive is held. Runs in
    // place elsewhere (off the GUI thread, or inside another such call). While a call runs, a
    // statement started by an event is refused (busy()). The events first run once the call has
    // taken `firstPumpMs`; a call known to be long (a run of an upload's rows) lets them run early.
    bool runAlive(const std::function<bool()>& call, int firstPumpMs = 30);
    // What shows that a call takes long: called on the GUI thread with the time waited so far
    // (ms) while a call runs, and with -1 when it has ended. Set once by the screens' framework.
    static void onWaiting(std::function<void(qint64)> show);
    // Shows the same for another wait of the window's (a list read beside it): -1 when it ended.
    static void showWaiting(qint64 waitedMs);
    void keepReadsAlive(bool on) { m_keepAlive += on ? 1 : -1; }
    // Tests: runs on the statement thread before every call handed to it, told how often the GUI
    // thread has let its events run since the call began; the call waits for it to return (a
    // machine so busy that a timer fires in the middle of any statement; a signal that comes
    // while a save is under way). An empty gate ends it.
    using CallGate = std::function<void(const std::atomic<int>& pumped)>;
    static void gateCallsForTests(CallGate gate);

    // True when the last failed statement gave up waiting for a row another connection holds
    // (the engine's lock time-out).
    bool lastWaitTimedOut() const { return m_waitTimedOut; }
    // True when the last failed statement lost a race with another connection: a row changed or
    // a key stored by it meanwhile, or the wait for its lock timed out. Trying the short save
    // again whole may succeed.
    bool lastFailureWasConflict() const { return m_conflict; }

    // How long a write waits for a row another connection holds (setting database/lockTimeoutMs,
    // 1 second to 1 hour; a value outside, or no number, is logged and the default 5000 taken);
    // the engine bounds the wait in whole seconds, up to a second longer. Work is never bounded.
    int lockTimeoutMs() const;
    static constexpr int DefaultLockTimeoutMs = 5000;
    static constexpr int LeastLockTimeoutMs = 1000;
    static constexpr int MostLockTimeoutMs = 3600 * 1000;
    // Takes the setting for the transactions started from now on.
    void applyLockTimeout();
    // The setting as applied last, in the whole seconds the boxes name.
    int lockWaitSeconds() const { return (m_lockTimeoutMs + 999) / 1000; }

    // Fetches the next row of a select that locks what it reads (WITH LOCK): the lock may wait for
    // a row another workstation holds, so the fetch runs as a write does. False at the end, and on
    // a failure, which *failed tells, with the reason in lastError() and the failure kind.
    bool fetchLocked(QSqlQuery& query, bool* failed);

    // Ends a statement the data module ran: its outcome becomes lastError() and the failure kind.
    bool finishStatement(QSqlQuery& query, bool ok, qint64 tookMs,
                         EngineFailure::Action action = EngineFailure::Action::Save);

    // Runs one INSERT or UPDATE inside the open transaction, its values as BulkStatement takes
    // them and, at `fileAt`, the contents of `file`, written into the blob as it is read (a large
    // file never sits in memory whole). Outcome as ExecQuery's.
    bool ExecWithFile(const QString& sql, const QVariantList& binds, int fileAt, QIODevice& file);

    // What ReadFile found: the blob written into the device, a null blob (nothing written), no
    // row, or a failure (why in lastError()).
    enum class FileRead { Written, Null, NoRow, Failed };
    // Runs a select of one blob column and writes the blob of its first row into `out` as it is
    // read, in the largest segments the client gives (a large file never sits in memory whole).
    // Inside a save it reads in the save's transaction, else in a read-only one of its own.
    FileRead ReadFile(const QString& sql, const QVariantList& binds, QIODevice& out);

    // The statement about to run may not: a statement is running already, or it would join
    // another save (see refusedForeignSaves); lastError() says why.
    bool refuseStatement(bool write);

    // Lets go of the prepared writes kept for the connection: a prepared statement holds the
    // tables it names, which a change of their shape needs free. At every close, too.
    void forgetStatements();
    // Writes kept prepared (tests see the reuse through it).
    int preparedStatements() const { return int(m_prepared.size() + m_preparedInTransaction.size()); }

    // For the writes run on the client library itself (a file into its blob, an upload's rows):
    // the engine's handles of the connection and of the open transaction (0 when there is none),
    bool clientHandles(quintptr* attachment, quintptr* transaction) const;
    // true, with the reason in lastError(), once no statement may run (closing, abandoned save),
    bool closedToWrites();
    // and a failed call's outcome as lastError() and the failure kind (the engine's words to the
    // support log).
    void noteFailure(qint64 tookMs, const QString& engineText,
                     EngineFailure::Action action = EngineFailure::Action::Save);
    // A refusal of the engine outside a statement (a transaction's start, a commit, a prepare): the
    // Korean sentence becomes lastError(), the engine's words go to the support log.
    void noteEngineText(const QString& engineText, EngineFailure::Action action = EngineFailure::Action::Save);

private:
    void endReadsWhenIdle();
    void endReadsNow();
    void forgetTableNamesWhenIdle();
    // A cancelled call is the program's end only while the program is ending.
    EngineFailure::Kind cancelTold(EngineFailure::Kind kind) const;
    // Makes the whole schema in the new database file `target` on the connection, and closes it.
    bool buildSchema(const QString& target);
    bool run(QSqlQuery& query, const QString& sql, const QVariantList& binds, bool select);
    void endTransaction();
    bool foreignToOpenSave();

    QString m_lastError;
    quint64 m_failedStatements = 0;
    quint64 m_statements = 0;
    int m_txDepth = 0;
    int m_saves = 0;
    int m_abandoned = 0; // levels of transactions closed under a save, still to be ended by it
    std::atomic<bool> m_shutDown{false};
    bool m_txFailed = false;
    bool m_waitTimedOut = false;
    bool m_conflict = false;
    EngineFailure::Kind m_failureKind = EngineFailure::Kind::None;
    EngineFailure::Failure m_failure; // the last refusal, as told
    bool m_openFailed = false;
    QString m_held; // why the connection stays closed (holdClosed)
    mutable QString m_lockSettingLogged; // the unusable lock time-out setting told in the log last
    int m_lockTimeoutMs = DefaultLockTimeoutMs; // as applied to the transactions started last
    bool m_createdDatabase = false;
    QString m_creationError; // why this start could not make the missing database file
    bool m_freshlyBuilt = false;
    // The target whose schema the last opening looked at (or built), and whether the next opening
    // may take it as looked at.
    QString m_schemaLookedAt;
    bool m_unchanged = false;
    QString m_offered; // offerConnection()'s, not taken yet
    QString m_taken;   // the offered connection that Database1 is, removed with the data module
    bool takeOffered(const QString& user, const QString& password);
    quintptr m_txHandle = 0;  // the engine's handle of the open transaction
    int m_txLevel = 0;        // the event-loop depth the open transaction was begun at
    int m_foreignSaves = 0;
    int m_keepAlive = 0;
    bool m_inFlight = false;  // a call runs beside the GUI thread
    bool m_building = false;  // a new database file is being built (no window yet)
    std::unique_ptr<StatementThread> m_worker;
    int m_readsLevel = INT_MAX; // the shallowest event loop a read left open was started in
    // The table names read last, while the handler that read them runs (see tableNames()).
    std::optional<QStringList> m_keptTableNames;
    int m_tableNamesLevel = INT_MAX;
    std::optional<TransactionRule::Purpose> m_readPurpose; // for the select run now, when not the rule's
    bool m_readHeld = false;
    // Writes with bound values, prepared once and run again by their text: those run outside a
    // transaction for the connection's life; those inside one until it ends, as the driver ties a
    // statement to the transaction it last ran in.
    QHash<QString, QSqlQuery> m_prepared;
    QHash<QString, QSqlQuery> m_preparedInTransaction;
};

extern TDM* DM;

// Scope guard for a save that writes several rows: rolled back unless commit() is called.
//   Transaction t; if (!ExecQuery(...)) return false; ...; return t.commit();
class Transaction {
public:
    explicit Transaction(TDM::Undo undo = TDM::Undo::Kept);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool commit();
    bool active() const { return m_active; }

private:
    bool m_active = false;
};

// Reads run beside the GUI thread, too, for the guard's life (a long count before a save).
class KeepAlive {
public:
    KeepAlive() {
        if (DM)
            DM->keepReadsAlive(true);
    }
    ~KeepAlive() {
        if (DM)
            DM->keepReadsAlive(false);
    }
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;
};

// Marks a save under way for its whole handler, questions included, so that the daily backup
// waits for it instead of closing the connection between two of its writes.
class SaveInProgress {
public:
    SaveInProgress() {
        if (DM)
            DM->beginSave();
    }
    ~SaveInProgress() {
        if (DM)
            DM->endSave();
    }
    SaveInProgress(const SaveInProgress&) = delete;
    SaveInProgress& operator=(const SaveInProgress&) = delete;
};

// Firebird connection helpers shared with the test fixture and the backup.
namespace Firebird {
// Creates a database file through the client API ("host:path" creates it on a server), with
// forced writes on or off. False with the engine's message in error.
bool createDatabase(const QString& target, const QString& user, const QString& password, QString* error,
                    bool forcedWrites = true);
// Turns a database's forced writes on or off, as the engine's gfix -write sync|async does: with
// them off the engine leaves its page writes to the system's cache. False with the engine's message.
bool setForcedWrites(const QString& target, const QString& user, const QString& password, bool on, QString* error);
}
