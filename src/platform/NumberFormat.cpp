#include "platform/NumberFormat.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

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
    return formatDecimal(pattern, fromDouble(value));
}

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

bool parse(const QString& decimalText, double* value) {
    Decimal d;
    if (!parseDecimal(decimalText, d))
        return false;
    if (value)
        *value = decimalText.trimmed().toDouble();
    return true;
}

} // namespace NumberFormat
