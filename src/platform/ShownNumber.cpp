// A number as a sheet shows it through its number format, as the spreadsheet programs show it
// (LibreOffice Calc's view of the same cell is the measure): digit places, decimals, grouping,
// percent and literal texts through the display patterns, and fractions and exponents here.
#include "platform/ExcelReadParts.h"
#include "platform/NumberFormat.h"

#include <QLocale>
#include <QStringList>
#include <cmath>
#include <tuple>
#include <utility>

namespace Excel::detail {

namespace {
// An Excel number format as the display patterns write it: colours, conditions and locales
// dropped, escaped characters quoted, padding and fill left out, "?" a digit shown when
// significant. Empty when the format shows the number otherwise (General, text, exponents,
// fractions: those are fractionOrExponent's).
QString displayPattern(const QString& code) {
    QString out;
    int sections = 1;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == u'"') {
            const qsizetype end = code.indexOf(u'"', i + 1);
            if (end < 0)
                return {};
            out += code.mid(i, end - i + 1);
            i = end;
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i + 1);
            if (end < 0)
                return {};
            // A currency of a locale ("[$₩-412]") shows its symbol; colours and conditions nothing.
            if (code.at(i + 1) == u'$') {
                const QString symbol = code.mid(i + 2, end - i - 2).section(u'-', 0, 0);
                if (!symbol.isEmpty())
                    out += u'"' + symbol + u'"';
            }
            i = end;
        } else if (c == u'\\') {
            if (i + 1 < code.size())
                out += u'"' + QString(code.at(++i)) + u'"';
        } else if (c == u'_') {
            ++i;
            out += u' ';
        } else if (c == u'*') {
            ++i;
        } else if (c == u'?') {
            out += u'#';
        } else if (c == u';') {
            if (++sections > 3)
                break;
            out += c;
        } else if (c == u'E' || c == u'e' || c == u'/' || c == u'@' || c == u'G' || c == u'g') {
            return {};
        } else if (c == u'\'') {
            out += QStringLiteral("\"'\"");
        } else {
            out += c;
        }
    }
    return out;
}

// A whole number through a one-section picture whose digit places have other characters
// between them ("000-000" shows 135080 as "135-080"): digits fill the places from the right, and
// digits beyond them go before the first place. False for any other picture.
bool interleaved(const QString& pattern, double d, QString* out) {
    if (d < 0 || d >= 1e15 || pattern.contains(u';') || pattern.contains(u'.') || pattern.contains(u',') ||
        pattern.contains(u'%'))
        return false;
    // The picture's pieces in order: a digit place ("0", "#"), or a literal text marked by a
    // leading quote.
    QStringList pieces;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'"') {
            const qsizetype end = pattern.indexOf(u'"', i + 1);
            pieces << u'"' + pattern.mid(i + 1, end - i - 1);
            i = end;
        } else {
            pieces << (c == u'0' || c == u'#' ? QString(c) : u'"' + QString(c));
        }
    }
    const auto place = [&pieces](qsizetype i) { return !pieces.at(i).startsWith(u'"'); };
    qsizetype firstPlace = -1, lastPlace = -1;
    for (qsizetype i = 0; i < pieces.size(); ++i)
        if (place(i)) {
            if (firstPlace < 0)
                firstPlace = i;
            lastPlace = i;
        }
    bool literalBetween = false;
    for (qsizetype i = firstPlace + 1; firstPlace >= 0 && i < lastPlace; ++i)
        literalBetween = literalBetween || !place(i);
    if (!literalBetween)
        return false;
    QString digits = QString::number(qint64(std::floor(d + 0.5)));
    if (digits == QLatin1String("0"))
        digits.clear();
    QString text;
    qsizetype left = digits.size();
    for (qsizetype i = pieces.size() - 1; i >= 0; --i) {
        const QString& piece = pieces.at(i);
        if (!place(i))
            text.prepend(piece.mid(1));
        else if (i == firstPlace && left > 0)
            text.prepend(digits.left(std::exchange(left, 0)));
        else if (left > 0)
            text.prepend(digits.at(--left));
        else if (piece == QLatin1String("0"))
            text.prepend(u'0');
    }
    *out = text;
    return true;
}

