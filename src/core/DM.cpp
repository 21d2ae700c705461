#include "core/DM.h"
#include "core/BulkStatement.h"
#include "core/Schema.h"
#include "platform/AppSettings.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/Termination.h"

#include <QDir>
#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

#include <ibase.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

TDM* DM = nullptr;

namespace Firebird {

bool createDatabase(const QString& target, const QString& user, const QString& password, QString* error) {
    auto quoted = [](QString s) { return QLatin1Char('\'') + s.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); };
    const QString sql = QStringLiteral("CREATE DATABASE %1 USER %2 PASSWORD %3 PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8")
                            .arg(quoted(target), quoted(user), quoted(password));
    const QByteArray text = sql.toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, text.constData(), 3, nullptr)) {
        if (error) {
            QString msg;
            char buf[1024];
            const ISC_STATUS* p = status;
            while (fb_interpret(buf, sizeof buf, &p)) {
                if (!msg.isEmpty())
                    msg += QLatin1Char('\n');
                msg += QString::fromLocal8Bit(buf);
            }
            *error = msg;
        }
        return false;
    }
    isc_detach_database(status, &db);
    return true;
}

} // namespace Firebird

namespace {

const QString kAbandoned =
    QStringLiteral("저장이 끝나기 전에 데이터베이스 연결이 닫혀, 저장 중이던 내용을 되돌렸습니다.");
const QString kShuttingDown = QStringLiteral("프로그램을 끝내는 중이어서 저장하지 않았습니다.");
const QString kWaitTimedOut = QStringLiteral(
    "다른 사용자가 같은 자료를 저장하는 중이어서 %1초를 기다린 뒤 멈추었습니다. 잠시 후 다시 저장하세요.");

// A write that meets a row another connection holds uncommitted waits for it; Qt's driver
// starts its transactions without a lock time-out, so a watcher thread cancels a write that
// has waited longer than the set time, and the write fails as any other.
class LockWatch {
public:
    ~LockWatch() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }
    void arm(isc_db_handle handle, int timeoutMs) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { watch(); });
        m_handle = handle;
        m_deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        m_armed = true;
        m_fired = false;
        // A watcher already timing an earlier write wakes at that deadline and finds the new one
        // later: only an idle watcher needs waking (a bulk insert arms once per row).
        if (m_idle)
            m_wake.notify_all();
    }
    // True when the watched write was cancelled.
    bool disarm() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_armed = false;
        return m_fired;
    }

private:
    void watch() {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop) {
            if (!m_armed) {
                m_idle = true;
                m_wake.wait(lock);
                m_idle = false;
                continue;
            }
            if (m_wake.wait_until(lock, m_deadline) == std::cv_status::timeout && m_armed && !m_fired &&
                std::chrono::steady_clock::now() >= m_deadline) {
                ISC_STATUS_ARRAY status{};
                fb_cancel_operation(status, &m_handle, fb_cancel_raise);
                m_fired = true;
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    isc_db_handle m_handle = 0;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_armed = false;
    bool m_fired = false;
    bool m_stop = false;
    bool m_idle = true; // the watcher waits for an arm, not for a deadline
};

LockWatch& lockWatch() {
    static LockWatch w;
    return w;
}

// The engine's handle of the connection, for the cancel.
bool attachmentOf(const QSqlDatabase& db, isc_db_handle* handle) {
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!h.isValid() || h.metaType().sizeOf() != int(sizeof(isc_db_handle)))
        return false;
    std::memcpy(handle, h.constData(), sizeof(isc_db_handle));
    return *handle != 0;
}

} // namespace

TDM::TDM(QObject* parent) : QObject(parent) {
    DM = this;
    Database1 = QSqlDatabase::contains(QLatin1String(ConnectionName))
                    ? QSqlDatabase::database(QLatin1String(ConnectionName), false)
                    : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QLatin1String(ConnectionName));
    qryOpen = newQuery();
    qryExec = newQuery();
    DS_qryOpen = new QSqlQueryModel(this);
    DataModuleCreate();
}

TDM::~TDM() {
    disconnect();
    Database1 = QSqlDatabase();
    QSqlDatabase::removeDatabase(QLatin1String(ConnectionName));
    if (DM == this)
        DM = nullptr;
}

void TDM::DataModuleCreate() {
    PrepareProgramDir();
    if (!QFile::exists(Paths::databaseFile()))
        m_createdDatabase = CreateDatabaseFile();
    if (!Registry::keyExists(QLatin1String(DsnKey)))
        RegisterOdbcDsn();
}

