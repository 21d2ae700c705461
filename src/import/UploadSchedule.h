#pragma once
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

// When the scheduled uploaders import which workbook.
//
// Two triggers fire: once a day at the daily time (hh:mm:ss) and once an hour at the hourly
// minute and second (mm:ss). The selection decides what a trigger imports: the workbook of the
// trigger's hour ("시간별") or of its day ("일별"). A workbook is imported once: each slot is
// keyed by its workbook name, so two triggers that name the same workbook import it once.
// Slots missed while the program was busy or closed are made up on the next tick, looking back
// at most a day; older ones are reported as missed and never imported.

// "시간별" or "일별".
enum class UploadPeriod { Hourly, Daily };

// How one uploader names its workbooks: "P" + yyyyMMddHH, "EOP" + yyyyMMdd, ".xls".
struct UploadNames {
    QString hourlyPrefix;
    QString dailyPrefix;
    QString extension;
};

// The schedule's settings as the screen's edits hold them at the moment.
struct UploadSettings {
    QString dailyTime;   // hh:mm:ss; blank or partial: the daily trigger is off
    QString hourlyTime;  // mm:ss; blank or partial: the hourly trigger is off
    UploadPeriod period = UploadPeriod::Hourly;
    QString folder;
    UploadNames names;
};

// What the schedule remembers between ticks and between runs of the program.
struct UploadMarks {
    // Slots before this moment are never due (invalid before the first tick ever).
    QDateTime since;
    // Workbook name -> its slot time: imported, given up, or reported as missed.
    QHash<QString, QDateTime> done;
    // Workbook name -> the last try that found no readable workbook (kept in memory only).
    QHash<QString, QDateTime> tried;

    // The kept part (since and done) as one line of text, and back.
    QString toText() const;
    static UploadMarks fromText(const QString& text);
};

struct UploadSlot {
    QDateTime at;        // the moment its trigger fired or should have fired
    QString workbook;    // "P2010030514"
    QString path;        // folder joined with workbook + extension
    QString readingTime; // the time column of its rows: "14:00", or the daily time's hh:mm
};

struct UploadPlan {
    QList<UploadSlot> due;    // oldest first, one per workbook
    QList<UploadSlot> missed; // older than the look-back and never imported
    QDateTime since;          // the look-back start to keep in the marks
    QDateTime nextCheck;      // nothing becomes due before this moment (invalid: never)
};

namespace UploadTiming {
inline constexpr qint64 LookBackSecs = 24 * 3600;
inline constexpr qint64 RetrySecs = 60;
// Misses older than this are not even reported one by one.
inline constexpr qint64 ReportBackSecs = 31LL * 24 * 3600;
} // namespace UploadTiming

// The workbook's name without folder and extension: "P2010030514", "EOP20100305".
QString UploadWorkbookName(const UploadNames& names, UploadPeriod period, const QDateTime& at);
// The path of a workbook in the upload folder; the folder text may end with a separator or not.
// Empty when the folder is blank.
QString AutoUploadFileName(const QString& folder, const QString& workbookName, const QString& extension);
// The slot of a trigger at `at`: the workbook of its hour or day and the reading time of its rows.
UploadSlot UploadSlotAt(const QDateTime& at, const UploadSettings& settings);
// The clock's text: hh:mm:ss of the 24-hour day, whatever the locale.
QString UploadClockText(const QTime& time);

// The slots that are due at `now` and those that are past the look-back.
UploadPlan UploadSchedule(const QDateTime& now, const UploadSettings& settings, const UploadMarks& marks);
