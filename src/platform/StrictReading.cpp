/*
 * Turns text into a number, a date or a time, or into a Fault that tells why it could not.
 * readNumber checks the form first, then trims zeros, rounds if the rule says so, tests the limits
 * and only then builds the plain text that Number::value and Number::whole parse. readDate and
 * readTime tell blank, half-typed and wrong text apart and return an invalid QDate or QTime with a
 * fault. faultText needs the rule the number was read with, because two of its texts name the
 * rule's limits.
 */
#include "platform/StrictReading.h"

#include <QRegularExpression>

#include <charconv>
#include <system_error>

using namespace Qt::StringLiterals;

namespace Strict {

namespace {

// Compared by range because QChar::isDigit also takes the digits of other scripts.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// True for an empty text, so a caller that needs at least one digit must test for that itself.
bool allDigits(QStringView s) {
    for (QChar c : s)
        if (!isDigit(c))
            return false;
    return true;
}

// Adds one in the last place of a digit string ("199" -> "200", "99" -> "100").
QString addOne(QString digits) {
    int i = int(digits.size()) - 1;
    while (i >= 0 && digits[i] == u'9')
        digits[i--] = u'0';
    // Every digit was a 9 and is now 0, so the carry becomes a new first digit. readNumber splits
    // the result counting from the right, so the extra digit lands in the whole part.
    if (i < 0)
        digits.prepend(u'1');
    else
        digits[i] = QChar(digits[i].unicode() + 1);
    return digits;
}

// Digits grouped in threes by commas from the right ("1,234,567"): one to three digits, then one
// or more groups of a comma and three digits. `s` holds only digits and commas.
bool groupedByThousands(QStringView s) {
    const qsizetype first = s.indexOf(u',');
    if (first < 1 || first > 3)
        return false;
    // `at` stands where a comma must be. In "1,234,56" the comma at 1 passes, but the one at 5
    // needs 9 characters and there are 8. The length is tested before sliced(), which must not
    // reach past the end.
    qsizetype at = first;
    while (at < s.size()) {
        if (s[at] != u',' || at + 4 > s.size() || !allDigits(s.sliced(at + 1, 3)))
            return false;
        at += 4;
    }
    return true;
}

// "-?digits-DD-DD" as a whole (a newline after it too, as a pattern's end takes one): the year as
// it stands, the month and the day.
bool dashedParts(QStringView d, QString* year, int* month, int* day) {
    if (d.endsWith(u'\n'))
        d.chop(1);
    const qsizetype n = d.size();
    // Seven is the shortest form, a one-digit year and "-DD-DD", and testing it first keeps the
    // indexes in range. In "2024-05-06" n is 10 and the dashes are at 4 and 7.
    if (n < 7 || d[n - 6] != u'-' || d[n - 3] != u'-' || !allDigits(d.sliced(n - 5, 2)) ||
        !allDigits(d.sliced(n - 2, 2)))
        return false;
    // A leading minus stays part of the year, so readDate answers YearRange for "-2024-05-06" and
    // not NotDate.
    const QStringView y = d.first(n - 6);
    const QStringView digits = y.startsWith(u'-') ? y.sliced(1) : y;
    if (digits.isEmpty() || !allDigits(digits))
        return false;
    *year = y.toString();
    *month = d.sliced(n - 5, 2).toInt();
    *day = d.sliced(n - 2, 2).toInt();
    return true;
}

} // namespace

double Number::value() const {
    // The text is plain ("-1234.5"): read as ASCII, to the same correctly rounded double.
    char buf[64];
    const qsizetype n = text.size();
    if (n > 0 && n <= qsizetype(sizeof buf)) {
        const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
        bool plain = true;
        for (qsizetype i = 0; i < n && plain; ++i) {
            plain = (p[i] >= u'0' && p[i] <= u'9') || p[i] == u'.' || p[i] == u'-';
            buf[i] = char(p[i]);
        }
        double v = 0;
        if (plain) {
            const auto [end, ec] = std::from_chars(buf, buf + n, v);
            // The whole text must be used up, or "1-2" would be read as 1.
            if (ec == std::errc() && end == buf + n)
                return v;
        }
    }
    return text.toDouble();
}

// Cuts at the point without rounding: "-1234.5" gives -1234 and "-0.5" gives 0.
qint64 Number::whole() const {
    const QStringView v(text);
    const qsizetype point = v.indexOf(u'.');
    return (point < 0 ? v : v.first(point)).toLongLong();
}

Number readNumber(const QString& text, const NumberRule& rule) {
    // Read in place: the one text made is the value's (a list or a sheet reads many numbers).
    Number out;
    const QStringView t = QStringView(text).trimmed();
    if (t.isEmpty())
        return out;
    // From here on NotNumber is the answer of each early return that sets no other fault.
    out.fault = Fault::NotNumber;
    const bool negative = t.startsWith(u'-');
    const QStringView body = t.mid(negative ? 1 : 0);
    const qsizetype point = body.indexOf(u'.');
    const QStringView wholePart = point < 0 ? body : body.left(point);
    const QStringView fracPart = point < 0 ? QStringView() : body.mid(point + 1);
    // One side of the point may be empty: "5." and ".5" are read, while "." and "-" are not.
    if ((wholePart.isEmpty() && fracPart.isEmpty()) || !allDigits(fracPart))
        return out;
    QString ungrouped; // the whole part without its commas, when it has any
    QStringView whole = wholePart;
    if (wholePart.contains(u',')) {
        // Foreign characters are looked for before the grouping is judged, so "1,2a" is NotNumber
        // and "12,34" is Grouping.
        for (QChar c : wholePart)
            if (!isDigit(c) && c != u',')
                return out;
        if (!groupedByThousands(wholePart)) {
            out.fault = Fault::Grouping;
            return out;
        }
        ungrouped = wholePart.toString().remove(u',');
        // A view into `ungrouped`, which is declared outside this block because it must live as
        // long as `whole` is used. `kept` below is held for the same reason.
        whole = ungrouped;
    } else if (!allDigits(wholePart)) {
        return out;
    }
    QStringView frac = fracPart;
    // Padding must not count against the digit limits: "007.500" becomes "7" and "5". A zero in
    // any spelling leaves both views empty, which the isZero test relies on.
    const auto trimZeros = [&whole, &frac] {
        while (whole.startsWith(u'0'))
            whole = whole.sliced(1);
        while (frac.endsWith(u'0'))
            frac.chop(1);
    };
    trimZeros();
    QString kept; // the digits rounded to the decimals kept, when there were more
    if (frac.size() > rule.decimals) {
        if (!rule.round) {
            out.fault = rule.decimals == 0 ? Fault::Fraction : Fault::TooManyDecimals;
            return out;
        }
        // The first dropped digit alone decides. The sign is held apart, so halves go away from
        // zero: -2.345 at two decimals keeps 234, becomes 235 and is written -2.35.
        const bool up = frac.at(rule.decimals) >= u'5';
        kept = whole.toString();
        kept += frac.left(rule.decimals);
        // With no decimals kept, "0.6" leaves `kept` empty, and the "0" gives addOne a digit to
        // raise to 1.
        if (up)
            kept = addOne(kept.isEmpty() ? u"0"_s : kept);
        whole = QStringView(kept).left(kept.size() - rule.decimals);
        frac = QStringView(kept).right(rule.decimals);
        // A carry can leave new zeros at the end: 1.996 at two decimals becomes 200, split into
        // "2" and "00".
        trimZeros();
    }
    if (rule.int32) {
        // Ten digits at most, and no more than 2147483647 (2147483648 below zero).
        const QStringView most = negative ? QStringView(u"2147483648") : QStringView(u"2147483647");
        // Without leading zeros, texts of equal length compare as their numbers do, so nothing is
        // converted that could overflow. This comes before the wholeDigits test, so eleven digits
        // are OutOfRange here and not TooLarge.
        if (whole.size() > most.size() || (whole.size() == most.size() && whole.compare(most) > 0)) {
            out.fault = Fault::OutOfRange;
            return out;
        }
    }
    // Tested after rounding, which can add a digit: with three whole digits and no decimals, 999.5
    // becomes 1000 and is refused.
    if (whole.size() > rule.wholeDigits) {
        out.fault = Fault::TooLarge;
        return out;
    }
    const bool isZero = whole.isEmpty() && frac.isEmpty();
    if (isZero && !rule.zero) {
        out.fault = Fault::Zero;
        return out;
    }
    // Zero has no sign here: "-0.001" rounded to two decimals is written "0" and is no Negative
    // fault.
    if (negative && !isZero && !rule.negative) {
        out.fault = Fault::Negative;
        return out;
    }
    // Three more for the minus, the point and the "0" before it.
    out.text.reserve(whole.size() + frac.size() + 3);
    if (negative && !isZero)
        out.text += u'-';
    if (whole.isEmpty())
        out.text += u'0';
    else
        out.text += whole;
    if (!frac.isEmpty()) {
        out.text += u'.';
        out.text += frac;
    }
    out.fault = Fault::None;
    return out;
}

QDate readDate(const QString& text, Fault* fault, DateForm form) {
    Fault f = Fault::None;
    QDate day;
    const QString t = text.trimmed();
    QString rest = t;
    rest.remove(u'-').remove(u' ');
    if (rest.isEmpty()) {
        f = Fault::Blank;
    } else {
        QString d = t;
        if (form == DateForm::Sheet)
            d = t.section(u' ', 0, 0); // a time of day after the date is no part of the day
        // The \2 asks for the same separator twice, so "2024/5.6" does not match.
        static const QRegularExpression sheet(u"^(-?[0-9]+)([-/.])([0-9]{1,2})\\2([0-9]{1,2})$"_s);
        static const QRegularExpression packed(u"^([0-9]{4})([0-9]{2})([0-9]{2})$"_s);
        QRegularExpressionMatch m;
        int y = 0, mo = 0, dd = 0;
        QString year;
        // The dashed form nearly every cell and input has is read without a pattern.
        if (!dashedParts(d, &year, &mo, &dd) && form == DateForm::Sheet) {
            if ((m = sheet.match(d)).hasMatch()) {
                year = m.captured(1);
                mo = m.captured(3).toInt();
                dd = m.captured(4).toInt();
            } else if ((m = packed.match(d)).hasMatch()) {
                year = m.captured(1);
                mo = m.captured(2).toInt();
                dd = m.captured(3).toInt();
            }
        }
        // dashedParts fills its outputs only when it succeeds, so an empty year means that no form
        // matched.
        if (year.isEmpty()) {
            // The literals of a date edit with some positions still blank.
            static const QRegularExpression partly(u"^[0-9 ]{4}-[0-9 ]{2}-[0-9 ]{2}$"_s);
            // Matched against the untrimmed text, because blanks at the ends are positions of the
            // edit: "2024-05-  " would lose two of its ten.
            f = form == DateForm::Dashed && partly.match(text).hasMatch() ? Fault::HalfTyped : Fault::NotDate;
        } else if (year.size() != 4 || (y = year.toInt()) < 1) {
            // "99-01-01" fails by its length and "0000-01-01" by its value.
            f = Fault::YearRange;
        } else {
            // QDate knows the calendar: 2023-02-29 has the right form but is not valid.
            day = QDate(y, mo, dd);
            if (!day.isValid())
                f = Fault::NotDate;
        }
    }
    if (fault)
        *fault = f;
    return f == Fault::None ? day : QDate();
}

QTime readTime(const QString& text, Fault* fault, bool seconds) {
    Fault f = Fault::None;
    QTime at;
    QString rest = text;
    rest.remove(u':').remove(u' ');
    if (rest.isEmpty()) {
        f = Fault::Blank;
    } else {
        static const QRegularExpression minutes(u"^([0-9]{2}):([0-9]{2})$"_s);
        static const QRegularExpression withSeconds(u"^([0-9]{2}):([0-9]{2}):([0-9]{2})$"_s);
        const QString t = text.trimmed();
        const QRegularExpressionMatch m = (seconds ? withSeconds : minutes).match(t);
        if (!m.hasMatch()) {
            static const QRegularExpression partly(u"^[0-9 ]{0,2}(:[0-9 ]{0,2}){1,2}$"_s);
            // Digits without their colon, such as "1230", also count as unfinished, while "12:3x"
            // is NotTime.
            f = partly.match(text).hasMatch() || allDigits(rest) ? Fault::HalfTyped : Fault::NotTime;
        } else {
            // "24:00" passes the pattern, and QTime then finds it invalid.
            at = QTime(m.captured(1).toInt(), m.captured(2).toInt(), seconds ? m.captured(3).toInt() : 0);
            if (!at.isValid())
                f = Fault::NotTime;
        }
    }
    if (fault)
        *fault = f;
    return f == Fault::None ? at : QTime();
}

// A high surrogate skips the low one after it; a surrogate without its partner counts as one
// character.
int characters(QStringView text) {
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++n)
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    return n;
}

