#include "shell/DatabaseBackup.h"
#include "core/DM.h"
#include "platform/AppSettings.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QtEndian>

#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace DatabaseBackup {

namespace {

const QString kDbMissing = QStringLiteral("확인하세요. DB파일이 없습니다...");
const QString kNoBackupDrive = QStringLiteral("백업할 [D]드라브를 찾지못했습니다. [D]드라이브를 설치후 백업하세요.");
const QString kBackupMissing = QStringLiteral("확인하세요. 화일이 없습니다...");
const QString kRestored = QStringLiteral(" 현재까지 입력된 데이타베이스 복원이 완료 되었습니다.!!!");
const QString kBackupFailed = QStringLiteral("데이터베이스 백업에 실패하였습니다. 이전 백업은 그대로 남아 있습니다.\n");
const QString kKeptAs = QStringLiteral("\n\n바뀌기 전의 데이터베이스는 다음 파일로 보관되어 있습니다:\n%1");
const QString kRestoreFailed = QStringLiteral("데이터베이스 복원에 실패하였습니다. 현재 데이터베이스는 바뀌지 않았습니다.\n");
const QString kEndOthers = QStringLiteral("\n다른 프로그램을 모두 끝낸 뒤 다시 하세요.");
const QString kStillAttached =
    u"이 프로그램의 데이터베이스 연결이 닫히지 않아 아무것도 바꾸지 않았습니다. 열린 화면을 모두 닫은 뒤 다시 하세요."_s;
const QString kSaveUnderWay = QStringLiteral("저장 중인 작업이 끝나지 않았습니다. 저장을 마친 뒤 다시 하세요.");

// The connection is closed around a copy; a save under way keeps it open.
bool saveUnderWay() {
    if (!DM || !DM->busy())
        return false;
    Dialogs::info(kSaveUnderWay);
    return true;
}

// The copy is made of a closed file: the connection closes and this process must hold no
// attachment to it any more, or it would go on writing into the file that is copied or replaced.
bool closeForCopy(const QString& failedText) {
    if (!DM)
        return true;
    const bool closed = DM->disconnect();
    if (closed && DM->holdsNoAttachment())
        return true;
    QString text = failedText + kStillAttached;
    if (!DM->lastError().isEmpty())
        text += u"\n\n"_s + DM->lastError();
    Dialogs::error(text);
    return false;
}

QString partName(const QString& file) { return file + QStringLiteral(".part"); }

// rename(2) replaces the target in one step, so the old file stays whole until the new one is
// complete (QFile::rename refuses an existing target).
bool replaceFile(const QString& from, const QString& to, QString* error) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

// Copies a closed database file to `to` by way of a temporary name, checking the copy first.
bool copyChecked(const QString& from, const QString& to, QString* error) {
    const QString part = partName(to);
    if (QFileInfo::exists(part) && !QFile::remove(part)) {
        *error = QStringLiteral("%1: 임시 파일을 지울 수 없습니다").arg(part);
        return false;
    }
    QFile src(from);
    if (!src.copy(part)) {
        *error = src.errorString() + QStringLiteral(" (") + part + QStringLiteral(")");
        QFile::remove(part);
        return false;
    }
    Paths::makeOwnerOnly(part); // the whole database, password hashes included
    if (QFileInfo(part).size() != QFileInfo(from).size() || !looksLikeDatabase(part)) {
        *error = QStringLiteral("%1: 복사본이 원본과 다릅니다").arg(part);
        QFile::remove(part);
        return false;
    }
    if (!replaceFile(part, to, error)) {
        QFile::remove(part);
        return false;
    }
    return true;
}

// gbak reads the administrator password from a file readable by its owner only, so it never
// appears in a process list.
class PasswordFile {
public:
    PasswordFile() {
        m_file.setAutoRemove(true);
        if (m_file.open()) {
            m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            m_file.write(AppSettings::value(AppSettings::DbPassword).toUtf8());
            m_file.flush();
        }
    }
    QString path() const { return m_file.fileName(); }

private:
    QTemporaryFile m_file;
};

QStringList gbakLogin(const PasswordFile& pw) {
    return {QStringLiteral("-user"), AppSettings::value(AppSettings::DbUser), QStringLiteral("-fetch_password"),
            pw.path()};
}

// gbak with its time limit; false with gbak's own message (or the time-out) in *error.
bool runGbak(const QStringList& args, QString* error) {
    PasswordFile pw;
    bool ok = false;
    const int limitMs = AppSettings::value(AppSettings::GbakTimeoutMs).toInt(&ok);
    QString output;
    const int rc = Shell::runLimited(QStringLiteral("gbak"), QStringList{args.first()} + gbakLogin(pw) + args.mid(1),
                                     ok && limitMs > 0 ? limitMs : 1800000, &output);
    if (rc == 0)
        return true;
    if (rc == Shell::TimedOut)
        *error = QStringLiteral("gbak이 제한 시간 안에 끝나지 않아 멈추었습니다.");
    else if (rc < 0)
        *error = QStringLiteral("gbak을 실행할 수 없습니다.");
    else
        *error = QStringLiteral("gbak (%1)").arg(rc);
    // gbak speaks the engine's words: they go to the log, the box says what they mean.
    if (!output.isEmpty())
        *error += QLatin1Char('\n') + EngineFailure::report(EngineFailure::classifyOpening(nullptr, output), output,
                                                            EngineFailure::Action::Open, QStringLiteral("gbak"));
    return false;
}

bool serverBackup(const QString& target, const QString& file, QString* error) {
    const QString part = partName(file);
    QFile::remove(part);
    if (!runGbak({QStringLiteral("-b"), target, part}, error)) {
        QFile::remove(part);
        return false;
    }
    if (QFileInfo(part).size() <= 0) {
        *error = QStringLiteral("gbak이 백업 파일을 만들지 않았습니다.");
        QFile::remove(part);
        return false;
    }
    Paths::makeOwnerOnly(part); // the whole database, password hashes included
    return replaceFile(part, file, error);
}

// Whether anyone else uses the database: the engine's list of attachments, or, for the
// embedded engine, its refusal to open a file that another process holds. Unknown (a missing
// or damaged file, no server) leaves the decision to the copy itself. Leaves the connection open.
enum class Others { None, Some, Unknown };

Others othersAttached(int* count) {
    *count = 0;
    if (!DM)
        return Others::Unknown;
    if (!DM->ensureConnected())
        return DM->lastFailureKind() == EngineFailure::Kind::HeldElsewhere ? Others::Some : Others::Unknown;
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> "
                                         "CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0")) ||
        !q.next())
        return Others::Unknown;
    *count = q.value(0).toInt();
    return *count > 0 ? Others::Some : Others::None;
}

