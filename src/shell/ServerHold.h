#pragma once
#include <QString>

// The server database held for a restore, and what a look at it finds. A restore shuts the
// database down for everyone else through the server's service manager: first to one attachment
// (single), which refuses when anyone else is attached and lets gbak alone in for the kept backup,
// then wholly (full), in which nobody attaches and gbak still replaces it; online again when the
// restore ends or is refused. A database gbak did not finish restoring stays shut down (single) with
// a new creation time: the look tells it from the database it replaced.
namespace ServerHold {

// Single and Full shut it down (only when nobody else is attached); OneIn lets one attachment into
// a database shut down wholly; Online opens it to everyone.
enum class Mode { Single, Full, OneIn, Online };

// Sets the database's mode; Single and Full only when no other attachment is there at once. False
// with gbak-like words of the engine in *words (for the support log and Gbak::causeOf).
bool set(const QString& target, Mode mode, QString* words);

struct Look {
    enum class State { Online, Shut, Refused, Unreachable };
    State state = State::Unreachable;
    // Refused: the server refuses attachments because the database is shut down wholly (a restore
    // holds it). Unreachable: no attachment for another reason, told in `words`.
    QString words;
    // Unreachable for what the database is (missing, cut short, no database), not for the network,
    // the server or the login.
    bool databaseFault = false;
    int shutdownMode = -1; // the engine's mode: 0 online, 1 multi, 2 single, 3 full
    QString created;       // the database's creation time, as the engine keeps it
    int others = -1;       // the other attachments at the moment of the look
    bool programTables = false;
};
// Attaches to the database for a moment (as SYSDBA takes the single attachment a shut-down database
// allows) and reads what it is.
Look look(const QString& target);

} // namespace ServerHold
