#include "platform/Shell.h"
#include "platform/Termination.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace Shell {

namespace {
std::unique_ptr<Impl>& current() {
    static std::unique_ptr<Impl> instance;
    return instance;
}
} // namespace

namespace {
// A module of ours to preload into a program: the one beside the program, else the one the build
// made. Empty where neither is there, or its path is one the loader would split.
QString moduleBeside(const QString& name, const QString& built) {
    for (const QString& path : {QCoreApplication::applicationDirPath() + u'/' + name, built}) {
        const QFileInfo file(path);
        if (file.isFile() && file.isAbsolute() && !path.contains(u':') &&
            !std::any_of(path.begin(), path.end(), [](QChar c) { return c.isSpace(); }))
            return path;
    }
    return QString();
}
} // namespace

QString unicodeSearchModule() {
    static const QString module =
        moduleBeside(u"libzovek_unicode_search.so"_s, QStringLiteral(ZOVEK_UNICODE_SEARCH_MODULE));
    return module;
}

QString openGateModule() {
    static const QString module = moduleBeside(u"libzovek_open_gate.so"_s, QStringLiteral(ZOVEK_OPEN_GATE_MODULE));
    return module;
}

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

int runLimited(const QString& p, const QStringList& a, int t, QString* o, const RunOptions& r) {
    return impl().runLimited(p, a, t, o, r);
}

std::shared_mutex& childStarts() {
    static std::shared_mutex gate;
    return gate;
}

void closeOnExecAll() {
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir)
        return;
    const int own = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end || fd <= 2 || fd == own)
            continue;
        const int flags = ::fcntl(int(fd), F_GETFD);
        if (flags >= 0 && !(flags & FD_CLOEXEC))
            ::fcntl(int(fd), F_SETFD, flags | FD_CLOEXEC);
    }
    ::closedir(dir);
}

namespace {

// In the started program, before it runs its own: none of this program's files but the standard
// three goes with it (the engine's are not all marked to be closed). Files on the disk are closed
// at once: one closed only as the program runs could still hold the engine's lock for a moment
// after the program is told started. Only calls a started copy of a program may make (no
// allocation), on a small stack (Qt's child runs on one of a few kilobytes): the folder of open
// files is read a few entries at a time with the system's own call.
void keepOursFromChild() {
    const int folder = ::open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        alignas(dirent64) char entries[256];
        long got = 0;
        while ((got = ::syscall(SYS_getdents64, folder, entries, sizeof entries)) > 0) {
            for (long at = 0; at < got;) {
                const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
                at += entry->d_reclen;
                int fd = 0;
                const char* c = entry->d_name;
                for (; *c >= '0' && *c <= '9' && fd < 1 << 24; ++c)
                    fd = fd * 10 + (*c - '0');
                struct stat st {};
                if (c != entry->d_name && !*c && fd > 2 && fd != folder && ::fstat(fd, &st) == 0 &&
                    S_ISREG(st.st_mode))
                    ::close(fd);
            }
        }
        ::close(folder);
    }
    ::syscall(SYS_close_range, 3u, ~0u, CLOSE_RANGE_CLOEXEC);
}

} // namespace

bool DesktopShell::openDocument(const QString& path) {
    const QUrl url = QFileInfo::exists(path) ? QUrl::fromLocalFile(path) : QUrl(path);
    const std::lock_guard starting(childStarts());
    // Started by Qt, where nothing can be done in the started program itself.
    closeOnExecAll();
    return QDesktopServices::openUrl(url);
}

bool DesktopShell::startProgram(const QString& program, const QStringList& args, const QString& workDir) {
    const std::lock_guard starting(childStarts());
    closeOnExecAll();
    return QProcess::startDetached(program, args, workDir);
}

