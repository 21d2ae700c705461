/*
 * Checks the rules that decide which workbooks an automatic upload should import at a given
 * moment. The clock, the settings and the marks of earlier uploads are passed in as values, so a
 * plan can be worked out for any date without waiting or touching a folder. A table of cases
 * covers which slots come due; the tests after it cover paths, the text form of the marks, the
 * pause between tries and the time of the next check. What one check leaves behind reaches the
 * next only through the marks, which is why the cases spell them out.
 */
#include "import/UploadSchedule.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Hourly prefix, daily prefix and extension, in that order: 14 o'clock on 2010-03-05 gives
// P2010030514, the whole day gives EOP20100305.
const UploadNames kHours{QStringLiteral("P"), QStringLiteral("EOP"), QStringLiteral(".xls")};
const UploadNames kEnergy{QStringLiteral("E"), QStringLiteral("ELC"), QStringLiteral(".xlsx")};

// A text that doesn't match this pattern gives an invalid QDateTime, not an error, so write every
// moment out in full, seconds included.
QDateTime moment(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd hh:mm:ss")); }

// The cases fill this by position, so a field added or moved here shifts the values in each of
// them.
struct ScheduleCase {
    const char* name;
    const char* now;
    const char* daily;
    // Minute and second within each hour: "05:30" fires at 00:05:30, 01:05:30 and so on.
    const char* hourly;
    UploadPeriod period;
    // The moment from which slots count, then workbook@time for each one already done, separated
    // by blanks.
    const char* marks;          // UploadMarks text; "" = the first tick ever
    QStringList due;            // workbook:readingTime, oldest first
    int missed;
};

// Keeps the plan's order, so comparing with the expected list also checks that older slots come
// first.
QStringList dueOf(const UploadPlan& plan) {
    QStringList out;
    for (const UploadSlot& s : plan.due)
        out << s.workbook + QLatin1Char(':') + s.readingTime;
    return out;
}

} // namespace

