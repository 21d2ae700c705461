// Reading one sheet of an .xlsx (zip + XML) or .xls (BIFF through freexl) workbook.
#include "platform/Excel.h"
#include "platform/XlsxPackage.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <freexl.h>
#include <pugixml.hpp>

namespace Excel {

namespace {

bool loadXml(const QByteArray& bytes, pugi::xml_document& doc) {
    return !bytes.isEmpty() && doc.load_buffer(bytes.constData(), size_t(bytes.size()));
}

// Local name of a node ("xdr:from" -> "from").
const char* local(const pugi::xml_node& n) {
    const char* name = n.name();
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

pugi::xml_node childLocal(const pugi::xml_node& n, const char* name) {
    for (pugi::xml_node c : n.children())
        if (std::strcmp(local(c), name) == 0)
            return c;
    return {};
}

QString allText(const pugi::xml_node& n) {
    // Every <t> below the node except the phonetic runs.
    QString out;
    for (pugi::xml_node c : n.children()) {
        if (std::strcmp(local(c), "rPh") == 0)
            continue;
        if (std::strcmp(local(c), "t") == 0)
            out += QString::fromUtf8(c.text().get());
        else
            out += allText(c);
    }
    return out;
}

bool isDateFormat(int id, const QString& code) {
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
        return true;
    if (code.isEmpty())
        return false;
    QString plain = code;
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\"|\\[[^\\]]*\\]|\\\\.|_.|\\*."));
    plain.remove(quoted);
    static const QRegularExpression parts(QStringLiteral("[dDmMyYhHsS]"));
    return plain.contains(parts) && !plain.contains(QStringLiteral("General"), Qt::CaseInsensitive);
}

QString numberText(double d) { return QString::number(d, 'g', 15); }

QString serialText(double serial) {
    const qint64 days = qint64(std::floor(serial));
    const QDate date = QDate(1899, 12, 30).addDays(days);
    const double frac = serial - double(days);
    if (frac < 1e-9)
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    const int secs = int(std::llround(frac * 86400.0));
    if (days == 0)
        return QTime(0, 0).addSecs(secs).toString(QStringLiteral("hh:mm:ss"));
    return QDateTime(date, QTime(0, 0)).addSecs(secs).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

void putText(SheetData& out, int row, int col, const QString& text) {
    if (row < 1 || col < 1 || row > 1048576 || col > 16384)
        return;
    while (out.rows.size() < row)
        out.rows << QStringList();
    QStringList& r = out.rows[row - 1];
    while (r.size() < col)
        r << QString();
    r[col - 1] = text;
}

void squareUp(SheetData& out) {
    while (!out.rows.isEmpty() && std::all_of(out.rows.last().cbegin(), out.rows.last().cend(),
                                              [](const QString& s) { return s.isEmpty(); }))
        out.rows.removeLast();
    int width = 0;
    for (const QStringList& r : out.rows) {
        int w = int(r.size());
        while (w > 0 && r[w - 1].isEmpty())
            --w;
        width = std::max(width, w);
    }
    for (QStringList& r : out.rows) {
        while (r.size() < width)
            r << QString();
        while (r.size() > width)
            r.removeLast();
    }
}

void readPictures(const XlsxPackage& pkg, const QString& sheetPart, SheetData& out) {
    QMap<QString, QString> types;
    const QMap<QString, QString> rels = pkg.relationships(sheetPart, &types);
    for (auto it = rels.cbegin(); it != rels.cend(); ++it) {
        if (!types.value(it.key()).endsWith(QLatin1String("/drawing")))
            continue;
        pugi::xml_document doc;
        if (!loadXml(pkg.read(it.value()), doc))
            continue;
        const QMap<QString, QString> drawingRels = pkg.relationships(it.value());
        for (pugi::xml_node anchor : doc.document_element().children()) {
            const QString kind = QString::fromUtf8(local(anchor));
            if (!kind.endsWith(QLatin1String("Anchor")))
                continue;
            const pugi::xml_node pic = childLocal(anchor, "pic");
            if (!pic)
                continue;
            PictureRef ref;
            const pugi::xml_node from = childLocal(anchor, "from");
            if (from) {
                ref.col = childLocal(from, "col").text().as_int() + 1;
                ref.row = childLocal(from, "row").text().as_int() + 1;
            }
            const pugi::xml_node ext = childLocal(childLocal(childLocal(pic, "spPr"), "xfrm"), "ext");
            ref.widthPt = ext.attribute("cx").as_double() / 12700.0;
            ref.heightPt = ext.attribute("cy").as_double() / 12700.0;
            const pugi::xml_node blip = childLocal(childLocal(pic, "blipFill"), "blip");
            for (pugi::xml_attribute a : blip.attributes())
                if (QByteArray(a.name()).endsWith(":embed"))
                    ref.media = drawingRels.value(QString::fromUtf8(a.value()));
            out.pictures << ref;
        }
    }
}

bool readXlsx(const QString& path, SheetData* out, QString* error, bool firstSheet) {
    XlsxPackage pkg;
    if (!pkg.open(path, false, error))
        return false;
    QString name;
    const QString sheetPart = pkg.worksheetPart({}, firstSheet, &name);
    if (sheetPart.isEmpty()) {
        if (error)
            *error = QStringLiteral("no worksheet");
        return false;
    }
    out->name = name;

    QMap<QString, QString> types;
    const QMap<QString, QString> wbRels = pkg.relationships(QStringLiteral("xl/workbook.xml"), &types);
    QString sstPart = QStringLiteral("xl/sharedStrings.xml"), stylesPart = QStringLiteral("xl/styles.xml");
    for (auto it = types.cbegin(); it != types.cend(); ++it) {
        if (it.value().endsWith(QLatin1String("/sharedStrings")))
            sstPart = wbRels.value(it.key());
        else if (it.value().endsWith(QLatin1String("/styles")))
            stylesPart = wbRels.value(it.key());
    }
    QStringList shared;
    {
        pugi::xml_document doc;
        if (loadXml(pkg.read(sstPart), doc))
            for (pugi::xml_node si : doc.child("sst").children("si"))
                shared << allText(si);
    }
    QList<bool> dateStyle;
    {
        pugi::xml_document doc;
        if (loadXml(pkg.read(stylesPart), doc)) {
            const pugi::xml_node ss = doc.child("styleSheet");
            QMap<int, QString> codes;
            for (pugi::xml_node f : ss.child("numFmts").children("numFmt"))
                codes.insert(f.attribute("numFmtId").as_int(), QString::fromUtf8(f.attribute("formatCode").value()));
            for (pugi::xml_node xf : ss.child("cellXfs").children("xf")) {
                const int id = xf.attribute("numFmtId").as_int();
                dateStyle << isDateFormat(id, codes.value(id));
            }
        }
    }

    pugi::xml_document sheet;
    if (!loadXml(pkg.read(sheetPart), sheet)) {
        if (error)
            *error = QStringLiteral("unreadable worksheet");
        return false;
    }
    const pugi::xml_node ws = sheet.child("worksheet");
    int rowNo = 0;
    for (pugi::xml_node row : ws.child("sheetData").children("row")) {
        rowNo = row.attribute("r").as_int(rowNo + 1);
        int colNo = 0;
        for (pugi::xml_node c : row.children("c")) {
            int r = rowNo, col = colNo + 1;
            if (const char* ref = c.attribute("r").value(); *ref)
                parseCell(QString::fromLatin1(ref), &r, &col);
            colNo = col;
            const QString t = QString::fromLatin1(c.attribute("t").value());
            const pugi::xml_node v = c.child("v");
            QString text;
            if (t == QLatin1String("s")) {
                text = shared.value(v.text().as_int(-1));
            } else if (t == QLatin1String("inlineStr")) {
                text = allText(c.child("is"));
            } else if (t == QLatin1String("str") || t == QLatin1String("e")) {
                text = QString::fromUtf8(v.text().get());
            } else if (t == QLatin1String("b")) {
                text = v.text().as_int() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            } else if (v) {
                const double d = v.text().as_double();
                const int s = c.attribute("s").as_int(0);
                text = s < dateStyle.size() && dateStyle[s] ? serialText(d) : numberText(d);
            }
            if (!text.isEmpty())
                putText(*out, r, col, text);
        }
    }
    for (pugi::xml_node m : ws.child("mergeCells").children("mergeCell"))
        out->merges << parseRange(QString::fromLatin1(m.attribute("ref").value()));
    readPictures(pkg, sheetPart, *out);
    squareUp(*out);
    return true;
}

bool readXls(const QString& path, SheetData* out, QString* error) {
    const void* handle = nullptr;
    const QByteArray name = QFile::encodeName(path);
    if (freexl_open(name.constData(), &handle) != FREEXL_OK) {
        freexl_close(handle);
        if (error)
            *error = QStringLiteral("not a readable .xls workbook");
        return false;
    }
    // The BIFF reader gives no active-sheet marker: the first sheet is read.
    const char* sheetName = nullptr;
    if (freexl_get_worksheet_name(handle, 0, &sheetName) == FREEXL_OK && sheetName)
        out->name = QString::fromUtf8(sheetName);
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK) {
        freexl_close(handle);
        if (error)
            *error = QStringLiteral("no worksheet");
        return false;
    }
    for (unsigned int r = 0; r <= rows; ++r)
        for (unsigned short c = 0; c <= cols; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK)
                continue;
            QString text;
            switch (v.type) {
            case FREEXL_CELL_INT: text = QString::number(v.value.int_value); break;
            case FREEXL_CELL_DOUBLE: text = numberText(v.value.double_value); break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME: text = QString::fromUtf8(v.value.text_value); break;
            default: break;
            }
            if (!text.isEmpty())
                putText(*out, int(r) + 1, int(c) + 1, text);
        }
    freexl_close(handle);
    squareUp(*out);
    return true;
}

} // namespace

bool readSheet(const QString& path, SheetData* out, QString* error, bool firstSheet) {
    SheetData data;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    const QByteArray magic = f.read(4);
    f.close();
    bool ok = false;
    if (magic.startsWith("PK"))
        ok = readXlsx(path, &data, error, firstSheet);
    else if (magic.startsWith("\xD0\xCF\x11\xE0"))
        ok = readXls(path, &data, error);
    else if (error)
        *error = QStringLiteral("not a workbook");
    if (ok && out)
        *out = data;
    return ok;
}

} // namespace Excel
