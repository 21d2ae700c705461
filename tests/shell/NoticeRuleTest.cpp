/*
 * Checks when a notice is due, which texts count as a time of day, and how the alarm spaces its
 * checks. The due rule and the time check are run over tables of texts. The alarm keeps state
 * between calls, so its test is one sequence in which the order of steps matters. Clock values are
 * passed in, so nothing waits for real time.
 */
#include "shell/NoticeRule.h"

#include <gtest/gtest.h>

namespace {

QDateTime at(int h, int m, int s) { return QDateTime(QDate(2024, 5, 2), QTime(h, m, s)); }

struct DueCase {
    const char* onOff;
    const char* from;
    const char* to;
    // Must be hh:mm:ss, because it is parsed into a QTime; from and to reach the rule as raw text.
    const char* now;
    bool due;
};

TEST(NoticeRuleTest, DueRuleIncludesBothEndsAndComparesTexts) {
    // Text order matches time order only for zero-padded values. ':' sorts just after '9', so "::"
    // is greater than a text starting with a digit.
    const DueCase cases[] = {
        {"TRUE", "09:00:00", "18:00:00", "09:00:00", true},
        {"TRUE", "09:00:00", "18:00:00", "12:30:15", true},
        {"TRUE", "09:00:00", "18:00:00", "18:00:00", true},
        {"TRUE", "09:00:00", "18:00:00", "08:59:59", false},
        {"TRUE", "09:00:00", "18:00:00", "18:00:01", false},
        {" TRUE ", "09:00:00", "18:00:00", "10:15:00", true},
        {"TRUE", "22:00:00", "06:00:00", "23:00:00", false}, // spans midnight: never
        {"TRUE", "22:00:00", "06:00:00", "03:00:00", false},
        {"FALSE", "00:00:00", "23:59:59", "12:00:00", false},
        {"true", "00:00:00", "23:59:59", "12:00:00", false},
        {"Y", "00:00:00", "23:59:59", "12:00:00", false},
        {"", "00:00:00", "23:59:59", "12:00:00", false},
        {"TRUE", "::", "23:59:59", "12:00:00", false}, // a blank start lies after every time
    };
    for (const DueCase& c : cases) {
        NoticeSwitch sw{QString::fromUtf8(c.onOff), QString::fromUtf8(c.from), QString::fromUtf8(c.to)};
        EXPECT_EQ(NoticeRule::isDue(sw, QTime::fromString(QString::fromUtf8(c.now), QStringLiteral("hh:mm:ss"))),
                  c.due)
            << c.onOff << " " << c.from << "-" << c.to << " at " << c.now;
    }
}

TEST(NoticeRuleTest, TimesMustBeWholeTimesOfDay) {
    for (const char* good : {"00:00:00", "09:30:00", "23:59:59"})
        EXPECT_TRUE(NoticeRule::isValidTime(QString::fromLatin1(good))) << good;
    // "9:30:00" fails for its missing zero: compared as text it would come after "18:00:00".
    for (const char* bad : {"", "::", "  :  :  ", "24:00:00", "12:60:00", "9:30:00", "12:3a:00"})
        EXPECT_FALSE(NoticeRule::isValidTime(QString::fromLatin1(bad))) << bad;
}

TEST(NoticeRuleTest, AlarmChecksEverySecondUntilDueThenWaitsItsPeriod) {
    NoticeAlarm a;
    EXPECT_TRUE(a.intervalElapsed(at(8, 0, 0)));
    EXPECT_FALSE(a.intervalElapsed(at(8, 0, 0).addMSecs(400)));
    EXPECT_TRUE(a.intervalElapsed(at(8, 0, 1)));
    EXPECT_TRUE(a.intervalElapsed(at(8, 0, 2)));
    a.fired(at(8, 0, 2)); // due: the chosen period ("1시간" at start) follows
    EXPECT_EQ(a.intervalMs(), 3600000);
    // Counted from the firing at 08:00:02: 3597 s have passed here, and the full 3600 at 09:00:02.
    EXPECT_FALSE(a.intervalElapsed(at(8, 59, 59)));
    EXPECT_TRUE(a.intervalElapsed(at(9, 0, 2)));

    a.setPeriod(QStringLiteral("10분"), at(9, 5, 0)); // restarts the count
    // 599 s after the change; counted from 09:00:02, ten minutes would already have passed.
    EXPECT_FALSE(a.intervalElapsed(at(9, 14, 59)));
    EXPECT_TRUE(a.intervalElapsed(at(9, 15, 0)));
    a.setPeriod(QStringLiteral("7분"), at(9, 20, 0)); // not offered: interval kept
    EXPECT_EQ(a.intervalMs(), 600000);
}

TEST(NoticeRuleTest, PeriodTable) {
    EXPECT_EQ(NoticeRule::periodTexts().size(), 10);
    EXPECT_EQ(NoticeRule::periodMs(QStringLiteral("10분")), 600000);
    EXPECT_EQ(NoticeRule::periodMs(QStringLiteral("50분")), 3000000);
    EXPECT_EQ(NoticeRule::periodMs(QStringLiteral("5시간")), 18000000);
    // 0 marks a text outside the table.
    EXPECT_EQ(NoticeRule::periodMs(QStringLiteral("6시간")), 0);
}

} // namespace
