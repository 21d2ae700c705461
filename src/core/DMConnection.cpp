// The data module's connection: opening it (with its schema looked at), closing it for real, the
// lock time-out its saves take, and what the database holds.
#include "core/DM.h"
#include "core/DMInternal.h"
#include "core/FbSession.h"
#include "core/Schema.h"
#include "core/SupportLog.h"
#include "core/TransactionRule.h"
#include "platform/AppSettings.h"
#include "platform/EventPump.h"
#include "platform/Paths.h"
#include "platform/Registry.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QTimer>

#include <unistd.h>

using namespace DMInternal;

namespace {

std::vector<std::function<void()>>& closingHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

} // namespace

QString TDM::connectionTarget() const {
    const QString dbname = Registry::value(QLatin1String(DsnKey), QStringLiteral("Dbname"));
    return dbname.isEmpty() ? Paths::databaseFile() : dbname;
}

bool TDM::isConnected() const { return Database1.isOpen(); }

bool TDM::ensureConnected() {
    // While a call runs beside the GUI thread (a statement, an opening or closing of the
    // connection, a copy of the database file), whatever an event starts meanwhile (a timer, a
    // list) must neither use the connection nor open it again.
    if (m_inFlight) {
        m_lastError = kBusy;
        return false;
    }
    if (!m_held.isEmpty()) {
        m_lastError = m_held;
        m_openFailed = true;
        return false;
    }
    if (Database1.isOpen())
        return true;
    if (m_shutDown) {
        m_lastError = kShuttingDown;
        return false;
    }
    const QString user = AppSettings::value(AppSettings::DbUser);
    // The embedded engine takes any user name: one made of bytes that are no text would attach
    // and then be refused every statement.
    if (!readableUserName(user)) {
        refuseDatabase(EngineFailure::Kind::UserNameUnreadable,
                       QStringLiteral("the database user name in the settings "
                                      "holds characters that are no text"));
        return false;
    }
    Database1.setDatabaseName(connectionTarget());
    Database1.setUserName(user);
    Database1.setPassword(AppSettings::value(AppSettings::DbPassword));
    Database1.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    applyLockTimeout();
    const bool lookedAt = std::exchange(m_unchanged, false) && m_schemaLookedAt == connectionTarget();
    m_schemaLookedAt.clear();
    FbSession::clearLastFailure();
    // The engine's attach (it opens the file and starts its work) runs beside the GUI thread,
    // which paints again soon: an attach is no short call.
    if (!takeOffered(user, Database1.password()) && !runAlive([this] { return Database1.open(); }, 10)) {
        // Damaged, not a database, not writable, a password the client refuses: one Korean
        // sentence that names the file; the engine's words go to the log. Nothing is touched.
        const QString engineText = engineWords(Database1.lastError().text());
        const QString target = connectionTarget();
        EngineFailure::Failure told = FbSession::lastFailureTold();
        if (told.kind == EngineFailure::Kind::None)
            told = EngineFailure::classifyOpening(nullptr, engineText);
        // A file here that this user may not write, rather than its folder or the database's flag.
        const QByteArray path = QFile::encodeName(target);
        if (told.kind == EngineFailure::Kind::ReadOnly && QFileInfo(target).isFile() &&
            ::access(path.constData(), W_OK) != 0)
            told.kind = EngineFailure::Kind::ReadOnlyFile;
        m_failureKind = told.kind;
        m_failure = told;
        m_openFailed = true;
        m_lastError = EngineFailure::report(told, engineText, EngineFailure::Action::Open,
                                            QStringLiteral("opening ") + target, 0, target);
        // No file where this start could not make one: why it could not.
        if (!m_creationError.isEmpty() && target == Paths::databaseFile() && !QFileInfo::exists(target))
            m_lastError = m_creationError;
        return false;
    }
    m_openFailed = false;
    qryOpen = newQuery();
    qryExec = newQuery();
    // A new, empty database gets every table of the schema on its first connection. The same file
    // opened again unchanged holds what the last look found.
    if (!lookedAt && !Schema::ensureSchema(*this)) {
        Database1.close();
        m_openFailed = true;
        // A file the engine attached but cannot read (cut short, damaged pages, a disk or folder it
        // cannot write) is told as the opening's failure, naming the file.
        using K = EngineFailure::Kind;
        if (m_failureKind == K::Damaged || m_failureKind == K::NotADatabase || m_failureKind == K::ReadOnly ||
            m_failureKind == K::DiskFull || m_failureKind == K::NoRights || m_failureKind == K::ShutDown)
            m_lastError = EngineFailure::sentence(m_failure, EngineFailure::Action::Open, 0, connectionTarget());
        return false;
    }
    m_schemaLookedAt = connectionTarget();
    return true;
}

void TDM::offerConnection(const QString& name) {
    if (!m_offered.isEmpty())
        QSqlDatabase::removeDatabase(std::exchange(m_offered, {}));
    m_offered = name;
}

bool TDM::takeOffered(const QString& user, const QString& password) {
    if (m_offered.isEmpty())
        return false;
    const QString name = std::exchange(m_offered, {});
    {
        QSqlDatabase offered = QSqlDatabase::database(name, false);
        if (offered.isOpen() && m_taken.isEmpty() && offered.databaseName() == connectionTarget() &&
            offered.userName() == user && offered.password() == password &&
            offered.connectOptions() == Database1.connectOptions()) {
            offered.setNumericalPrecisionPolicy(Database1.numericalPrecisionPolicy());
            Database1 = offered;
            m_taken = name;
            return true;
        }
        offered.close();
    }
    QSqlDatabase::removeDatabase(name);
    return false;
}