// One piece of a section of a number format: a digit place ('0', '#' or '?'), the decimal point,
// a grouping comma, an exponent ("E+", "E-", "e+", "e-"), the fraction bar, or a literal text
// (quoted, escaped, a blank for "_x", a currency's symbol, or any other character, a digit 1 to 9
// among them: the fixed denominator of "# ?/8").
struct Piece {
    enum Kind { Place, Point, Comma, Exponent, Bar, Text };
    Kind kind;
    QString text;
};

// The length of the piece of a format at i that stands as it is written: a quoted text, a
// bracket, an escaped character, a blank's or fill's character; 0 for any other character.
qsizetype literalAt(const QString& code, qsizetype i) {
    const QChar c = code.at(i);
    if (c == u'"' || c == u'[') {
        const qsizetype end = code.indexOf(c == u'"' ? u'"' : u']', i + 1);
        return (end < 0 ? code.size() - 1 : end) - i + 1;
    }
    return (c == u'\\' || c == u'_' || c == u'*') && i + 1 < code.size() ? 2 : 0;
}

// The sections of a format ("positive;negative;zero;text"), split outside quotes, brackets and
// escapes.
QStringList sectionsOf(const QString& code) {
    QStringList out;
    QString current;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (const qsizetype literal = literalAt(code, i)) {
            current += code.mid(i, literal);
            i += literal - 1;
        } else if (c == u';') {
            out << std::exchange(current, {});
        } else {
            current += c;
        }
    }
    out << current;
    return out;
}

// The pieces of one section; false for what neither fractions nor exponents show (a text
// format "@", General).
bool piecesOf(const QString& section, QList<Piece>* out) {
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            if (end < 0)
                return false;
            if (end > i + 1)
                *out << Piece{Piece::Text, section.mid(i + 1, end - i - 1)};
            i = end;
        } else if (c == u'[') {
            const qsizetype end = section.indexOf(u']', i + 1);
            if (end < 0)
                return false;
            // A currency of a locale ("[$₩-412]") shows its symbol; colours and conditions nothing.
            if (section.at(i + 1) == u'$') {
                const QString symbol = section.mid(i + 2, end - i - 2).section(u'-', 0, 0);
                if (!symbol.isEmpty())
                    *out << Piece{Piece::Text, symbol};
            }
            i = end;
        } else if (c == u'\\' && i + 1 < section.size()) {
            *out << Piece{Piece::Text, QString(section.at(++i))};
        } else if (c == u'_' && i + 1 < section.size()) {
            ++i;
            *out << Piece{Piece::Text, QStringLiteral(" ")};
        } else if (c == u'*' && i + 1 < section.size()) {
            ++i; // a fill: nothing in a text of the cell
        } else if (c == u'0' || c == u'#' || c == u'?') {
            *out << Piece{Piece::Place, QString(c)};
        } else if (c == u'.') {
            *out << Piece{Piece::Point, {}};
        } else if (c == u',') {
            *out << Piece{Piece::Comma, {}};
        } else if ((c == u'E' || c == u'e') && i + 1 < section.size() &&
                   (section.at(i + 1) == u'+' || section.at(i + 1) == u'-')) {
            *out << Piece{Piece::Exponent, section.mid(i, 2)};
            ++i;
        } else if (c == u'/') {
            *out << Piece{Piece::Bar, {}};
        } else if (c == u'@' || c == u'G' || c == u'g') {
            return false;
        } else {
            *out << Piece{Piece::Text, QString(c)};
        }
    }
    return true;
}

// Digits fitted to their places: `digits` (may be empty) right-aligned in places from the left,
// each place with no digit of its own giving '0' for "0", a blank for "?", nothing for "#".
QString padLeft(const QString& digits, const QString& places) {
    QString out = digits;
    for (qsizetype i = places.size() - digits.size() - 1; i >= 0; --i)
        if (places.at(i) == u'0')
            out.prepend(u'0');
        else if (places.at(i) == u'?')
            out.prepend(u' ');
    return out;
}

