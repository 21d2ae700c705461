#pragma once
// What the two sheet readers (whole sheet, rows streamed) share.
#include <QString>

class XlsxPackage;

namespace Excel::detail {

// Whether a number format shows a date or time (built-in format ids and format codes).
bool isDateFormat(int id, const QString& code);

// The shared-strings and styles parts of a package, by the workbook's relationships.
void workbookParts(const XlsxPackage& pkg, QString* sharedStrings, QString* styles);

enum class Format { None, Xlsx, Xls };
// The format of a workbook a user brings, after the checks every read makes first: a plain file
// (a pipe named as a workbook would never end), not too large, readable. None with a Korean
// reason in *error.
Format workbookFormat(const QString& path, QString* error);

} // namespace Excel::detail
