// A date serial as a sheet shows it through a date or time format, as LibreOffice Calc shows the
// same cell: the parts the format names and nothing more (a date format shows no time, a time
// format no date), elapsed hours, minutes and seconds in brackets, the 12-hour clock with AM/PM,
// month and weekday names, and fractions of a second.
#include "platform/ExcelReadParts.h"

#include <QDate>
#include <QList>
#include <array>
#include <cmath>

namespace Excel::detail {

namespace {

// One piece of a date or time section.
struct Part {
    enum Kind { Text, Year, MonthOrMinute, Month, Minute, Day, Weekday, KoreanWeekday, Hour, Second,
                ElapsedHours, ElapsedMinutes, ElapsedSeconds, AmPm, Fraction };
    Kind kind;
    int width = 0;  // how many letters (or digits of a fraction) the format writes
    QString text;   // a literal text; for AmPm the marker as written ("AM/PM", "a/p")
};

bool isClock(Part::Kind k) {
    return k == Part::Hour || k == Part::ElapsedHours;
}
bool isSeconds(Part::Kind k) {
    return k == Part::Second || k == Part::ElapsedSeconds;
}

// The run of one letter (either case) at i.
int runOf(const QString& s, qsizetype i, char16_t lower) {
    int n = 0;
    while (i + n < s.size() && s.at(i + n).toLower() == QChar(lower))
        ++n;
    return n;
}

bool startsWithAt(const QString& s, qsizetype i, QLatin1StringView word) {
    return QStringView(s).sliced(i).startsWith(word, Qt::CaseInsensitive);
}

struct Section {
    QList<Part> parts;
    bool korean = false;  // a Korean locale tag ([$-412]): names and AM/PM in Korean
    bool general = false; // the section shows the number as General
};

// The parts of a section, the letter m taken for minutes after an hour or before seconds.
Section partsOf(const QString& s) {
    Section out;
    QList<Part>& parts = out.parts;
    const auto text = [&parts](const QString& t) {
        if (!parts.isEmpty() && parts.constLast().kind == Part::Text)
            parts.last().text += t;
        else
            parts << Part{Part::Text, 0, t};
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        const char16_t lower = c.toLower().unicode();
        if (c == u'"') {
            qsizetype end = s.indexOf(u'"', i + 1);
            if (end < 0)
                end = s.size();
            text(s.mid(i + 1, end - i - 1));
            i = end;
        } else if (c == u'\\' && i + 1 < s.size()) {
            text(QString(s.at(++i)));
        } else if (c == u'_' && i + 1 < s.size()) {
            ++i;
            text(QStringLiteral(" "));
        } else if (c == u'*' && i + 1 < s.size()) {
            ++i; // a fill shows nothing in the cell's text
        } else if (c == u'[') {
            qsizetype end = s.indexOf(u']', i + 1);
            if (end < 0)
                end = s.size();
            const QString inside = s.mid(i + 1, end - i - 1);
            const QString low = inside.toLower();
            const auto all = [&low](QChar l) { return !low.isEmpty() && low.count(l) == low.size(); };
            if (all(u'h'))
                parts << Part{Part::ElapsedHours, int(low.size()), {}};
            else if (all(u'm'))
                parts << Part{Part::ElapsedMinutes, int(low.size()), {}};
            else if (all(u's'))
                parts << Part{Part::ElapsedSeconds, int(low.size()), {}};
            else if (inside.startsWith(u'$')) {
                // A currency or locale: "[$₩-412]" shows its symbol, "-412" is Korean.
                const QString symbol = inside.mid(1).section(u'-', 0, 0);
                const QString locale = inside.section(u'-', 1).toLower();
                if (!symbol.isEmpty())
                    text(symbol);
                out.korean = out.korean || locale.endsWith(QLatin1StringView("412")) ||
                             locale.startsWith(QLatin1StringView("ko"));
            }
            // Colours, conditions and numeral systems show nothing.
            i = end;
        } else if (startsWithAt(s, i, QLatin1StringView("general"))) {
            out.general = true;
            i += 6;
        } else if (startsWithAt(s, i, QLatin1StringView("am/pm"))) {
            parts << Part{Part::AmPm, 0, s.mid(i, 5)};
            i += 4;
        } else if (startsWithAt(s, i, QLatin1StringView("a/p"))) {
            parts << Part{Part::AmPm, 0, s.mid(i, 3)};
            i += 2;
        } else if (lower == u'y' || lower == u'd' || lower == u'h' || lower == u's' || lower == u'm') {
            const int n = runOf(s, i, lower);
            const Part::Kind kind = lower == u'y'   ? Part::Year
                                    : lower == u'd' ? (n >= 3 ? Part::Weekday : Part::Day)
                                    : lower == u'h' ? Part::Hour
                                    : lower == u's' ? Part::Second
                                                    : Part::MonthOrMinute;
            parts << Part{kind, n, {}};
            i += n - 1;
        } else if (lower == u'a' && runOf(s, i, u'a') >= 3) {
            const int n = runOf(s, i, u'a');
            parts << Part{Part::KoreanWeekday, n, {}};
            i += n - 1;
        } else if (c == u'.' && i + 1 < s.size() && s.at(i + 1) == u'0' && !parts.isEmpty() &&
                   isSeconds(parts.constLast().kind)) {
            int n = 0;
            while (i + 1 + n < s.size() && s.at(i + 1 + n) == u'0')
                ++n;
            parts << Part{Part::Fraction, n, {}};
            i += n;
        } else if (c == u'@') {
            // The text placeholder: nothing for a number.
        } else {
            text(QString(c));
        }
    }
    // m is a minute right after an hour or right before seconds (literals between them aside).
    const auto neighbour = [&parts](qsizetype i, int step) -> const Part* {
        for (qsizetype k = i + step; k >= 0 && k < parts.size(); k += step)
            if (parts.at(k).kind != Part::Text)
                return &parts.at(k);
        return nullptr;
    };
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (parts.at(i).kind != Part::MonthOrMinute)
            continue;
        const Part* before = neighbour(i, -1);
        const Part* after = neighbour(i, 1);
        const bool minute = (before && isClock(before->kind)) || (after && isSeconds(after->kind));
        parts[i].kind = minute ? Part::Minute : Part::Month;
    }
    return out;
}

bool showsDatePart(Part::Kind k) {
    return k == Part::Year || k == Part::Month || k == Part::Day || k == Part::Weekday || k == Part::KoreanWeekday;
}

QString padded(qint64 n, int width) {
    return QString::number(n).rightJustified(width, u'0');
}

const std::array<const char*, 12> MonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                "July",    "August",   "September", "October", "November", "December"};
const std::array<const char*, 7> DayNames = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
const std::array<const char16_t*, 7> KoreanDays = {u"월", u"화", u"수", u"목", u"금", u"토", u"일"};

} // namespace

