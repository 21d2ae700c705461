#pragma once
#include <QColor>
#include <QDate>
#include <QString>

// The weekday of a date as the sheets print it: "일" .. "토" by Zeller's count (January and
// February as months 13 and 14 of the year before); empty for an invalid date.
QString WeekdayName(const QDate& date);
// The colour a printed weekday takes: Sunday red, Saturday blue, the others black.
QColor WeekdayColour(const QString& weekday);
