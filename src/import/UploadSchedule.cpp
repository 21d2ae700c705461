/*
 * Works out from the clock, the settings and the remembered marks which workbooks are to be
 * imported now, which were missed and when to ask again. Trigger times are first listed for a time
 * range, then turned into slots with one per workbook name, and finally sorted into due, held back
 * or missed by looking the name up in the marks. Nothing here changes the marks: the caller stores
 * the plan's new start and records outcomes, otherwise the same slots come back on the next call.
 * The marks also convert to and from a line of text, so they can outlive the program.
 */
#include "import/UploadSchedule.h"
#include "shell/TimeMaskEdit.h"

#include <QStringList>
#include <algorithm>

namespace {

using namespace UploadTiming;

// Holds no space or '@', which toText uses as separators; fractions of a second are dropped.
QString isoText(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")); }
QDateTime fromIso(const QString& text) { return QDateTime::fromString(text, QStringLiteral("yyyy-MM-ddThh:mm:ss")); }

QDateTime atTime(const QDate& day, const QTime& time) { return QDateTime(day, time); }

// Every moment in [from, to] at which one of the two triggers fires, oldest first.
QList<QDateTime> triggerMoments(const QDateTime& from, const QDateTime& to, const QTime& daily, const QTime& hourly) {
    QList<QDateTime> out;
    // Reached when the clock was set back before the start, or when the missed range is shorter
    // than a second.
    if (from > to)
        return out;
    for (QDate day = from.date(); day <= to.date(); day = day.addDays(1)) {
        if (daily.isValid()) {
            const QDateTime t = atTime(day, daily);
            if (t >= from && t <= to)
                out << t;
        }
        if (!hourly.isValid())
            continue;
        // The hour bounds only save work; the range check below still trims the edges. From 13:30
        // with 05:00, hour 13 gives 13:05, which is rejected, and 14:05 comes first.
        const int firstHour = day == from.date() ? from.time().hour() : 0;
        const int lastHour = day == to.date() ? to.time().hour() : 23;
        for (int h = firstHour; h <= lastHour; ++h) {
            const QDateTime t = atTime(day, QTime(h, hourly.minute(), hourly.second()));
            if (t >= from && t <= to)
                out << t;
        }
    }
    // A day's daily moment is added before its hourly ones, so 14:00 would precede 00:05 without
    // the sort. Both triggers at one moment leave it in twice; slotsIn drops the repeat.
    std::sort(out.begin(), out.end());
    return out;
}

// The first trigger moment after `now` (invalid when both triggers are off).
QDateTime nextTrigger(const QDateTime& now, const QTime& daily, const QTime& hourly) {
    QDateTime best;
    auto consider = [&](const QDateTime& t) {
        // Strictly after now: a trigger at exactly now already belongs to the range that ends at
        // now.
        if (t > now && (!best.isValid() || t < best))
            best = t;
    };
    if (daily.isValid()) {
        consider(atTime(now.date(), daily));
        consider(atTime(now.date().addDays(1), daily));
    }
    if (hourly.isValid()) {
        // At 14:10 with 05:00 this is 14:05, already past, so the hour after it, 15:05, wins.
        // Adding seconds also carries 23:05 into the next day.
        const QDateTime thisHour = atTime(now.date(), QTime(now.time().hour(), hourly.minute(), hourly.second()));
        consider(thisHour);
        consider(thisHour.addSecs(3600));
    }
    return best;
}

// One slot per workbook: the first trigger that names it.
QList<UploadSlot> slotsIn(const QDateTime& from, const QDateTime& to, const UploadSettings& s, const QTime& daily,
                          const QTime& hourly) {
    QList<UploadSlot> out;
    QStringList seen;
    for (const QDateTime& t : triggerMoments(from, to, daily, hourly)) {
        UploadSlot slot = UploadSlotAt(t, s);
        // The earliest trigger in the range sets the slot's time. With the daily period, 05:00
        // hourly and a range from 10:00, the day's workbook gets 10:05 even if the daily time is
        // 14:00.
        if (seen.contains(slot.workbook))
            continue;
        seen << slot.workbook;
        out << slot;
    }
    return out;
}

} // namespace

QString UploadMarks::toText() const {
    QStringList parts;
    parts << isoText(since);
    QStringList names = done.keys();
    // A hash has no fixed order; sorting makes equal marks give equal text.
    names.sort();
    for (const QString& name : names)
        parts << name + QLatin1Char('@') + isoText(done.value(name));
    return parts.join(QLatin1Char(' '));
}

UploadMarks UploadMarks::fromText(const QString& text) {
    UploadMarks marks;
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Empty text leaves since invalid, which UploadSchedule takes as the first tick.
    if (parts.isEmpty())
        return marks;
    marks.since = fromIso(parts.first());
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const qsizetype at = parts[i].indexOf(QLatin1Char('@'));
        // An entry with no name before the '@', or with an unreadable time, is skipped and the
        // rest are still read.
        const QDateTime when = at > 0 ? fromIso(parts[i].mid(at + 1)) : QDateTime();
        if (when.isValid())
            marks.done.insert(parts[i].left(at), when);
    }
    return marks;
}

