#include "platform/NumberFormat.h"

#include <QLocale>
#include <QStringList>
#include <charconv>
#include <cmath>
#include <cstring>

using namespace Qt::StringLiterals;

namespace NumberFormat {

namespace {

// A decimal number as digits: sign, integer digits and fraction digits.
struct Decimal {
    bool negative = false;
    QString whole; // without leading zeros ("" for zero)
    QString frac;  // without trailing zeros

    bool isZero() const { return whole.isEmpty() && frac.isEmpty(); }
};

void normalise(Decimal& d) {
    int lead = 0;
    while (lead < d.whole.size() && d.whole[lead] == u'0')
        ++lead;
    d.whole.remove(0, lead);
    while (!d.frac.isEmpty() && d.frac.back() == u'0')
        d.frac.chop(1);
    if (d.isZero())
        d.negative = false;
}

bool parseDecimal(QString text, Decimal& out) {
    text = text.trimmed();
    if (text.isEmpty())
        return false;
    Decimal d;
    int i = 0;
    if (text[i] == u'+' || text[i] == u'-') {
        d.negative = text[i] == u'-';
        ++i;
    }
    bool point = false, digits = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            (point ? d.frac : d.whole) += c;
            digits = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return false;
    if (i < text.size()) {
        if (text[i] != u'e' && text[i] != u'E')
            return false;
        bool ok = false;
        const int exp = text.mid(i + 1).toInt(&ok);
        if (!ok || std::abs(exp) > 400)
            return false;
        QString all = d.whole + d.frac;
        int pointAt = int(d.whole.size()) + exp;
        if (pointAt < 0) {
            all.prepend(QString(-pointAt, u'0'));
            pointAt = 0;
        }
        if (pointAt > all.size())
            all.append(QString(pointAt - all.size(), u'0'));
        d.whole = all.left(pointAt);
        d.frac = all.mid(pointAt);
    }
    normalise(d);
    out = d;
    return true;
}

Decimal fromDouble(double v) {
    Decimal d;
    // The shortest text that reads back as the same double: 2.675 stays 2.675.
    parseDecimal(QString::number(v, 'g', QLocale::FloatingPointShortest), d);
    return d;
}

void shiftLeftPoint(Decimal& d, int places) { // multiply by 10^places
    QString all = d.whole + d.frac;
    int pointAt = int(d.whole.size()) + places;
    if (pointAt > all.size())
        all.append(QString(pointAt - all.size(), u'0'));
    d.whole = all.left(pointAt);
    d.frac = all.mid(pointAt);
    normalise(d);
}

// Rounds to `decimals` fraction digits; halves away from zero or to the even neighbour.
void roundDecimal(Decimal& d, int decimals, bool halfEven) {
    if (d.frac.size() <= decimals)
        return;
    const QString rest = d.frac.mid(decimals);
    QString kept = d.whole + d.frac.left(decimals);
    bool up = false;
    if (rest[0] > u'5') {
        up = true;
    } else if (rest[0] == u'5') {
        const bool exactHalf = rest.mid(1).count(u'0') == rest.size() - 1;
        if (!exactHalf || !halfEven)
            up = true;
        else
            up = !kept.isEmpty() && (kept.back().digitValue() % 2 == 1);
    }
    if (up) {
        int i = int(kept.size()) - 1;
        while (i >= 0 && kept[i] == u'9') {
            kept[i] = u'0';
            --i;
        }
        if (i < 0)
            kept.prepend(u'1');
        else
            kept[i] = QChar(kept[i].unicode() + 1);
    }
    const int wholeLen = int(kept.size()) - decimals;
    d.whole = kept.left(wholeLen);
    d.frac = kept.mid(wholeLen);
    normalise(d);
}

QStringList splitSections(const QString& pattern) {
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

// Literal text with quotes removed.
QString literal(const QString& s) {
    QString out;
    QChar quote;
    for (QChar c : s) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else {
            out += c;
        }
    }
    return out;
}

bool isPlaceholder(QChar c) { return c == u'0' || c == u'#' || c == u'.' || c == u','; }

QString formatSection(const QString& section, Decimal d, bool withSign) {
    // Locate the number picture (outside quotes); the rest is prefix and suffix text.
    int first = -1, last = -1;
    QChar quote;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            continue;
        }
        if (isPlaceholder(c)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return literal(section);
    const QString prefix = literal(section.left(first));
    const QString suffix = literal(section.mid(last + 1));
    const QString picture = section.mid(first, last - first + 1);
    if ((prefix + suffix).contains(u'%'))
        shiftLeftPoint(d, 2);

    const int point = int(picture.indexOf(u'.'));
    const QString intPic = point < 0 ? picture : picture.left(point);
    const QString fracPic = point < 0 ? QString() : picture.mid(point + 1);
    const bool grouping = intPic.contains(u',');
    const int minInt = int(intPic.count(u'0'));
    const int minFrac = int(fracPic.count(u'0'));
    const int maxFrac = minFrac + int(fracPic.count(u'#'));

    roundDecimal(d, maxFrac, false);
    QString whole = d.whole;
    if (whole.size() < minInt)
        whole.prepend(QString(minInt - whole.size(), u'0'));
    if (grouping) {
        for (int i = int(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(i, u',');
    }
    QString frac = d.frac;
    if (frac.size() < minFrac)
        frac.append(QString(minFrac - frac.size(), u'0'));
    QString number = whole;
    if (!frac.isEmpty())
        number += u'.' + frac;
    if (withSign && d.negative && !d.isZero())
        number.prepend(u'-');
    return prefix + number + suffix;
}

// ---- Plain cases without a QString per digit (long lists format and read many numbers) ----

// A plain decimal text: digits on both sides of at most one point, an optional '-', nothing else.
// Reads to the same correctly rounded double as QString::toDouble.
bool readPlain(const QString& text, double* value) {
    const qsizetype n = text.size();
    char buf[40];
    if (n == 0 || n > qsizetype(sizeof buf))
        return false;
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    const bool negative = p[0] == u'-';
    int k = 0, before = 0, after = 0;
    bool point = false;
    for (qsizetype i = negative ? 1 : 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c >= u'0' && c <= u'9')
            ++(point ? after : before);
        else if (c != u'.' || point)
            return false;
        else
            point = true;
        buf[k++] = char(c);
    }
    if (!before || (point && !after))
        return false;
    double v = 0;
    const auto [end, ec] = std::from_chars(buf, buf + k, v);
    if (ec != std::errc() || end != buf + k)
        return false;
    *value = negative ? -v : v;
    return true;
}

// Formats with a pattern of one section, no quotes and no '%' (e.g. "#,##0", "0.00 원"), as
// formatSection does, on the shortest digits of the value; false for any other pattern.
bool formatPlain(const QString& pattern, double value, QString* out) {
    const qsizetype n = pattern.size();
    const QChar* p = pattern.constData();
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = p[i];
        if (c == u'"' || c == u'\'' || c == u';' || c == u'%')
            return false;
        if (isPlaceholder(c)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return false;
    qsizetype point = -1;
    for (qsizetype i = first; i <= last && point < 0; ++i)
        if (p[i] == u'.')
            point = i;
    bool grouping = false;
    int minInt = 0, minFrac = 0, maxFrac = 0;
    for (qsizetype i = first; i < (point < 0 ? last + 1 : point); ++i) {
        grouping = grouping || p[i] == u',';
        minInt += p[i] == u'0';
    }
    for (qsizetype i = point + 1; point >= 0 && i <= last; ++i) {
        minFrac += p[i] == u'0';
        maxFrac += p[i] == u'0' || p[i] == u'#';
    }

    // The shortest digits that read back as the value, as QString::number(v, 'g', shortest) has them.
    char sci[40];
    const auto [sciEnd, ec] = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
    if (ec != std::errc())
        return false;
    const char* q = sci;
    bool negative = *q == '-';
    q += negative;
    char mantissa[24];
    int m = 0;
    for (; q < sciEnd && *q != 'e'; ++q)
        if (*q != '.' && m < int(sizeof mantissa))
            mantissa[m++] = *q;
    int exponent = 0;
    if (q < sciEnd) {
        ++q; // 'e'; the sign '+' is not from_chars' to read
        q += q < sciEnd && *q == '+';
        if (std::from_chars(q, sciEnd, exponent).ec != std::errc())
            return false;
    }
    // Digits laid out around the point; very large or small values take the general road.
    if (exponent < -40 || exponent > 40 || maxFrac > 60 || minInt > 60)
        return false;
    char buffer[161];
    char* digits = buffer + 1; // digits[-1] takes a carry out of the first digit
    int len = 0, pointAt = 1 + exponent; // digits[0, pointAt) are the whole part
    for (; pointAt < 0; ++pointAt)
        digits[len++] = '0';
    std::memcpy(digits + len, mantissa, size_t(m));
    len += m;
    for (; len < pointAt; ++len)
        digits[len] = '0';
    // Without leading zeros in the whole part and trailing zeros in the fraction.
    int start = 0;
    while (start < pointAt && digits[start] == '0')
        ++start;
    while (len > pointAt && digits[len - 1] == '0')
        --len;
    // Rounds half away from zero to maxFrac fraction digits (a carry may add a digit in front).
    if (len - pointAt > maxFrac) {
        const bool up = digits[pointAt + maxFrac] >= '5';
        len = pointAt + maxFrac;
        if (up) {
            int i = len - 1;
            while (i >= start && digits[i] == '9')
                digits[i--] = '0';
            if (i >= start)
                ++digits[i];
            else
                digits[--start] = '1';
        }
        while (start < pointAt && digits[start] == '0')
            ++start;
        while (len > pointAt && digits[len - 1] == '0')
            --len;
    }
    if (start >= pointAt && len <= pointAt)
        negative = false;
    // sign, padding zeros, whole digits with group commas, point, fraction and its padding zeros
    char number[256];
    int k = 0;
    if (negative)
        number[k++] = '-';
    const int wholeDigits = std::max(pointAt - start, minInt);
    for (int i = 0; i < wholeDigits; ++i) {
        const int at = pointAt - wholeDigits + i;
        number[k++] = at >= start ? digits[at] : '0';
        const int left = wholeDigits - 1 - i;
        if (grouping && left > 0 && left % 3 == 0)
            number[k++] = ',';
    }
    const int fracDigits = std::max(len - pointAt, minFrac);
    if (fracDigits > 0)
        number[k++] = '.';
    for (int i = 0; i < fracDigits; ++i)
        number[k++] = pointAt + i < len ? digits[pointAt + i] : '0';
    out->clear();
    out->reserve(n + k);
    out->append(p, first);
    out->append(QLatin1StringView(number, k));
    out->append(p + last + 1, n - last - 1);
    return true;
}

QString formatDecimal(const QString& pattern, const Decimal& value) {
    const QStringList sections = splitSections(pattern);
    if (value.negative && sections.size() >= 2 && !sections[1].isEmpty()) {
        Decimal abs = value;
        abs.negative = false;
        return formatSection(sections[1], abs, false);
    }
    if (value.isZero() && sections.size() >= 3 && !sections[2].isEmpty())
        return formatSection(sections[2], value, false);
    return formatSection(sections[0], value, true);
}

} // namespace

QString format(const QString& pattern, double value) {
    if (!std::isfinite(value))
        return QString::number(value);
    QString plain;
    if (formatPlain(pattern, value, &plain))
        return plain;
    return formatDecimal(pattern, fromDouble(value));
}

QString format(const QString& pattern, qint64 value) { return format(pattern, QString::number(value)); }

QString format(const QString& pattern, int value) { return format(pattern, QString::number(value)); }

QString format(const QString& pattern, const QString& decimalText) {
    Decimal d;
    if (!parseDecimal(decimalText, d))
        return decimalText;
    return formatDecimal(pattern, d);
}

QString format(const QString& pattern, const QVariant& value) {
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return format(pattern, value.toString());
    case QMetaType::Double:
    case QMetaType::Float:
        return format(pattern, value.toDouble());
    default:
        return format(pattern, value.toString());
    }
}

qint64 toWhole(double value) {
    if (!std::isfinite(value))
        return 0;
    Decimal d = fromDouble(value);
    roundDecimal(d, 0, true);
    const qint64 whole = d.whole.isEmpty() ? 0 : d.whole.toLongLong();
    return d.negative ? -whole : whole;
}

qint64 toWhole(const QString& decimalText, bool* ok) {
    Decimal d;
    const bool parsed = parseDecimal(decimalText, d);
    if (ok)
        *ok = parsed;
    if (!parsed)
        return 0;
    roundDecimal(d, 0, true);
    const qint64 whole = d.whole.isEmpty() ? 0 : d.whole.toLongLong();
    return d.negative ? -whole : whole;
}

namespace {

// Significant digits of a double that are the value's own.
constexpr int DoubleDigits = 15;

QString plainDecimal(Decimal d) {
    // Rounded to the double's significant digits; a whole part longer than that keeps its digits.
    int decimals = DoubleDigits - int(d.whole.size());
    if (d.whole.isEmpty()) {
        int lead = 0;
        while (lead < d.frac.size() && d.frac[lead] == u'0')
            ++lead;
        decimals = lead + DoubleDigits;
    }
    roundDecimal(d, std::max(decimals, 0), false);
    QString out = d.negative ? u"-"_s : QString();
    out += d.whole.isEmpty() ? u"0"_s : d.whole;
    if (!d.frac.isEmpty())
        out += u'.' + d.frac;
    return out;
}

} // namespace

QString plain(double value) {
    if (!std::isfinite(value))
        return {};
    // A whole number of at most fifteen digits is exactly its digits (a count, a code, an amount
    // of a sheet's cell): written straight, without the decimal rounding below.
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    Decimal d;
    // Exactly fifteen significant digits, correctly rounded from the binary value.
    parseDecimal(QString::number(value, 'e', DoubleDigits - 1), d);
    return plainDecimal(d);
}

// The driver's text of a double: "-"?, whole digits without a leading zero (but "0"), a fraction
// without trailing zeros, "e" with a sign and digits. A code ("00123", "1E5") or a typed number
// ("1,000", "1.50") has another form.
bool driverForm(const QString& t) {
    const auto digit = [&t](qsizetype i) { return i < t.size() && t[i] >= u'0' && t[i] <= u'9'; };
    qsizetype i = t.startsWith(u'-') ? 1 : 0;
    if (!digit(i))
        return false;
    if (t[i] == u'0' && digit(i + 1))
        return false;
    while (digit(i))
        ++i;
    if (i < t.size() && t[i] == u'.') {
        if (!digit(++i))
            return false;
        while (digit(i))
            ++i;
        if (t[i - 1] == u'0')
            return false;
    }
    if (i < t.size() && t[i] == u'e') {
        if (++i >= t.size() || (t[i] != u'+' && t[i] != u'-') || !digit(++i))
            return false;
        while (digit(i))
            ++i;
    }
    return i == t.size();
}

QString plain(const QString& text) {
    if (!driverForm(text))
        return text;
    if (!text.contains(u'.') && !text.contains(u'e')) // whole digits: exact as they stand
        return text == u"-0"_s ? u"0"_s : text;
    Decimal d;
    if (!parseDecimal(text, d))
        return text;
    return plainDecimal(d);
}

QString plain(const QVariant& value) {
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return plain(value.toDouble());
    case QMetaType::QString:
        return plain(value.toString());
    default:
        return value.toString(); // whole numbers of every width write all their digits
    }
}

bool parse(const QString& decimalText, double* value) {
    double plain = 0;
    if (readPlain(decimalText, &plain)) {
        if (value)
            *value = plain;
        return true;
    }
    Decimal d;
    if (!parseDecimal(decimalText, d))
        return false;
    if (value)
        *value = decimalText.trimmed().toDouble();
    return true;
}

} // namespace NumberFormat
