#include "core/DM.h"
#include "core/Schema.h"
#include "platform/AppSettings.h"
#include "platform/Paths.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

#include <ibase.h>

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
    Database1.setDatabaseName(connectionTarget());
    Database1.setUserName(AppSettings::value(AppSettings::DbUser));
    Database1.setPassword(AppSettings::value(AppSettings::DbPassword));
    Database1.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!Database1.open()) {
        m_lastError = Database1.lastError().text();
        return false;
    }
    qryOpen = newQuery();
    qryExec = newQuery();
    // A new, empty database gets every table of the schema on its first connection.
    if (!Schema::ensureSchema(*this)) {
        Database1.close();
        return false;
    }
    return true;
}

void TDM::disconnect() {
    if (DS_qryOpen)
        DS_qryOpen->clear();
    qryOpen = QSqlQuery();
    qryExec = QSqlQuery();
    if (Database1.isOpen()) {
        if (m_txDepth > 0)
            Database1.rollback();
        Database1.close();
    }
    m_txDepth = 0;
    m_txFailed = false;
    qryOpen = newQuery();
    qryExec = newQuery();
}

QSqlQuery TDM::newQuery() {
    QSqlQuery q(Database1);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    return q;
}

bool TDM::run(QSqlQuery& query, const QString& sql, const QVariantList& binds, bool select) {
    if (!ensureConnected())
        return false;
    query.finish();
    query.clear();
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    ++m_statements;
    bool ok;
    if (binds.isEmpty() && !select) {
        ok = query.exec(sql);
    } else {
        ok = query.prepare(sql);
        if (ok) {
            for (const QVariant& v : binds)
                query.addBindValue(v);
            ok = query.exec();
        }
    }
    if (!ok) {
        m_lastError = query.lastError().text();
        if (m_txDepth > 0)
            m_txFailed = true;
        query.finish();
        return false;
    }
    m_lastError.clear();
    return true;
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
    if (m_txDepth == 0)
        return false;
    if (--m_txDepth > 0)
        return !m_txFailed;
    if (m_txFailed) {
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
