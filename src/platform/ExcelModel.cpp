#include "platform/Excel.h"
#include "platform/Paths.h"
#include "platform/Shell.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace Excel {

namespace {
bool onGrid(int row, int col) { return row >= 1 && col >= 1 && row <= Limits::MaxRow && col <= Limits::MaxColumn; }
} // namespace

Cell& Sheet::cell(int row, int col) {
    if (!onGrid(row, col))
        return m_stray[{row, col}];
    if (size_t(row) > m_rows.size())
        m_rows.resize(size_t(row));
    SheetRow& r = m_rows[size_t(row) - 1];
    // A new row is mostly as wide as the one above it: take that room at once.
    if (r.cells.empty() && row > 1)
        r.cells.reserve(std::max(size_t(col), m_rows[size_t(row) - 2].cells.size()));
    if (size_t(col) > r.cells.size()) {
        r.cells.resize(size_t(col));
        r.used.resize(size_t(col));
    }
    r.used[size_t(col) - 1] = true;
    return r.cells[size_t(col) - 1];
}

const Cell* Sheet::find(int row, int col) const {
    if (!onGrid(row, col)) {
        auto it = m_stray.constFind({row, col});
        return it == m_stray.constEnd() ? nullptr : &*it;
    }
    if (size_t(row) > m_rows.size())
        return nullptr;
    const SheetRow& r = m_rows[size_t(row) - 1];
    if (size_t(col) > r.cells.size() || !r.used[size_t(col) - 1])
        return nullptr;
    return &r.cells[size_t(col) - 1];
}

void Sheet::set(int row, int col, const QVariant& value) { cell(row, col).value = value; }

void Sheet::set(int row, int col, const QVariant& value, const Style& style) {
    Cell& c = cell(row, col);
    c.value = value;
    c.style = style;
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
    for (int row = r.row1; row <= r.row2; ++row)
        for (int col = r.col1; col <= r.col2; ++col) {
            Style& s = cell(row, col).style;
            s.left = col == r.col1 ? outer : inner;
            s.right = col == r.col2 ? outer : inner;
            s.top = row == r.row1 ? outer : inner;
            s.bottom = row == r.row2 ? outer : inner;
        }
}

void Sheet::merge(const Range& r) { m_merges << r; }

void Sheet::setColumnWidth(int col, double chars) { m_widths[col] = chars; }

void Sheet::setRowHeight(int row, double points) { m_heights[row] = points; }

namespace {
QString cellText(const QVariant& v, const QString& numberFormat);
}

void Sheet::autofit() {
    QMap<int, double> widest;
    for (size_t ri = 0; ri < m_rows.size(); ++ri)
        for (size_t ci = 0; ci < m_rows[ri].cells.size(); ++ci) {
            const Cell* c = &m_rows[ri].cells[ci];
            const int row = int(ri) + 1, col = int(ci) + 1;
            if (std::any_of(m_merges.cbegin(), m_merges.cend(), [&](const Range& m) {
                    return m.contains(row, col) && (m.col1 != m.col2);
                }))
                continue;
            const QString text = cellText(c->value, c->style.numberFormat);
            if (text.isEmpty())
                continue;
            // Widths are in characters of the 11-point standard font.
            const double w = displayWidth(text) * (c->style.font.size / 11.0) * (c->style.font.bold ? 1.1 : 1.0) + 1.5;
            widest[col] = std::max(widest.value(col, 0.0), w);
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

int Sheet::lastCol() const {
    size_t last = 0;
    for (const SheetRow& r : m_rows)
        last = std::max(last, r.cells.size());
    int col = int(last);
    for (auto it = m_stray.keyBegin(); it != m_stray.keyEnd(); ++it)
        col = std::max(col, it->second);
    return col;
}

Sheet& Workbook::addSheet(const QString& name) {
    m_sheets << Sheet(name.isEmpty() ? QStringLiteral("Sheet%1").arg(m_sheets.size() + 1) : name);
    return m_sheets.last();
}

QColor fromExcelColor(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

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
    if (r.row2 < r.row1)
        std::swap(r.row1, r.row2);
    if (r.col2 < r.col1)
        std::swap(r.col1, r.col2);
    return r;
}

int displayWidth(const QString& text) {
    int w = 0;
    for (QChar c : text)
        w += c.unicode() < 128 ? 1 : 2;
    return w;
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

QString newWorkFile(const QString& stem) {
    const QString dir = Paths::excelDir();
    Paths::ensureDir(dir);
    QString base = Paths::safeFileName(stem);
    if (base.isEmpty())
        base = QStringLiteral("Excel");
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"));
    QString path = QDir(dir).filePath(QStringLiteral("%1_%2.xlsx").arg(base, stamp));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(dir).filePath(QStringLiteral("%1_%2_%3.xlsx").arg(base, stamp).arg(n));
    return path;
}

namespace {
// Writes a new work file with `write` and opens it with the spreadsheet program.
template <typename Write>
bool writeAndOpen(const QString& stem, QString* written, QString* error, Write write) {
    const QString path = newWorkFile(stem);
    if (!write(path))
        return false;
    if (written)
        *written = path;
    if (!Shell::openDocument(path)) {
        if (error)
            *error = QStringLiteral("the spreadsheet program could not be started");
        return false;
    }
    return true;
}
} // namespace

bool saveAndOpen(const Workbook& book, const QString& stem, QString* written, QString* error) {
    return writeAndOpen(stem, written, error, [&](const QString& path) { return book.save(path, error); });
}

bool fillTemplateAndOpen(const QString& templatePath, const QString& stem, const TemplateFill& fill,
                         QString* written, QString* error) {
    return writeAndOpen(stem, written, error,
                        [&](const QString& path) { return fillTemplate(templatePath, path, fill, error); });
}

QString SheetData::text(int row, int col) const {
    if (row < 1 || row > rows.size())
        return {};
    const QStringList& r = rows[row - 1];
    return col >= 1 && col <= r.size() ? r[col - 1] : QString();
}

} // namespace Excel
