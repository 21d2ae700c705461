#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

class QLockFile;
namespace CopyDigest {
struct Digest;
}
class QTemporaryDir;

// The copies of a database file that a restore leaves beside it: the replaced file kept under a
// dated name and the restored copy waiting for its place. Where one of them lies and the
// database itself is missing, a database existed: the start never creates a new, empty one then.
namespace DatabaseCopies {

// The name under which a restore keeps the replaced database file (<file>.yyyyMMdd-hhmmss).
QString keptName(const QString& databaseFile, const QDateTime& now);
// The name of the restored copy before it takes the database's place (<file>.restore).
QString restoredName(const QString& databaseFile);

// The kept and restored copies of the file that exist, the last written first.
QStringList of(const QString& databaseFile);
// The copies a start may put in the database's place: those of(databaseFile) finds and the
// backup file with the dated copies beside it, the last written first.
QStringList offered(const QString& databaseFile, const QString& backupFile);

// Copies a file into a new file that is its owner's alone from the first byte (a database holds
// password hashes), on the disk when this returns. False with the reason when it failed. With
// `digest`, the digest of the bytes written, taken in the same pass.
bool copyOwnerOnly(const QString& from, const QString& to, QString* error,
                   CopyDigest::Digest* digest = nullptr);

// What the engine's full validation of every page found in a copy.
enum class Validation {
    Whole,
    Damaged,   // the engine found page errors or could not read the file as a database
    Unchecked, // the check itself could not be made (no room for the copy, gfix missing, time limit)
};

// The engine's full validation of every page (gfix -v -full, changing no page), in a child process
// that is stopped after `timeoutMs`; *report gets what it printed or why it did not run. Whole when
// it finds no error (pages allocated and not used are only a warning). The engine attaches the
// file, which rewrites its header page: only for a file of one's own (a private copy).
Validation validate(const QString& ownFile, int timeoutMs, QString* report);
// How many validations this process has begun (tests see which copies went unchecked).
int validationsBegun();

// A private copy of a database copy, in a folder of its own beside the database (the same file
// system, so that a whole one takes the database's place in one rename). The copy examined is
// only read: attaching a file rewrites its header page, so the engine sees the private copy
// alone. The folder goes with this object; one a start that was killed left behind is removed
// by the next (removeAbandoned).
class PrivateCopy {
public:
    PrivateCopy(const QString& source, const QString& folder);
    ~PrivateCopy();
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;

    bool made() const { return !m_path.isEmpty(); }
    // Why the copy was not made (for the support log).
    QString error() const { return m_error; }
    QString path() const { return m_path; }

    // Puts the private copy in `target`'s place in one rename; false with the reason.
    bool moveTo(const QString& target, QString* error);

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QLockFile> m_lock;
    QString m_path;
    QString m_error;
};

// Removes the private folders of checks that ended with their program in `folder`.
void removeAbandoned(const QString& folder);

} // namespace DatabaseCopies
