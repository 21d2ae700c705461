/*
 * Keeps two separate records: the last operator's ID in a text file, which outlives the program,
 * and the logged-in operator in memory, which mayUse() goes by; writing one does not change the
 * other.
 */
#include "common/base/Session.h"
#include "platform/PartFiles.h"
#include "platform/Paths.h"
#include "platform/SettingsFile.h"

#include <QDateTime>
#include <QSaveFile>
#include <QTextStream>

namespace Session {

QString currentOperatorFile() { return Paths::inWindowsDir(QStringLiteral("ZOVEK.TXT")); }

QString operatorId() {
    const QStringList lines = SettingsFile::readLinesAt(currentOperatorFile());
    return lines.isEmpty() ? QString() : lines.first().trimmed();
}

bool writeOperatorId(const QString& id) {
    Paths::ensureDir(Paths::windowsDir());
    QSaveFile f(currentOperatorFile());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    f.write(id.toUtf8() + '\n');
    return PartFiles::commitWhole(f);
}

// Built on first use, so it is ready even for code that runs while the program's static objects
// are still being made.
static Operator& current() {
    static Operator op;
    return op;
}

const Operator& currentOperator() { return current(); }
void setCurrentOperator(const Operator& op) { current() = op; }
void clearCurrentOperator() { current() = Operator(); }
bool isLoggedIn() { return !current().isEmpty(); }

static std::function<bool(const QString&)>& actionCheck() {
    static std::function<bool(const QString&)> check;
    return check;
}

void setActionCheck(std::function<bool(const QString&)> check) { actionCheck() = std::move(check); }

bool mayUse(const QString& actionId) {
    // Tested before the installed check, which is therefore not asked while nobody is logged in.
    if (!isLoggedIn())
        return false;
    return !actionCheck() || actionCheck()(actionId);
}

QString changeTime() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); }

} // namespace Session
