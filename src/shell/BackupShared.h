#pragma once
#include <QString>

#include <functional>
#include <memory>

namespace DatabaseCopies {
class EarlyCheck;
}

class QSqlDatabase;
class StartAttach;

// What the backup and restore and the start's checks of the database share (inside the shell
// only): the engine's looks at a database through a connection of their own, the steps that put
// a file on the disk, and the restore on a server that a start may run again.
namespace DatabaseBackup::Shared {

extern const QString kRestored;
extern const QString kUnfinished;
// Why a copy is not one to use.
extern const QString kCopyDamaged;
extern const QString kCopyUnchecked;

// What has been written reaches the disk before the next step relies on it.
void syncFile(const QString& path);
void syncDirOf(const QString& path);

// A connection of its own to `target`, for a look before the data module connects (which would
// add the schema's missing tables and rows to whatever it finds); false when it does not open
// (`refused` then sees the connection that did not open).
bool inConnection(const QString& target, const std::function<bool(QSqlDatabase&)>& look,
                  const std::function<void(QSqlDatabase&)>& refused = {});
// The start's look at the database file: begun beside the window's thread, and the one that found
// the file whole, kept until the data module has its own attachment (releaseStartAttachment()
// ends both).
std::unique_ptr<StartAttach>& begunLook();
std::unique_ptr<StartAttach>& keptLook();

// Whether the database holds tables of this program's schema.
bool holdsProgramTables(QSqlDatabase& db);

// Tells the hook of DatabaseBackup::onStep() that a backup or restore reached `name`.
void step(const QString& name, qint64 gbakPid = 0);

// How long the engine's validation of a copy may take.
int checkLimitMs();

// Why a database file of this process's own is not one to use: empty when the engine's full
// validation finds it whole in every page and it holds this program's tables. Only what the check
// found makes it kCopyDamaged; a check that could not be made is kCopyUnchecked with its cause
// (uncheckedBecause), *advice then saying what the administrator can do. `begun`: the validation
// already begun on the file.
QString notUsable(const QString& ownFile, QString* report, QString* advice = nullptr,
                  DatabaseCopies::EarlyCheck* begun = nullptr);
// "확인하지 못함: <cause>".
QString uncheckedBecause(const QString& cause);

// The one-generation backup of `target` (a file copy, or gbak's for a server).
QString backupFileFor(const QString& target);

} // namespace DatabaseBackup::Shared
