#pragma once
// What a written .xlsx looks like, read from its parts: a cell's borders, alignment and font,
// the column widths and the page set-up of its active sheet.
#include "platform/XlsxPackage.h"

#include <QString>
#include <pugixml.hpp>

namespace TestSupport {

struct CellLook {
    QString left, right, top, bottom; // border styles, "" for none
    QString horizontal, vertical;
    bool shrink = false;
    QString font;        // "name size bold"
    QString colour;      // the font's ARGB, "" when it has none
    QString fill;        // the fill's ARGB, "" when it has none
    bool number = false; // stored as a number
};

class FilledBook {
public:
    explicit FilledBook(const QString& path) {
        m_pkg.open(path, false);
        const QByteArray sheet = m_pkg.read(m_pkg.worksheetPart({}, false));
        const QByteArray styles = m_pkg.read(QStringLiteral("xl/styles.xml"));
        m_sheet.load_buffer(sheet.constData(), size_t(sheet.size()));
        m_styles.load_buffer(styles.constData(), size_t(styles.size()));
    }
    const pugi::xml_document& sheet() const { return m_sheet; }

    CellLook look(const QString& ref) const {
        CellLook out;
        const pugi::xml_node c = m_sheet.select_node(("//c[@r='" + ref.toStdString() + "']").c_str()).node();
        out.number = c && !c.attribute("t") && c.child("v");
        const pugi::xml_node ss = m_styles.child("styleSheet");
        const pugi::xml_node xf = nth(ss.child("cellXfs"), "xf", c.attribute("s").as_int(0));
        const pugi::xml_node border = nth(ss.child("borders"), "border", xf.attribute("borderId").as_int());
        out.left = text(border.child("left").attribute("style"));
        out.right = text(border.child("right").attribute("style"));
        out.top = text(border.child("top").attribute("style"));
        out.bottom = text(border.child("bottom").attribute("style"));
        out.horizontal = text(xf.child("alignment").attribute("horizontal"));
        out.vertical = text(xf.child("alignment").attribute("vertical"));
        out.shrink = xf.child("alignment").attribute("shrinkToFit").as_bool();
        const pugi::xml_node font = nth(ss.child("fonts"), "font", xf.attribute("fontId").as_int());
        out.font = QStringLiteral("%1 %2%3")
                       .arg(text(font.child("name").attribute("val")))
                       .arg(font.child("sz").attribute("val").as_double())
                       .arg(font.child("b") ? QStringLiteral(" bold") : QString());
        out.colour = text(font.child("color").attribute("rgb"));
        const pugi::xml_node fill = nth(ss.child("fills"), "fill", xf.attribute("fillId").as_int());
        out.fill = text(fill.child("patternFill").child("fgColor").attribute("rgb"));
        return out;
    }

    // The width of a column as the sheet declares it, -1 when it declares none.
    double columnWidth(int col) const {
        for (pugi::xml_node c : m_sheet.child("worksheet").child("cols").children("col"))
            if (c.attribute("min").as_int() <= col && col <= c.attribute("max").as_int())
                return c.attribute("width").as_double();
        return -1;
    }
    // An attribute of the sheet's pageMargins or pageSetup element.
    double margin(const char* name) const {
        return m_sheet.child("worksheet").child("pageMargins").attribute(name).as_double();
    }
    QString pageSetup(const char* name) const {
        return text(m_sheet.child("worksheet").child("pageSetup").attribute(name));
    }
    double rowHeight(int row) const {
        return m_sheet.select_node(("//row[@r='" + std::to_string(row) + "']").c_str()).node().attribute("ht").as_double();
    }

private:
    static QString text(const pugi::xml_attribute& a) { return QString::fromUtf8(a.value()); }
    static pugi::xml_node nth(pugi::xml_node list, const char* name, int index) {
        int i = 0;
        for (pugi::xml_node n : list.children(name))
            if (i++ == index)
                return n;
        return {};
    }
    XlsxPackage m_pkg;
    pugi::xml_document m_sheet, m_styles;
};

} // namespace TestSupport
