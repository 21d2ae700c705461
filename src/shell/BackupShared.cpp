/*
 * Judges whether a database file can be used: first by the engine's validation of its pages, then
 * by opening it and looking for a table of the schema. Each look runs on a Qt SQL connection of
 * its own that is gone again before the function returns. The start's two attachments sit in
 * static slots handed out by reference; the kept one is offered to the data module before both are
 * dropped.
 */
#include "shell/BackupShared.h"
#include "core/DM.h"
#include "core/DatabaseCopies.h"
#include "core/Schema.h"
#include "core/SupportLog.h"
#include "platform/AppSettings.h"
#include "shell/DatabaseBackup.h"
#include "shell/StartAttach.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <ibase.h>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace DatabaseBackup::Shared {

const QString kRestored = QStringLiteral(" 현재까지 입력된 데이타베이스 복원이 완료 되었습니다.!!!");
const QString kUnfinished = u"데이터베이스 복원이 끝나지 않아 데이터베이스가 온전하지 않습니다.\n%1"_s;
const QString kCopyDamaged = u"손상됨"_s;
const QString kCopyUnchecked = u"확인하지 못함"_s;

namespace {

const QString kCopyForeign = u"이 프로그램의 데이터베이스가 아님"_s;

// A renamed or new file's name lives in its directory, which syncing the file itself need not
// cover. A directory that cannot be opened is passed over silently.
void syncDir(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_DIRECTORY | O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

// One matching table is enough. A query that fails also gives false, so the caller cannot tell it
// from a database without such tables.
bool holdsProgramTables(QSqlDatabase& db) {
    QSqlQuery q(db);
    // The engine pads system names with blanks, hence TRIM; a null system flag counts as a user
    // table.
    if (!q.exec(
            u"SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"_s))
        return false;
    while (q.next())
        if (Schema::table(q.value(0).toString()))
            return true;
    return false;
}

// A setting that is no number, zero or negative ("abc", "-5") falls back to the built-in default.
int checkLimitMs() {
    bool ok = false;
    const int limitMs = AppSettings::value(AppSettings::CopyCheckTimeoutMs).toInt(&ok);
    return ok && limitMs > 0 ? limitMs
                             : QString::fromLatin1(AppSettings::CopyCheckTimeoutMs.defaultValue).toInt();
}

void syncFile(const QString& path) {
    DatabaseCopies::syncFile(path);
}

void syncDirOf(const QString& path) {
    syncDir(QFileInfo(path).absolutePath());
}

std::unique_ptr<StartAttach>& begunLook() {
    static std::unique_ptr<StartAttach> look;
    return look;
}

std::unique_ptr<StartAttach>& keptLook() {
    static std::unique_ptr<StartAttach> look;
    return look;
}

bool inConnection(const QString& target, const std::function<bool(QSqlDatabase&)>& look,
                  const std::function<void(QSqlDatabase&)>& refused) {
    // addDatabase replaces a connection of the same name, so each call takes a new one:
    // zovek-check-1, zovek-check-2.
    static int serial = 0;
    const QString name = u"zovek-check-%1"_s.arg(++serial);
    bool result = false;
    {
        // The handle must be gone before removeDatabase, hence the inner block; neither callback
        // may keep a copy of it.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QIBASE"_s, name);
        db.setDatabaseName(target);
        db.setUserName(AppSettings::value(AppSettings::DbUser));
        db.setPassword(AppSettings::value(AppSettings::DbPassword));
        db.setConnectOptions(u"ISC_DPB_LC_CTYPE=UTF8"_s);
        if (db.open()) {
            result = look(db);
            db.close();
        } else if (refused) {
            refused(db);
        }
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

QString uncheckedBecause(const QString& cause) {
    return cause.isEmpty() ? kCopyUnchecked : kCopyUnchecked + u": "_s + cause;
}

QString notUsable(const QString& ownFile, QString* report, QString* advice, DatabaseCopies::EarlyCheck* begun) {
    DatabaseCopies::Cause why;
    switch (begun ? begun->verdict(report, &why) : DatabaseCopies::validate(ownFile, checkLimitMs(), report, &why)) {
    case DatabaseCopies::Validation::Whole:
        break;
    case DatabaseCopies::Validation::Damaged:
        return kCopyDamaged;
    case DatabaseCopies::Validation::Unchecked:
        if (advice)
            *advice = why.advice;
        return uncheckedBecause(why.text);
    }
    // Tells a file that opened without the program's tables (foreign) from one that did not open
    // (unchecked); both come back as false.
    bool opened = false;
    const bool ours = inConnection(
        ownFile,
        [&opened](QSqlDatabase& d) {
            opened = true;
            return holdsProgramTables(d);
        },
        [&ownFile](QSqlDatabase& d) {
            SupportLog::write(u"opening the database copy "_s + ownFile, d.lastError().text());
        });
    if (!ours && !opened && advice)
        *advice = u"자세한 내용은 프로그램 폴더의 Log 파일에 있습니다."_s;
    return ours ? QString() : opened ? kCopyForeign : uncheckedBecause(u"엔진이 복사본을 열지 못했습니다"_s);
}

} // namespace DatabaseBackup::Shared

namespace DatabaseBackup {

void handStartAttachmentTo(TDM& dm) {
    // The offer comes before the release, which destroys the kept look. An empty name offers
    // nothing, and the release still follows.
    if (const std::unique_ptr<StartAttach>& kept = Shared::keptLook())
        if (const QString name = kept->handOver(); !name.isEmpty())
            dm.offerConnection(name);
    releaseStartAttachment();
}

void releaseStartAttachment() {
    Shared::keptLook().reset();
    Shared::begunLook().reset();
}

} // namespace DatabaseBackup