QString othersText(int count) {
    return count > 0 ? QStringLiteral("다른 프로그램(%1곳)이 데이터베이스를 사용하고 있습니다.").arg(count)
                     : QStringLiteral("다른 프로그램이 데이터베이스를 사용하고 있습니다.");
}

// The replaced database is kept as a backup of its own (kept) before gbak overwrites it.
bool serverRestore(const QString& target, const QString& file, const QString& kept, QString* error) {
    if (!serverBackup(target, kept, error))
        return false;
    return runGbak({QStringLiteral("-rep"), file, target}, error);
}

} // namespace

QString databaseFile() { return DM ? DM->connectionTarget() : Paths::databaseFile(); }

bool isServerTarget(const QString& target) {
    // "host:path"; a single letter before the colon is a drive, not a host.
    return target.indexOf(QLatin1Char(':')) > 1;
}

QString backupFile() {
    return QDir(Paths::backupDir())
        .filePath(isServerTarget(databaseFile()) ? QStringLiteral("ZOVEK.FBK") : QStringLiteral("ZOVEK.FDB"));
}

QString keptFileName(const QString& file, const QDateTime& now) {
    return file + QStringLiteral(".") + now.toString(QStringLiteral("yyyyMMdd-hhmmss"));
}

bool looksLikeDatabase(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(20);
    if (head.size() < 20 || head.at(0) != 1) // the first page is the header page
        return false;
    const quint16 pageSize = qFromLittleEndian<quint16>(head.constData() + 16);
    const quint16 ods = qFromLittleEndian<quint16>(head.constData() + 18);
    const bool knownSize = pageSize >= 1024 && pageSize <= 32768 && (pageSize & (pageSize - 1)) == 0;
    return knownSize && (ods & 0x7FFF) >= 10 && f.size() % pageSize == 0;
}

