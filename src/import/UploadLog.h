#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

// What the unattended uploads did, one line per outcome, in Data/UPLOAD.LOG beside the
// database: nobody is at the screen to read a box, so the log is where the outcome is kept.
namespace UploadLog {

inline constexpr const char* FileName = "UPLOAD.LOG";

QString path();
// "2010-03-05 14:05:30<TAB>THroper_F<TAB>P2010030514.xls<TAB>text"; false when it cannot be written.
bool append(const QDateTime& when, const QString& screen, const QString& workbook, const QString& text);
// Every line (tests, and a user who looks); empty when there is no log yet.
QStringList lines();

} // namespace UploadLog
