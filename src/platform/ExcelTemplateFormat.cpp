// The template fill's cells by position, its derived styles and its finishing steps.
#include "platform/ExcelTemplateParts.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Excel::detail {

// Returns an owned array; the callers take constData within the same statement, while the
// temporary still lives, and pugixml copies the text.
QByteArray utf8(const QString& s) {
    return s.toUtf8();
}

// The alpha is fixed at FF, so a colour's transparency is ignored. Each part is padded to two
// digits: red 255, green 128, blue 0 gives FFFF8000.
QString argb(const QColor& c) {
    return QStringLiteral("FF%1%2%3")
        .arg(c.red(), 2, 16, QChar('0'))
        .arg(c.green(), 2, 16, QChar('0'))
        .arg(c.blue(), 2, 16, QChar('0'))
        .toUpper();
}

namespace {

// The column of a cell reference ("AB12" -> 28); 0 when it has none.
int columnOf(const char* ref) {
    // Letters count in base 26 with A as 1 and no zero: for AB12, A gives 1, B gives 1 * 26 + 2 =
    // 28, and the digit ends the loop. Only capitals are read.
    int col = 0;
    while (*ref >= 'A' && *ref <= 'Z')
        col = col * 26 + (*ref++ - 'A' + 1);
    return col;
}

// Overwrites the attribute if it is there and adds it otherwise, so an element copied from the
// template does not end up with the same attribute twice.
void setAttr(pugi::xml_node n, const char* name, const char* value) {
    pugi::xml_attribute a = n.attribute(name);
    if (!a)
        a = n.append_attribute(name);
    a = value;
}

void setAttr(pugi::xml_node n, const char* name, int value) {
    pugi::xml_attribute a = n.attribute(name);
    if (!a)
        a = n.append_attribute(name);
    a = value;
}

// Brings the list's count attribute in line with its children, so it belongs after an append or
// removal.
void setCount(pugi::xml_node list, const char* child) {
    int n = 0;
    for (pugi::xml_node c = list.child(child); c; c = c.next_sibling(child))
        ++n;
    setAttr(list, "count", n);
}

// Counts only children of that name. Fonts, borders and cell formats are referred to by position
// from 0, so right after an append the new entry's index is this count less one.
int countOf(pugi::xml_node list, const char* child) {
    int n = 0;
    for (pugi::xml_node c = list.child(child); c; c = c.next_sibling(child))
        ++n;
    return n;
}

// Null means no line: addBorder then leaves the edge element without a style. The return after the
// switch is reached only by a value outside the enum.
const char* borderStyle(Border b) {
    switch (b) {
    case Border::None:
        return nullptr;
    case Border::Thin:
        return "thin";
    case Border::Medium:
        return "medium";
    case Border::Thick:
        return "thick";
    case Border::Dashed:
        return "dashed";
    case Border::Dotted:
        return "dotted";
    case Border::Double:
        return "double";
    case Border::Hair:
        return "hair";
    }
    return nullptr;
}

// The names are the file format's own, which differ from the enum in one place: CenterAcross is
// centerContinuous.
const char* horizontal(HAlign h) {
    switch (h) {
    case HAlign::General:
        return "general";
    case HAlign::Left:
        return "left";
    case HAlign::Center:
        return "center";
    case HAlign::Right:
        return "right";
    case HAlign::Fill:
        return "fill";
    case HAlign::Justify:
        return "justify";
    case HAlign::CenterAcross:
        return "centerContinuous";
    }
    return "general";
}

// Bottom is also the fallback, being what a cell without a vertical alignment shows.
const char* vertical(VAlign v) {
    switch (v) {
    case VAlign::Bottom:
        return "bottom";
    case VAlign::Top:
        return "top";
    case VAlign::Center:
        return "center";
    }
    return "bottom";
}

// A child in the order the schema wants, created before the first of `after` that exists.
pugi::xml_node orderedChild(pugi::xml_node parent, const char* name,
                            std::initializer_list<const char*> after) {
    if (pugi::xml_node n = parent.child(name))
        return n;
    // The names are tried in the order given, so the list must follow the schema; the first one
    // present is then the nearest follower. With none present the child goes last.
    for (const char* a : after)
        if (pugi::xml_node next = parent.child(a))
            return parent.insert_child_before(name, next);
    return parent.append_child(name);
}

} // namespace