// The same, the digits left-aligned and the places after them filled (a denominator, decimals).
QString padRight(const QString& digits, const QString& places) {
    QString out = digits;
    for (qsizetype i = digits.size(); i < places.size(); ++i)
        if (places.at(i) == u'0')
            out += u'0';
        else if (places.at(i) == u'?')
            out += u' ';
    return out;
}

// The closest fraction to x (x >= 0) whose denominator is at most maxDen, as the continued
// fraction of x gives it; of two as close the one with the smaller denominator.
std::pair<qint64, qint64> closestFraction(double x, qint64 maxDen) {
    qint64 p0 = 0, q0 = 1, p1 = 1, q1 = 0;
    double rest = x;
    for (int step = 0; step < 64; ++step) {
        const double a = std::floor(rest);
        if (a > 1e15)
            break;
        const qint64 whole = qint64(a);
        const qint64 q2 = q0 + whole * q1;
        if (q2 > maxDen)
            break;
        const qint64 p2 = p0 + whole * p1;
        p0 = std::exchange(p1, p2);
        q0 = std::exchange(q1, q2);
        if (rest - a < 1e-12)
            break;
        rest = 1.0 / (rest - a);
    }
    if (q1 == 0)
        return {qint64(std::llround(x)), 1};
    // The best of the fractions between the last two convergents that still fit.
    const qint64 k = (maxDen - q0) / q1;
    const qint64 p = p0 + k * p1, q = q0 + k * q1;
    if (k > 0 && std::fabs(double(p) / double(q) - x) < std::fabs(double(p1) / double(q1) - x))
        return {p, q};
    return {p1, q1};
}

