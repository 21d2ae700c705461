#include "core/DM.h"
#include "core/DMInternal.h"
#include "core/DatabaseCopies.h"
#include "core/FbParams.h"
#include "core/FbSession.h"
#include "core/Schema.h"
#include "core/StatementThread.h"
#include "core/TransactionRule.h"
#include "core/SupportLog.h"
#include "platform/EventPump.h"
#include "platform/AppSettings.h"
#include "platform/Paths.h"
#include "platform/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <QThread>
#include <QTimer>

#include <ibase.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TDM* DM = nullptr;

namespace Firebird {

namespace {

QByteArray dpbFor(const QString& user, const QString& password) {
    QByteArray dpb(1, char(isc_dpb_version1));
    const auto add = [&dpb](int tag, const QByteArray& value) {
        dpb.append(char(tag));
        dpb.append(char(value.size()));
        dpb.append(value);
    };
    add(isc_dpb_user_name, user.toUtf8().left(255));
    add(isc_dpb_password, password.toUtf8().left(255));
    add(isc_dpb_utf8_filename, {});
    return dpb;
}

void addNumber(QByteArray& dpb, int tag, quint32 value) {
    dpb.append(char(tag));
    dpb.append(char(4));
    for (int i = 0; i < 4; ++i)
        dpb.append(char((value >> (8 * i)) & 0xff));
}

} // namespace

bool createDatabase(const QString& target, const QString& user, const QString& password, QString* error,
                    bool forcedWrites) {
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    const FbSession::FileOpening opening(target.toUtf8());
    if (!forcedWrites) {
        // The statement's form has no word for forced writes: the parameters of the call have.
        QByteArray dpb = dpbFor(user, password);
        addNumber(dpb, isc_dpb_page_size, 8192);
        addNumber(dpb, isc_dpb_sql_dialect, 3);
        addNumber(dpb, isc_dpb_force_write, 0);
        dpb.append(char(isc_dpb_set_db_charset));
        dpb.append(char(4));
        dpb.append("UTF8");
        const QByteArray path = target.toUtf8();
        if (isc_create_database(status, short(path.size()), path.constData(), &db, short(dpb.size()), dpb.constData(),
                                0)) {
            if (error)
                *error = FbSession::statusText(status, QStringLiteral("\n"));
            return false;
        }
        isc_detach_database(status, &db);
        return true;
    }
    auto quoted = [](QString s) { return QLatin1Char('\'') + s.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); };
    const QString sql = QStringLiteral("CREATE DATABASE %1 USER %2 PASSWORD %3 PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8")
                            .arg(quoted(target), quoted(user), quoted(password));
    const QByteArray text = sql.toUtf8();
    isc_tr_handle tr = 0;
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, text.constData(), 3, nullptr)) {
        if (error)
            *error = FbSession::statusText(status, QStringLiteral("\n"));
        return false;
    }
    isc_detach_database(status, &db);
    return true;
}

bool setForcedWrites(const QString& target, const QString& user, const QString& password, bool on, QString* error) {
    QByteArray dpb = dpbFor(user, password);
    dpb.append(char(isc_dpb_force_write));
    dpb.append(char(1));
    dpb.append(char(on ? 1 : 0));
    const QByteArray path = target.toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    if (isc_attach_database(status, short(path.size()), path.constData(), &db, short(dpb.size()), dpb.constData())) {
        if (error)
            *error = FbSession::statusText(status, QStringLiteral("\n"));
        return false;
    }
    isc_detach_database(status, &db);
    return true;
}

} // namespace Firebird

