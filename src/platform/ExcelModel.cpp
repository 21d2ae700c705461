/*
 * Keeps sheet cells in compact per-row slots, converts between cell names and numbers, and puts
 * finished workbooks on disk under a free name before opening them. A slot holds a style id beside
 * a small kept value, whose text lies in a pool shared by the sheet. Handing out a cell as an
 * object moves its contents to a separate store, and the slot then refers there. Positions outside
 * the grid go to a map of stray cells. Writing goes to a part file first, which is renamed once
 * the writer reports success, and only then is the document opened.
 */
#include "platform/Excel.h"
#include "platform/PartFiles.h"
#include "platform/WorkbookCheck.h"
#include "platform/Paths.h"
#include "platform/Shell.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cerrno>

namespace Excel {

namespace {
// Rows and columns count from 1 and both limits are inclusive. Slot lookups subtract one to get an
// index, so they rely on this test first.
bool onGrid(int row, int col) { return row >= 1 && col >= 1 && row <= Limits::MaxRow && col <= Limits::MaxColumn; }
} // namespace

size_t qHash(const Font& f, size_t seed) noexcept {
    return qHashMulti(seed, f.name, f.size, f.color.rgba64().toArgb32(), f.bold, f.italic, f.underline);
}

// An unset fill hashes as 0, whatever colour components the invalid QColor holds.
size_t qHash(const Style& s, size_t seed) noexcept {
    return qHashMulti(seed, s.font, s.fill.isValid() ? s.fill.rgba64().toArgb32() : 0u, int(s.left), int(s.top),
                      int(s.right), int(s.bottom), s.borderColor.rgba64().toArgb32(), int(s.halign), int(s.valign),
                      s.wrap, s.shrink, s.numberFormat);
}

// Equal styles share one id, which is the index into m_styles. Slots hold these ids, so entries
// must not be removed or reordered. Index 0 must exist beforehand, because new slots and untouched
// cells use it as their style.
StyleId Sheet::addStyle(const Style& style) {
    const auto it = m_styleIds.constFind(style);
    if (it != m_styleIds.constEnd())
        return *it;
    const StyleId id = StyleId(m_styles.size());
    m_styles.push_back(style);
    m_styleIds.insert(style, id);
    return id;
}

// Needs row and cols of at least 1. Asking for row 5 of a two-row sheet also creates rows 3 and 4,
// without cells. Growing the sheet may move rows, so do not hold the reference across a call for a
// later row.
SheetRow& Sheet::rowFor(int row, int cols) {
    if (size_t(row) > m_rows.size())
        m_rows.resize(size_t(row));
    SheetRow& r = m_rows[size_t(row) - 1];
    if (size_t(cols) > r.styles.size()) {
        // A new row is mostly as wide as the one above it: take that room at once.
        if (r.styles.empty() && row > 1) {
            const size_t wide = std::max(size_t(cols), m_rows[size_t(row) - 2].styles.size());
            r.values.reserve(wide);
            r.styles.reserve(wide);
        }
        // Values and styles grow together, so that one column index fits both. Skipped columns are
        // marked Gap: touching only column 4 of a new row leaves columns 1 to 3 as gaps.
        if (size_t(cols) == r.styles.size() + 1) { // filled left to right
            r.values.emplace_back();
            r.styles.push_back(SheetRow::Gap);
        } else {
            r.values.resize(size_t(cols));
            r.styles.resize(size_t(cols), SheetRow::Gap);
        }
    }
    return r;
}

// Creates the cell if needed: a gap becomes style 0 and counts as touched from then on. Off the
// grid it returns null, and callers fall back to m_stray.
StyleId* Sheet::slot(int row, int col) {
    if (!onGrid(row, col))
        return nullptr;
    StyleId& s = rowFor(row, col).styles[size_t(col) - 1];
    if (s == SheetRow::Gap)
        s = 0;
    return &s;
}

// The lookup without side effects: a row or column beyond what is stored, or a gap, gives null
// instead of a new cell.
const StyleId* Sheet::findSlot(int row, int col) const {
    if (!onGrid(row, col) || size_t(row) > m_rows.size())
        return nullptr;
    const SheetRow& r = m_rows[size_t(row) - 1];
    if (size_t(col) > r.styles.size() || r.styles[size_t(col) - 1] == SheetRow::Gap)
        return nullptr;
    return &r.styles[size_t(col) - 1];
}

// Doubles and text get compact forms. Other types, such as integers and dates, stay in m_others as
// a QVariant, so they come back from value() with their type unchanged.
KeptValue Sheet::keep(QVariant&& value) {
    KeptValue k;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return k;
    case QMetaType::Double:
        k.kind = KeptValue::Number;
        k.number = *static_cast<const double*>(value.constData());
        return k;
    case QMetaType::QString:
        return keep(*static_cast<const QString*>(value.constData()));
    default:
        break;
    }
    k.kind = KeptValue::Other;
    k.at = m_others.size();
    m_others.push_back(std::move(value));
    return k;
}

