#pragma once
// A workbook this program wrote is trusted only once it has been read back: the writing library
// reports success although a part it kept in a temporary file was cut short.
#include <QByteArray>
#include <QString>

namespace Excel {

// The folder the writing library keeps a workbook's parts in until it is closed: the target's own,
// so that a full disk or a folder that cannot be written fails there instead of cutting a part.
QByteArray scratchDirFor(const QString& target);

// Whether the package at `path` is whole: every part inflates to its stated size and checksum,
// every XML part is well-formed to a conforming XML reader (what a spreadsheet program or a script
// library refuses is refused here) and, with `lastRow` > 0 (a sheet written here as its rows came),
// its worksheet's rows reach that row. Reads as it inflates (a long sheet is never held); false with
// the reason in *words (for the log).
bool checkPackage(const QString& path, int lastRow, QString* words);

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
