#pragma once
// The support log: what the database said when it refused something (its own words, which no box
// shows), and the settings the program could not take, for whoever supports the site. A file "Log"
// in the program folder, readable by its owner only; when it would grow past MaxBytes it becomes
// "Log.1" (replacing the older one) and a new "Log" starts, so that the two never hold more than
// twice that.
#include <QString>

namespace SupportLog {

inline constexpr qint64 MaxBytes = 1024 * 1024;
// One entry at most this long; longer words are cut (the log is for reading, not for keeping).
inline constexpr int MaxEntryChars = 8000;

QString path();

// Appends a dated entry: `context` (what was being done) and the text, its lines indented. False
// when the log could not be written (a folder the user may not write, a full disk): whoever
// would send the reader to it says what it would have held instead.
bool write(const QString& context, const QString& text);

} // namespace SupportLog