QString UploadWorkbookName(const UploadNames& names, UploadPeriod period, const QDateTime& at) {
    return period == UploadPeriod::Hourly ? names.hourlyPrefix + at.toString(QStringLiteral("yyyyMMddHH"))
                                          : names.dailyPrefix + at.toString(QStringLiteral("yyyyMMdd"));
}

QString AutoUploadFileName(const QString& folder, const QString& workbookName, const QString& extension) {
    const QString dir = folder.trimmed();
    if (dir.isEmpty())
        return {};
    const bool separated = dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\'));
    return dir + (separated ? QString() : QStringLiteral("/")) + workbookName + extension;
}

UploadSlot UploadSlotAt(const QDateTime& at, const UploadSettings& s) {
    UploadSlot slot;
    slot.at = at;
    slot.workbook = UploadWorkbookName(s.names, s.period, at);
    slot.path = AutoUploadFileName(s.folder, slot.workbook, s.names.extension);
    // A 14:05 trigger gives "14:00" for the hourly period. For the daily period the text comes
    // from the setting, "14:30:00" giving "14:30", even when the hourly trigger fired.
    slot.readingTime = s.period == UploadPeriod::Hourly ? at.toString(QStringLiteral("hh")) + QStringLiteral(":00")
                                                        : s.dailyTime.left(5).trimmed();
    return slot;
}

QString UploadClockText(const QTime& time) {
    // Built from numbers, never from the locale's time format.
    return QStringLiteral("%1:%2:%3")
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'));
}

UploadPlan UploadSchedule(const QDateTime& now, const UploadSettings& settings, const UploadMarks& marks) {
    UploadPlan plan;
    const QTime daily = TimeMaskEdit::parse(settings.dailyTime, TimeMaskEdit::HoursMinutesSeconds);
    const QTime hourly = TimeMaskEdit::parse(settings.hourlyTime, TimeMaskEdit::MinutesSeconds);
    // The first tick ever starts watching: nothing before it is made up.
    const QDateTime since = marks.since.isValid() ? marks.since : now;
    const QDateTime lookBack = now.addSecs(-LookBackSecs);
    // The start moves forward with the clock: at 14:10 on the 5th, a start on the 2nd becomes
    // 14:10 on the 4th.
    plan.since = std::max(since, lookBack);
    // A clock set back before `since` finds no slot at all.
    plan.nextCheck = nextTrigger(now, daily, hourly);
    // Keeps the earliest moment. A 14:05:00 slot asks for 14:05:01 the next day, when the missed
    // range first reaches it.
    auto checkAt = [&plan](const QDateTime& t) {
        if (!plan.nextCheck.isValid() || t < plan.nextCheck)
            plan.nextCheck = t;
    };

    const QList<UploadSlot> current = slotsIn(plan.since, now, settings, daily, hourly);
    if (since < lookBack) {
        const QDateTime reportFrom = std::max(since, now.addSecs(-ReportBackSecs));
        // Both ranges include their ends; the second taken off keeps a slot exactly at the
        // look-back start out of the missed ones.
        for (const UploadSlot& slot : slotsIn(reportFrom, lookBack.addSecs(-1), settings, daily, hourly)) {
            // A day's workbook whose daily time passed long ago is still wanted by a later trigger.
            const bool wantedLater = std::any_of(current.begin(), current.end(),
                                                 [&](const UploadSlot& c) { return c.workbook == slot.workbook; });
            if (!marks.done.contains(slot.workbook) && !wantedLater)
                plan.missed << slot;
        }
    }
    for (const UploadSlot& slot : current) {
        if (marks.done.contains(slot.workbook))
            continue;
        // The slot falls out of the look-back a day after its time and is then reported.
        checkAt(slot.at.addSecs(LookBackSecs + 1));
        const QDateTime tried = marks.tried.value(slot.workbook);
        // A try at 14:05:10 holds the slot until 14:06:10. A try later than now, after the clock
        // was set back, does not hold it.
        if (tried.isValid() && tried <= now && tried.secsTo(now) < RetrySecs) {
            checkAt(tried.addSecs(RetrySecs));
            continue;
        }
        plan.due << slot;
    }
    return plan;
}