void TDM::PrepareProgramDir() {
    ProgramDir = Paths::programDir();
    if (!ProgramDir.endsWith(QLatin1Char('/')))
        ProgramDir += QLatin1Char('/');
    Paths::ensureDir(ProgramDir + QStringLiteral("DB"));
}

bool TDM::CreateDatabaseFile() {
    // The Data folder is created first: the engine does not create missing folders.
    if (!Paths::ensureDir(Paths::dataDir())) {
        m_lastError = QStringLiteral("폴더를 만들 수 없습니다: ") + Paths::dataDir();
        return false;
    }
    QString err;
    if (!Firebird::createDatabase(Paths::databaseFile(), AppSettings::value(AppSettings::DbUser),
                                  AppSettings::value(AppSettings::DbPassword), &err)) {
        m_lastError = err;
        return false;
    }
    // The engine creates the file readable by the group; it is the owner's alone, as the backups are.
    Paths::makeOwnerOnly(Paths::databaseFile());
    return true;
}

void TDM::RegisterOdbcDsn() {
    // The administrator password is kept in the program's settings, not in the data source.
    Registry::setValues(QLatin1String(DsnKey), {
                                                   {QStringLiteral("AutoQuotedIdentifier"), QStringLiteral("N")},
                                                   {QStringLiteral("CharacterSet"), QStringLiteral("UTF8")},
                                                   {QStringLiteral("Client"), QString()},
                                                   {QStringLiteral("Dbname"), Paths::databaseFile()},
                                                   {QStringLiteral("Dialect"), QStringLiteral("3")},
                                                   {QStringLiteral("Driver"), QStringLiteral("QIBASE")},
                                                   {QStringLiteral("JdbcDriver"), QStringLiteral("IscDbc")},
                                                   {QStringLiteral("NoWait"), QStringLiteral("N")},
                                                   {QStringLiteral("Password"), QString()},
                                                   {QStringLiteral("QuotedIdentifier"), QStringLiteral("Y")},
                                                   {QStringLiteral("ReadOnly"), QStringLiteral("N")},
                                                   {QStringLiteral("Role"), QString()},
                                                   {QStringLiteral("SensitiveIdentifier"), QStringLiteral("N")},
                                                   {QStringLiteral("User"), QStringLiteral("SYSDBA")},
                                               });
    Registry::setValue(QLatin1String(DsnListKey), QStringLiteral("ZOVEK"),
                       QStringLiteral("Firebird/InterBase(r) driver"));
}

QString TDM::connectionTarget() const {
    const QString dbname = Registry::value(QLatin1String(DsnKey), QStringLiteral("Dbname"));
    return dbname.isEmpty() ? Paths::databaseFile() : dbname;
}

bool TDM::isConnected() const { return Database1.isOpen(); }

bool TDM::ensureConnected() {
    if (Database1.isOpen())
        return true;
    if (m_shutDown) {
        m_lastError = kShuttingDown;
        return false;
    }
    Database1.setDatabaseName(connectionTarget());
    Database1.setUserName(AppSettings::value(AppSettings::DbUser));
    Database1.setPassword(AppSettings::value(AppSettings::DbPassword));
    Database1.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!Database1.open()) {
        m_lastError = Database1.lastError().text();
        return false;
    }
    Termination::reinstall();
    qryOpen = newQuery();
    qryExec = newQuery();
    // A new, empty database gets every table of the schema on its first connection.
    if (!Schema::ensureSchema(*this)) {
        Database1.close();
        return false;
    }
    return true;
}

bool TDM::disconnect() {
    if (DS_qryOpen)
        DS_qryOpen->clear();
    qryOpen = QSqlQuery();
    qryExec = QSqlQuery();
    const bool openTransaction = m_txDepth > 0;
    if (Database1.isOpen()) {
        if (openTransaction)
            Database1.rollback();
        Database1.close();
    }
    // The rest of an abandoned save fails too, up to its commit or rollback: its later writes
    // must not reach the database on a new connection, one by one.
    m_abandoned += m_txDepth;
    m_txDepth = 0;
    m_txFailed = false;
    qryOpen = newQuery();
    qryExec = newQuery();
    if (openTransaction) {
        m_lastError = kAbandoned;
        qWarning("%s", qPrintable(m_lastError));
        return false;
    }
    return true;
}

