/*
 * Works out the Korean weekday letter of a date and the colour that letter is printed in.
 */
#include "common/Weekday.h"

using namespace Qt::StringLiterals;

QString WeekdayName(const QDate& date) {
    if (!date.isValid())
        return {};
    int y = date.year();
    int m = date.month();
    if (m < 3) {
        m += 12;
        --y;
    }
    // 2024-01-01 counts as month 13 of 2023: (2023 + 505 - 20 + 5 + 35 + 1) % 7 = 1, Monday.
    const int w = (y + y / 4 - y / 100 + y / 400 + (13 * m + 8) / 5 + date.day()) % 7;
    static const QString names[7] = {u"일"_s, u"월"_s, u"화"_s, u"수"_s, u"목"_s, u"금"_s, u"토"_s};
    return names[w];
}

QColor WeekdayColour(const QString& weekday) {
    if (weekday == u"일"_s)
        return Qt::red;
    if (weekday == u"토"_s)
        return Qt::blue;
    return Qt::black;
}