namespace {

std::function<void(const QString&)>& buildStepHook() {
    static std::function<void(const QString&)> hook;
    return hook;
}

// Waits until a file's contents (a folder's names) are on the disk; false when they may not be.
bool syncToDisk(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

TDM::TDM(QObject* parent) : QObject(parent) {
    DM = this;
    Database1 = QSqlDatabase::contains(QLatin1String(ConnectionName))
                    ? QSqlDatabase::database(QLatin1String(ConnectionName), false)
                    : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QLatin1String(ConnectionName));
    // Every query on the connection, made here or directly on it, reads a decimal as its stored
    // digits ("4000000"), never as a double written "4e+06".
    Database1.setNumericalPrecisionPolicy(QSql::HighPrecision);
    qryOpen = newQuery();
    qryExec = newQuery();
    DS_qryOpen = new QSqlQueryModel(this);
    DataModuleCreate();
}

TDM::~TDM() {
    disconnect();
    Database1 = QSqlDatabase();
    QSqlDatabase::removeDatabase(QLatin1String(ConnectionName));
    // A connection offered and never taken closes as it goes.
    for (const QString& name : {m_taken, m_offered})
        if (!name.isEmpty())
            QSqlDatabase::removeDatabase(name);
    if (DM == this)
        DM = nullptr;
}

void TDM::DataModuleCreate() {
    PrepareProgramDir();
    // A kept or restored copy beside a missing file shows that a database existed: never a new one.
    // Nor is a database made for a user name that no one could log in as.
    if (!QFile::exists(Paths::databaseFile()) && DatabaseCopies::of(Paths::databaseFile()).isEmpty() &&
        readableUserName(AppSettings::value(AppSettings::DbUser))) {
        m_createdDatabase = CreateDatabaseFile();
        // Told when the connection finds no file there: the reason, not the missing file.
        if (!m_createdDatabase)
            m_creationError = m_lastError;
    }
    if (!Registry::keyExists(QLatin1String(DsnKey)))
        RegisterOdbcDsn();
}

bool TDM::readableUserName(const QString& user) {
    // What the settings file held as bytes that are no text (U+FFFD) or control characters.
    for (const QChar c : user) {
        if (c == QChar::ReplacementCharacter || c.isSurrogate() || c.category() == QChar::Other_Control ||
            c.category() == QChar::Other_Format || c.category() == QChar::Other_NotAssigned)
            return false;
    }
    return true;
}

void TDM::PrepareProgramDir() {
    ProgramDir = Paths::programDir();
    if (!ProgramDir.endsWith(QLatin1Char('/')))
        ProgramDir += QLatin1Char('/');
    Paths::ensureDir(ProgramDir + QStringLiteral("DB"));
}

namespace {
// The engine's refusal to make the new database file, told in Korean; its words go to the log.
QString creationRefused(const QString& engineText, const QString& file) {
    return EngineFailure::creationRefused(EngineFailure::classify(engineText), engineText,
                                          QFileInfo(file).absolutePath(), file);
}

// Why `dir` could not be made: the nearest folder that exists above it is `refused`, and the
// system's answer to making the first missing one below it (in the log's words, `why`).
EngineFailure::Kind folderRefusal(const QString& dir, QString* refused, QString* why) {
    QString at = QDir::cleanPath(QDir(dir).absolutePath());
    QString below = at;
    while (!QFileInfo::exists(at) && QFileInfo(at).absolutePath() != at) {
        below = at;
        at = QFileInfo(at).absolutePath();
    }
    *refused = at;
    const QByteArray name = QFile::encodeName(below);
    errno = 0;
    const int made = ::mkdir(name.constData(), 0700);
    const int error = errno;
    if (made == 0)
        ::rmdir(name.constData()); // made meanwhile: the next start makes it again
    *why = QStringLiteral("cannot make the folder %1: %2")
               .arg(below, QString::fromLocal8Bit(std::strerror(error)));
    if (error == ENOSPC || error == EDQUOT)
        return EngineFailure::Kind::DiskFull;
    return error == EACCES || error == EPERM || error == EROFS ? EngineFailure::Kind::ReadOnly
                                                               : EngineFailure::Kind::Other;
}
} // namespace

bool TDM::CreateDatabaseFile() {
    const QString file = Paths::databaseFile();
    // The Data folder is created first: the engine does not create missing folders.
    if (!Paths::ensureDir(Paths::dataDir())) {
        QString refused, why;
        const EngineFailure::Kind kind = folderRefusal(Paths::dataDir(), &refused, &why);
        m_lastError = EngineFailure::creationRefused({kind, {}, -1, 0}, why, refused, file);
        return false;
    }
    const QString building = file + QStringLiteral(".new");
    const QString user = AppSettings::value(AppSettings::DbUser);
    const QString password = AppSettings::value(AppSettings::DbPassword);
    // What a start ended while building left is no database: it is built again.
    QFile::remove(building);
    QString err;
    bool built = Firebird::createDatabase(building, user, password, &err, false);
    if (!built)
        err = creationRefused(err, file);
    if (built) {
        // The engine creates the file readable by the group; it is the owner's alone, as the backups are.
        Paths::makeOwnerOnly(building);
        buildStep("created");
        built = buildSchema(building);
        err = m_lastError;
    }
    // Forced writes on for every write from now on, and what was written so far on the disk,
    // before the file becomes the database.
    if (built && !Firebird::setForcedWrites(building, user, password, true, &err)) {
        built = false;
        err = creationRefused(err, file);
    }
    if (built && !syncToDisk(building)) {
        built = false;
        err = QStringLiteral("데이터베이스 파일을 디스크에 쓰지 못했습니다: ") + building;
    }
    if (built) {
        buildStep("forced writes");
        if (!QFile::rename(building, file)) {
            built = false;
            err = QStringLiteral("데이터베이스 파일을 옮기지 못했습니다: ") + building;
        }
    }
    if (!built) {
        QFile::remove(building);
        m_lastError = err;
        return false;
    }
    syncToDisk(Paths::dataDir()); // the new name too
    m_freshlyBuilt = true;
    return true;
}

bool TDM::buildSchema(const QString& target) {
    Database1.setDatabaseName(target);
    Database1.setUserName(AppSettings::value(AppSettings::DbUser));
    Database1.setPassword(AppSettings::value(AppSettings::DbPassword));
    Database1.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!Database1.open()) {
        m_lastError = creationRefused(Database1.lastError().text(), Paths::databaseFile());
        return false;
    }
    qryOpen = newQuery();
    qryExec = newQuery();
    m_building = true;
    const bool built = Schema::createSchema(*this);
    m_building = false;
    const QString error = m_lastError;
    if (!disconnect() && built)
        return false;
    m_lastError = error;
    return built;
}

void TDM::onBuildStep(std::function<void(const QString&)> hook) { buildStepHook() = std::move(hook); }

void TDM::buildStep(const char* step) {
    if (buildStepHook())
        buildStepHook()(QString::fromLatin1(step));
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
