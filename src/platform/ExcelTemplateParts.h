#pragma once
// Inside the template fill: the worksheet's cells by position and the derived cell styles.
#include "platform/Excel.h"

#include <QHash>
#include <map>
#include <pugixml.hpp>
#include <unordered_map>

namespace Excel::detail {

// The <row> and <c> elements of a worksheet's sheetData, found and created in order. Indexed
// once, so that filling thousands of rows stays linear.
class SheetCells {
public:
    explicit SheetCells(pugi::xml_node sheetData);
    pugi::xml_node row(int row);
    pugi::xml_node cell(int row, int col);

private:
    pugi::xml_node m_data;
    std::map<int, pugi::xml_node> m_rows;
    std::unordered_map<int, std::map<int, pugi::xml_node>> m_cells; // per row, built on first use
};

// What a derived style changes of a cell's style.
struct StyleChange {
    std::optional<Font> font;
    std::optional<Border> left, right, top, bottom;
    QColor borderColor = Qt::black;
    std::optional<HAlign> halign;
    std::optional<VAlign> valign;
    std::optional<bool> shrink;
    std::optional<QString> numberFormat;
};

// The workbook's cell styles (xl/styles.xml): a cell's style with a change, added once per
// (style, change id).
class TemplateStyles {
public:
    explicit TemplateStyles(pugi::xml_document& doc) : m_doc(doc) {}
    bool valid() const;
    // `changeId` names the change for the cache: equal ids must mean equal changes.
    int derive(int xfIndex, const StyleChange& change, qint64 changeId);
    bool changed() const { return m_changed; }

private:
    int addFont(const Font& f);
    int addNumberFormat(const QString& code);
    int addBorder(int borderId, const StyleChange& c);
    pugi::xml_node nth(pugi::xml_node list, const char* child, int index) const;

    pugi::xml_document& m_doc;
    QHash<QPair<qint64, int>, int> m_cache;
    QHash<QString, int> m_fonts;
    QHash<QString, int> m_numberFormats;
    bool m_changed = false;
};

// Applies the finishing steps: merges, borders, alignments and fonts over ranges.
void applyFormats(pugi::xml_node worksheet, SheetCells& cells, TemplateStyles& styles,
                  const QList<TemplateFormat>& formats);
void setRowHeights(SheetCells& cells, const QMap<int, double>& heights);

// A picture's anchor with a negative offset moved back over the rows or columns before it, by
// the sheet's heights and widths.
void resolveOffset(pugi::xml_node worksheet, Picture* p);

QByteArray utf8(const QString& s);
QString argb(const QColor& c);

} // namespace Excel::detail
