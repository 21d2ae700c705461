#pragma once
// A workbook this program wrote is trusted only once it has been read back: the writing library
// reports success although a part it kept in a temporary file was cut short.
#include <QByteArray>
#include <QString>

#include <memory>

namespace Excel {

// The folder the writing library keeps a workbook's parts in until it is closed: the target's own,
// so that a full disk or a folder that cannot be written fails there instead of cutting a part.
QByteArray scratchDirFor(const QString& target);

// The worksheets of a package read back while the writing library writes it: each is inflated
// and read as checkPackage reads a worksheet, as its stored bytes reach the file, so that the
// reading is done about when the writing is. checkPackage takes what was read so for a worksheet
// only where the package's directory records that very part: the same stored bytes (their length
// and checksum), inflating to the same size and checksum.
class SheetsAhead {
public:
    // Empties the file at `path`, which the library's close writes anew, and begins to follow it;
    // reads nothing where the file cannot be opened or its growth followed (the package is then
    // read whole after the close).
    SheetsAhead(const QString& path, int lastRow);
    ~SheetsAhead();
    SheetsAhead(const SheetsAhead&) = delete;
    SheetsAhead& operator=(const SheetsAhead&) = delete;
    // The library's close has returned: the rest of what was written is read, and the reading ends.
    void written();

    struct Sheet;
    // What was read of the worksheet `part`, once written() has returned; null when it was not
    // read to its end.
    const Sheet* sheet(const QString& part) const;

private:
    struct Reader;
    std::unique_ptr<Reader> m_reader;
};

// Whether the package at `path` is whole: every part inflates to its stated size and checksum,
// every XML part is well-formed to a conforming XML reader (what a spreadsheet program or a script
// library refuses is refused here) and, with `lastRow` > 0 (a sheet written here as its rows came),
// its worksheet's rows reach that row. Reads as it inflates (a long sheet is never held); false with
// the reason in *words (for the log). A worksheet `ahead` read while it was written is not read
// again.
bool checkPackage(const QString& path, int lastRow, QString* words, const SheetsAhead* ahead = nullptr);

// A workbook that could not be written to `path`: the file is removed, *error gets the cause in
// Korean (the file-size limit, the disk is full, the folder cannot be written, ...), named by `err`
// (an errno; 0 when none is known, when the target's folder is looked at instead), and `words`
// (the library's own) are kept for the log (takeWriteWords). Always false.
bool refuseWrite(const QString& path, int err, const QString& words, QString* error);
// The Korean cause alone, for a file that is not there to remove.
QString writeFailureText(const QString& path, int err);
// The library's words of this thread's last refused write, once (empty after).
QString takeWriteWords();
// Keeps `words` as this thread's last refused write's (words taken on the thread that wrote, handed
// to the one that tells the user).
void keepWriteWords(const QString& words);

} // namespace Excel
