/*
 * Adds decimal figures exactly by holding them as whole millionths in a 128-bit integer. A figure
 * enters through of(), which scales integers directly and has other values read digit by digit by
 * readMicros(); the result leaves through text(), whole() or format(), the last working on the
 * digits of text(). Rounding happens when a figure has more than six decimals and when a whole
 * number is asked for, both times with halves going to the even neighbour.
 */
#include "platform/ExactSum.h"
#include "platform/NumberFormat.h"

#include <limits>

namespace {

constexpr qint64 MicrosPerUnit = 1000000;
constexpr int MicroDigits = 6;
// Thirty digits times a million stay below 10^36, well inside the 128-bit range of about 1.7 *
// 10^38.
constexpr int MostWholeDigits = 30;

// A decimal text read into millionths: an optional sign, digits with at most one point (a digit
// on at least one side), blanks around; decimals past the sixth are rounded, halves to the even
// neighbour. False for anything else.
bool readMicros(QStringView text, __int128* out) {
    text = text.trimmed();
    qsizetype i = 0;
    const bool negative = i < text.size() && text[i] == u'-';
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    __int128 whole = 0, frac = 0;
    int wholeDigits = 0, fracDigits = 0;
    bool point = false, roundUp = false, restNonZero = false;
    int firstDropped = -1;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return false;
        const int digit = c - u'0';
        if (!point) {
            // Leading zeros do not trip the limit, since `whole` is still 0 after them.
            if (++wholeDigits > MostWholeDigits && whole > 0)
                return false;
            whole = whole * 10 + digit;
        } else if (fracDigits < MicroDigits) {
            frac = frac * 10 + digit;
            ++fracDigits;
        } else if (firstDropped < 0) {
            firstDropped = digit;
            ++fracDigits;
        } else {
            restNonZero = restNonZero || digit != 0;
            ++fracDigits;
        }
    }
    if (wholeDigits == 0 && fracDigits == 0)
        return false;
    // Fills the decimals up to six places: "1.5" has frac 5, which becomes 500000, giving 1500000
    // millionths.
    for (int d = std::min(fracDigits, MicroDigits); d < MicroDigits; ++d)
        frac *= 10;
    __int128 micros = whole * MicrosPerUnit + frac;
    // "0.0000025" stays at 2, "0.0000035" goes to 4, and "0.00000251" goes to 3 because a digit
    // after the 5 is not zero. The sign is applied later, so negative figures round alike.
    if (firstDropped > 5 || (firstDropped == 5 && (restNonZero || micros % 2 == 1)))
        roundUp = true;
    if (roundUp)
        ++micros;
    *out = negative ? -micros : micros;
    return true;
}

// Expects a value of zero or more; callers split off the sign first.
QString digitsText(__int128 v) {
    if (v == 0)
        return QStringLiteral("0");
    QString out;
    for (; v > 0; v /= 10)
        out.prepend(QChar(u'0' + int(v % 10)));
    return out;
}

} // namespace

ExactSum ExactSum::of(qint64 whole) {
    ExactSum a;
    a.m_micros = __int128(whole) * MicrosPerUnit;
    return a;
}

ExactSum ExactSum::of(const QVariant& value, bool* ok) {
    if (ok)
        *ok = true;
    ExactSum a;
    if (value.isNull())
        return a;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::UShort:
        a.m_micros = __int128(value.toLongLong()) * MicrosPerUnit;
        return a;
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        // Read unsigned, as the upper half of this range does not fit a qint64.
        a.m_micros = __int128(value.toULongLong()) * MicrosPerUnit;
        return a;
    default:
        break;
    }
    // A double, or the driver's text of one, is read as the plain digits it stands for; a
    // decimal column's text (its stored digits) as it stands.
    const QString text = value.toString();
    // A text such as "1e+05" fails the first reading at the "e" and gets its second chance as
    // plain digits.
    if (!readMicros(text, &a.m_micros) && !readMicros(NumberFormat::plain(value), &a.m_micros)) {
        a.m_micros = 0;
        if (ok)
            *ok = false;
    }
    return a;
}

bool ExactSum::addWhole(const QVariant& value) {
    bool ok = false;
    const ExactSum figure = of(value, &ok);
    // An unreadable text comes back from of() as 0, so this adds nothing.
    m_micros += __int128(figure.whole()) * MicrosPerUnit;
    return ok;
}

QString ExactSum::text() const {
    const __int128 v = m_micros < 0 ? -m_micros : m_micros;
    return (m_micros < 0 ? QStringLiteral("-") : QString()) + digitsText(v / MicrosPerUnit) + u'.' +
           digitsText(v % MicrosPerUnit).rightJustified(MicroDigits, u'0');
}

qint64 ExactSum::whole() const {
    const __int128 v = m_micros < 0 ? -m_micros : m_micros;
    __int128 q = v / MicrosPerUnit;
    const __int128 twice = 2 * (v % MicrosPerUnit);
    if (twice > MicrosPerUnit || (twice == MicrosPerUnit && q % 2 == 1))
        ++q;
    // Capped after rounding and on the magnitude, so a negative sum stops at minus the largest
    // qint64.
    const __int128 most = std::numeric_limits<qint64>::max();
    if (q > most)
        q = most;
    return qint64(m_micros < 0 ? -q : q);
}

QString ExactSum::format(const QString& pattern) const { return NumberFormat::format(pattern, text()); }
