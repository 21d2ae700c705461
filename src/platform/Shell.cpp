#include "platform/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace Shell {

namespace {
std::unique_ptr<Impl>& current() {
    static std::unique_ptr<Impl> instance;
    return instance;
}
} // namespace

void install(std::unique_ptr<Impl> i) { current() = std::move(i); }

Impl& impl() {
    if (!current())
        current() = std::make_unique<DesktopShell>();
    return *current();
}

bool openDocument(const QString& path) { return impl().openDocument(path); }
bool startProgram(const QString& p, const QStringList& a, const QString& w) { return impl().startProgram(p, a, w); }
int startAndWait(const QString& p, const QStringList& a, const QString& w) { return impl().startAndWait(p, a, w); }

int runLimited(const QString& p, const QStringList& a, int t, QString* o) { return impl().runLimited(p, a, t, o); }

bool DesktopShell::openDocument(const QString& path) {
    const QUrl url = QFileInfo::exists(path) ? QUrl::fromLocalFile(path) : QUrl(path);
    return QDesktopServices::openUrl(url);
}

bool DesktopShell::startProgram(const QString& program, const QStringList& args, const QString& workDir) {
    return QProcess::startDetached(program, args, workDir);
}

int DesktopShell::startAndWait(const QString& program, const QStringList& args, const QString& workDir) {
    QProcess p;
    if (!workDir.isEmpty())
        p.setWorkingDirectory(workDir);
    p.start(program, args);
    if (!p.waitForStarted())
        return -1;
    p.waitForFinished(-1);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

int DesktopShell::runLimited(const QString& program, const QStringList& args, int timeoutMs, QString* output) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted())
        return -1;
    const bool ended = p.waitForFinished(timeoutMs);
    if (!ended) {
        p.kill();
        p.waitForFinished(5000);
    }
    if (output)
        *output = QString::fromLocal8Bit(p.readAllStandardOutput().left(64 * 1024)).trimmed();
    if (!ended)
        return TimedOut;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

bool RecordingShell::openDocument(const QString& path) {
    calls << Call{QStringLiteral("open"), path, {}};
    return result;
}
bool RecordingShell::startProgram(const QString& program, const QStringList& args, const QString&) {
    calls << Call{QStringLiteral("start"), program, args};
    return result;
}
int RecordingShell::startAndWait(const QString& program, const QStringList& args, const QString&) {
    calls << Call{QStringLiteral("wait"), program, args};
    return result ? exitCode : -1;
}

int RecordingShell::runLimited(const QString& program, const QStringList& args, int, QString* out) {
    calls << Call{QStringLiteral("wait"), program, args};
    if (out)
        *out = output;
    return result ? exitCode : -1;
}

} // namespace Shell
