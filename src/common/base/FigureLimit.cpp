/*
 * Tells whether a computed figure fits the NUMERIC column meant to keep it, and words the refusal.
 * The limits come from the schema's column definitions, through one lookup that yields null for an
 * unknown table or column as well as for another type; fits then sets no limit.
 */
#include "common/base/FigureLimit.h"
#include "core/Schema.h"
#include "core/TableDefs.h"

using namespace Qt::StringLiterals;

namespace FigureLimit {

namespace {

const ColumnDef* numericColumn(const QString& table, const QString& column) {
    const TableDef* t = Schema::table(table);
    const ColumnDef* c = t ? t->column(column) : nullptr;
    return c && c->type == ColumnType::Numeric && c->width > 0 ? c : nullptr;
}

// Whether a word ends in a Hangul syllable with a final consonant ("금액"), for its particles.
bool endsInConsonant(const QString& word) {
    const QString w = word.trimmed();
    if (w.isEmpty())
        return false;
    const char16_t last = w.back().unicode();
    // Hangul syllables run in blocks of 28 from U+AC00, the first of each block without a final
    // consonant. "액" (U+C561) is 6497 places on, remainder 1, so it has one.
    return last >= 0xAC00 && last <= 0xD7A3 && (last - 0xAC00) % 28 != 0;
}

} // namespace

int wholeDigits(const QString& table, const QString& column) {
    const ColumnDef* c = numericColumn(table, column);
    return c ? c->width - c->scale : 0;
}

bool fits(const QString& table, const QString& column, qint64 figure) {
    const int digits = wholeDigits(table, column);
    // Ten to the 19th would overflow a qint64, and no qint64 reaches it, so a column that wide
    // takes any figure.
    if (digits <= 0 || digits >= 19)
        return true;
    qint64 limit = 1;
    for (int i = 0; i < digits; ++i)
        limit *= 10;
    // With 3 whole digits the limit is 1000: 999 and -999 fit, 1000 does not.
    return figure < limit && figure > -limit;
}

QString largest(int whole, int decimals) {
    QString digits(std::max(whole, 1), u'9');
    // Commas go in from the right, so the positions still to come do not shift: "99999" gets one
    // at 2 and becomes "99,999".
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return decimals > 0 ? digits + u'.' + QString(decimals, u'9') : digits;
}

QString tooLarge(const QString& figure, int whole, int decimals) {
    const QString name = figure.simplified();
    const bool consonant = endsInConsonant(name);
    return name + (consonant ? u"이"_s : u"가"_s) + u" 너무 커서 저장할 수 없습니다.\n("_s + name +
           (consonant ? u"은 "_s : u"는 "_s) + largest(whole, decimals) + u"까지 저장할 수 있습니다.)"_s;
}

QString tooLarge(const QString& figure, const QString& table, const QString& column) {
    const ColumnDef* c = numericColumn(table, column);
    return c ? tooLarge(figure, c->width - c->scale, c->scale) : tooLarge(figure, 18, 0);
}

} // namespace FigureLimit