KeptValue Sheet::keep(const QString& text) {
    KeptValue k;
    // Null text has a kind of its own, so that it can be told from empty text, which is kept as
    // Text of size 0.
    if (text.isNull()) {
        k.kind = KeptValue::NullText;
        return k;
    }
    // The pool only grows here, and a value refers to it by offset rather than by pointer, so it
    // survives a reallocation. The size leaves out the closing zero byte: "abc" takes four bytes
    // and has size 3.
    const size_t at = m_texts.size();
    if (appendUtf8(text, m_texts)) {
        m_texts.push_back('\0');
        k.kind = KeptValue::Text;
        k.at = at;
        k.size = quint32(m_texts.size() - at - 1);
        return k;
    }
    // Text with surrogates is refused by appendUtf8, which leaves the pool as it was, so the
    // string itself is stored instead.
    k.kind = KeptValue::Other;
    k.at = m_others.size();
    m_others.push_back(text);
    return k;
}

QVariant Sheet::value(const KeptValue& v) const {
    switch (v.kind) {
    case KeptValue::Empty: return QVariant();
    case KeptValue::Text: return QString::fromUtf8(m_texts.data() + v.at, qsizetype(v.size));
    case KeptValue::NullText: return QString();
    case KeptValue::Number: return v.number;
    case KeptValue::Other: return other(v);
    }
    return QVariant();
}

// Turns a compact slot into a full Cell that callers can point at and edit. It works on a const
// sheet too, so a find() can rearrange storage. The slot must belong to the given row and column
// and must not be a gap.
Cell& Sheet::keepWhole(StyleId* s, int row, int col) const {
    if (*s & SheetRow::Whole)
        return m_whole[*s & ~SheetRow::Whole];
    // The local name hides the value() method, hence the this-> below.
    KeptValue& value = m_rows[size_t(row) - 1].values[size_t(col) - 1];
    m_whole.push_back(Cell{this->value(value), m_styles[*s]});
    // Emptied only after the Cell has taken its copy. From here on the slot's id carries the Whole
    // flag plus an index into m_whole, no longer a style id, so test the flag before using it with
    // m_styles.
    value = KeptValue();
    *s = SheetRow::Whole | StyleId(m_whole.size() - 1);
    return m_whole.back();
}

Cell& Sheet::cell(int row, int col) {
    StyleId* s = slot(row, col);
    return s ? keepWhole(s, row, col) : m_stray[{row, col}];
}

const Cell* Sheet::find(int row, int col) const {
    if (!onGrid(row, col)) {
        auto it = m_stray.constFind({row, col});
        return it == m_stray.constEnd() ? nullptr : &*it;
    }
    const StyleId* s = findSlot(row, col);
    // The slot lies in m_rows, which a const sheet may still re-arrange (see keepWhole).
    return s ? &keepWhole(const_cast<StyleId*>(s), row, col) : nullptr;
}

