#pragma once
// The one rule for every text written into a workbook, whatever writes it (a new workbook, a
// streamed list, a filled template): a character XML 1.0 cannot hold (the control characters but
// tab and line feed, U+FFFE and U+FFFF) and the carriage return (which an XML reader would turn
// into a line feed) are written as the format's escape "_xHHHH_", and a text that itself reads like
// such an escape has its underscore written "_x005F_". A text read back is what was written.
#include <QString>
#include <QStringView>
#include <string>

namespace Excel {

// `text` with every "_xHHHH_" replaced by its character; false (and *out untouched) when it
// holds none, so that a plain text costs no copy.
bool unescapeCellText(QStringView text, QString* out);
inline QString unescapedCellText(QStringView text) {
    QString out;
    return unescapeCellText(text, &out) ? out : text.toString();
}

// A UTF-8 text of `size` bytes, NUL-ended after them (a NUL among them is a character too), as it
// goes into the workbook. Returns `utf8` itself when nothing is to escape, else the escaped copy
// kept in `scratch`.
const char* escapeCellText(const char* utf8, size_t size, std::string& scratch);
// The same for a NUL-ended text.
const char* escapeCellText(const char* utf8, std::string& scratch);
// The same, in place.
void escapeCellText(std::string& utf8);
// The same for a text not in UTF-8 yet (an unpaired surrogate, which no workbook can hold, becomes
// U+FFFD as in every conversion to UTF-8).
std::string escapedCellText(QStringView text);

} // namespace Excel