bool isDateSection(const QString& section) {
    const Section s = partsOf(section);
    if (s.general)
        return false;
    for (const Part& p : s.parts)
        if (p.kind != Part::Text)
            return true;
    return false;
}

bool shownDateTime(double serial, const QString& section, bool date1904, QString* out) {
    const Section s = partsOf(section);
    if (s.general)
        return false;
    bool dated = false, clock = false, any = false;
    int decimals = 0;
    for (const Part& p : s.parts) {
        any = any || p.kind != Part::Text;
        dated = dated || showsDatePart(p.kind);
        clock = clock || p.kind == Part::AmPm;
        if (p.kind == Part::Fraction)
            decimals = qMax(decimals, qMin(p.width, 6));
    }
    if (!any || !std::isfinite(serial))
        return false;
    // The days a date can name (from the year 1); elapsed times may run further, as far as whole
    // units count.
    if (dated ? (serial < -693593 || serial >= 3000000) : std::fabs(serial) >= 1e8)
        return false;
    // A time without a date shows its length, its sign before it; a date before day 0 is a date.
    const bool negative = !dated && serial < 0;
    const double v = negative ? -serial : serial;
    qint64 unit = 1;
    for (int k = 0; k < decimals; ++k)
        unit *= 10;
    // Rounded to what the format shows of a second, then each part as far as it goes: 12:29:40
    // shows 12:29 through "h:mm", 23:59:59.6 shows 0:00:00 of the next day.
    const qint64 total = std::llround(v * 86400.0 * double(unit));
    const qint64 perDay = 86400 * unit;
    qint64 days = total / perDay;
    qint64 rest = total % perDay;
    if (rest < 0) {
        rest += perDay;
        --days;
    }
    const qint64 seconds = total / unit; // of the whole length, for elapsed parts
    const int secondOfDay = int(rest / unit);
    const qint64 fraction = rest % unit;
    const int hour = secondOfDay / 3600, minute = secondOfDay / 60 % 60, second = secondOfDay % 60;
    const QDate date = serialBase(date1904).addDays(days);

    QString text = negative ? QStringLiteral("-") : QString();
    for (const Part& p : s.parts) {
        switch (p.kind) {
        case Part::Text: text += p.text; break;
        case Part::Year: text += p.width <= 2 ? padded(date.year() % 100, 2) : padded(date.year(), 4); break;
        case Part::Month:
            if (p.width <= 2)
                text += padded(date.month(), p.width);
            else if (s.korean)
                text += QString::number(date.month()) + (p.width >= 5 ? QString() : QStringLiteral("월"));
            else if (p.width == 3)
                text += QLatin1StringView(MonthNames[size_t(date.month() - 1)]).left(3);
            else if (p.width == 4)
                text += QLatin1StringView(MonthNames[size_t(date.month() - 1)]);
            else
                text += QLatin1Char(MonthNames[size_t(date.month() - 1)][0]);
            break;
        case Part::Day: text += padded(date.day(), p.width); break;
        case Part::Weekday:
            if (s.korean)
                text += QString::fromUtf16(KoreanDays[size_t(date.dayOfWeek() - 1)]) +
                        (p.width >= 4 ? QStringLiteral("요일") : QString());
            else
                text += QLatin1StringView(DayNames[size_t(date.dayOfWeek() - 1)]).left(p.width >= 4 ? 9 : 3);
            break;
        case Part::KoreanWeekday:
            text += QString::fromUtf16(KoreanDays[size_t(date.dayOfWeek() - 1)]) +
                    (p.width >= 4 ? QStringLiteral("요일") : QString());
            break;
        case Part::Hour: {
            const int h = clock ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
            text += padded(h, qMin(p.width, 2));
            break;
        }
        case Part::Minute: text += padded(minute, qMin(p.width, 2)); break;
        case Part::Second: text += padded(second, qMin(p.width, 2)); break;
        case Part::ElapsedHours: text += padded(seconds / 3600, p.width); break;
        case Part::ElapsedMinutes: text += padded(seconds / 60, p.width); break;
        case Part::ElapsedSeconds: text += padded(seconds, p.width); break;
        case Part::Fraction:
            text += u'.' + padded(fraction, decimals).left(p.width).leftJustified(p.width, u'0');
            break;
        case Part::AmPm: {
            const bool pm = hour >= 12;
            if (s.korean) {
                text += pm ? QStringLiteral("오후") : QStringLiteral("오전");
            } else {
                // As written: "AM/PM" shows AM or PM, "a/p" a or p.
                const QString& w = p.text;
                const bool full = w.size() == 5;
                text += pm ? (full ? w.mid(3, 2) : w.mid(2, 1)) : (full ? w.left(2) : w.left(1));
            }
            break;
        }
        case Part::MonthOrMinute: break; // resolved above
        }
    }
    *out = text;
    return true;
}

} // namespace Excel::detail
