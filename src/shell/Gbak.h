#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// gbak, the engine's backup tool, as the server backup and restore run it: its input closed (a
// question, such as the name of the next file when a disk is full or a backup ends early, meets the
// end of the input and ends it at once), the administrator password through a pipe it inherits,
// every file it writes its owner's alone, ended with the program and after a time limit. What came
// of a run is told by its cause, from its exit status and its words; the words go to the support
// log, never into a box.
namespace Gbak {

enum class Cause {
    None,
    InUse,         // another attachment holds the database (it cannot be dropped or shut down)
    DiskFull,      // no room left where gbak or the engine writes
    FileTooLarge,  // a file-size limit stopped the writing (SIGXFSZ)
    WrongPassword, // the server refused the user or the password
    Version,       // gbak, the server or the backup file are of versions that do not go together
    Killed,        // a signal ended gbak before it was done
    ServerGone,    // the server cannot be reached or the connection broke
    TimedOut,      // gbak did not end within the time limit and was stopped
    Stopped,       // the program is ending (a signal) and stopped gbak
    NotRun,        // gbak could not be started
    BackupCut,     // the backup file ends early or is damaged inside
    NotABackup,    // the file is no backup gbak can read (or cannot be opened)
    Other,
};

// What gbak was doing: writing a backup, or reading one into a database.
enum class Action { Backup, Restore };

struct Outcome {
    Cause cause = Cause::None;
    int signal = 0; // the signal that ended it (Killed)
    QString words;  // what gbak printed
    bool ok() const { return cause == Cause::None; }
};

// The cause from runLimited()'s code, the signal that ended gbak (0 for none) and its words.
Cause causeOf(Action action, int rc, int signal, const QString& words);

// What a box says about an outcome that is not ok(), one or two sentences: `writtenAt` names where
// the writing went, for a full disk ("백업 폴더(/srv/ZOVEKBAK)"); `target` the database; `backupFile`
// the backup read or written.
QString told(const Outcome& outcome, const QString& writtenAt, const QString& target,
             const QString& backupFile);

// Runs gbak: `args` begin with the action's switch (-b, -c, -rep); the login is added after it.
// `started` runs with gbak's process id once it runs. A failure's words go to the support log.
Outcome run(Action action, const QStringList& args, const std::function<void(qint64)>& started = {});

// What the first record of a gbak backup file says: the database it was made of, as gbak was given
// its name, and when (invalid when gbak's words for the time cannot be read).
struct Header {
    bool valid = false;
    int format = 0;
    QString database;
    QDateTime madeAt;
};
// Reads the header of `fbk` (a regular file only; a few KB at most are read).
Header readHeader(const QString& fbk);
// The same from the file's first bytes.
Header parseHeader(const QByteArray& head);

// Whether a backup made of the database named `origin` is one of `target`: the same path on the
// server, whatever name the server goes by ("127.0.0.1:/srv/ZOVEK.FDB" and "srv1:/srv/ZOVEK.FDB").
bool sameDatabase(const QString& origin, const QString& target);

} // namespace Gbak