QString faultText(Fault fault, const NumberRule& rule) {
    switch (fault) {
    case Fault::None:
        return {};
    case Fault::Blank:
        return u"값이 없습니다"_s;
    case Fault::NotNumber:
        return u"숫자가 아닙니다"_s;
    case Fault::Grouping:
        return u"천 단위 쉼표(,)의 자리가 맞지 않습니다"_s;
    case Fault::Fraction:
        return u"소수는 넣을 수 없습니다"_s;
    case Fault::TooManyDecimals:
        return u"소수 %1자리까지 넣을 수 있습니다"_s.arg(rule.decimals);
    case Fault::TooLarge:
        return u"정수부는 %1자리까지 넣을 수 있습니다"_s.arg(rule.wholeDigits);
    case Fault::OutOfRange:
        return u"-2,147,483,648부터 2,147,483,647까지 넣을 수 있습니다"_s;
    case Fault::Negative:
        return u"음수는 넣을 수 없습니다"_s;
    case Fault::Zero:
        return u"0은 넣을 수 없습니다"_s;
    case Fault::NotDate:
        return u"날짜가 아닙니다"_s;
    case Fault::YearRange:
        return u"연도는 0001년부터 9999년까지 넣을 수 있습니다"_s;
    case Fault::NotTime:
        return u"시간이 아닙니다"_s;
    case Fault::HalfTyped:
        return u"끝까지 입력되지 않았습니다"_s;
    }
    // Reached only by a value outside the enum. As the switch has no default, a compiler can warn
    // when a new Fault gets no text.
    return {};
}

} // namespace Strict
