#pragma once
#include "platform/PartFiles.h"

#include <QString>
#include <QStringList>

// The part of a copy being written: a backup, a kept backup or a restored database is written under
// its name + ".part" and renamed when whole. A program ended meanwhile (killed, cut off) leaves the
// part behind, a copy of the database with its password hashes that nothing would ever use; the next
// start removes it, unless a copy is being written into that folder at that moment (another instance
// of the program on this computer).
namespace BackupParts {

// Held for the life of a copy written into `folder`: a start running meanwhile leaves that folder's
// parts alone.
using Writing = PartFiles::Writing;

// Removes from `folder` the parts of the files named (name.part, name.restore.part and the dated
// name.yyyyMMdd-hhmmss.part) when no copy is being written there; the paths removed.
QStringList removeStale(const QString& folder, const QStringList& fileNames);

} // namespace BackupParts