// ---- cells ---------------------------------------------------------------------------------

SheetCells::SheetCells(pugi::xml_node sheetData) : m_data(sheetData) {
    // Indexes the rows by number once. Cells are indexed row by row in cell(), when a row is first
    // used, so rows the fill does not touch cost nothing more.
    for (pugi::xml_node r : sheetData.children("row"))
        m_rows.emplace(r.attribute("r").as_int(), r);
}

pugi::xml_node SheetCells::row(int row) {
    const auto found = m_rows.find(row);
    if (found != m_rows.end())
        return found->second;
    // Rows must stay in ascending order in the sheet. With rows 3 and 7 present, a request for 5
    // finds 7 as the next one and inserts before it; past the last row it appends.
    const auto next = m_rows.upper_bound(row);
    pugi::xml_node created =
        next != m_rows.end() ? m_data.insert_child_before("row", next->second) : m_data.append_child("row");
    created.append_attribute("r") = row;
    m_rows.emplace(row, created);
    return created;
}

pugi::xml_node SheetCells::cell(int row, int col) {
    pugi::xml_node r = this->row(row);
    // An entry is made on the first use of a row, and fresh tells that its existing cells still
    // have to be read.
    auto [it, fresh] = m_cells.try_emplace(row);
    std::map<int, pugi::xml_node>& cols = it->second;
    if (fresh) {
        int last = 0;
        for (pugi::xml_node c : r.children("c")) {
            // The reference is optional in the file; a cell without one stands right after the
            // cell before it. After C4 (3) comes column 4, and in an untouched row counting starts
            // at 1.
            const int k = c.attribute("r") ? columnOf(c.attribute("r").value()) : last + 1;
            cols.emplace(k, c);
            last = k;
        }
    }
    const auto found = cols.find(col);
    if (found != cols.end())
        return found->second;
    // The same rule as for rows: cells run from left to right, so a new one goes before the
    // nearest cell to its right.
    const auto next = cols.upper_bound(col);
    pugi::xml_node created =
        next != cols.end() ? r.insert_child_before("c", next->second) : r.append_child("c");
    created.append_attribute("r") = utf8(cellName(row, col)).constData();
    cols.emplace(col, created);
    return created;
}

// ---- styles --------------------------------------------------------------------------------

bool TemplateStyles::valid() const {
    // Callers must check this before derive, which appends to cellXfs and does not create it.
    return bool(m_doc.child("styleSheet").child("cellXfs"));
}

// Walks the list from 0 and returns an empty node for an index that is negative or past the end;
// addBorder and derive then start from a blank entry.
pugi::xml_node TemplateStyles::nth(pugi::xml_node list, const char* child, int index) const {
    int i = 0;
    for (pugi::xml_node n = list.child(child); n; n = n.next_sibling(child))
        if (i++ == index)
            return n;
    return {};
}

// Appends a complete font and returns its index, or the index given earlier for an equal one. The
// cell's old font is replaced as a whole, not merged with the new one.
int TemplateStyles::addFont(const Font& f) {
    const QString key = QStringLiteral("%1|%2|%3|%4%5%6")
                            .arg(f.name)
                            .arg(f.size)
                            .arg(f.color.name())
                            .arg(f.bold)
                            .arg(f.italic)
                            .arg(f.underline);
    if (m_fonts.contains(key))
        return m_fonts.value(key);
    pugi::xml_node ss = m_doc.child("styleSheet");
    // The parts of a style sheet have a fixed order; a list that is missing is created ahead of
    // those that follow it.
    pugi::xml_node fonts = orderedChild(ss, "fonts", {"fills", "borders", "cellStyleXfs", "cellXfs"});
    pugi::xml_node font = fonts.append_child("font");
    if (f.bold)
        font.append_child("b");
    if (f.italic)
        font.append_child("i");
    if (f.underline)
        font.append_child("u");
    font.append_child("sz").append_attribute("val") = f.size;
    font.append_child("color").append_attribute("rgb") = utf8(argb(f.color)).constData();
    font.append_child("name").append_attribute("val") = utf8(f.name).constData();
    font.append_child("charset").append_attribute("val") = 129;
    setCount(fonts, "font");
    // Cell formats refer to a font by its place in the list, and the new one is the last.
    const int id = countOf(fonts, "font") - 1;
    m_fonts.insert(key, id);
    return id;
}