void TDM::shutDown() {
    m_shutDown = true;
}

QSqlQuery TDM::newQuery() {
    QSqlQuery q(Database1);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    return q;
}

bool TDM::run(QSqlQuery& query, const QString& sql, const QVariantList& binds, bool select) {
    if (m_abandoned > 0 || m_shutDown) {
        m_lastError = m_shutDown ? kShuttingDown : kAbandoned;
        return false;
    }
    if (!ensureConnected())
        return false;
    query.finish();
    query.clear();
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    ++m_statements;
    // Only writes wait for rows that others hold; reads see the last committed rows.
    isc_db_handle handle = 0;
    const bool watched = !select && attachmentOf(Database1, &handle);
    bool ok;
    if (binds.isEmpty() && !select) {
        if (watched)
            lockWatch().arm(handle, lockTimeoutMs());
        ok = query.exec(sql);
    } else {
        ok = query.prepare(sql);
        if (ok) {
            for (const QVariant& v : binds)
                query.addBindValue(v);
            if (watched)
                lockWatch().arm(handle, lockTimeoutMs());
            ok = query.exec();
        }
    }
    m_waitTimedOut = watched && lockWatch().disarm() && !ok;
    if (!ok) {
        m_lastError = m_waitTimedOut ? kWaitTimedOut.arg((lockTimeoutMs() + 999) / 1000) : query.lastError().text();
        if (m_txDepth > 0)
            m_txFailed = true;
        query.finish();
        return false;
    }
    m_lastError.clear();
    return true;
}

int TDM::lockTimeoutMs() const {
    bool ok = false;
    const int ms = AppSettings::value(AppSettings::DbLockTimeoutMs).toInt(&ok);
    return (ok && ms > 0 ? ms : 5000) + m_largeWriteMs;
}

bool TDM::OpenQuery(QSqlQuery& query, const QString& sql, const QVariantList& binds) {
    return run(query, sql, binds, true);
}

bool TDM::ExecQuery(QSqlQuery& query, const QString& sql, const QVariantList& binds) {
    return run(query, sql, binds, false);
}

QStringList TDM::tableNames() {
    if (!ensureConnected())
        return {};
    QStringList out;
    const QStringList t = Database1.tables(QSql::Tables);
    for (const QString& n : t)
        out << n.trimmed().toUpper();
    return out;
}

bool TDM::tableExists(const QString& table) {
    return tableNames().contains(table.trimmed().toUpper());
}

bool TDM::beginTransaction() {
    if (m_abandoned > 0) {
        ++m_abandoned;
        return true;
    }
    if (!ensureConnected())
        return false;
    if (m_txDepth++ > 0)
        return true;
    m_txFailed = false;
    if (!Database1.transaction()) {
        m_lastError = Database1.lastError().text();
        m_txDepth = 0;
        return false;
    }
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
    if (m_txFailed || m_shutDown) {
        Database1.rollback();
        return false;
    }
    if (!Database1.commit()) {
        m_lastError = Database1.lastError().text();
        Database1.rollback();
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
    Database1.rollback();
    m_txFailed = false;
}

Transaction::Transaction() { m_active = DM && DM->beginTransaction(); }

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

// A statement run for many rows: the same waiting rule as ExecQuery, prepared once.
namespace {
int bulkTimeoutMs = 5000;
}

bool PrepareBulk(QSqlQuery& query, const QString& sql) {
    if (!DM || !DM->ensureConnected())
        return false;
    query.finish();
    query.clear();
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!query.prepare(sql)) {
        DM->setLastError(query.lastError().text());
        return false;
    }
    bulkTimeoutMs = DM->lockTimeoutMs();
    DM->setLastError({});
    return true;
}

bool ExecBulk(QSqlQuery& query, const QVariantList& binds) {
    DM->countStatement();
    for (int i = 0; i < binds.size(); ++i)
        query.bindValue(i, binds.at(i));
    isc_db_handle handle = 0;
    const bool watched = attachmentOf(DM->Database1, &handle);
    if (watched)
        lockWatch().arm(handle, bulkTimeoutMs);
    const bool ok = query.exec();
    const bool timedOut = watched && lockWatch().disarm() && !ok;
    if (!ok) {
        DM->setLastError(timedOut ? kWaitTimedOut.arg((bulkTimeoutMs + 999) / 1000) : query.lastError().text());
        return false;
    }
    return true;
}
