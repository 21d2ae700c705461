#include "core/DM.h"
#include "core/DatabaseCopies.h"
#include "core/FbSession.h"
#include "core/Schema.h"
#include "core/StatementThread.h"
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
#include <QThread>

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

// The engine's words for the call that failed last, a line each, as the client library gave them;
// else what the driver made of them.
QString engineWords(const QString& driverText) {
    const QString lines = FbSession::lastFailureText();
    return lines.isEmpty() ? driverText : lines;
}

// The text of the statement running, for the log of its refusal.
QString g_statement;

// Kept prepared writes per connection: far more than the program's fixed statements.
constexpr qsizetype kMaxPrepared = 256;

const QString kAbandoned =
    QStringLiteral("저장이 끝나기 전에 데이터베이스 연결이 닫혀, 저장 중이던 내용을 되돌렸습니다.");
const QString kBusy = QStringLiteral("다른 저장이 끝나지 않았습니다. 그 저장이 끝난 뒤 다시 하세요.");
const QString kNotDetached = QStringLiteral("데이터베이스 연결을 닫지 못했습니다.\n");
const QString kShuttingDown = QStringLiteral("프로그램을 끝내는 중이어서 저장하지 않았습니다.");

std::function<void(qint64)>& waitingHook() {
    static std::function<void(qint64)> hook;
    return hook;
}

TDM::CallGate& callGate() {
    static TDM::CallGate gate;
    return gate;
}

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

std::vector<std::function<void()>>& closingHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

// The engine's handle of the connection.
isc_db_handle attachmentOf(const QSqlDatabase& db) {
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    isc_db_handle handle = 0;
    if (h.isValid() && h.metaType().sizeOf() == int(sizeof(isc_db_handle)))
        std::memcpy(&handle, h.constData(), sizeof(isc_db_handle));
    return handle;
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
    if (!runAlive([this] { return Database1.open(); }, 10)) {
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

void TDM::refuseDatabase(EngineFailure::Kind kind, const QString& why) {
    const QString target = connectionTarget();
    SupportLog::write(QStringLiteral("opening ") + target, why);
    m_failure = EngineFailure::Failure{kind, {}, -1, 0};
    m_failureKind = kind;
    m_openFailed = true;
    m_lastError = EngineFailure::sentence(m_failure, EngineFailure::Action::Open, 0, target);
}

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
    const auto statement = [&query, &sql, &binds, select, prepared, fresh] {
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
    return finishStatement(query, ok, took.elapsed(), actionOf(sql, select));
}

void TDM::forgetStatements() {
    m_prepared.clear();
    m_preparedInTransaction.clear();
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