int DesktopShell::startAndWait(const QString& program, const QStringList& args, const QString& workDir) {
    QProcess p;
    if (!workDir.isEmpty())
        p.setWorkingDirectory(workDir);
    p.setChildProcessModifier(keepOursFromChild);
    {
        const std::lock_guard starting(childStarts());
        p.start(program, args);
        if (!p.waitForStarted())
            return -1;
    }
    p.waitForFinished(-1);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

void DesktopShell::startWatched(const QString& program, const QStringList& args, const QString& workDir,
                                std::function<void(int)> finished) {
    auto* p = new QProcess;
    if (!workDir.isEmpty())
        p->setWorkingDirectory(workDir);
    p->setChildProcessModifier(keepOursFromChild);
    // The program's own output goes where ours goes, as a program started from a desktop does.
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    auto done = std::make_shared<std::function<void(int)>>(std::move(finished));
    QObject::connect(p, &QProcess::finished, p, [p, done](int code, QProcess::ExitStatus status) {
        if (*done)
            (*done)(status == QProcess::NormalExit ? code : -1);
        p->deleteLater();
    });
    // Told from the event loop, never from inside the start below.
    QObject::connect(
        p, &QProcess::errorOccurred, p,
        [p, done](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            if (*done)
                (*done)(-1);
            p->deleteLater();
        },
        Qt::QueuedConnection);
    const std::lock_guard starting(childStarts());
    p->start(program, args);
    p->waitForStarted();
}

int DesktopShell::runLimited(const QString& program, const QStringList& args, int timeoutMs, QString* output,
                             const RunOptions& options) {
    // The secret waits in a pipe that only this program inherits: the write end is closed before
    // it starts, so it reads the secret and then the pipe's end, and nothing is left on disk.
    int secretFds[2] = {-1, -1};
    QStringList arguments = args;
    if (!options.secret.isEmpty()) {
        // The whole secret must fit in the pipe, which nobody reads before the program starts.
        if (options.secret.size() > 4096 || ::pipe2(secretFds, O_CLOEXEC) != 0)
            return -1;
        qsizetype at = 0;
        while (at < options.secret.size()) {
            const ssize_t n =
                ::write(secretFds[1], options.secret.constData() + at, size_t(options.secret.size() - at));
            if (n <= 0 && errno != EINTR)
                break;
            at += n > 0 ? n : 0;
        }
        ::close(secretFds[1]);
        if (at < options.secret.size()) {
            ::close(secretFds[0]);
            return -1;
        }
        for (QString& a : arguments)
            if (a == SecretFile)
                a = QStringLiteral("/dev/fd/%1").arg(secretFds[0]);
    }
    QList<int> inherited = options.inherited;
    if (secretFds[0] >= 0)
        inherited << secretFds[0];
    const bool ownerOnly = options.ownerOnlyFiles;
    const pid_t caller = ::getpid();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!options.preload.isEmpty() || !options.environment.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!options.preload.isEmpty()) {
            const QString preloaded = environment.value(u"LD_PRELOAD"_s);
            environment.insert(u"LD_PRELOAD"_s,
                               preloaded.isEmpty() ? options.preload : options.preload + u':' + preloaded);
        }
        for (const auto& [name, value] : options.environment)
            environment.insert(name, value);
        p.setProcessEnvironment(environment);
    }
    // Nothing to read: a question meets the end of the input instead of waiting for an answer.
    p.setStandardInputFile(QProcess::nullDevice());
    p.setChildProcessModifier([inherited, ownerOnly, caller] {
        if (ownerOnly)
            ::umask(077);
        keepOursFromChild();
        for (int fd : inherited)
            ::fcntl(fd, F_SETFD, 0);
        // The program waits for it: it ends with the program, also one that is killed, and never
        // goes on alone (a backup tool would finish a copy of the database nobody asked for).
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != caller)
            ::_exit(127); // the program ended before the line above took effect
        // The signals the program takes on a thread of its own are blocked in every other one:
        // the program started here gets them as usual.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
    });
    bool started = false;
    {
        const std::lock_guard starting(childStarts());
        p.start(program, arguments);
        started = p.waitForStarted();
    }
    if (secretFds[0] >= 0)
        ::close(secretFds[0]);
    if (!started)
        return -1;
    if (options.started)
        options.started(p.processId());
    // Waited for in short steps: a signal that ends the program ends the program started here too.
    QElapsedTimer waited;
    waited.start();
    bool clockRuns = !options.clockRuns;
    bool ended = false;
    bool stopped = false;
    // What a caller following the output was given: kept for *output, up to its limit.
    QByteArray given;
    const auto giveSaid = [&p, &given, &options] {
        const QByteArray more = p.readAllStandardOutput();
        if (more.isEmpty())
            return;
        if (given.size() < 64 * 1024)
            given.append(more);
        options.said(more);
    };
    // The program's output closed while it goes on: a wait for more would return at once, so its end
    // is waited for instead.
    bool outputClosed = false;
    if (options.said)
        QObject::connect(&p, &QProcess::readChannelFinished, [&outputClosed] { outputClosed = true; });
    while (!ended && !stopped) {
        if (options.said) {
            // Whatever the program says is passed on the moment it comes, also after a wait that
            // timed out: a wait for its end meanwhile would hold it back until the program ended.
            if (outputClosed)
                p.waitForFinished(100);
            else
                p.waitForReadyRead(100);
            giveSaid();
            ended = p.state() == QProcess::NotRunning;
        } else {
            ended = p.waitForFinished(100) || p.state() == QProcess::NotRunning;
        }
        if (!clockRuns && options.clockRuns()) {
            clockRuns = true;
            waited.restart();
        }
        stopped = !ended && (Termination::signalled() ||
                             (clockRuns && timeoutMs >= 0 && waited.elapsed() >= timeoutMs));
    }
    if (!ended) {
        p.kill();
        p.waitForFinished(5000);
    }
    if (options.said)
        giveSaid();
    if (output)
        *output = QString::fromLocal8Bit((given + p.readAllStandardOutput()).left(64 * 1024)).trimmed();
    if (!ended)
        return Termination::signalled() ? Stopped : TimedOut;
    if (p.exitStatus() == QProcess::NormalExit)
        return p.exitCode();
    // Qt gives the signal's number as the exit code of a program a signal ended.
    if (options.endedBySignal)
        *options.endedBySignal = p.exitCode();
    return Killed;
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

int RecordingShell::runLimited(const QString& program, const QStringList& args, int, QString* out,
                               const RunOptions& options) {
    calls << Call{QStringLiteral("wait"), program, args};
    secret = options.secret;
    if (options.said && !output.isEmpty())
        options.said(output.toLocal8Bit());
    if (out)
        *out = output;
    if (result && exitCode == Killed && options.endedBySignal)
        *options.endedBySignal = signal;
    return result ? exitCode : -1;
}

} // namespace Shell
