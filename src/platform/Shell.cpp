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

bool splitCommandLine(const QString& line, QString* program, QStringList* args) {
    const QString text = line.trimmed();
    program->clear();
    args->clear();
    if (text.isEmpty())
        return false;
    if (QFileInfo(text).isFile()) {
        *program = text;
        return true;
    }
    QStringList words = QProcess::splitCommand(text);
    if (words.isEmpty())
        return false;
    *program = words.takeFirst();
    *args = words;
    return true;
}

void install(std::unique_ptr<Impl> i) { current() = std::move(i); }

Impl& impl() {
    if (!current())
        current() = std::make_unique<DesktopShell>();
    return *current();
}

bool openDocument(const QString& path) { return impl().openDocument(path); }
bool startProgram(const QString& p, const QStringList& a, const QString& w) { return impl().startProgram(p, a, w); }
int startAndWait(const QString& p, const QStringList& a, const QString& w) { return impl().startAndWait(p, a, w); }

void startWatched(const QString& p, const QStringList& a, const QString& w, std::function<void(int)> f) {
    impl().startWatched(p, a, w, std::move(f));
}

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

void DesktopShell::startWatched(const QString& program, const QStringList& args, const QString& workDir,
                                std::function<void(int)> finished) {
    auto* p = new QProcess;
    if (!workDir.isEmpty())
        p->setWorkingDirectory(workDir);
    // The program's own output goes where ours goes, as a program started from a desktop does.
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    auto done = std::make_shared<std::function<void(int)>>(std::move(finished));
    QObject::connect(p, &QProcess::finished, p, [p, done](int code, QProcess::ExitStatus status) {
        if (*done)
            (*done)(status == QProcess::NormalExit ? code : -1);
        p->deleteLater();
    });
    QObject::connect(p, &QProcess::errorOccurred, p, [p, done](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        if (*done)
            (*done)(-1);
        p->deleteLater();
    });
    p->start(program, args);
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

void RecordingShell::startWatched(const QString& program, const QStringList& args, const QString&,
                                  std::function<void(int)> finished) {
    calls << Call{QStringLiteral("watch"), program, args};
    if (finished)
        finished(result ? exitCode : -1);
}

int RecordingShell::runLimited(const QString& program, const QStringList& args, int, QString* out) {
    calls << Call{QStringLiteral("wait"), program, args};
    if (out)
        *out = output;
    return result ? exitCode : -1;
}

} // namespace Shell