bool backup() {
    if (saveUnderWay())
        return false;
    const QString db = databaseFile();
    const QString bak = backupFile();
    const bool server = isServerTarget(db);
    if (!server && !QFileInfo::exists(db)) {
        Dialogs::show(kDbMissing + db);
        return false;
    }
    if (!Paths::ensureDir(Paths::backupDir())) {
        Dialogs::show(kNoBackupDrive + bak);
        return false;
    }
    QString error;
    bool ok;
    if (server) {
        ok = serverBackup(db, bak, &error);
    } else {
        // A plain copy is whole only while no one else writes into the file.
        int others = 0;
        if (othersAttached(&others) == Others::Some) {
            Dialogs::warning(kBackupFailed + othersText(others) + kEndOthers);
            return false;
        }
        if (!closeForCopy(kBackupFailed))
            return false;
        ok = copyChecked(db, bak, &error);
        // Someone who opened the file while it was copied makes the copy doubtful: the last
        // good backup stays.
        if (ok && othersAttached(&others) == Others::Some) {
            Dialogs::warning(kBackupFailed + othersText(others) + kEndOthers);
            return false;
        }
    }
    if (!ok)
        Dialogs::error(kBackupFailed + error);
    return ok;
}

bool restore(const QDateTime& now) {
    if (saveUnderWay())
        return false;
    const QString db = databaseFile();
    const QString bak = backupFile();
    if (!QFileInfo::exists(bak)) {
        Dialogs::show(kBackupMissing + bak);
        return false;
    }
    // Another process or workstation would go on writing into the replaced file.
    int others = 0;
    if (othersAttached(&others) == Others::Some) {
        Dialogs::warning(kRestoreFailed + othersText(others) + kEndOthers);
        return false;
    }
    QString error;
    bool ok;
    const bool server = isServerTarget(db);
    // Where the replaced database stays, so that a restore chosen by mistake can be undone.
    const QString kept = keptFileName(server ? bak : db, now);
    if (server) {
        if (!closeForCopy(kRestoreFailed))
            return false;
        ok = serverRestore(db, bak, kept, &error);
    } else {
        // Check the backup into a temporary file beside the database, close the connection, keep
        // the current file under a dated name, then put the copy in its place; the next
        // statement opens the restored file.
        const QString incoming = db + QStringLiteral(".restore");
        ok = copyChecked(bak, incoming, &error);
        if (ok && !closeForCopy(kRestoreFailed)) {
            QFile::remove(incoming);
            return false;
        }
        if (ok && QFileInfo::exists(db) && !QFile::rename(db, kept)) {
            error = QStringLiteral("%1: 현재 파일을 보관할 수 없습니다").arg(kept);
            ok = false;
        }
        if (ok && !replaceFile(incoming, db, &error)) {
            QFile::rename(kept, db);
            ok = false;
        }
        QFile::remove(incoming);
    }
    if (!ok) {
        Dialogs::error(kRestoreFailed + error);
        return false;
    }
    Dialogs::show(QFileInfo::exists(kept) ? kRestored + kKeptAs.arg(kept) : kRestored);
    return true;
}

} // namespace DatabaseBackup
