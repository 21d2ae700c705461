#pragma once
// Characters as a reader sees them: a letter with its combining accents, a Hangul syllable written
// as its jamo (ᄒ + ᅡ + ᆫ), a flag, an emoji joined of several are each one character (a grapheme
// cluster), however many code points they take. Typing limits count and cut these. A text column
// counts code points instead, so a bound carries both: what a reader counts, and what the column
// holds.
#include <QString>
#include <QStringView>
#include <QTextBoundaryFinder>

namespace WholeCharacters {

enum class Count : quint8 {
    Characters,       // characters as a reader sees them
    TwoBytePositions, // positions of the old two-byte encoding: a character of ASCII codes takes one
                      // per code, any other character two
};

struct Bound {
    int most = 0; // characters or positions, as `count` says; 0: no bound
    Count count = Count::Characters;
    int codePoints = 0; // code points, as a text column counts them; 0: no bound
    bool any() const { return most > 0 || codePoints > 0; }
};

// The bound of a limit that stands for a column of that width: so many characters and never more
// code points than the column holds (0: no bound).
inline Bound column(int width) { return {width, Count::Characters, width}; }

struct Size {
    qint64 measure = 0; // characters or positions
    qint64 codePoints = 0;
};
Size size(QStringView text, Count count = Count::Characters);
// Whether a text of that size stays within the bound.
bool within(const Size& s, const Bound& bound);

// Characters as a reader sees them.
int count(QStringView text);
// Positions of the old two-byte encoding, counted per character.
int twoBytePositions(QStringView text);

// Walks a text character by character (the text must outlive the walk).
class Walk {
public:
    explicit Walk(QStringView text);
    // Where the next character ends (in UTF-16 units), or -1 after the last.
    qsizetype next() { return m_finder.toNextBoundary(); }

private:
    QTextBoundaryFinder m_finder;
};

// Whether the text holds half of a surrogate pair without its other half.
bool hasLoneSurrogate(QStringView text);
// The text without such halves.
QString withoutLoneSurrogates(QStringView text);

// The first code point that shows nothing of its own: a control or format character (a zero-width
// space U+200B, a byte-order mark U+FEFF, a direction mark, a soft hyphen), a line or paragraph
// separator, a noncharacter (U+FFFF), half of a surrogate pair; -1 when there is none. A text
// that holds one looks like a text without it.
qsizetype firstInvisible(QStringView text);

// What a change may put in between `before` and `after`, taking out `replaced` (a selection typed
// over): `inserted` without lone halves of surrogate pairs, cut to the whole characters the bound
// lets in. A change that leaves the text no longer than it was passes whole, so that a text the
// program set past the bound can still be shortened. Only as much of `inserted` is read as the
// bound can take, so a megabyte pasted at a short bound costs no more than a short text.
// An empty result: nothing fits (or nothing was left).
QString fit(QStringView before, QStringView replaced, QStringView inserted, QStringView after, const Bound& bound);

} // namespace WholeCharacters