// A number through a fraction format ("# ?/?", "# ??/??", "?/?", "# ?/8"), as Calc shows it:
// the whole part, then the fraction closest to the rest with at most as many denominator digits
// as the format has places (or over the fixed denominator, halves rounded down); a rest that
// shows as nothing leaves blanks where the fraction stands. False when the section is no fraction.
bool fractionText(double v, bool sign, const QList<Piece>& pieces, QString* out) {
    qsizetype bar = -1;
    for (qsizetype i = 0; i < pieces.size(); ++i)
        if (pieces.at(i).kind == Piece::Bar) {
            bar = i;
            break;
        }
    if (bar <= 0 || pieces.at(bar - 1).kind != Piece::Place)
        return false;
    // The numerator's places just before the bar; the whole part's places before them, when a
    // literal stands between.
    qsizetype numFrom = bar - 1;
    while (numFrom > 0 && pieces.at(numFrom - 1).kind == Piece::Place)
        --numFrom;
    qsizetype wholeTo = numFrom, wholeFrom = -1;
    while (wholeTo > 0 && pieces.at(wholeTo - 1).kind == Piece::Text)
        --wholeTo;
    if (wholeTo > 0 && wholeTo < numFrom && pieces.at(wholeTo - 1).kind == Piece::Place) {
        wholeFrom = wholeTo - 1;
        while (wholeFrom > 0 && (pieces.at(wholeFrom - 1).kind == Piece::Place ||
                                 pieces.at(wholeFrom - 1).kind == Piece::Comma))
            --wholeFrom;
    }
    const bool hasWhole = wholeFrom >= 0;
    QString wholePlaces, numPlaces, denPlaces, fixedDen;
    bool grouped = false; // "#,##0 ?/?" groups the whole part's digits
    for (qsizetype i = wholeFrom; hasWhole && i < wholeTo; ++i)
        if (pieces.at(i).kind == Piece::Place)
            wholePlaces += pieces.at(i).text;
        else if (pieces.at(i).kind == Piece::Comma)
            grouped = true;
    for (qsizetype i = numFrom; i < bar; ++i)
        numPlaces += pieces.at(i).text;
    qsizetype after = bar + 1;
    if (after < pieces.size() && pieces.at(after).kind == Piece::Text &&
        pieces.at(after).text.front().isDigit() && pieces.at(after).text.front() != u'0') {
        // A fixed denominator: its digits, a "0" among them read as a place.
        for (; after < pieces.size(); ++after) {
            const Piece& p = pieces.at(after);
            if (p.kind == Piece::Place && p.text == u"0")
                fixedDen += u'0';
            else if (p.kind == Piece::Text && p.text.front().isDigit())
                fixedDen += p.text;
            else
                break;
        }
    } else {
        for (; after < pieces.size() && pieces.at(after).kind == Piece::Place; ++after)
            denPlaces += pieces.at(after).text;
    }
    if (fixedDen.isEmpty() && denPlaces.isEmpty())
        return false;
    // Beyond what a fraction of a 64-bit numerator can hold, the digits as they are.
    if (v >= 1e15)
        return false;

    double whole = hasWhole ? std::floor(v) : 0;
    const double rest = v - whole;
    qint64 num = 0, den = 1;
    if (!fixedDen.isEmpty()) {
        den = fixedDen.toLongLong();
        num = qint64(std::ceil(rest * double(den) - 0.5));
    } else {
        std::tie(num, den) =
            closestFraction(rest, qint64(std::pow(10.0, double(qMin(denPlaces.size(), 9)))) - 1);
    }
    if (hasWhole && num >= den) {
        whole += 1;
        num = 0;
    }
    const bool nothing = whole == 0 && num == 0;

    QString text;
    if (sign && !nothing)
        text += u'-';
    for (qsizetype i = 0; i < (hasWhole ? wholeFrom : numFrom); ++i)
        if (pieces.at(i).kind == Piece::Text)
            text += pieces.at(i).text;
    const bool numShowsBlanks = numPlaces.contains(u'?') || numPlaces.contains(u'0');
    if (hasWhole) {
        QString digits = whole > 0 || num == 0 ? QString::number(qint64(whole)) : QString();
        const bool wholeShows = !digits.isEmpty();
        for (qsizetype i = digits.size() - 3; grouped && i > 0; i -= 3)
            digits.insert(i, u',');
        text += padLeft(digits, wholePlaces);
        // The literal between the whole part and the fraction, unless neither side shows there.
        const bool fractionShows = num != 0 || numShowsBlanks;
        if (fractionShows &&
            (wholeShows || numShowsBlanks || wholePlaces.contains(u'?') || wholePlaces.contains(u'0')))
            for (qsizetype i = wholeTo; i < numFrom; ++i)
                text += pieces.at(i).text;
        if (num == 0) {
            // No fraction: blanks as wide as it would be.
            if (numShowsBlanks)
                text += QString(numPlaces.size() + 1 + denPlaces.size(), u' ');
        } else {
            text += padLeft(QString::number(num), numPlaces) + u'/' +
                    (fixedDen.isEmpty() ? padRight(QString::number(den), denPlaces) : fixedDen);
        }
    } else {
        text += padLeft(QString::number(num), numPlaces) + u'/' +
                (fixedDen.isEmpty() ? padRight(QString::number(den), denPlaces) : fixedDen);
    }
    for (qsizetype i = after; i < pieces.size(); ++i)
        if (pieces.at(i).kind == Piece::Text)
            text += pieces.at(i).text;
    *out = text;
    return true;
}

