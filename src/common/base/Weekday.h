#pragma once
// The Korean weekday of a date, as the diaries and the construction log show it beside their date.
#include <QColor>
#include <QDate>
#include <QString>

// "일" "월" "화" "수" "목" "금" "토" of a Gregorian date, by a Zeller-type congruence; empty for
// an invalid date or one before year 1.
QString WeekdayName(const QDate& date);
QString WeekdayName(int year, int month, int day);

// The colour the week text is drawn in: blue for "토", red for "일", black otherwise.
QColor WeekdayColour(const QString& name);
