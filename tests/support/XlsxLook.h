#pragma once
// What a written .xlsx looks like, read from its parts: a cell's borders, alignment and font,
// the column widths and the page set-up of its active sheet.
#include "platform/XlsxPackage.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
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

// A cell as a spreadsheet takes it: its type ("number", "date", "text" or "" for none), its value
// as the sheet shows it plainly (a number in shortest form, a date "yyyy-MM-dd", with
// " hh:mm:ss" when it has a time, a time "hh:mm:ss") and its number format code.
struct TypedCell {
    QString type;
    QString value;
    QString format;
    double number = 0;
};

// A figure or a date (with its time of day or without) written as text: what a spreadsheet would neither sum nor sort.
inline bool looksTyped(const QString& text) {
    static const QRegularExpression figure(
        QStringLiteral("^-?([1-9][0-9]{0,2}(,[0-9]{3})+|[1-9][0-9]*|0)(\\.[0-9]+)?$"));
    static const QRegularExpression date(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}( [0-9]{2}:[0-9]{2}(:[0-9]{2})?)?$"));
    return figure.match(text).hasMatch() || date.match(text).hasMatch();
}

// The figure of a screen's total text ("합계 사용량 : 1,236,379 루배" -> 1236379), -1 when none.
inline double figureIn(const QString& text) {
    const auto m = QRegularExpression(QStringLiteral("-?[0-9][0-9,]*(\\.[0-9]+)?")).match(text);
    return m.hasMatch() ? m.captured(0).remove(u',').toDouble() : -1;
}

class FilledBook {
public:
    explicit FilledBook(const QString& path) {
        m_pkg.open(path, false);
        const QByteArray sheet = m_pkg.read(m_pkg.worksheetPart({}, false));
        const QByteArray styles = m_pkg.read(QStringLiteral("xl/styles.xml"));
        const QByteArray strings = m_pkg.read(QStringLiteral("xl/sharedStrings.xml"));
        const QByteArray workbook = m_pkg.read(QStringLiteral("xl/workbook.xml"));
        m_sheet.load_buffer(sheet.constData(), size_t(sheet.size()));
        m_styles.load_buffer(styles.constData(), size_t(styles.size()));
        pugi::xml_document sst, book;
        sst.load_buffer(strings.constData(), size_t(strings.size()));
        for (pugi::xml_node si : sst.child("sst").children("si")) {
            QString text;
            for (pugi::xpath_node t : si.select_nodes(".//t"))
                text += QString::fromUtf8(t.node().text().get());
            m_strings << text;
        }
        book.load_buffer(workbook.constData(), size_t(workbook.size()));
        const QByteArray d1904 = book.child("workbook").child("workbookPr").attribute("date1904").value();
        m_date1904 = d1904 == "1" || d1904 == "true";
    }
    const pugi::xml_document& sheet() const { return m_sheet; }

    TypedCell typed(const QString& ref) const {
        TypedCell out;
        const pugi::xml_node c = m_sheet.select_node(("//c[@r='" + ref.toStdString() + "']").c_str()).node();
        if (!c)
            return out;
        const QByteArray t = c.attribute("t").value();
        const pugi::xml_node xf = nth(m_styles.child("styleSheet").child("cellXfs"), "xf", c.attribute("s").as_int(0));
        out.format = formatCode(xf.attribute("numFmtId").as_int(0));
        if (t == "s") {
            out.type = QStringLiteral("text");
            out.value = m_strings.value(c.child("v").text().as_int());
        } else if (t == "inlineStr" || t == "str") {
            out.type = QStringLiteral("text");
            for (pugi::xpath_node n : c.select_nodes(t == "str" ? "v" : ".//t"))
                out.value += QString::fromUtf8(n.node().text().get());
        } else if (t.isEmpty() && c.child("v")) {
            out.number = c.child("v").text().as_double();
            const QString f = out.format.toLower().remove(QRegularExpression(QStringLiteral("\"[^\"]*\"|\\[[^\\]]*\\]")));
            const bool date = f.contains(u'y') || f.contains(u'd');
            const bool time = f.contains(u'h') || f.contains(u's');
            if (date || time) {
                out.type = QStringLiteral("date");
                const QDateTime epoch(m_date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30), QTime(0, 0));
                const QDateTime at = epoch.addMSecs(qint64(std::llround(out.number * 86400000.0)));
                out.value = date ? at.toString(time ? QStringLiteral("yyyy-MM-dd hh:mm:ss") : QStringLiteral("yyyy-MM-dd"))
                                 : at.time().toString(QStringLiteral("hh:mm:ss"));
            } else {
                out.type = QStringLiteral("number");
                out.value = QString::number(out.number, 'g', 15);
            }
        } else if (t == "b" || t == "e") {
            out.type = QString::fromLatin1(t);
            out.value = QString::fromUtf8(c.child("v").text().get());
        }
        return out;
    }

    // The references of every cell the sheet holds ("A1", "B1", ...), in its order.
    QStringList references() const {
        QStringList out;
        for (pugi::xpath_node c : m_sheet.select_nodes("//sheetData/row/c"))
            out << QString::fromUtf8(c.node().attribute("r").value());
        return out;
    }

    // The cells of a column from row `first` down to `last`.
    QList<TypedCell> column(const QString& letters, int first, int last) const {
        QList<TypedCell> out;
        for (int r = first; r <= last; ++r)
            out << typed(letters + QString::number(r));
        return out;
    }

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
    QString formatCode(int id) const {
        static const QHash<int, QString> builtIn{{0, QStringLiteral("General")}, {1, QStringLiteral("0")},
                                                 {2, QStringLiteral("0.00")},    {3, QStringLiteral("#,##0")},
                                                 {4, QStringLiteral("#,##0.00")}, {14, QStringLiteral("mm-dd-yy")},
                                                 {20, QStringLiteral("h:mm")},   {21, QStringLiteral("h:mm:ss")},
                                                 {22, QStringLiteral("m/d/yy h:mm")}, {49, QStringLiteral("@")}};
        if (builtIn.contains(id))
            return builtIn.value(id);
        for (pugi::xml_node f : m_styles.child("styleSheet").child("numFmts").children("numFmt"))
            if (f.attribute("numFmtId").as_int() == id)
                return QString::fromUtf8(f.attribute("formatCode").value());
        return {};
    }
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
    QStringList m_strings;
    bool m_date1904 = false;
};

// A cell as a case table expects it: its name, type, value and number format.
struct ExpectedCell {
    QString cell, type, value, format;
};

// Every expected cell of the book as it stands, each named with `what` when it differs.
inline void expectCells(const FilledBook& book, const QList<ExpectedCell>& cells, const std::string& what = {}) {
    for (const ExpectedCell& e : cells) {
        const TypedCell t = book.typed(e.cell);
        EXPECT_EQ(QStringList({t.type, t.value, t.format}).join(u' ').toStdString(),
                  QStringList({e.type, e.value, e.format}).join(u' ').toStdString())
            << what << " " << e.cell.toStdString();
    }
}

} // namespace TestSupport