// A number format's id: one of the spreadsheet's own where the code is one of them, else the
// workbook's entry for it (added once, numbered after the highest id in use).
int TemplateStyles::addNumberFormat(const QString& code) {
    static const QHash<QString, int> builtIn{{QStringLiteral("General"), 0}, {QStringLiteral("0"), 1},
                                             {QStringLiteral("0.00"), 2},   {QStringLiteral("#,##0"), 3},
                                             {QStringLiteral("#,##0.00"), 4}};
    // These codes need no entry in the workbook; their ids are known to every spreadsheet program.
    if (builtIn.contains(code))
        return builtIn.value(code);
    if (m_numberFormats.contains(code))
        return m_numberFormats.value(code);
    pugi::xml_node ss = m_doc.child("styleSheet");
    pugi::xml_node list = ss.child("numFmts");
    // The list of number formats comes first in a style sheet, so it is put at the front.
    if (!list)
        list = ss.prepend_child("numFmts");
    // Ids up to 163 are kept for built-in formats, so the first one added to a workbook without
    // its own gets 164; if the template goes up to 170, the next is 171.
    int last = 163;
    for (pugi::xml_node f : list.children("numFmt")) {
        last = std::max(last, f.attribute("numFmtId").as_int());
        if (QString::fromUtf8(f.attribute("formatCode").value()) == code) {
            // The template already has this code, so its id is reused and remembered for the next
            // request.
            m_numberFormats.insert(code, f.attribute("numFmtId").as_int());
            return f.attribute("numFmtId").as_int();
        }
    }
    pugi::xml_node f = list.append_child("numFmt");
    f.append_attribute("numFmtId") = last + 1;
    f.append_attribute("formatCode") = utf8(code).constData();
    setCount(list, "numFmt");
    m_numberFormats.insert(code, last + 1);
    return last + 1;
}

// Makes a new border from the one the cell has. An edge that is not set in the change keeps its
// line, while one set to Border::None loses it. The original entry stays as it is, since other
// cells may share it.
int TemplateStyles::addBorder(int borderId, const StyleChange& c) {
    pugi::xml_node ss = m_doc.child("styleSheet");
    pugi::xml_node borders = orderedChild(ss, "borders", {"cellStyleXfs", "cellXfs"});
    const pugi::xml_node source = nth(borders, "border", borderId);
    pugi::xml_node border = source ? borders.append_copy(source) : borders.append_child("border");
    // The order in which the edges must stand. The diagonal is never changed here, but a missing
    // edge has to be put in front of it.
    static const char* const order[] = {"left", "right", "top", "bottom", "diagonal"};
    const std::optional<Border>* edges[] = {&c.left, &c.right, &c.top, &c.bottom};
    for (int e = 0; e < 4; ++e) {
        if (!edges[e]->has_value())
            continue;
        pugi::xml_node edge = border.child(order[e]);
        if (!edge) {
            pugi::xml_node next;
            // Looks for the nearest later edge that exists. For a missing right edge with top
            // absent and bottom present, the new one goes before bottom.
            for (int later = e + 1; later < 5 && !next; ++later)
                next = border.child(order[later]);
            edge = next ? border.insert_child_before(order[e], next) : border.append_child(order[e]);
        }
        // The old style and colour are cleared first, so None leaves a bare edge and a new line
        // does not get two colours.
        edge.remove_attribute("style");
        while (edge.first_child())
            edge.remove_child(edge.first_child());
        if (const char* style = borderStyle(**edges[e])) {
            edge.append_attribute("style") = style;
            edge.append_child("color").append_attribute("rgb") = utf8(argb(c.borderColor)).constData();
        }
    }
    setCount(borders, "border");
    return countOf(borders, "border") - 1;
}