// A number through an exponent format ("0.00E+00", "##0.0E+0"), as Calc shows it: a format of
// n > 1 whole places steps the exponent by n (engineering "##0.0E+0" shows 12345 as "12.3E+3"),
// the whole places padded as they say; the decimals rounded half away from zero on the number's
// fifteen significant digits, those of "#" places dropped when zero (with the point when none
// is left); the exponent with at least as many digits as it has places, its sign always ("E+")
// or only when negative ("E-"). False when the section has no exponent.
bool exponentText(double v, bool sign, const QList<Piece>& pieces, QString* out) {
    qsizetype expAt = -1;
    for (qsizetype i = 0; i < pieces.size(); ++i)
        if (pieces.at(i).kind == Piece::Exponent) {
            expAt = i;
            break;
        }
    if (expAt < 0)
        return false;
    QString wholePlaces, decimalPlaces, expPlaces;
    bool point = false, grouped = false;
    for (qsizetype i = 0; i < expAt; ++i) {
        const Piece& p = pieces.at(i);
        if (p.kind == Piece::Point)
            point = true;
        else if (p.kind == Piece::Comma && !point)
            grouped = true;
        else if (p.kind == Piece::Place)
            (point ? decimalPlaces : wholePlaces) += p.text;
        else if (p.kind == Piece::Bar)
            return false;
    }
    qsizetype after = expAt + 1;
    for (; after < pieces.size() && pieces.at(after).kind == Piece::Place; ++after)
        expPlaces += pieces.at(after).text;
    if (wholePlaces.isEmpty())
        wholePlaces = QStringLiteral("#");
    const int stepBy = qMax(1, int(wholePlaces.size()));
    const int decimals = int(decimalPlaces.size());

    // The number's fifteen significant digits and the power of ten of the first.
    QString digits(15, u'0');
    int power = 0;
    if (v > 0) {
        const QString e = QString::number(v, 'e', 14); // "d.dddddddddddddde+xx"
        digits = e.left(1) + e.mid(2, 14);
        power = e.mid(e.indexOf(u'e') + 1).toInt();
    }
    const auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    int exponent = v > 0 ? floorDiv(power, stepBy) * stepBy : 0;
    QString wholeDigits, decimalDigits;
    for (int pass = 0; pass < 2; ++pass) {
        const int wholeCount = v > 0 ? power - exponent + 1 : 1; // 1 to stepBy
        QString all = digits;
        if (all.size() < wholeCount + decimals)
            all += QString(wholeCount + decimals - all.size(), u'0');
        QString kept = all.left(wholeCount + decimals);
        const bool up = all.size() > kept.size() && all.at(kept.size()) >= u'5';
        if (up) {
            qsizetype i = kept.size() - 1;
            for (; i >= 0 && kept.at(i) == u'9'; --i)
                kept[i] = u'0';
            if (i >= 0)
                kept[i] = QChar(kept.at(i).unicode() + 1);
            else
                kept.prepend(u'1');
        }
        const int wholeNow = int(kept.size()) - decimals;
        if (wholeNow > stepBy) {
            // Rounded up to the next step: 9.996 with two decimals is 1.00E+01.
            power += 1;
            digits = QStringLiteral("1") + QString(14, u'0');
            exponent = floorDiv(power, stepBy) * stepBy;
            continue;
        }
        wholeDigits = kept.left(wholeNow);
        decimalDigits = kept.mid(wholeNow);
        break;
    }
    if (v == 0)
        wholeDigits = QStringLiteral("0");
    if (grouped)
        for (qsizetype i = wholeDigits.size() - 3; i > 0; i -= 3)
            wholeDigits.insert(i, u',');
    // Zeros of "#" places at the end are not shown; "?" places show blanks.
    for (qsizetype i = decimalPlaces.size() - 1; i >= 0 && decimalPlaces.at(i) != u'0'; --i) {
        if (decimalDigits.at(i) != u'0')
            break;
        if (decimalPlaces.at(i) == u'#')
            decimalDigits.chop(1);
        else
            decimalDigits[i] = u' ';
    }

    QString text;
    if (sign && !(wholeDigits == u"0" && decimalDigits.count(u'0') == decimalDigits.size()))
        text += u'-';
    // The whole digits stand at the first whole place, the decimals after the point.
    bool pastPoint = false, wholeDone = false;
    for (qsizetype i = 0; i < expAt; ++i) {
        const Piece& p = pieces.at(i);
        if (p.kind == Piece::Text) {
            text += p.text;
        } else if ((p.kind == Piece::Place && !pastPoint) || p.kind == Piece::Point) {
            if (!wholeDone)
                text += padLeft(wholeDigits, wholePlaces);
            wholeDone = true;
            if (p.kind == Piece::Point && !pastPoint && !decimalDigits.isEmpty())
                text += u'.' + decimalDigits;
            pastPoint = pastPoint || p.kind == Piece::Point;
        }
    }
    if (!wholeDone)
        text += padLeft(wholeDigits, wholePlaces);
    const QString& e = pieces.at(expAt).text;
    const QString expDigits = padLeft(QString::number(std::abs(exponent)), QString(expPlaces.size(), u'0'));
    text += e.at(0);
    if (exponent < 0)
        text += u'-';
    else if (e.at(1) == u'+')
        text += u'+';
    text += expDigits;
    for (qsizetype i = after; i < pieces.size(); ++i)
        if (pieces.at(i).kind == Piece::Text)
            text += pieces.at(i).text;
    *out = text;
    return true;
}

