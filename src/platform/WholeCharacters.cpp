#include "platform/WholeCharacters.h"
#include "platform/StrictReading.h"

#include <limits>

namespace WholeCharacters {

namespace {

qint64 codePointsOf(QStringView text) { return Strict::characters(text); }

// Positions one character takes in the old two-byte encoding.
qint64 positionsOf(QStringView character) {
    for (QChar c : character)
        if (c.unicode() >= 0x80)
            return 2;
    return character.size(); // ASCII codes: one each ("\r\n" is one character of two)
}

Size operator+(const Size& a, const Size& b) { return {a.measure + b.measure, a.codePoints + b.codePoints}; }

bool noLarger(const Size& a, const Size& b) { return a.measure <= b.measure && a.codePoints <= b.codePoints; }

} // namespace

Walk::Walk(QStringView text) : m_finder(QTextBoundaryFinder::Grapheme, text.data(), text.size()) {}

Size size(QStringView text, Count count) {
    Size s;
    s.codePoints = codePointsOf(text);
    Walk walk(text);
    for (qsizetype from = 0, to = walk.next(); to >= 0; from = to, to = walk.next())
        s.measure += count == Count::Characters ? 1 : positionsOf(text.sliced(from, to - from));
    return s;
}

bool within(const Size& s, const Bound& bound) {
    return (bound.most <= 0 || s.measure <= bound.most) && (bound.codePoints <= 0 || s.codePoints <= bound.codePoints);
}

int count(QStringView text) { return int(size(text, Count::Characters).measure); }

int twoBytePositions(QStringView text) { return int(size(text, Count::TwoBytePositions).measure); }

bool hasLoneSurrogate(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else
            return true;
    }
    return false;
}

QString withoutLoneSurrogates(QStringView text) {
    if (!hasLoneSurrogate(text))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.append(c).append(text[++i]);
        } else if (!c.isSurrogate()) {
            out.append(c);
        }
    }
    return out;
}

QString fit(QStringView before, QStringView replaced, QStringView inserted, QStringView after, const Bound& bound) {
    if (!bound.any())
        return withoutLoneSurrogates(inserted);
    const Count count = bound.count;
    const Size around = size(before, count) + size(after, count);
    // The room the bound leaves (unbounded: as much as any text). No more of the inserted text is
    // read than that room can hold: two units a code point, or, with no bound on code points, a
    // generous many units a character.
    constexpr qint64 Unbounded = std::numeric_limits<qint64>::max() / 4;
    const qint64 roomMeasure = bound.most > 0 ? bound.most - around.measure : Unbounded;
    const qint64 roomCodePoints = bound.codePoints > 0 ? bound.codePoints - around.codePoints : Unbounded;
    const qint64 reach = roomCodePoints < Unbounded ? 2 * qMax<qint64>(roomCodePoints, 0) + 2
                                                    : 32 * qMax<qint64>(roomMeasure, 0) + 64;
    const QStringView window = inserted.first(qMin<qint64>(inserted.size(), reach));
    const QString clean = withoutLoneSurrogates(window);
    if (window.size() == inserted.size()) {
        // Whole, when the text that results stays within the bound or grows no longer than it
        // was. Counted apart, the parts can only count more than the joined text holds.
        const Size added = size(clean, count);
        if (added.measure <= roomMeasure && added.codePoints <= roomCodePoints)
            return clean;
        const Size now = size(QString(before.toString() + clean + after.toString()), count);
        if (within(now, bound) ||
            noLarger(now, size(QString(before.toString() + replaced.toString() + after.toString()), count)))
            return clean;
    }
    // The inserted characters one by one while they fit.
    Size taken;
    qsizetype end = 0;
    Walk walk(clean);
    for (qsizetype from = 0, to = walk.next(); to >= 0; from = to, to = walk.next()) {
        // A character that reaches the end of a window shorter than the text may go on past it.
        if (to == clean.size() && window.size() < inserted.size())
            break;
        const QStringView character = QStringView(clean).sliced(from, to - from);
        taken.measure += count == Count::Characters ? 1 : positionsOf(character);
        taken.codePoints += codePointsOf(character);
        if (taken.measure > roomMeasure || taken.codePoints > roomCodePoints)
            break;
        end = to;
    }
    return clean.left(end);
}

qsizetype firstInvisible(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        char32_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            u = QChar::surrogateToUcs4(c, text[i + 1]);
        else if (c.isSurrogate())
            return i;
        switch (QChar::category(u)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return i;
        default:
            break;
        }
        if (QChar::isNonCharacter(u))
            return i;
        if (u > 0xFFFF)
            ++i;
    }
    return -1;
}

} // namespace WholeCharacters