// Appends a copy of the cell format at xfIndex with the change applied and returns its index; a
// cell takes it by setting s. Existing formats are not edited, because many cells can point at
// one. The same changeId must stand for the same change throughout the fill, as the cache looks
// only at the number and not at the change itself.
int TemplateStyles::derive(int xfIndex, const StyleChange& change, qint64 changeId) {
    // One change on cells of different styles needs a result for each style, hence the pair: a
    // range of 100 cells sharing a style and an edge pattern adds one format, not 100.
    const QPair<qint64, int> key(changeId, xfIndex);
    const auto hit = m_cache.constFind(key);
    if (hit != m_cache.cend())
        return *hit;
    pugi::xml_node xfs = m_doc.child("styleSheet").child("cellXfs");
    const pugi::xml_node source = nth(xfs, "xf", xfIndex);
    pugi::xml_node xf = source ? xfs.append_copy(source) : xfs.append_child("xf");
    // With no format to copy, the new one points at the first font, fill and border and at the
    // General number format.
    if (!source) {
        xf.append_attribute("numFmtId") = 0;
        xf.append_attribute("fontId") = 0;
        xf.append_attribute("fillId") = 0;
        xf.append_attribute("borderId") = 0;
        xf.append_attribute("xfId") = 0;
    }
    if (change.font) {
        setAttr(xf, "fontId", addFont(*change.font));
        // The apply flags tell the reader to use the cell format's own setting over that of the
        // named style it is based on.
        setAttr(xf, "applyFont", 1);
    }
    if (change.numberFormat) {
        setAttr(xf, "numFmtId", addNumberFormat(*change.numberFormat));
        setAttr(xf, "applyNumberFormat", 1);
    }
    if (change.left || change.right || change.top || change.bottom) {
        // The index read here is still the one copied from the source, so the new border starts
        // from the cell's present lines.
        setAttr(xf, "borderId", addBorder(xf.attribute("borderId").as_int(0), change));
        setAttr(xf, "applyBorder", 1);
    }
    if (change.halign || change.valign || change.shrink) {
        pugi::xml_node a = xf.child("alignment");
        // The alignment has to come before any protection element in a cell format, so it is put
        // first. An existing one is edited in the copy, which keeps settings such as text
        // wrapping.
        if (!a)
            a = xf.prepend_child("alignment");
        if (change.halign)
            setAttr(a, "horizontal", horizontal(*change.halign));
        if (change.valign)
            setAttr(a, "vertical", vertical(*change.valign));
        if (change.shrink)
            setAttr(a, "shrinkToFit", *change.shrink ? 1 : 0);
        setAttr(xf, "applyAlignment", 1);
    }
    setCount(xfs, "xf");
    const int index = countOf(xfs, "xf") - 1;
    m_cache.insert(key, index);
    // fillCopy writes the styles part back only when this is set; a cache hit above adds nothing
    // and does not need it.
    m_changed = true;
    return index;
}

// ---- finishing -----------------------------------------------------------------------------

namespace {

// Both ends are inclusive: rows 2 to 4 and rows 4 to 6 in the same columns overlap, as they share
// row 4.
bool overlaps(const Range& a, const Range& b) {
    return a.row1 <= b.row2 && b.row1 <= a.row2 && a.col1 <= b.col2 && b.col1 <= a.col2;
}

// Merged ranges of the sheet; a new one replaces those it overlaps, as merging does in Excel.
class Merges {
public:
    // Reads the template's own merges first, so that new ranges are checked against them too.
    // Without a mergeCells element the list is an empty node and the loop does nothing.
    explicit Merges(pugi::xml_node worksheet) : m_ws(worksheet) {
        m_list = worksheet.child("mergeCells");
        for (pugi::xml_node m : m_list.children("mergeCell"))
            remember(parseRange(QString::fromUtf8(m.attribute("ref").value())), m);
    }

