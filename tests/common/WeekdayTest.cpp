// The Korean weekday of a date against the calendar.
#include "common/base/Weekday.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(Weekday, MatchesTheCalendarForEveryDay) {
    // Qt numbers the days from 1 for Monday to 7 for Sunday, so the list starts at Monday and the
    // index is one less.
    const QStringList byDayOfWeek{u"월"_s, u"화"_s, u"수"_s, u"목"_s, u"금"_s, u"토"_s, u"일"_s};
    for (QDate d(1583, 1, 1); d <= QDate(2400, 12, 31); d = d.addDays(1))
        ASSERT_EQ(WeekdayName(d), byDayOfWeek.at(d.dayOfWeek() - 1))
            << d.toString(Qt::ISODate).toStdString();
    // These names are written out and do not lean on Qt's own day count. They cover the century
    // leap rule: 1900 has no 29 February, so Wednesday the 28th is followed by Thursday 1 March,
    // while 2000 has one.
    const QList<std::pair<QDate, QString>> named{{{1900, 2, 28}, u"수"_s}, {{1900, 3, 1}, u"목"_s},
                                                 {{2100, 3, 1}, u"월"_s}, {{2000, 2, 29}, u"화"_s},
                                                 {{2023, 12, 31}, u"일"_s}, {{2024, 1, 1}, u"월"_s},
                                                 {{2024, 2, 1}, u"목"_s},   {{2024, 1, 31}, u"수"_s}};
    for (const auto& [d, name] : named)
        EXPECT_EQ(WeekdayName(d), name) << d.toString(Qt::ISODate).toStdString();
}

TEST(Weekday, ColoursOfTheWeekend) {
    EXPECT_EQ(WeekdayColour(u"토"_s), QColor(Qt::blue));
    EXPECT_EQ(WeekdayColour(u"일"_s), QColor(Qt::red));
    EXPECT_EQ(WeekdayColour(u"수"_s), QColor(Qt::black));
}

} // namespace