bool TDM::reconnectUnchanged() {
    m_unchanged = !Database1.isOpen();
    const bool ok = ensureConnected();
    m_unchanged = false;
    return ok;
}

bool TDM::disconnect() {
    for (const std::function<void()>& release : closingHooks())
        release();
    forgetStatements();
    if (DS_qryOpen)
        DS_qryOpen->clear();
    qryOpen = QSqlQuery();
    qryExec = QSqlQuery();
    const bool openTransaction = m_txDepth > 0;
    QString notDetached;
    if (Database1.isOpen()) {
        const isc_db_handle handle = attachmentOf(Database1);
        if (openTransaction)
            Database1.rollback();
        // A result set a screen still holds keeps its transaction open, and an attachment with an
        // open transaction is not detached (the driver would forget it all the same). The last
        // detach makes the engine put the database away, which takes a while: beside the GUI thread.
        runAlive(
            [this, handle, &notDetached] {
                FbSession::endTransactions(handle);
                Database1.close();
                FbSession::detach(handle, &notDetached);
                return true;
            },
            10);
    }
    // The rest of an abandoned save fails too, up to its commit or rollback: its later writes
    // must not reach the database on a new connection, one by one.
    m_abandoned += m_txDepth;
    m_txDepth = 0;
    m_txFailed = false;
    qryOpen = newQuery();
    qryExec = newQuery();
    if (!notDetached.isEmpty()) {
        SupportLog::write(QStringLiteral("closing the connection"), notDetached);
        m_lastError = kNotDetached + QStringLiteral("잠시 후 다시 하세요.");
        qWarning("the connection stays attached");
        return false;
    }
    if (openTransaction) {
        m_lastError = kAbandoned;
        qWarning("%s", qPrintable(m_lastError));
        return false;
    }
    return true;
}

bool TDM::holdsNoAttachment() const {
    return !Database1.isOpen() && FbSession::attachments(connectionTarget()) == 0;
}

void TDM::onClosing(std::function<void()> release) { closingHooks().push_back(std::move(release)); }

void TDM::shutDown() {
    m_shutDown = true;
}

void TDM::holdClosed(const QString& why) {
    m_held = why;
    m_openFailed = true;
}

void TDM::refuseDatabase(EngineFailure::Kind kind, const QString& why) {
    const QString target = connectionTarget();
    SupportLog::write(QStringLiteral("opening ") + target, why);
    m_failure = EngineFailure::Failure{kind, {}, -1, 0};
    m_failureKind = kind;
    m_openFailed = true;
    m_lastError = EngineFailure::sentence(m_failure, EngineFailure::Action::Open, 0, target);
}

int TDM::lockTimeoutMs() const {
    const QString setting = AppSettings::value(AppSettings::DbLockTimeoutMs);
    bool ok = false;
    const qlonglong ms = setting.toLongLong(&ok);
    if (ok && ms >= LeastLockTimeoutMs && ms <= MostLockTimeoutMs)
        return int(ms);
    // Said once per value in the log, not at every transaction.
    if (setting != m_lockSettingLogged) {
        m_lockSettingLogged = setting;
        SupportLog::write(QStringLiteral("settings"),
                          QStringLiteral("database/lockTimeoutMs \"%1\" is not a number of milliseconds from %2 to %3; "
                                         "%4 is used")
                              .arg(setting.left(100))
                              .arg(LeastLockTimeoutMs)
                              .arg(MostLockTimeoutMs)
                              .arg(DefaultLockTimeoutMs));
    }
    return DefaultLockTimeoutMs;
}

void TDM::applyLockTimeout() {
    m_lockTimeoutMs = lockTimeoutMs();
    // The engine counts whole seconds of the wall clock, so that its n seconds end anywhere
    // between n - 1 and n seconds after the wait began: one more keeps the wait at least as long
    // as the setting.
    FbSession::setLockTimeoutSeconds((m_lockTimeoutMs + 999) / 1000 + 1);
}

QStringList TDM::tableNames() {
    if (!ensureConnected())
        return {};
    // The steps of one handler (a start's checks, the window's show) ask one after another: the
    // names read once serve them until the handler has returned to the event loop it ran in, or
    // a statement of this program may have added or dropped a table.
    if (m_keptTableNames)
        return *m_keptTableNames;
    const TransactionRule::Reading reading(TransactionRule::Purpose::ReadOne);
    QStringList out;
    const QStringList t = Database1.tables(QSql::Tables);
    for (const QString& n : t)
        out << n.trimmed().toUpper();
    keepTableNames(out);
    return out;
}

void TDM::keepTableNames(const QStringList& names) {
    // An empty list (a look that failed, a database still to be built) is read again.
    if (names.isEmpty())
        return;
    m_keptTableNames = names;
    const bool scheduled = m_tableNamesLevel != INT_MAX;
    m_tableNamesLevel = std::min(m_tableNamesLevel, EventPump::depth());
    if (!scheduled)
        QTimer::singleShot(0, this, &TDM::forgetTableNamesWhenIdle);
}

void TDM::forgetTableNamesWhenIdle() {
    // A timer fires in a deeper event loop (a box of the handler) while the handler still runs.
    if (EventPump::depth() > m_tableNamesLevel) {
        QTimer::singleShot(50, this, &TDM::forgetTableNamesWhenIdle);
        return;
    }
    m_tableNamesLevel = INT_MAX;
    m_keptTableNames.reset();
}

bool TDM::tableExists(const QString& table) {
    return tableNames().contains(table.trimmed().toUpper());
}
