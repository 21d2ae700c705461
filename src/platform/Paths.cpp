/*
 * Works out the program's file locations and prepares names and folders for use. Paths are
 * computed anew on each call, so a changed environment variable counts from the next one. The work
 * folders and the database file hang from programDir() and move with it, while the backup folder
 * and the fixed database path can also be set on their own. Asking for a path creates nothing; a
 * caller about to write calls ensureDir() first.
 */
#include "platform/Paths.h"

#include <QFile>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString fromEnv(const char* name) {
    const QString v = qEnvironmentVariable(name);
    // An empty variable counts as unset. It is tested before cleaning, so callers need only check
    // for an empty result.
    return v.isEmpty() ? QString() : QDir::cleanPath(v);
}
} // namespace

namespace Paths {

QString programDir() {
    const QString env = fromEnv("ZOVEK_PROGRAM_DIR");
    if (!env.isEmpty())
        return env;
    // The application's folder is known only once the application object exists; a call before
    // that gets the current folder, so the answer can change during startup.
    if (QCoreApplication::instance())
        return QDir::cleanPath(QCoreApplication::applicationDirPath());
    return QDir::currentPath();
}

QString windowsDir() {
    const QString env = fromEnv("ZOVEK_WINDOWS_DIR");
    if (!env.isEmpty())
        return env;
    return QDir::homePath() + QStringLiteral("/.config/zovek");
}

QString inProgramDir(const QString& relative) { return QDir(programDir()).filePath(relative); }
QString inWindowsDir(const QString& relative) { return QDir(windowsDir()).filePath(relative); }

QString dataDir() { return inProgramDir(QStringLiteral("Data")); }
QString stampDir() { return inProgramDir(QStringLiteral("Injang")); }
QString excelDir() { return inProgramDir(QStringLiteral("ZkExcel")); }
QString imagePrintDir() { return inProgramDir(QStringLiteral("ImgPrt")); }
QString templateDir() { return inProgramDir(QStringLiteral("ECLFold")); }
QString journalDir() { return inProgramDir(QStringLiteral("BseFold")); }
QString fileDir() { return inProgramDir(QStringLiteral("FileFold")); }
QString scriptDir() { return inProgramDir(QStringLiteral("Triggers")); }

QString databaseFile() { return QDir(dataDir()).filePath(QStringLiteral("ZOVEK.FDB")); }

QString fixedDatabasePath() {
    const QString env = fromEnv("ZOVEK_FIXED_DB");
    return env.isEmpty() ? databaseFile() : env;
}

QString backupDir() {
    const QString env = fromEnv("ZOVEK_BACKUP_DIR");
    return env.isEmpty() ? inProgramDir(QStringLiteral("ZOVEKBAK")) : env;
}

bool ensureDir(const QString& path) {
    if (QFileInfo(path).isDir())
        return true;
    // Creates missing parent folders as well.
    return QDir().mkpath(path);
}

QString safeFileName(const QString& name) {
    QString n = name;
    // Backslashes become slashes first, so that the cut at the last slash drops Windows folders
    // too: "..\a:b.txt" becomes "../a:b.txt", then "a:b.txt", and the loop leaves "ab.txt". A name
    // ending in a slash gives an empty text.
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    n = n.section(QLatin1Char('/'), -1);
    QString out;
    out.reserve(n.size());
    for (const QChar c : n) {
        if (c.unicode() < 0x20 || c == QLatin1Char(':'))
            continue;
        out.append(c);
    }
    out = out.trimmed();
    // After trimming, so that blanks cannot shield leading dots; ".." ends up empty and ".x"
    // becomes "x".
    while (out.startsWith(QLatin1Char('.')))
        out.remove(0, 1);
    return out;
}

} // namespace Paths

namespace Paths {

bool makeOwnerOnly(const QString& path) {
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace Paths