    void add(const Range& r) {
        // A single cell cannot be merged. It returns before the overlap check, so a merge already
        // covering the cell stays.
        if (r.row1 == r.row2 && r.col1 == r.col2)
            return;
        for (int row = r.row1; row <= r.row2; ++row) {
            // Only merges that touch one of the new range's rows are compared, which spares a
            // search through the whole list when each row of a long table is merged.
            auto it = m_byRow.find(row);
            if (it == m_byRow.end())
                continue;
            for (size_t i : it->second)
                if (m_nodes[i] && overlaps(m_ranges[i], r)) {
                    m_list.remove_child(m_nodes[i]);
                    // The slot is emptied, not erased: m_byRow holds positions in these vectors,
                    // and erasing would shift those behind it. The empty node also stops a merge
                    // over several rows from being removed twice.
                    m_nodes[i] = pugi::xml_node();
                }
        }
        // Created at the first merge that needs it, so a sheet without merges does not get an
        // empty list, which the schema does not allow.
        if (!m_list)
            m_list = orderedChild(m_ws, "mergeCells",
                                  {"phoneticPr",
                                   "conditionalFormatting",
                                   "dataValidations",
                                   "hyperlinks",
                                   "printOptions",
                                   "pageMargins",
                                   "pageSetup",
                                   "headerFooter",
                                   "rowBreaks",
                                   "colBreaks",
                                   "customProperties",
                                   "cellWatches",
                                   "ignoredErrors",
                                   "smartTags",
                                   "drawing",
                                   "legacyDrawing",
                                   "legacyDrawingHF",
                                   "picture",
                                   "oleObjects",
                                   "controls",
                                   "webPublishItems",
                                   "tableParts",
                                   "extLst"});
        const QString ref = cellName(r.row1, r.col1) + QLatin1Char(':') + cellName(r.row2, r.col2);
        pugi::xml_node m = m_list.append_child("mergeCell");
        m.append_attribute("ref") = utf8(ref).constData();
        remember(r, m);
    }

    // The count is set once after all ranges are in, not after each add, which would walk the
    // whole list every time.
    void finish() {
        if (m_list)
            setCount(m_list, "mergeCell");
    }

private:
    // Files the range under each row it covers, so add finds it from whichever row it meets first.
    void remember(const Range& r, pugi::xml_node n) {
        m_ranges.push_back(r);
        m_nodes.push_back(n);
        for (int row = r.row1; row <= r.row2; ++row)
            m_byRow[row].push_back(m_ranges.size() - 1);
    }

    pugi::xml_node m_ws, m_list;
    // Runs parallel to m_nodes: the same position holds a range and its element, and m_byRow
    // stores those positions by row.
    std::vector<Range> m_ranges;
    std::vector<pugi::xml_node> m_nodes;
    std::unordered_map<int, std::vector<size_t>> m_byRow;
};

} // namespace

// Applies the formats in list order. Each builds on the style the cell has by then, so where two
// overlap the later one wins for the settings it names and leaves the rest.
void applyFormats(pugi::xml_node worksheet, SheetCells& cells, TemplateStyles& styles,
                  const QList<TemplateFormat>& formats) {
    Merges merges(worksheet);
    for (qsizetype i = 0; i < formats.size(); ++i) {
        const TemplateFormat& f = formats[i];
        const Range& r = f.range;
        // A range that starts before row or column 1, or ends before it starts, is skipped
        // entirely, its merge included.
        if (r.row1 < 1 || r.col1 < 1 || r.row2 < r.row1 || r.col2 < r.col1)
            continue;
        if (f.merge) {
            // For B2:D4 this gives three merges, B2:D2, B3:D3 and B4:D4, in place of a single
            // block.
            if (f.eachRow)
                for (int row = r.row1; row <= r.row2; ++row)
                    merges.add(Range{row, r.col1, row, r.col2});
            else
                merges.add(r);
        }
        const bool styled = f.outer || f.inner || f.halign || f.valign || f.shrink || f.font;
        // A format that only merges ends here, so no cells are created for it; without a usable
        // style table merging still works.
        if (!styled || !styles.valid())
            continue;
        for (int row = r.row1; row <= r.row2; ++row) {
            for (int col = r.col1; col <= r.col2; ++col) {
                // Which of the cell's edges are the range's: the outer or the inner lines.
                const bool left = col == r.col1, right = col == r.col2, top = row == r.row1,
                           bottom = row == r.row2;
                StyleChange c;
                c.font = f.font;
                // In B2:D4 the corner B2 takes the outer line on its left and top and the inner
                // one on its right and bottom. If that line is not set, the edge keeps what the
                // cell had.
                c.left = left ? f.outer : f.inner;
                c.right = right ? f.outer : f.inner;
                c.top = top ? f.outer : f.inner;
                c.bottom = bottom ? f.outer : f.inner;
                c.borderColor = f.borderColor;
                c.halign = f.halign;
                c.valign = f.valign;
                c.shrink = f.shrink;
                // Cells of one format differ only in which edges are outer, so its position and
                // four edge bits identify the change. Position 2 with left and top gives 32 + 1 +
                // 4, plus 1 makes 38. The added 1 keeps the number above zero, apart from the
                // negative ones of fillCopy.
                const qint64 id =
                    (qint64(i) << 4 | (left ? 1 : 0) | (right ? 2 : 0) | (top ? 4 : 0) | (bottom ? 8 : 0)) +
                    1;
                pugi::xml_node cell = cells.cell(row, col);
                // Cells the template does not have are created, so lines also appear around empty
                // ones.
                setAttr(cell, "s", styles.derive(cell.attribute("s").as_int(0), c, id));
            }
        }
    }
    merges.finish();
}

