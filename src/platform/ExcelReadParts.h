#pragma once
// What the two sheet readers (whole sheet, rows streamed) share.
#include <QString>

namespace Excel::detail {

// Whether a number format shows a date or time (built-in format ids and format codes).
bool isDateFormat(int id, const QString& code);

} // namespace Excel::detail