// Reads the style without converting the slot to a full Cell, unlike find(). Untouched cells
// report style 0.
const Style& Sheet::styleAt(int row, int col) const {
    if (!onGrid(row, col)) {
        auto it = m_stray.constFind({row, col});
        return it == m_stray.constEnd() ? m_styles[0] : it->style;
    }
    const StyleId* s = findSlot(row, col);
    if (!s)
        return m_styles[0];
    return *s & SheetRow::Whole ? whole(*s).style : m_styles[*s];
}

void Sheet::set(int row, int col, const QVariant& value) { cell(row, col).value = value; }

// A compact slot is overwritten in place. Once a cell has been handed out, its Cell holds the
// contents, so the write must go there for earlier references to see it.
void Sheet::set(int row, int col, const QVariant& value, const Style& style) {
    StyleId* s = slot(row, col);
    if (s && !(*s & SheetRow::Whole)) {
        m_rows[size_t(row) - 1].values[size_t(col) - 1] = keep(QVariant(value));
        *s = addStyle(style);
        return;
    }
    Cell& c = cell(row, col);
    c.value = value;
    c.style = style;
}

// The style id must come from addStyle on this same sheet, since it is stored unchecked as an
// index.
void Sheet::set(int row, int col, QVariant value, StyleId style) {
    StyleId* s = slot(row, col);
    if (s && !(*s & SheetRow::Whole)) {
        m_rows[size_t(row) - 1].values[size_t(col) - 1] = keep(std::move(value));
        *s = style;
        return;
    }
    Cell& c = cell(row, col);
    c.value = std::move(value);
    c.style = m_styles[style];
}

void Sheet::setText(int row, int col, const QString& text, StyleId style) {
    StyleId* s = slot(row, col);
    if (s && !(*s & SheetRow::Whole)) {
        m_rows[size_t(row) - 1].values[size_t(col) - 1] = keep(text);
        *s = style;
        return;
    }
    Cell& c = cell(row, col);
    c.value = text;
    c.style = m_styles[style];
}

// Applies a change to each cell of a range, creating cells that do not exist yet. The change may
// depend only on the kind and the style, because its result is reused for other cells with the
// same pair. Without a place function each cell has kind 0.
void Sheet::restyle(const Range& r, int (*place)(const Range&, int, int),
                    const std::function<void(int, Style&)>& change) {
    // Cells of a range mostly share a few styles: each style and kind is changed once, and the
    // last change of each kind is tried before any search.
    QHash<quint64, StyleId> changed;
    std::array<std::pair<StyleId, StyleId>, 16> last;
    // Gap serves as "nothing cached": slots reaching the comparison have already had gaps turned
    // into style 0, so it cannot match.
    last.fill({SheetRow::Gap, 0});
    auto restyleCell = [&](int row, int col, StyleId* s) {
        const int kind = place ? place(r, row, col) : 0;
        // Full and stray cells own their style, so it is changed directly and bypasses the cache.
        if (!s || (*s & SheetRow::Whole)) {
            change(kind, cell(row, col).style);
            return;
        }
        const bool few = kind >= 0 && kind < int(last.size());
        if (few && last[size_t(kind)].first == *s) {
            *s = last[size_t(kind)].second;
            return;
        }
        // Style in the upper half, kind in the lower: style 3 with kind 5 has a different key from
        // style 5 with kind 3.
        const quint64 key = (quint64(*s) << 32) | quint32(kind);
        auto it = changed.constFind(key);
        if (it == changed.constEnd()) {
            // Work on a copy: other cells share the stored style, and addStyle may enlarge
            // m_styles.
            Style st = m_styles[*s];
            change(kind, st);
            it = changed.insert(key, addStyle(st));
        }
        if (few)
            last[size_t(kind)] = {*s, *it};
        *s = *it;
    };
    for (int row = r.row1; row <= r.row2; ++row) {
        // If either end column is off the grid, each cell is looked up singly, so that the outside
        // ones land in m_stray.
        if (!onGrid(row, r.col1) || !onGrid(row, r.col2)) {
            for (int col = r.col1; col <= r.col2; ++col)
                restyleCell(row, col, slot(row, col));
            continue;
        }
        // The row's slots at once: cells are created as the range reaches them.
        StyleId* styles = rowFor(row, r.col2).styles.data();
        // The row is already as wide as the range, so a cell() call within the loop does not
        // resize it and the pointer stays valid.
        for (int col = r.col1; col <= r.col2; ++col) {
            StyleId* s = styles + (col - 1);
            if (*s == SheetRow::Gap)
                *s = 0;
            restyleCell(row, col, s);
        }
    }
}