// Creates rows that are missing and replaces the height of the others. customHeight marks it as
// set by hand; without it the spreadsheet program may fit the row to its content again.
void setRowHeights(SheetCells& cells, const QMap<int, double>& heights) {
    for (auto it = heights.cbegin(); it != heights.cend(); ++it) {
        pugi::xml_node r = cells.row(it.key());
        pugi::xml_attribute ht = r.attribute("ht");
        if (!ht)
            ht = r.append_attribute("ht");
        ht = it.value();
        setAttr(r, "customHeight", 1);
    }
}

// Turns a negative offset into an earlier anchor cell with an offset of zero or more, since an
// anchor's offset counts from its cell's top left corner. Row and column are handled separately,
// and offsets that are not negative stay as given.
void resolveOffset(pugi::xml_node worksheet, Picture* p) {
    const pugi::xml_node format = worksheet.child("sheetFormatPr");
    if (p->offsetYPt < 0) {
        const double standard = format.attribute("defaultRowHeight").as_double(15);
        // Collected once, so each step upwards is a lookup; rows without a height of their own use
        // the default.
        QHash<int, double> heights;
        for (pugi::xml_node r : worksheet.child("sheetData").children("row"))
            if (r.attribute("ht"))
                heights.insert(r.attribute("r").as_int(), r.attribute("ht").as_double());
        // At row 5 with an offset of -20 and rows of 15 points, row 4 leaves -5 and row 3 leaves
        // 10, so the picture starts 10 points down in row 3.
        while (p->offsetYPt < 0 && p->row > 1) {
            --p->row;
            p->offsetYPt += heights.value(p->row, standard);
        }
        // Still negative at row 1 means the picture would start above the sheet, so it is moved to
        // the edge.
        p->offsetYPt = std::max(0.0, p->offsetYPt);
    }
    if (p->offsetXPt < 0) {
        // Widths in characters of the default font, as points of a 7-pixel digit.
        auto points = [](double chars) { return (chars * 7 + 5) * 0.75; };
        // The sheet's default width, else its base width plus 0.43. With neither given that is
        // 8.43 characters: 8.43 * 7 + 5 is about 64 pixels, or 48 points.
        const double standard = format.attribute("defaultColWidth")
                                    .as_double(format.attribute("baseColWidth").as_double(8) + 0.43);
        // One col element can cover a span of columns, so the one whose min and max enclose the
        // column counts; columns outside every span have the default width.
        auto width = [&](int col) {
            for (pugi::xml_node c : worksheet.child("cols").children("col"))
                if (col >= c.attribute("min").as_int() && col <= c.attribute("max").as_int())
                    return points(c.attribute("width").as_double(standard));
            return points(standard);
        };
        // The same walk as for rows, going left a column at a time by that column's own width, and
        // stopping at column 1.
        while (p->offsetXPt < 0 && p->col > 1) {
            --p->col;
            p->offsetXPt += width(p->col);
        }
        p->offsetXPt = std::max(0.0, p->offsetXPt);
    }
}

} // namespace Excel::detail