TEST(UploadScheduleTest, DueSlotsOnAnInjectedClock) {
    using P = UploadPeriod;
    // In the restart case 14 o'clock is done and the clock reads 17:00:00. The triggers at
    // 15:05:30 and 16:05:30 have passed and 17:05:30 has not, so workbooks 15 and 16 are due.
    const QList<ScheduleCase> cases = {
        {"first tick ever on the hourly second", "2010-03-05 14:05:30", "", "05:30", P::Hourly, "", {"P2010030514:14:00"}, 0},
        {"first tick ever after the second: nothing made up", "2010-03-05 14:05:31", "", "05:30", P::Hourly, "", {}, 0},
        {"daily time on an hourly second imports once", "2010-03-05 10:00:00", "10:00:00", "00:00", P::Hourly,
         "2010-03-05T09:59:59", {"P2010030510:10:00"}, 0},
        {"daily time in the hour imports that hour's workbook", "2010-03-05 10:20:00", "10:20:00", "", P::Hourly,
         "2010-03-05T10:19:59", {"P2010030510:10:00"}, 0},
        {"clock stalled across the hourly second", "2010-03-05 14:05:47", "", "05:30", P::Hourly,
         "2010-03-05T14:05:20", {"P2010030514:14:00"}, 0},
        {"a whole hour missed is made up", "2010-03-05 16:10:00", "", "05:30", P::Hourly,
         "2010-03-05T14:00:00 P2010030514@2010-03-05T14:05:30", {"P2010030515:15:00", "P2010030516:16:00"}, 0},
        {"midnight", "2010-03-06 00:05:30", "", "05:30", P::Hourly, "2010-03-05T23:00:00",
         {"P2010030523:23:00", "P2010030600:00:00"}, 0},
        {"month end", "2010-03-01 00:10:00", "", "10:00", P::Hourly, "2010-02-28T23:00:00",
         {"P2010022823:23:00", "P2010030100:00:00"}, 0},
        {"year end, daily", "2011-01-01 00:00:10", "23:50:00", "", P::Daily, "2010-12-31T23:00:00",
         {"EOP20101231:23:50"}, 0},
        {"day's workbook once although the hourly minute is set", "2010-03-05 14:06:00", "23:50:00", "05:30", P::Daily,
         "2010-03-05T00:00:00", {"EOP20100305:23:50"}, 0},
        {"day's workbook done: later hours import nothing", "2010-03-05 15:06:00", "23:50:00", "05:30", P::Daily,
         "2010-03-05T00:00:00 EOP20100305@2010-03-05T00:05:30", {}, 0},
        {"empty times never fire", "2010-03-05 14:05:30", "  :  :  ", "  :  ", P::Hourly, "2010-03-05T00:00:00", {}, 0},
        {"partly typed times never fire", "2010-03-05 14:05:30", "14:0 :  ", "05:3 ", P::Hourly, "2010-03-05T00:00:00", {}, 0},
        {"restart with marks neither repeats nor skips", "2010-03-05 17:00:00", "", "05:30", P::Hourly,
         "2010-03-05T14:05:30 P2010030514@2010-03-05T14:05:30", {"P2010030515:15:00", "P2010030516:16:00"}, 0},
        {"clock set back before the marks runs nothing", "2010-03-05 13:10:00", "", "05:30", P::Hourly,
         "2010-03-05T14:10:00 P2010030514@2010-03-05T14:05:30", {}, 0},
        {"clock set back within marked hours runs nothing again", "2010-03-05 14:07:00", "", "05:30", P::Hourly,
         "2010-03-05T13:00:00 P2010030513@2010-03-05T13:05:30 P2010030514@2010-03-05T14:05:30", {}, 0},
        {"at most a day back; older slots are missed", "2010-03-07 12:00:00", "", "30:00", P::Hourly,
         "2010-03-05T12:00:00", {}, 24},
    };
    for (const ScheduleCase& c : cases) {
        SCOPED_TRACE(c.name);
        UploadSettings s;
        s.dailyTime = QString::fromLatin1(c.daily);
        s.hourlyTime = QString::fromLatin1(c.hourly);
        s.period = c.period;
        s.folder = QStringLiteral("/srv/upload/");
        s.names = kHours;
        const UploadPlan plan = UploadSchedule(moment(c.now), s, UploadMarks::fromText(QString::fromLatin1(c.marks)));
        // This case is picked by the start of its name; if renamed, it would be compared with its
        // empty due list and fail. Its two days hold 48 triggers, 24 due and 24 missed.
        if (QLatin1String(c.name).startsWith(QLatin1String("at most a day"))) {
            // The last 24 hours are due; the day before them is reported, not imported.
            EXPECT_EQ(plan.due.size(), 24);
            // A day before 12:00 on the 7th is 12:00 on the 6th, and the first trigger after that
            // is 12:30, hence hour 12.
            EXPECT_EQ(plan.due.first().workbook, QStringLiteral("P2010030612"));
        } else {
            EXPECT_EQ(dueOf(plan), c.due);
        }
        EXPECT_EQ(plan.missed.size(), c.missed);
    }
}