void Sheet::setFont(const Range& r, const Font& font) {
    styleRange(r, [&](Style& s) { s.font = font; });
}

void Sheet::setFill(const Range& r, const QColor& colour) {
    styleRange(r, [&](Style& s) { s.fill = colour; });
}

void Sheet::setAlignment(const Range& r, HAlign h, VAlign v) {
    styleRange(r, [&](Style& s) {
        s.halign = h;
        s.valign = v;
    });
}

void Sheet::setBorders(const Range& r, Border outer, Border inner) {
    // The kind of a cell: which of its four edges lie on the range's outline.
    const auto edges = [](const Range& g, int row, int col) {
        return (col == g.col1 ? 1 : 0) | (col == g.col2 ? 2 : 0) | (row == g.row1 ? 4 : 0) | (row == g.row2 ? 8 : 0);
    };
    // In a 3 by 3 range the top left cell has kind 1 + 4 = 5 and the centre has 0. A single cell
    // has kind 15 and gets the outer border on all sides. Kinds stay below 16, so each fits the
    // small cache in restyle.
    restyle(r, edges, [&](int kind, Style& s) {
        s.left = kind & 1 ? outer : inner;
        s.right = kind & 2 ? outer : inner;
        s.top = kind & 4 ? outer : inner;
        s.bottom = kind & 8 ? outer : inner;
    });
}

void Sheet::merge(const Range& r) { m_merges << r; }

void Sheet::setColumnWidth(int col, double chars) { m_widths[col] = chars; }

void Sheet::setRowHeight(int row, double points) { m_heights[row] = points; }

namespace {
QString cellText(const QVariant& v, const QString& numberFormat);
}

// Sets widths only for columns that have none, so explicit widths win. It records its own results
// the same way, so a second call does not widen those columns for text added later. Stray cells
// are not measured.
void Sheet::autofit() {
    QMap<int, double> widest;
    for (size_t ri = 0; ri < m_rows.size(); ++ri) {
        const SheetRow& sr = m_rows[ri];
        for (size_t ci = 0; ci < sr.styles.size(); ++ci) {
            const StyleId id = sr.styles[ci];
            if (id == SheetRow::Gap)
                continue;
            const int row = int(ri) + 1, col = int(ci) + 1;
            // Text in a merge across several columns has more room than its own column, so it must
            // not widen it. Merges within one column still count.
            if (std::any_of(m_merges.cbegin(), m_merges.cend(), [&](const Range& m) {
                    return m.contains(row, col) && (m.col1 != m.col2);
                }))
                continue;
            const bool kept = id & SheetRow::Whole;
            const Style& st = kept ? whole(id).style : m_styles[id];
            const QString text = cellText(kept ? whole(id).value : value(sr.values[ci]), st.numberFormat);
            if (text.isEmpty())
                continue;
            // Widths are in characters of the 11-point standard font.
            const double w = displayWidth(text) * (st.font.size / 11.0) * (st.font.bold ? 1.1 : 1.0) + 1.5;
            widest[col] = std::max(widest.value(col, 0.0), w);
        }
    }
    for (auto it = widest.cbegin(); it != widest.cend(); ++it)
        if (!m_widths.contains(it.key()))
            m_widths[it.key()] = std::min(it.value(), 255.0);
}

int Sheet::lastRow() const {
    int last = int(m_rows.size()); // the last row always holds a touched cell
    for (auto it = m_stray.keyBegin(); it != m_stray.keyEnd(); ++it)
        last = std::max(last, it->first);
    return last;
}

