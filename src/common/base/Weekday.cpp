/*
 * Works out the Korean weekday of a date by arithmetic and picks the colour for a weekday name.
 */
#include "common/base/Weekday.h"

using namespace Qt::StringLiterals;

QString WeekdayName(int year, int month, int day) {
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return {};
    // January and February count as months 13 and 14 of the year before.
    qint64 y = year;
    qint64 m = month;
    if (m <= 2) {
        y -= 1;
        m += 12;
    }
    // 2024-01-01 becomes y 2023, m 13: 2023 + 505 - 20 + 5 + 35 + 1 = 2549, remainder 1 by 7,
    // which is "월".
    const qint64 h = (y + y / 4 - y / 100 + y / 400 + (13 * m + 8) / 5 + day) % 7;
    static const QString names[7] = {u"일"_s, u"월"_s, u"화"_s, u"수"_s, u"목"_s, u"금"_s, u"토"_s};
    return names[h];
}

QString WeekdayName(const QDate& date) {
    if (!date.isValid())
        return {};
    return WeekdayName(date.year(), date.month(), date.day());
}

QColor WeekdayColour(const QString& name) {
    const QString n = name.trimmed();
    if (n == u"토"_s)
        return Qt::blue;
    if (n == u"일"_s)
        return Qt::red;
    return Qt::black;
}