// A section's condition ("[<0]", "[>=100]"): what the sheet compares the number with.
struct Condition {
    enum Op { None, Lt, Le, Gt, Ge, Eq, Ne };
    Op op = None;
    double limit = 0;

    // -1 when there is no condition (it takes every number), else whether the number meets it.
    int check(double d) const {
        switch (op) {
        case None: return -1;
        case Lt: return d < limit;
        case Le: return d <= limit;
        case Gt: return d > limit;
        case Ge: return d >= limit;
        case Eq: return d == limit;
        case Ne: return d != limit;
        }
        return -1;
    }
};

// The condition in a section's brackets, taken out of the section; None when it has none. A
// bracket that starts like a condition but is none (no number after the comparison) is left.
Condition takeCondition(QString* section) {
    Condition c;
    for (qsizetype i = 0; i < section->size(); ++i) {
        const QChar ch = section->at(i);
        if (ch == u'"') {
            const qsizetype end = section->indexOf(u'"', i + 1);
            if (end < 0)
                break;
            i = end;
        } else if ((ch == u'\\' || ch == u'_' || ch == u'*') && i + 1 < section->size()) {
            ++i;
        } else if (ch == u'[') {
            const qsizetype end = section->indexOf(u']', i + 1);
            if (end < 0)
                break;
            const QStringView inside = QStringView(*section).sliced(i + 1, end - i - 1).trimmed();
            static const struct {
                QStringView text;
                Condition::Op op;
            } ops[] = {{u"<=", Condition::Le}, {u">=", Condition::Ge}, {u"<>", Condition::Ne},
                       {u"<", Condition::Lt},  {u">", Condition::Gt},  {u"=", Condition::Eq}};
            for (const auto& o : ops) {
                if (!inside.startsWith(o.text))
                    continue;
                bool ok = false;
                const double limit = inside.sliced(o.text.size()).trimmed().toDouble(&ok);
                if (ok && c.op == Condition::None) {
                    c = Condition{o.op, limit};
                    section->remove(i, end - i + 1);
                    --i;
                }
                break;
            }
            if (c.op != Condition::None)
                continue;
            i = end;
        }
    }
    return c;
}

// Whether a section holds the text placeholder "@": it is the section for texts, wherever it stands.
bool holdsTextPlace(const QString& section) {
    for (qsizetype i = 0; i < section.size(); ++i) {
        if (const qsizetype literal = literalAt(section, i))
            i += literal - 1;
        else if (section.at(i) == u'@')
            return true;
    }
    return false;
}

// The section that shows the number and the number it shows, as the sheet chooses them: by the
// sections' conditions, else the first for a positive number (or any, when it is alone), the
// second for a negative one, the third for zero (of two, the first takes zero too). A section
// meant for numbers below zero shows them without their sign (it writes its own, when it wants
// one). False when no section is left for the number.
bool chooseSection(double d, const QString& code, QString* section, double* shown) {
    QStringList sections = sectionsOf(code);
    if (sections.size() > 3) // the fourth is for texts
        sections = sections.mid(0, 3);
    else if (sections.size() > 1 && holdsTextPlace(sections.constLast())) // "yyyy-mm-dd;@"
        sections.removeLast();
    Condition first = takeCondition(&sections[0]);
    Condition second = sections.size() > 1 ? takeCondition(&sections[1]) : Condition{};
    if (first.op == Condition::None && second.op == Condition::None) {
        if (sections.size() == 2)
            first = Condition{Condition::Ge, 0};
        else if (sections.size() == 3)
            first = Condition{Condition::Gt, 0}, second = Condition{Condition::Lt, 0};
    }
    int index = 2;
    if (first.check(d) != 0)
        index = 0;
    else if (second.check(d) != 0)
        index = 1;
    if (index >= sections.size())
        return false;
    const bool zeroLimits = first.limit == 0 && second.limit == 0;
    using O = Condition;
    const bool firstNegative =
        zeroLimits && (((first.op == O::Lt || first.op == O::Le) &&
                        (second.op == O::Gt || second.op == O::Eq || second.op == O::Ge || second.op == O::None)) ||
                       (first.op == O::Eq && (second.op == O::Lt || second.op == O::Le)));
    const bool secondNegative = zeroLimits && ((first.op == O::Ge && second.op == O::None) ||
                                               (first.op == O::Gt && second.op == O::Lt) ||
                                               (first.op == O::None && second.op == O::None));
    *section = sections.at(index);
    *shown = d < 0 && ((index == 0 && firstNegative) || (index == 1 && secondNegative)) ? -d : d;
    return true;
}

