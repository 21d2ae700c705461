#pragma once
#include <QString>
#include <QStringList>

class QRegularExpression;
class QSaveFile;

// Files written under a temporary name beside their final one (the final name + ".part") and renamed
// only once whole: a database copy, a workbook. A program ended meanwhile (killed, cut off) leaves
// the part behind, never a half file under the final name; the next start removes it, unless a file
// is being written into that folder at that moment (another instance of the program on this
// computer).
namespace PartFiles {

// The name a part of `path` is written under.
QString partOf(const QString& path);

// Held for the life of a file written into `folder`: a start running meanwhile leaves that folder's
// parts alone. Released with the process, however it ends.
class Writing {
public:
    explicit Writing(const QString& folder);
    ~Writing();
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;

private:
    int m_fd = -1;
};

// Removes from `folder` the files whose whole names `parts` matches when no file is being written
// there; the paths removed.
QStringList removeStale(const QString& folder, const QRegularExpression& parts);

// Renames the whole file `part` to `path`, never over a file of that name; false with errno set
// (EEXIST when a file of that name is there).
bool renameWhole(const QString& part, const QString& path);

// Puts a file written through a QSaveFile in its place only when every write reached the file: a
// write that failed where its writer did not look (a picture writer flushes the file itself and
// goes on) leaves the file that was there, never a file cut short. False when anything failed.
bool commitWhole(QSaveFile& file);

} // namespace PartFiles