// Cells that only carry a style count as well, and so do stray cells beyond the grid.
int Sheet::lastCol() const {
    size_t last = 0;
    for (const SheetRow& r : m_rows)
        last = std::max(last, r.styles.size());
    int col = int(last);
    for (auto it = m_stray.keyBegin(); it != m_stray.keyEnd(); ++it)
        col = std::max(col, it->second);
    return col;
}

Sheet& Workbook::addSheet(const QString& name) {
    m_sheets << Sheet(name.isEmpty() ? QStringLiteral("Sheet%1").arg(m_sheets.size() + 1) : name);
    return m_sheets.last();
}

// Red is in the lowest byte: 0xFF8000 becomes red 0, green 128, blue 255.
QColor fromExcelColor(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// Letters act as digits from 1 to 26 with no zero, hence the col - 1 in both steps. For 28 the
// remainder is 1, giving B, then col becomes 1 and gives A: "AB". Zero or less gives an empty
// name.
QString columnName(int col) {
    QString name;
    while (col > 0) {
        const int rem = (col - 1) % 26;
        name.prepend(QChar('A' + rem));
        col = (col - 1) / 26;
    }
    return name;
}

QString cellName(int row, int col) { return columnName(col) + QString::number(row); }

// Accepts "$AB$12" as well as "ab12": A is 1, then 1 * 26 + 2 gives column 28. Either pointer may
// be null, and both targets are left alone when the name does not match. Success does not mean the
// cell is on the grid: "A0" passes with row 0.
bool parseCell(const QString& name, int* row, int* col) {
    static const QRegularExpression re(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([0-9]+)$"));
    const auto m = re.match(name.trimmed());
    if (!m.hasMatch())
        return false;
    int c = 0;
    for (QChar ch : m.captured(1).toUpper())
        c = c * 26 + (ch.unicode() - 'A' + 1);
    if (col)
        *col = c;
    if (row)
        *row = m.captured(2).toInt();
    return true;
}

Range parseRange(const QString& a1) {
    Range r;
    const QStringList parts = a1.split(u':');
    parseCell(parts.value(0), &r.row1, &r.col1);
    if (parts.size() > 1)
        parseCell(parts[1], &r.row2, &r.col2);
    else {
        r.row2 = r.row1;
        r.col2 = r.col1;
    }
    // Corners may come in any order: "C5:A2" ends up as rows 2 to 5 and columns 1 to 3.
    if (r.row2 < r.row1)
        std::swap(r.row1, r.row2);
    if (r.col2 < r.col1)
        std::swap(r.col1, r.col2);
    return r;
}

// Characters outside ASCII count as two columns, an estimate that suits wide scripts.
int displayWidth(const QString& text) {
    int w = 0;
    for (QChar c : text)
        w += c.unicode() < 128 ? 1 : 2;
    return w;
}

// Appends to out and returns true, or restores its old length and returns false at the first
// surrogate. U+00E9 becomes C3 A9, and U+20AC becomes E2 82 AC.
bool appendUtf8(const QString& text, std::string& out) {
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    const size_t n = size_t(text.size());
    const size_t start = out.size();
    out.resize(start + 3 * n); // at most three bytes for each code unit outside surrogates
    char* o = out.data() + start;
    for (size_t i = 0; i < n; ++i) {
        const char16_t u = p[i];
        if (u < 0x80) {
            *o++ = char(u);
        } else if (u < 0x800) {
            *o++ = char(0xC0 | (u >> 6));
            *o++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isSurrogate(u)) {
            out.resize(start);
            return false;
        } else {
            *o++ = char(0xE0 | (u >> 12));
            *o++ = char(0x80 | ((u >> 6) & 0x3F));
            *o++ = char(0x80 | (u & 0x3F));
        }
    }
    // Cuts the worst-case room down to the bytes really written.
    out.resize(size_t(o - out.data()));
    return true;
}

namespace {
QString cellText(const QVariant& v, const QString&) {
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return v.toString();
}
} // namespace

// Only finds a free name and does not reserve it, so another program can still take it before the
// rename. putInPlace deals with that case.
QString newWorkFile(const QString& stem) {
    const QString dir = Paths::excelDir();
    Paths::ensureDir(dir);
    QString base = Paths::safeFileName(stem);
    if (base.isEmpty())
        base = QStringLiteral("Excel");
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"));
    QString path = QDir(dir).filePath(QStringLiteral("%1_%2.xlsx").arg(base, stamp));
    // A name another workbook is being written to is taken as well.
    for (int n = 2; QFileInfo::exists(path) || QFileInfo::exists(PartFiles::partOf(path)); ++n)
        path = QDir(dir).filePath(QStringLiteral("%1_%2_%3.xlsx").arg(base, stamp).arg(n));
    return path;
}

struct WorkFile::Impl {
    QString stem;
    QString path;
    std::unique_ptr<PartFiles::Writing> writing;
    bool inPlace = false;
};

WorkFile::WorkFile(const QString& stem) : d(std::make_unique<Impl>()) {
    d->stem = stem;
    d->path = newWorkFile(stem);
    d->writing = std::make_unique<PartFiles::Writing>(QFileInfo(d->path).absolutePath());
}

// When the writer fails, writeAndOpen returns early and the part file is removed here.
WorkFile::~WorkFile() {
    if (!d->inPlace)
        QFile::remove(part());
}

QString WorkFile::part() const { return PartFiles::partOf(d->path); }

QString WorkFile::path() const { return d->path; }

bool WorkFile::putInPlace(QString* error) {
    // Taken before the loop, because part() follows d->path, which changes when a new name is
    // chosen.
    const QString whole = part();
    // Another workbook took the name meanwhile (a second program in this folder): the next free one.
    for (int tries = 0; tries < 100; ++tries) {
        if (PartFiles::renameWhole(whole, d->path)) {
            d->inPlace = true;
            return true;
        }
        // Only a name already taken is worth another try. errno must be read before another call
        // can overwrite it.
        if (errno != EEXIST)
            break;
        d->path = newWorkFile(d->stem);
    }
    return refuseWrite(whole, errno, QStringLiteral("putting the whole workbook under its name: ") + d->path, error);
}

QStringList removeStaleWorkFiles() {
    static const QRegularExpression parts(QStringLiteral("\\.xlsx\\.part$"), QRegularExpression::CaseInsensitiveOption);
    return PartFiles::removeStale(Paths::excelDir(), parts);
}

// The writer gets the part file's path, not the final one, and must fill in error itself when it
// returns false. Both written and error may be null.
bool writeAndOpen(const QString& stem, const std::function<bool(const QString&)>& write, QString* written,
                  QString* error) {
    WorkFile file(stem);
    // The writer reads what it wrote back before it says it is whole.
    if (!write(file.part()) || !file.putInPlace(error))
        return false;
    // Read only now, since putInPlace may have switched to another name.
    const QString path = file.path();
    // Set before opening, so that the caller learns where the finished workbook is even if the
    // spreadsheet program does not start.
    if (written)
        *written = path;
    if (!Shell::openDocument(path)) {
        if (error)
            *error = QStringLiteral("the spreadsheet program could not be started");
        return false;
    }
    return true;
}

bool saveAndOpen(const Workbook& book, const QString& stem, QString* written, QString* error) {
    return writeAndOpen(
        stem, [&](const QString& path) { return book.save(path, error); }, written, error);
}

bool fillTemplateAndOpen(const QString& templatePath, const QString& stem, const TemplateFill& fill,
                         QString* written, QString* error) {
    return writeAndOpen(
        stem, [&](const QString& path) { return fillTemplate(templatePath, path, fill, error); }, written,
        error);
}

// Row and column count from 1. Rows may differ in length, and a position outside the data gives an
// empty string.
QString SheetData::text(int row, int col) const {
    if (row < 1 || row > rows.size())
        return {};
    const QStringList& r = rows[row - 1];
    return col >= 1 && col <= r.size() ? r[col - 1] : QString();
}

} // namespace Excel
