// The running of the data module's statements: selects, writes, transactions, their failures told,
// and the blocking client calls run beside the GUI thread.
#include "core/DM.h"
#include "core/DMInternal.h"
#include "core/FbParams.h"
#include "core/FbSession.h"
#include "core/StatementThread.h"
#include "core/TransactionRule.h"
#include "platform/EventPump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstring>

using namespace DMInternal;

namespace {

enum class StatementKind { Write, Other };

// A plain write (INSERT, UPDATE, DELETE, MERGE) by its first word: anything else that is no
// select (a table's definition, a block) is another kind.
StatementKind kindOf(const QString& sql) {
    qsizetype at = 0;
    while (at < sql.size() && sql.at(at).isSpace())
        ++at;
    qsizetype end = at;
    while (end < sql.size() && sql.at(end).isLetter())
        ++end;
    const QStringView word = QStringView(sql).mid(at, end - at);
    for (const char* w : {"INSERT", "UPDATE", "DELETE", "MERGE"})
        if (word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
            return StatementKind::Write;
    return StatementKind::Other;
}

// What a failed statement was doing, for its sentence: a select reads, a DELETE deletes, the rest saves.
EngineFailure::Action actionOf(const QString& sql, bool select) {
    if (select)
        return EngineFailure::Action::Read;
    return sql.trimmed().startsWith(QLatin1String("DELETE"), Qt::CaseInsensitive) ? EngineFailure::Action::Delete
                                                                                   : EngineFailure::Action::Save;
}

// The text of the statement running, for the log of its refusal.
QString g_statement;

// Kept prepared writes per connection: far more than the program's fixed statements.
constexpr qsizetype kMaxPrepared = 256;

std::function<void(qint64)>& waitingHook() {
    static std::function<void(qint64)> hook;
    return hook;
}

TDM::CallGate& callGate() {
    static TDM::CallGate gate;
    return gate;
}

} // namespace

QSqlQuery TDM::newQuery() {
    QSqlQuery q(Database1);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    return q;
}

bool TDM::run(QSqlQuery& query, const QString& sql, const QVariantList& binds, bool select) {
    if (closedToWrites() || refuseStatement(!select) || !ensureConnected())
        return false;
    const StatementKind kind = select ? StatementKind::Other : kindOf(sql);
    if (!select && kind == StatementKind::Other)
        forgetStatements(); // it may change a table's shape
    // A write with bound values runs on its kept prepared statement.
    QHash<QString, QSqlQuery>* kept = kind == StatementKind::Write && !binds.isEmpty()
                                          ? (m_txDepth > 0 ? &m_preparedInTransaction : &m_prepared)
                                          : nullptr;
    QSqlQuery* prepared = nullptr;
    bool fresh = false;
    if (kept) {
        auto it = kept->find(sql);
        if (it == kept->end()) {
            if (kept->size() >= kMaxPrepared)
                kept->clear();
            it = kept->insert(sql, newQuery());
            fresh = true;
        }
        prepared = &it.value();
    }
    ++m_statements;
    FbSession::clearLastFailure();
    g_statement = sql;
    QElapsedTimer took;
    took.start();
    // A select outside a save reads in a read-only transaction of the rule's (a list in its snapshot).
    const TransactionRule::Purpose purpose =
        select && m_txDepth == 0 ? (m_readPurpose ? *m_readPurpose : TransactionRule::forSelect(sql))
                                 : TransactionRule::Purpose::Save;
    const bool held = m_readHeld;
    const auto statement = [&query, &sql, &binds, select, prepared, fresh, purpose, held] {
        const TransactionRule::Reading reading(purpose, held);
        if (prepared) {
            bool ok = !fresh || prepared->prepare(sql);
            if (ok) {
                for (int i = 0; i < binds.size(); ++i)
                    prepared->bindValue(i, binds.at(i));
                ok = prepared->exec();
            }
            // The caller reads the outcome (rows changed, error) from its own query, which shares
            // the kept statement's result; a later prepare or exec of a text on it detaches it.
            QT_WARNING_PUSH
            QT_WARNING_DISABLE_DEPRECATED
            query = *prepared;
            QT_WARNING_POP
            return ok;
        }
        // A query set to read forward only (a list read as it is shown) stays so on its new result.
        const bool forwardOnly = query.isForwardOnly();
        query.finish();
        query.clear();
        query.setForwardOnly(forwardOnly);
        query.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (binds.isEmpty() && !select)
            return query.exec(sql);
        if (!query.prepare(sql))
            return false;
        for (const QVariant& v : binds)
            query.addBindValue(v);
        return query.exec();
    };
    // A write may wait for a row another workstation holds; a statement of a save may be long.
    const bool ok = !select || m_txDepth > 0 || m_keepAlive > 0 ? runAlive(statement) : statement();
    if (!ok && kept)
        kept->remove(sql); // prepared anew next time
    if (purpose != TransactionRule::Purpose::Save)
        endReadsWhenIdle();
    return finishStatement(query, ok, took.elapsed(), actionOf(sql, select));
}

void TDM::endReadsWhenIdle() {
    // Ended once the handler that read has returned to the event loop it ran in: a timer fires
    // deeper (a box the handler shows) only while it is still running.
    const int level = EventPump::depth();
    const bool scheduled = m_readsLevel != INT_MAX;
    m_readsLevel = std::min(m_readsLevel, level);
    if (!scheduled)
        QTimer::singleShot(0, this, &TDM::endReadsNow);
}

void TDM::endReadsNow() {
    if (m_readsLevel == INT_MAX)
        return;
    if (EventPump::depth() > m_readsLevel || m_inFlight) {
        QTimer::singleShot(50, this, &TDM::endReadsNow);
        return;
    }
    m_readsLevel = INT_MAX;
    if (Database1.isOpen())
        FbSession::endReads(attachmentOf(Database1));
}

int TDM::openReads() const { return Database1.isOpen() ? FbSession::reads(attachmentOf(Database1)) : 0; }

int TDM::openTransactions() const {
    return Database1.isOpen() ? FbSession::transactions(attachmentOf(Database1)) : 0;
}

bool TDM::OpenSnapshot(QSqlQuery& query, const QString& sql, const QVariantList& binds) {
    m_readPurpose = TransactionRule::Purpose::ReadSnapshot;
    m_readHeld = true;
    // A list's select may sort or join every row before it answers: beside the window.
    ++m_keepAlive;
    const bool ok = OpenQuery(query, sql, binds);
    --m_keepAlive;
    m_readPurpose.reset();
    m_readHeld = false;
    return ok;
}

bool TDM::CountInSnapshot(const QSqlQuery& list, const QString& countSql, const QVariantList& binds,
                           qint64* count, int columns) {
    if (refuseStatement(false) || !Database1.isOpen())
        return false;
    const QVariant h = list.result() ? list.result()->handle() : QVariant();
    isc_stmt_handle stmt = 0;
    if (h.isValid() && h.metaType().sizeOf() == int(sizeof(isc_stmt_handle)))
        std::memcpy(&stmt, h.constData(), sizeof(isc_stmt_handle));
    isc_tr_handle tr = stmt ? FbSession::transactionOf(stmt) : 0;
    isc_db_handle db = attachmentOf(Database1);
    if (!tr || !db)
        return false;
    ++m_statements;
    FbSession::clearLastFailure();
    QElapsedTimer took;
    took.start();
    ISC_STATUS_ARRAY status{};
    bool unsupported = false;
    const QByteArray text = countSql.toUtf8();
    // A count walks every row: beside the GUI thread, the window painting meanwhile.
    const bool ok = runAlive([&] {
        FbParams::Statement st;
        if (!st.prepare(status, &db, &tr, text))
            return false;
        if (!st.input().fill(binds)) {
            unsupported = true;
            return false;
        }
        return st.fetchNumbers(status, &tr, count, columns);
    });
    if (ok)
        return true;
    if (unsupported || !FbParams::failed(status)) {
        m_lastError = FbParams::unsupportedText();
        return false;
    }
    noteFailure(took.elapsed(), FbSession::statusText(status, QStringLiteral(" ")), EngineFailure::Action::Read);
    return false;
}

void TDM::forgetStatements() {
    m_prepared.clear();
    m_preparedInTransaction.clear();
    m_keptTableNames.reset(); // the statement may add or drop a table
}

void TDM::endTransaction() {
    m_preparedInTransaction.clear();
    m_txHandle = 0;
}

bool TDM::fetchLocked(QSqlQuery& query, bool* failed) {
    FbSession::clearLastFailure();
    QElapsedTimer took;
    took.start();
    const bool row = runAlive([&query] { return query.next(); });
    *failed = !row && query.lastError().isValid();
    if (row || !*failed)
        return row;
    finishStatement(query, false, took.elapsed());
    return false;
}

bool TDM::refuseStatement(bool write) {
    if (m_inFlight) {
        m_lastError = kBusy;
        return true;
    }
    return write && foreignToOpenSave();
}

bool TDM::foreignToOpenSave() {
    if (m_txDepth == 0 || EventPump::depth() <= m_txLevel)
        return false;
    ++m_foreignSaves;
    m_lastError = kBusy;
    qCritical("a save was begun by an event while another save's transaction was open; refused");
    return true;
}

bool TDM::runAlive(const std::function<bool()>& call, int firstPumpMs) {
    QCoreApplication* app = QCoreApplication::instance();
    // In place, too, while the data module builds a new database: no window is shown yet.
    if (m_inFlight || m_building || !app || QThread::currentThread() != app->thread())
        return call();
    if (!m_worker)
        m_worker = std::make_unique<StatementThread>();
    m_inFlight = true;
    bool waited = false;
    std::atomic<int> pumped{0};
    const CallGate gate = callGate();
    const std::function<bool()> gated = [&pumped, &gate, &call] {
        gate(pumped);
        return call();
    };
    const bool ok = m_worker->run(
        gate ? gated : call,
        [&waited, &pumped](qint64 ms) {
            waited = true;
            if (waitingHook())
                waitingHook()(ms);
            EventPump::run();
            ++pumped;
        },
        firstPumpMs);
    m_inFlight = false;
    if (waited && waitingHook())
        waitingHook()(-1);
    return ok;
}

void TDM::onWaiting(std::function<void(qint64)> show) { waitingHook() = std::move(show); }

void TDM::showWaiting(qint64 waitedMs) {
    if (waitingHook())
        waitingHook()(waitedMs);
}

void TDM::gateCallsForTests(CallGate gate) { callGate() = std::move(gate); }

bool TDM::clientHandles(quintptr* attachment, quintptr* transaction) const {
    const isc_db_handle db = attachmentOf(Database1);
    const isc_tr_handle tr = m_txDepth > 0 ? isc_tr_handle(m_txHandle) : 0;
    *attachment = db;
    *transaction = tr && db && FbSession::lastStarted(db) == tr ? tr : 0;
    return *attachment && *transaction;
}

bool TDM::closedToWrites() {
    if (m_abandoned == 0 && !m_shutDown)
        return false;
    m_lastError = m_shutDown ? kShuttingDown : kAbandoned;
    return true;
}

bool TDM::finishStatement(QSqlQuery& query, bool ok, qint64 tookMs, EngineFailure::Action action) {
    if (!ok) {
        noteFailure(tookMs, query.lastError().text(), action);
        query.finish();
        return false;
    }
    m_waitTimedOut = m_conflict = false;
    m_failureKind = EngineFailure::Kind::None;
    g_statement.clear();
    m_lastError.clear();
    return true;
}

void TDM::noteFailure(qint64 tookMs, const QString& driverText, EngineFailure::Action action) {
    ++m_failedStatements;
    const QString engineText = engineWords(driverText);
    const int failure = FbSession::lastFailure();
    // The engine reports a row (or key) it waited for in vain as an update conflict (or a
    // duplicate key), after the whole lock time-out: what tells them apart from the other
    // transaction's committed change is the time the statement took.
    m_waitTimedOut = (failure & FbSession::LockTimeout) || (failure != FbSession::NoFailure && tookMs >= m_lockTimeoutMs);
    m_conflict = failure != FbSession::NoFailure;
    EngineFailure::Failure told = FbSession::lastFailureTold();
    if (told.kind == EngineFailure::Kind::None)
        told = EngineFailure::classify(engineText);
    if (m_waitTimedOut)
        told.kind = EngineFailure::Kind::LockWait;
    told.kind = cancelTold(told.kind);
    m_failureKind = told.kind;
    m_failure = told;
    // The statement's text (its values are bound, never in it) tells support where it happened.
    const QString context = g_statement.isEmpty() ? QStringLiteral("statement refused")
                                                  : QStringLiteral("statement refused: ") + g_statement.simplified().left(300);
    g_statement.clear();
    m_lastError = EngineFailure::report(told, engineText, action, context, lockWaitSeconds());
    if (m_txDepth > 0)
        m_txFailed = true;
}

void TDM::noteEngineText(const QString& driverText, EngineFailure::Action action) {
    const QString engineText = engineWords(driverText);
    EngineFailure::Failure told = FbSession::lastFailureTold();
    if (told.kind == EngineFailure::Kind::None)
        told = EngineFailure::classify(engineText);
    told.kind = cancelTold(told.kind);
    m_failureKind = told.kind;
    m_failure = told;
    m_lastError = EngineFailure::report(told, engineText, action, QStringLiteral("transaction refused"), lockWaitSeconds());
}

EngineFailure::Kind TDM::cancelTold(EngineFailure::Kind kind) const {
    // Only the program's end cancels a statement of ours; a cancel from elsewhere (an administrator
    // stopping the statement on the server) is a refusal like any other, told and logged as one.
    return kind == EngineFailure::Kind::Cancelled && !m_shutDown ? EngineFailure::Kind::Other : kind;
}

bool TDM::OpenQuery(QSqlQuery& query, const QString& sql, const QVariantList& binds) {
    return run(query, sql, binds, true);
}

bool TDM::ExecQuery(QSqlQuery& query, const QString& sql, const QVariantList& binds) {
    return run(query, sql, binds, false);
}

bool TDM::beginTransaction(Undo undo) {
    if (m_abandoned > 0) {
        ++m_abandoned;
        return true;
    }
    if (!ensureConnected())
        return false;
    if (m_txDepth > 0) {
        if (foreignToOpenSave())
            return false;
        ++m_txDepth;
        return true;
    }
    if (refuseStatement(true))
        return false;
    m_txDepth = 1;
    m_txLevel = EventPump::depth();
    m_txFailed = false;
    applyLockTimeout();
    // The start writes the engine's header page, which waits for a busy disk: beside the GUI
    // thread, as the statements and the commit are.
    FbSession::clearLastFailure();
    FbSession::setUndoLog(undo == Undo::Kept);
    const bool started = runAlive([this] { return Database1.transaction(); });
    FbSession::setUndoLog(true);
    if (!started) {
        noteEngineText(Database1.lastError().text());
        m_txDepth = 0;
        return false;
    }
    m_txHandle = FbSession::lastStarted(attachmentOf(Database1));
    return true;
}

bool TDM::commit() {
    if (m_abandoned > 0) {
        --m_abandoned;
        m_lastError = kAbandoned;
        return false;
    }
    if (m_txDepth == 0)
        return false;
    if (--m_txDepth > 0)
        return !m_txFailed;
    endTransaction();
    if (m_txFailed || m_shutDown) {
        runAlive([this] { return Database1.rollback(); });
        return false;
    }
    // The commit of many rows takes its time: the window paints meanwhile.
    FbSession::clearLastFailure();
    if (!runAlive([this] { return Database1.commit(); })) {
        noteEngineText(Database1.lastError().text());
        runAlive([this] { return Database1.rollback(); });
        return false;
    }
    return true;
}

void TDM::rollback() {
    if (m_abandoned > 0) {
        --m_abandoned;
        return;
    }
    if (m_txDepth == 0)
        return;
    if (--m_txDepth > 0) {
        m_txFailed = true;
        return;
    }
    endTransaction();
    runAlive([this] { return Database1.rollback(); });
    m_txFailed = false;
}

Transaction::Transaction(TDM::Undo undo) { m_active = DM && DM->beginTransaction(undo); }

Transaction::~Transaction() {
    if (m_active && DM)
        DM->rollback();
}

bool Transaction::commit() {
    if (!m_active || !DM)
        return false;
    m_active = false;
    return DM->commit();
}