// A section without its scaling commas: each comma right after the last digit place of the
// number (before the point, or after the decimals) divides the number by a thousand ("#,##0,"
// shows 1234567 as "1,235"; "0.0,,"M"" 12345678 as "12.3M"); a comma between digit places groups.
QString withoutScaling(const QString& section, int* thousands) {
    QString out;
    *thousands = 0;
    bool afterPlace = false;
    const auto place = [](QChar c) { return c == u'0' || c == u'#' || c == u'?'; };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (const qsizetype literal = literalAt(section, i)) {
            out += section.mid(i, literal);
            i += literal - 1;
            afterPlace = false;
        } else if (c == u',' && afterPlace) {
            qsizetype end = i;
            while (end < section.size() && section.at(end) == u',')
                ++end;
            if (end < section.size() && place(section.at(end)))
                out += section.mid(i, end - i); // grouping
            else
                *thousands += int(end - i);
            i = end - 1;
        } else {
            out += c;
            afterPlace = place(c);
        }
    }
    return out;
}

// A number divided by 1000^thousands as a decimal text, its digits only moved: 1234567 by one
// thousand is exactly "1234.567".
QString scaledText(double d, int thousands) {
    const QString text = QString::number(d, 'g', QLocale::FloatingPointShortest);
    const qsizetype e = text.indexOf(u'e');
    const int power = e < 0 ? 0 : text.sliced(e + 1).toInt();
    return (e < 0 ? text : text.left(e)) + u'e' + QString::number(power - 3 * thousands);
}

// A number through one section that is a fraction or exponent format; false when it is neither.
bool fractionOrExponent(double d, const QString& section, QString* out) {
    QList<Piece> pieces;
    if (!piecesOf(section, &pieces))
        return false;
    const double v = std::fabs(d);
    const bool sign = d < 0;
    return exponentText(v, sign, pieces, out) || fractionText(v, sign, pieces, out);
}
} // namespace

QString shownNumber(double d, const QString& code, bool date1904) {
    if (code.isEmpty() || !std::isfinite(d))
        return plainNumber(d);
    QString section;
    double v = d;
    if (!chooseSection(d, code, &section, &v))
        return plainNumber(d);
    if (section.isEmpty()) // an empty section shows nothing
        return {};
    QString text;
    // A date or time format shows a date serial; one no calendar holds as its number.
    if (isDateSection(section))
        return shownDateTime(v, section, date1904, &text) ? text : plainNumber(d);
    int thousands = 0;
    section = withoutScaling(section, &thousands);
    const double scaled = thousands > 0 ? v / std::pow(1000.0, thousands) : v;
    if ((section.contains(u'/') || section.contains(u'E', Qt::CaseInsensitive)) &&
        fractionOrExponent(scaled, section, &text))
        return text;
    const QString pattern = displayPattern(section);
    if (pattern.isEmpty())
        return plainNumber(v);
    if (interleaved(pattern, scaled, &text))
        return text;
    const auto format = [&](double x) {
        return thousands > 0 ? NumberFormat::format(pattern, scaledText(x, thousands)) : NumberFormat::format(pattern, x);
    };
    if (v >= 0)
        return format(v);
    // The sign of a number its section shows with its own sign goes before the section's
    // leading text ("₩"#,##0 shows -1500 as -₩1,500); none when it rounds to zero.
    const QString unsignedText = format(-v);
    return format(v) == unsignedText ? unsignedText : u'-' + unsignedText;
}

} // namespace Excel::detail
