#pragma once
// What went wrong when the database refused a statement, a commit or the connection itself, told
// from the engine's status codes where the client library gives them and from its words where it
// does not, and the Korean sentence a box shows for it. The engine's own words never reach a box:
// they go to the support log beside the program (SupportLog).
#include <QString>
#include <QStringList>

#include <ibase.h>

namespace EngineFailure {

enum class Kind {
    None,
    DuplicateKey,     // a row with the same key is stored already (perhaps meanwhile, by another PC)
    MissingReference, // the row refers to one that is not (or no longer) there
    StillReferenced,  // other rows refer to the row being deleted
    ChangedMeanwhile, // another PC changed or removed the row meanwhile (update conflict, deadlock)
    LockWait,         // the wait for a row another PC holds timed out
    TooLong,          // a text longer than its column
    OutOfRange,       // a number larger than its column holds
    ConnectionLost,   // the connection (network, server) went or cannot be made
    DiskFull,         // no space left for the database
    ReadOnly,         // the database cannot be written (a read-only file, folder or database)
    Damaged,          // the database file is damaged (cut short, pages unreadable)
    NotADatabase,     // the file is no database of this program (an empty file, other bytes)
    PasswordUnreadable, // the settings' database password holds what the client library refuses
    LoginRefused,     // the database refused the user or password
    HeldElsewhere,    // another program holds the database file (the embedded engine's lock)
    ShutDown,         // the database's administrator shut it down (gfix -shut): no one may attach
    ReadOnlyFile,     // the database file itself may not be written by this user (its permissions)
    ForeignDatabase,  // a database of another program: none of this program's tables are in it
    NoRights,         // the settings' database user has no rights on the program's tables
    // the settings' database user name holds what no user name can be
    UserNameUnreadable,
    Cancelled,        // the program stopped the call because it is ending (a signal)
    Other,
};

struct Failure {
    Kind kind = Kind::None;
    // The key values of a duplicate key, as the engine names them ("A-100", "3").
    QStringList keyValues;
    // The column's length (characters) of a text too long, when the engine says it; else -1.
    int limit = -1;
    // The engine's first error number, where its codes were kept (0: told from its words alone):
    // what a box can still name when the support log cannot be written.
    ISC_STATUS code = 0;
};

// From the status vector of a failed call (nullptr or a vector without codes: from the text
// alone) and the engine's words for it.
Failure classify(const ISC_STATUS* status, const QString& engineText);
// The same for a failure to attach: a refused string there is the settings' password.
Failure classifyOpening(const ISC_STATUS* status, const QString& engineText);
// From the words alone (a refusal whose codes were not kept).
Failure classify(const QString& engineText);

// What the failed call was doing, for the sentence's end.
enum class Action { Save, Delete, Read, Open };

// The Korean sentence for the failure. `waitSeconds` is the lock wait named for a LockWait;
// `target` the database file or address named for a failure to open.
QString sentence(const Failure& failure, Action action, int waitSeconds = 0, const QString& target = {});

// Writes the engine's words to the support log under `context` and gives the Korean sentence:
// what every refusal shown to a user goes through. Where the sentence would send the reader to
// the log and the log cannot be written (a program folder the user may not write), it says so
// and names the engine's error number instead. A call the program cancelled as it ends is not
// logged: nothing went wrong.
QString report(const Failure& failure, const QString& engineText, Action action, const QString& context,
               int waitSeconds = 0, const QString& target = {});

// The box for a database file `file` that could not be made (the engine's words, if any, go to the
// log as report() writes them): a folder that may not be written names `folder`, the one refused.
QString creationRefused(const Failure& failure, const QString& engineText, const QString& folder,
                        const QString& file);

// The kind a text shown already tells: one of the sentences above, or the engine's own words.
Kind kindOfShown(const QString& text);

// True when the text carries the engine's own words (English: "violation", "SQL error" ...):
// such a text never goes into a box.
bool carriesEngineWords(const QString& text);

} // namespace EngineFailure