TEST(UploadScheduleTest, SlotNamesItsWorkbookPathAndMarksRoundTrip) {
    UploadSettings s;
    s.hourlyTime = QStringLiteral("05:00");
    s.names = kEnergy;
    for (const QString& folder : {QStringLiteral("/srv/upload"), QStringLiteral("/srv/upload/")}) {
        s.folder = folder;
        // Empty marks mean a first tick, which yields a slot only because the clock stands exactly
        // on the trigger second.
        const UploadPlan plan = UploadSchedule(moment("2010-03-05 14:05:00"), s, {});
        ASSERT_EQ(plan.due.size(), 1);
        EXPECT_EQ(plan.due[0].path, QStringLiteral("/srv/upload/E2010030514.xlsx"));
    }
    // A blank folder gives no path at all, rather than a bare file name.
    EXPECT_EQ(AutoUploadFileName(QStringLiteral("  "), QStringLiteral("P2010030514"), QStringLiteral(".xls")), QString());
    EXPECT_EQ(AutoUploadFileName(QStringLiteral("D:\\DATA\\"), QStringLiteral("P2010030514"), QStringLiteral(".xls")),
              QStringLiteral("D:\\DATA\\P2010030514.xls"));

    UploadMarks marks;
    marks.since = moment("2010-03-05 14:05:00");
    marks.done.insert(QStringLiteral("E2010030514"), moment("2010-03-05 14:05:00"));
    marks.tried.insert(QStringLiteral("E2010030515"), moment("2010-03-05 15:05:00"));
    const UploadMarks back = UploadMarks::fromText(marks.toText());
    EXPECT_EQ(back.since, marks.since);
    EXPECT_EQ(back.done, marks.done);
    // Tries are not written to the text, so the one-minute pause does not outlast a restart.
    EXPECT_TRUE(back.tried.isEmpty());
    EXPECT_FALSE(UploadMarks::fromText(QStringLiteral("garbage x@y")).since.isValid());
}

TEST(UploadScheduleTest, MissingWorkbookIsTriedOnceAMinuteAndNextCheckIsExact) {
    UploadSettings s;
    s.hourlyTime = QStringLiteral("05:30");
    s.names = kHours;
    s.folder = QStringLiteral("/srv");
    UploadMarks marks = UploadMarks::fromText(QStringLiteral("2010-03-05T14:00:00"));
    // The trigger fired at 14:05:30 but the workbook could not be imported: tried, not done.
    marks.tried.insert(QStringLiteral("P2010030514"), moment("2010-03-05 14:05:30"));

    // 59 seconds after the try it is still too early; the next check falls on the full minute,
    // 14:06:30.
    UploadPlan plan = UploadSchedule(moment("2010-03-05 14:06:29"), s, marks);
    EXPECT_TRUE(plan.due.isEmpty());
    EXPECT_EQ(plan.nextCheck, moment("2010-03-05 14:06:30"));
    plan = UploadSchedule(moment("2010-03-05 14:06:30"), s, marks);
    ASSERT_EQ(plan.due.size(), 1);

    // Nothing pending: the next check is the next trigger.
    marks.done.insert(QStringLiteral("P2010030514"), moment("2010-03-05 14:05:30"));
    plan = UploadSchedule(moment("2010-03-05 14:07:00"), s, marks);
    EXPECT_TRUE(plan.due.isEmpty());
    EXPECT_EQ(plan.nextCheck, moment("2010-03-05 15:05:30"));
    // Still trying a day after its time: reported as missed from then on, never imported.
    marks.done.clear();
    // The slot of 14:05:30 is now a day and one second old, just past the limit.
    plan = UploadSchedule(moment("2010-03-06 14:05:31"), s, marks);
    ASSERT_EQ(plan.missed.size(), 1);
    EXPECT_EQ(plan.missed[0].workbook, QStringLiteral("P2010030514"));
    // The start moves up to exactly one day before the clock.
    EXPECT_EQ(plan.since, moment("2010-03-05 14:05:31"));

    // Both triggers off: never.
    s.hourlyTime.clear();
    EXPECT_FALSE(UploadSchedule(moment("2010-03-05 14:07:00"), s, marks).nextCheck.isValid());
}

TEST(UploadScheduleTest, ClockTextIgnoresTheLocale) {
    // US English would write 14:05:03 on a 12-hour clock with PM, so a locale-dependent format
    // would show up here.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(UploadClockText(QTime(14, 5, 3)), QStringLiteral("14:05:03"));
    EXPECT_EQ(UploadClockText(QTime(0, 0, 0)), QStringLiteral("00:00:00"));
    // The default locale belongs to the whole process, so it must not stay American for the tests
    // that follow.
    QLocale::setDefault(QLocale::c());
}
