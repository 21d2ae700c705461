#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <shared_mutex>

// Opening documents and starting outside programs. A program is always started with its
// arguments as a list, never through a shell command line. Tests install RecordingShell.
namespace Shell {

// How runLimited() starts a program that handles secrets.
struct RunOptions {
    // Every file the program creates is its owner's alone from its first byte (umask 077).
    bool ownerOnlyFiles = false;
    // Handed over through a pipe the program inherits, never through a file: an argument equal to
    // SecretFile is replaced by the name under which the program reads it (/dev/fd/N).
    QByteArray secret;
    // Runs on the calling thread once the program has started, with its process id.
    std::function<void(qint64)> started;
    // Set to the number of the signal that ended the program, when one did (Killed).
    int* endedBySignal = nullptr;
    // Runs on the calling thread with each piece of the program's output as it comes (standard
    // output and error together), while it runs and once it has ended, for a caller that follows
    // what the program says.
    std::function<void(const QByteArray&)> said;
    // A library the program loads before its own ones (LD_PRELOAD, ahead of what the environment
    // preloads already): unicodeSearchModule() for the engine's tools.
    QString preload;
    // Variables set in the program's environment, over the ones it inherits.
    QList<std::pair<QString, QString>> environment;
    // Descriptors of the caller's the program inherits under the same numbers: pipes and sockets
    // (a file on the disk never goes with it; every other file of the caller's stays out of it).
    // The caller keeps and closes its own.
    QList<int> inherited;
    // When given, the time limit counts from the first moment this is true (for a program that
    // first waits for the caller).
    std::function<bool()> clockRuns;
};

// The module that answers the database engine's search for its Unicode library at once, for the
// engine's tools to preload: the one beside the program, else the one the build made. Empty where
// neither is there, or its path is one the loader would split (a blank or a colon in it).
QString unicodeSearchModule();
// The module that holds a program's first opening of one file until the caller lets it go
// (ZOVEK_GATE_FILE, ZOVEK_GATE_FD): for a check started while its copy is still being written.
// Found as unicodeSearchModule() is.
QString openGateModule();
inline const QString SecretFile = QStringLiteral("{secret}");

class Impl {
public:
    virtual ~Impl() = default;
    // Opens a document or folder with the desktop's program for it.
    virtual bool openDocument(const QString& path) = 0;
    // Starts a program and returns at once.
    virtual bool startProgram(const QString& program, const QStringList& args, const QString& workDir) = 0;
    // Starts a program and waits for it to end; its exit code, or -1 when it could not start.
    virtual int startAndWait(const QString& program, const QStringList& args, const QString& workDir) = 0;
    // Starts a program and returns at once; `finished` runs on the GUI thread with its exit code
    // when it ends, or with -1 when it could not start or did not end normally.
    virtual void startWatched(const QString& program, const QStringList& args, const QString& workDir,
                              std::function<void(int)> finished) = 0;
    // The same with a time limit (the program is killed after it: TimedOut) and its output
    // (standard output and error together, at most 64 KB) in *output. The program reads no input:
    // one that asks a question (a tool that waits for the name of its next file when a disk is
    // full) reads the end of its input and gives up at once. The program started ends with this
    // one: killed at once when a signal ends this program (Stopped), and by the system when this
    // program is killed. A program a signal ended is Killed.
    virtual int runLimited(const QString& program, const QStringList& args, int timeoutMs, QString* output,
                           const RunOptions& options) = 0;
};

// What runLimited() returns when the program did not end in time, and when it was stopped because
// this program is ending (a signal).
inline constexpr int TimedOut = -2;
inline constexpr int Stopped = -3;
// What runLimited() returns when a signal ended the program (RunOptions::endedBySignal says which).
inline constexpr int Killed = -4;

void install(std::unique_ptr<Impl> impl);
Impl& impl();

// Held alone while a program is started here, until it runs its own program (which closes its
// copies of this program's open files); shared while the engine opens a database file on this
// computer. The engine opens the file twice (the second time so that its writes go straight to
// the disk) and locks each opening: a program started between the two would hold the first
// opening, and its lock, until it runs, and the second would be refused as if another program
// used the database.
std::shared_mutex& childStarts();

// Marks every file this program holds open, but the standard input, output and error, to be closed
// in a program started here. The engine's own files are not marked: a program started meanwhile
// would hold the database file, and its lock, while it runs (a document's viewer for hours), and
// this program's next opening of the database would be refused as if another program used it.
void closeOnExecAll();

bool openDocument(const QString& path);
bool startProgram(const QString& program, const QStringList& args = {}, const QString& workDir = {});
int startAndWait(const QString& program, const QStringList& args = {}, const QString& workDir = {});
void startWatched(const QString& program, const QStringList& args, const QString& workDir,
                  std::function<void(int)> finished);
// Splits a command line into the program and its arguments as a command line is split (blanks
// part words, double quotes group them); a whole line that names an existing file is the
// program alone, blanks and all. False for a blank line.
bool splitCommandLine(const QString& line, QString* program, QStringList* args);
int runLimited(const QString& program, const QStringList& args, int timeoutMs, QString* output = nullptr,
               const RunOptions& options = {});

class DesktopShell : public Impl {
public:
    bool openDocument(const QString& path) override;
    bool startProgram(const QString& program, const QStringList& args, const QString& workDir) override;
    int startAndWait(const QString& program, const QStringList& args, const QString& workDir) override;
    void startWatched(const QString& program, const QStringList& args, const QString& workDir,
                      std::function<void(int)> finished) override;
    int runLimited(const QString& program, const QStringList& args, int timeoutMs, QString* output,
                   const RunOptions& options) override;
};

// Records what would have been opened or started.
class RecordingShell : public Impl {
public:
    struct Call {
        QString kind; // "open", "start", "wait", "watch"
        QString target;
        QStringList args;
    };
    QList<Call> calls;
    bool result = true;
    int exitCode = 0;
    QString output; // what a waited-for program printed
    QByteArray secret; // what the last runLimited() would have handed over through its pipe
    int signal = 0; // with exitCode Killed: the signal that ended it

    bool openDocument(const QString& path) override;
    bool startProgram(const QString& program, const QStringList& args, const QString& workDir) override;
    int startAndWait(const QString& program, const QStringList& args, const QString& workDir) override;
    // Reports the end at once: exitCode, or -1 when result is false.
    void startWatched(const QString& program, const QStringList& args, const QString& workDir,
                      std::function<void(int)> finished) override;
    int runLimited(const QString& program, const QStringList& args, int timeoutMs, QString* output,
                   const RunOptions& options) override;
};

} // namespace Shell
