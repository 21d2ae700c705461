#pragma once
// The escapes a workbook's texts carry: a character XML cannot hold (a carriage return, U+0001)
// is written "_x000D_", "_x0001_", and a text that itself reads like such an escape has its
// underscore written "_x005F_". A text read back is what was written.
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

// A UTF-8 text as the workbook writer is given it: the writer escapes the control characters
// itself, so only the underscore that starts a literal "_xHHHH_" is escaped here. Returns
// `utf8` itself when nothing is to escape, else the escaped copy kept in `scratch`.
const char* escapeCellText(const char* utf8, std::string& scratch);
// The same, in place.
void escapeCellText(std::string& utf8);

} // namespace Excel
