// Filling a stored .xlsx template: the template's parts are edited in place in a copy, so its
// own title block, formatting and print settings stay as they were.
#include "platform/CellEscapes.h"
#include "platform/Excel.h"
#include "platform/ExcelRows.h"
#include "platform/ExcelTemplateParts.h"
#include "platform/Jpeg.h"
#include "platform/WorkbookCheck.h"
#include "platform/XlsxPackage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <pugixml.hpp>
#include <sstream>

namespace Excel {

namespace {

using detail::utf8;

// Bound to the prefix r wherever a sheet or drawing points at a relationship, through r:id or
// r:embed; addPictures declares it on a root that lacks it, since an undeclared prefix makes the
// part unreadable.
constexpr const char* kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// Used both ways: to recognise a drawing the sheet already has and as the type of the link to a
// new one.
constexpr const char* kDrawingType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing";
constexpr const char* kImageType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
constexpr const char* kDrawingContent = "application/vnd.openxmlformats-officedocument.drawing+xml";

// False for empty bytes as well as for a parse error, so a part that is absent and one that is
// broken take the same path in the callers. The flags keep the XML declaration as a node and keep
// text that is nothing but spaces when it is an element's sole content, as in a string cell
// holding one blank; both would otherwise vanish on saving.
bool load(const QByteArray& bytes, pugi::xml_document& doc) {
    return !bytes.isEmpty() &&
           doc.load_buffer(bytes.constData(), size_t(bytes.size()),
                           pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single);
}

// Raw output adds no indentation or line breaks, so no new whitespace text appears between
// elements or inside strings. The size is passed along, so the result does not depend on a
// terminating zero.
QByteArray save(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw);
    const std::string s = out.str();
    return QByteArray(s.data(), qsizetype(s.size()));
}

bool isNumber(const QVariant& v) { return Excel::isNumberType(v.typeId()); }

// These three types are the ones serial can turn into a number and dateFormatOf has a format for;
// setValue and fillCopy both choose by this test.
bool isDateOrTime(const QVariant& v) {
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QTime;
}

// A date or time as the sheet counts it: days since its epoch (1899-12-30, or 1904-01-01 in a
// workbook of the 1904 date system), the time of day as the day's fraction.
double serial(const QVariant& v, bool date1904) {
    // The two epochs lie 1462 days apart: 2024-01-01 is 45292 from the first and 43830 from the
    // second, so the wrong one would shift a date by about four years.
    const QDate epoch = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    // A bare time has no day, so the epoch plays no part: 06:00 is 21600000 of 86400000
    // milliseconds, hence 0.25.
    if (v.typeId() == QMetaType::QTime)
        return v.toTime().msecsSinceStartOfDay() / 86400000.0;
    // A plain date is taken at midnight, which leaves a whole number of days; a date with a time
    // adds its fraction, so noon on 2024-01-01 gives 45292.5.
    const QDateTime dt = v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
    return double(epoch.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

// The format a date or time gets when the caller names none; without one its serial number could
// show as a bare figure such as 45292. The default branch serves QTime, as fillCopy asks only
// after isDateOrTime.
QString dateFormatOf(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QDate:
        return QStringLiteral("yyyy-mm-dd");
    case QMetaType::QDateTime:
        return QStringLiteral("yyyy-mm-dd hh:mm:ss");
    default:
        return QStringLiteral("hh:mm");
    }
}

// The template's workbook counts its dates from 1904.
bool uses1904(const XlsxPackage& pkg) {
    pugi::xml_document doc;
    // A workbook part that cannot be read counts as the 1900 system, as does one without the
    // attribute.
    if (!load(pkg.read(QStringLiteral("xl/workbook.xml")), doc))
        return false;
    const pugi::xml_attribute a = doc.child("workbook").child("workbookPr").attribute("date1904");
    // An XML boolean may be spelt 1 or true, so both are accepted; a missing attribute means
    // false.
    return a && (QByteArray(a.value()) == "1" || QByteArray(a.value()) == "true");
}

// Writes a value; true when the cell lost a formula.
bool setValue(pugi::xml_node c, const QVariant& value, bool date1904) {
    // Noted before the children are removed, because the caller needs it to decide whether the
    // calculation chain must go.
    const bool hadFormula = bool(c.child("f"));
    c.remove_child("f");
    c.remove_child("v");
    c.remove_child("is");
    // The old type has to go with the old value: a number written into a cell still marked as a
    // shared string would be read as an index into the string table. The style attribute s is left
    // alone.
    c.remove_attribute("t");
    // An empty value clears the cell but leaves the element in place, so its style and borders
    // still show.
    if (value.isNull() || !value.isValid())
        return hadFormula;
    if (isNumber(value) || isDateOrTime(value)) {
        const double number = isNumber(value) ? value.toDouble() : serial(value, date1904);
        // Seventeen significant digits are enough for a double to read back as exactly the same
        // number.
        c.append_child("v").text() = utf8(QString::number(number, 'g', 17)).constData();
    } else {
        // The same escapes as every written workbook: no character XML cannot hold reaches the part.
        const std::string text = escapedCellText(value.toString());
        // The text sits in the cell itself, so the workbook's shared string table needs no new
        // entry and no renumbering.
        c.append_attribute("t") = "inlineStr";
        pugi::xml_node t = c.append_child("is").append_child("t");
        // Without this, leading and trailing spaces of the text may be dropped when the workbook
        // is read.
        t.append_attribute("xml:space") = "preserve";
        t.text() = text.c_str();
    }
    return hadFormula;
}

// One more than the highest number among ids of the form rId plus digits: rId2 and rId7 give rId8.
// Gaps are not reused. Ids of another form count as zero or are passed over, since they cannot
// equal the new one.
QString nextRelId(const pugi::xml_node& rels) {
    int max = 0;
    for (pugi::xml_node r : rels.children("Relationship")) {
        const QString id = QString::fromUtf8(r.attribute("Id").value());
        if (id.startsWith(QLatin1String("rId")))
            max = std::max(max, id.mid(3).toInt());
    }
    return QStringLiteral("rId%1").arg(max + 1);
}

// Gives the root to append relationships to, starting a fresh document when the part has none yet.
// The node points into doc, so doc must outlive it and is what the caller saves afterwards.
pugi::xml_node relsRoot(pugi::xml_document& doc, const QByteArray& bytes) {
    if (!load(bytes, doc)) {
        // A failed parse can leave fragments behind; they are cleared so the new root is the sole
        // one.
        doc.reset();
        doc.append_child(pugi::node_declaration).append_attribute("version") = "1.0";
        pugi::xml_node root = doc.append_child("Relationships");
        root.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/relationships";
    }
    return doc.child("Relationships");
}

// Appends the relationship and returns its id for the r:id or r:embed that refers to it. The
// target is relative to the folder of the part that owns the relationships, hence the ../ in the
// callers' paths.
QString addRel(pugi::xml_node rels, const char* type, const QString& target) {
    const QString id = nextRelId(rels);
    pugi::xml_node r = rels.append_child("Relationship");
    r.append_attribute("Id") = utf8(id).constData();
    r.append_attribute("Type") = type;
    r.append_attribute("Target") = utf8(target).constData();
    return id;
}

// Tries 1, 2, 3 and so on until the package has no part of that name. Nothing is reserved: the
// name counts as taken once the caller has written the part.
QString freeName(const XlsxPackage& pkg, const QString& pattern) {
    for (int n = 1;; ++n) {
        const QString name = pattern.arg(n);
        if (!pkg.has(name))
            return name;
    }
}

// The picture's size in points: the given one, else its pixels at its density.
bool pictureSize(const QByteArray& bytes, const Picture& p, double* w, double* h, QString* ext) {
    // 96 dots per inch stands unless a JPEG states its own density. A picture 192 pixels wide then
    // measures 192 * 72 / 96 = 144 points.
    QSizeF px, dpi(96, 96);
    Jpeg::Info info;
    if (Jpeg::readInfo(bytes, &info)) {
        px = QSizeF(info.width, info.height);
        if (info.xDpi > 0)
            dpi = QSizeF(info.xDpi, info.yDpi);
        *ext = QStringLiteral("jpeg");
    } else {
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer);
        // The format is detected from the bytes, not from a file name; whatever is neither JPEG
        // nor PNG is turned down, which addPictures reports as an error.
        if (reader.format() != "png")
            return false;
        px = QSizeF(reader.size());
        *ext = QStringLiteral("png");
    }
    // Zero pixels in either direction would make the proportions below divide by zero.
    if (px.isEmpty())
        return false;
    *w = p.widthPt > 0 ? p.widthPt : px.width() * 72.0 / dpi.width();
    *h = p.heightPt > 0 ? p.heightPt : px.height() * 72.0 / dpi.height();
    // One size given: the other follows in proportion.
    if (p.widthPt > 0 && p.heightPt <= 0)
        *h = p.widthPt * px.height() / px.width();
    else if (p.heightPt > 0 && p.widthPt <= 0)
        *w = p.heightPt * px.width() / px.height();
    // With 400 by 200 pixels and only a width of 100 points given, the height has become 100 * 200
    // / 400 = 50 points.
    return true;
}

// Each part in the package needs a declared content type, by extension or by name. Pictures are
// covered by a Default per extension, new drawings by an Override each; a drawing the template
// already had is not in the list, as its declaration exists.
void ensureContentTypes(XlsxPackage& pkg, const QStringList& extensions, const QStringList& drawingParts) {
    pugi::xml_document doc;
    if (!load(pkg.read(QStringLiteral("[Content_Types].xml")), doc))
        return;
    pugi::xml_node types = doc.child("Types");
    for (const QString& ext : extensions) {
        bool found = false;
        // Extensions are compared without regard to case. A template that declares only jpg still
        // gets an entry for jpeg, because that is the extension pictureSize hands out.
        for (pugi::xml_node d : types.children("Default"))
            found = found || QString::fromUtf8(d.attribute("Extension").value()).compare(ext, Qt::CaseInsensitive) == 0;
        if (!found) {
            pugi::xml_node d = types.prepend_child("Default");
            d.append_attribute("Extension") = utf8(ext).constData();
            d.append_attribute("ContentType") = ext == QLatin1String("png") ? "image/png" : "image/jpeg";
        }
    }
    for (const QString& part : drawingParts) {
        pugi::xml_node o = types.append_child("Override");
        // Part names are written with a leading slash here, whereas the package functions take
        // them without one.
        o.append_attribute("PartName") = utf8(u'/' + part).constData();
        o.append_attribute("ContentType") = kDrawingContent;
    }
    pkg.write(QStringLiteral("[Content_Types].xml"), save(doc));
}

// Elements that must follow <drawing> in a worksheet.
const char* const kAfterDrawing[] = {"legacyDrawing", "legacyDrawingHF", "drawingHF", "picture", "oleObjects",
                                     "controls", "webPublishItems", "tableParts", "extLst"};

// Adds the pictures to the sheet's drawing, creating and linking one if needed. The media,
// drawing, relationships and content types are written to the package here, but the sheet is
// changed only in memory, so the caller must save it afterwards. On false some media may already
// be in the package, and the caller must not commit.
bool addPictures(XlsxPackage& pkg, const QString& sheetPart, pugi::xml_document& sheet,
                 const QList<Picture>& pictures, QString* error) {
    if (pictures.isEmpty())
        return true;
    QMap<QString, QString> types;
    // The map gives targets by relationship id and types carries the same ids, so the drawing is
    // found by its type and then looked up by its id.
    const QMap<QString, QString> sheetRels = pkg.relationships(sheetPart, &types);
    QString drawingPart;
    for (auto it = types.cbegin(); it != types.cend(); ++it)
        if (it.value() == QLatin1String(kDrawingType))
            drawingPart = sheetRels.value(it.key());
    QStringList newDrawings;
    pugi::xml_document drawing;
    // An existing drawing is extended, which keeps the template's own pictures and shapes; a new
    // one is started when there is none or it cannot be parsed.
    if (drawingPart.isEmpty() || !load(pkg.read(drawingPart), drawing)) {
        drawingPart = freeName(pkg, QStringLiteral("xl/drawings/drawing%1.xml"));
        newDrawings << drawingPart;
        drawing.reset();
        drawing.append_child(pugi::node_declaration).append_attribute("version") = "1.0";
        pugi::xml_node root = drawing.append_child("xdr:wsDr");
        root.append_attribute("xmlns:xdr") = "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing";
        root.append_attribute("xmlns:a") = "http://schemas.openxmlformats.org/drawingml/2006/main";
        // Link the new drawing from the sheet.
        pugi::xml_document rels;
        pugi::xml_node relsNode = relsRoot(rels, pkg.read(XlsxPackage::relsOf(sheetPart)));
        const QString id = addRel(relsNode, kDrawingType, QStringLiteral("../drawings/") + drawingPart.section(u'/', -1));
        pkg.write(XlsxPackage::relsOf(sheetPart), save(rels));
        pugi::xml_node ws = sheet.document_element();
        // The r:id written below needs this prefix declared on the worksheet.
        if (!ws.attribute("xmlns:r"))
            ws.append_attribute("xmlns:r") = kRelNs;
        pugi::xml_node before;
        // Finds the first child, in document order, that has to stand after the drawing. A
        // worksheet's children have a fixed order, and Excel may report a sheet that breaks it as
        // damaged; with no such child the drawing goes last.
        for (pugi::xml_node c : ws.children()) {
            for (const char* name : kAfterDrawing)
                if (std::strcmp(c.name(), name) == 0 && !before)
                    before = c;
        }
        pugi::xml_node d = before ? ws.insert_child_before("drawing", before) : ws.append_child("drawing");
        d.append_attribute("r:id") = utf8(id).constData();
    }
    pugi::xml_node root = drawing.document_element();
    // A template's drawing may use another prefix or none, so new elements take the root's own:
    // xdr:wsDr gives "xdr:", a plain wsDr gives nothing.
    QByteArray prefix = QByteArray(root.name()).contains(':') ? QByteArray(root.name()).split(':').first() + ':' : QByteArray();
    // Returns an owned array that lives to the end of the calling statement, long enough for the
    // constData passed to append_child.
    auto x = [&](const char* name) { return QByteArray(prefix + name); };
    if (!prefix.isEmpty() && !root.attribute("xmlns:a"))
        root.append_attribute("xmlns:a") = "http://schemas.openxmlformats.org/drawingml/2006/main";
    // Needed by the r:embed that ties each picture to its image file.
    if (!root.attribute("xmlns:r"))
        root.append_attribute("xmlns:r") = kRelNs;
    // Shape ids must not repeat within a drawing, so numbering goes on after the highest one
    // present: ids 2 and 7 make the next picture 8, while an empty drawing starts at 1.
    int nextId = 1;
    for (pugi::xpath_node n : root.select_nodes("descendant::*[@id]"))
        nextId = std::max(nextId, n.node().attribute("id").as_int() + 1);

    pugi::xml_document drels;
    // Starts from the drawing's existing relationships, so images already in it keep their ids and
    // the new ones are numbered after them.
    pugi::xml_node drelsNode = relsRoot(drels, pkg.read(XlsxPackage::relsOf(drawingPart)));
    QStringList extensions;
    for (const Picture& p : pictures) {
        QByteArray bytes = p.data;
        // Bytes in memory win; the file is read only when there are none.
        if (bytes.isEmpty()) {
            QFile f(p.file);
            if (!f.open(QIODevice::ReadOnly)) {
                if (error)
                    *error = QStringLiteral("picture not found: %1").arg(p.file);
                return false;
            }
            bytes = f.readAll();
        }
        double w = 0, h = 0;
        QString ext;
        if (!pictureSize(bytes, p, &w, &h, &ext)) {
            if (error)
                *error = QStringLiteral("not a JPEG or PNG picture: %1").arg(p.file);
            return false;
        }
        if (!extensions.contains(ext))
            extensions << ext;
        // The extension is part of the name being tested, so image1.png and image1.jpeg can stand
        // side by side. The part is written before the next picture asks for a name, which keeps
        // two pictures from choosing the same one.
        const QString media = freeName(pkg, QStringLiteral("xl/media/image%1.") + ext);
        pkg.write(media, bytes);
        const QString rid = addRel(drelsNode, kImageType, QStringLiteral("../media/") + media.section(u'/', -1));

        // Anchored at one cell with a size of its own, so changing column widths or row heights
        // does not stretch the picture.
        pugi::xml_node anchor = root.append_child(x("oneCellAnchor").constData());
        pugi::xml_node from = anchor.append_child(x("from").constData());
        // The drawing counts columns and rows from 0, the Picture from 1: column 3 is written as
        // 2.
        from.append_child(x("col").constData()).text() = p.col - 1;
        // Drawing lengths are whole numbers at 12700 to the point, so 10 points become 127000; a
        // fraction is cut off.
        from.append_child(x("colOff").constData()).text() = qint64(p.offsetXPt * 12700);
        from.append_child(x("row").constData()).text() = p.row - 1;
        from.append_child(x("rowOff").constData()).text() = qint64(p.offsetYPt * 12700);
        pugi::xml_node ext2 = anchor.append_child(x("ext").constData());
        ext2.append_attribute("cx") = qint64(w * 12700);
        ext2.append_attribute("cy") = qint64(h * 12700);
        pugi::xml_node pic = anchor.append_child(x("pic").constData());
        pugi::xml_node nv = pic.append_child(x("nvPicPr").constData());
        pugi::xml_node cnv = nv.append_child(x("cNvPr").constData());
        cnv.append_attribute("id") = nextId;
        cnv.append_attribute("name") = utf8(QStringLiteral("Picture %1").arg(nextId)).constData();
        ++nextId;
        nv.append_child(x("cNvPicPr").constData()).append_child("a:picLocks").append_attribute("noChangeAspect") = 1;
        pugi::xml_node fill = pic.append_child(x("blipFill").constData());
        fill.append_child("a:blip").append_attribute("r:embed") = utf8(rid).constData();
        fill.append_child("a:stretch").append_child("a:fillRect");
        pugi::xml_node sp = pic.append_child(x("spPr").constData());
        pugi::xml_node xfrm = sp.append_child("a:xfrm");
        pugi::xml_node off = xfrm.append_child("a:off");
        off.append_attribute("x") = 0;
        off.append_attribute("y") = 0;
        pugi::xml_node e = xfrm.append_child("a:ext");
        // Repeats the anchor's size, so the shape and its anchor agree.
        e.append_attribute("cx") = qint64(w * 12700);
        e.append_attribute("cy") = qint64(h * 12700);
        pugi::xml_node geom = sp.append_child("a:prstGeom");
        geom.append_attribute("prst") = "rect";
        geom.append_child("a:avLst");
        anchor.append_child(x("clientData").constData());
    }
    // Written once after the loop, when the drawing and its relationships hold all the pictures
    // and every r:embed has its target.
    pkg.write(drawingPart, save(drawing));
    pkg.write(XlsxPackage::relsOf(drawingPart), save(drels));
    ensureContentTypes(pkg, extensions, newDrawings);
    return true;
}

// A cell's cached formula results are kept by the calculation chain; once a formula is replaced
// by a value the chain is dropped and the spreadsheet program rebuilds it.
void dropCalcChain(XlsxPackage& pkg) {
    const QString part = QStringLiteral("xl/calcChain.xml");
    if (!pkg.has(part))
        return;
    // The part, the workbook's relationship to it and its content type go together; either entry
    // left behind would name a part that no longer exists.
    pkg.remove(part);
    pugi::xml_document rels;
    const QString relsPart = XlsxPackage::relsOf(QStringLiteral("xl/workbook.xml"));
    if (load(pkg.read(relsPart), rels)) {
        for (pugi::xml_node r = rels.child("Relationships").first_child(); r;) {
            // Taken before the removal, after which the node can no longer lead to its sibling.
            pugi::xml_node next = r.next_sibling();
            // Matched by the tail of the type, so the namespace in front of it does not matter.
            if (QByteArray(r.attribute("Type").value()).endsWith("/calcChain"))
                r.parent().remove_child(r);
            r = next;
        }
        pkg.write(relsPart, save(rels));
    }
    pugi::xml_document types;
    if (load(pkg.read(QStringLiteral("[Content_Types].xml")), types)) {
        for (pugi::xml_node o = types.child("Types").first_child(); o;) {
            pugi::xml_node next = o.next_sibling();
            if (QByteArray(o.attribute("PartName").value()) == "/xl/calcChain.xml")
                o.parent().remove_child(o);
            o = next;
        }
        pkg.write(QStringLiteral("[Content_Types].xml"), save(types));
    }
}

// Why a fill stopped: the template or a picture it was given (told as is), or the writing of the
// copy (told by its cause).
enum class FillStop { Template, Write };

// Records the reason and its words and returns false, so a failing step in fillCopy can leave with
// a single return.
bool stop(FillStop* why, FillStop kind, QString* words, const QString& message) {
    *why = kind;
    *words = message;
    return false;
}

// Copies the template to the target, then edits the copy's parts in a set order: cell values and
// their styles, range formats, row heights, pictures, and last the sheet, the styles and the
// calculation chain before the commit. On false, why and words are set, and err holds the system's
// error for a failed copy or commit; removing the target is left to fillTemplate.
bool fillCopy(const QString& templatePath, const QString& target, const TemplateFill& fill, FillStop* why,
              QString* words, int* err) {
    QFile source(templatePath);
    if (!source.open(QIODevice::ReadOnly))
        return stop(why, FillStop::Template, words,
                    QStringLiteral("엑셀 양식 파일을 읽을 수 없습니다: %1").arg(QDir::toNativeSeparators(templatePath)));
    // An .xlsx is a zip archive, which begins with these two letters; an old .xls or a text file
    // is caught here and gets a clearer message than a damaged workbook would.
    if (!source.read(2).startsWith("PK"))
        return stop(why, FillStop::Template, words, QStringLiteral("엑셀 양식 파일이 엑셀 통합문서(.xlsx)가 아닙니다."));
    source.close();
    // QFile::copy does not overwrite, so an earlier file of that name has to go first.
    QFile::remove(target);
    // Cleared so that a value read after a failed copy does not stem from some earlier call.
    errno = 0;
    QFile copy(templatePath);
    if (!copy.copy(target)) {
        *err = errno;
        return stop(why, FillStop::Write, words, QStringLiteral("cannot copy the template: ") + copy.errorString());
    }
    // The copy takes over the template's permissions; from a read-only template it could not be
    // opened for editing without this.
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);

    XlsxPackage pkg;
    QString opened;
    if (!pkg.open(target, true, &opened))
        return stop(why, FillStop::Template, words, QStringLiteral("엑셀 양식 파일이 손상되어 열 수 없습니다."));
    const QString sheetPart = pkg.worksheetPart(fill.sheetName, false);
    pugi::xml_document sheet;
    if (sheetPart.isEmpty() || !load(pkg.read(sheetPart), sheet))
        return stop(why, FillStop::Template, words, QStringLiteral("엑셀 양식에 채울 워크시트가 없습니다."));
    pugi::xml_document styles;
    // The result is not checked: without a usable style table styleTable.valid() is false, styling
    // is skipped and the values are still filled in.
    load(pkg.read(QStringLiteral("xl/styles.xml")), styles);
    detail::TemplateStyles styleTable(styles);

    pugi::xml_node ws = sheet.child("worksheet");
    pugi::xml_node data = ws.child("sheetData");
    if (!data)
        return stop(why, FillStop::Template, words, QStringLiteral("엑셀 양식에 채울 워크시트가 없습니다."));
    // Shared by the cell loop, applyFormats and setRowHeights, so rows and cells created by one
    // are found by the next and not created twice.
    detail::SheetCells cells(data);
    bool formulaLost = false;
    const bool date1904 = uses1904(pkg);
    QHash<QString, qint64> cellChanges; // the cells' fonts and formats, numbered for the style cache
    for (const TemplateCell& tc : fill.cells) {
        // Rows and columns count from 1; a cell outside that is passed over without failing the
        // fill.
        if (tc.row < 1 || tc.col < 1)
            continue;
        pugi::xml_node c = cells.cell(tc.row, tc.col);
        // The caller's format comes first, then the default for a date or time; for other values
        // it stays empty and the cell keeps the number format it has.
        const QString numberFormat =
            !tc.numberFormat.isEmpty() ? tc.numberFormat : isDateOrTime(tc.value) ? dateFormatOf(tc.value) : QString();
        if ((tc.setFont || !numberFormat.isEmpty()) && styleTable.valid()) {
            const Font& f = tc.font;
            // Spells out the whole change, font and number format, so equal changes share one
            // number. The line break separates the two halves, and the font half is empty when the
            // font is to stay.
            const QString key = (tc.setFont ? QStringLiteral("%1|%2|%3|%4%5%6").arg(f.name).arg(f.size).arg(f.color.name())
                                                  .arg(f.bold).arg(f.italic).arg(f.underline)
                                            : QString()) +
                                u'\n' + numberFormat;
            // Numbered from 1 by first appearance and negated: the first change is -1, the next
            // different one -2, and the first again -1. applyFormats uses positive numbers in the
            // same cache, so the two cannot meet.
            const qint64 id = -(cellChanges.value(key, cellChanges.size() + 1));
            cellChanges.insert(key, -id);
            detail::StyleChange change;
            if (tc.setFont)
                change.font = f;
            if (!numberFormat.isEmpty())
                change.numberFormat = numberFormat;
            if (!c.attribute("s"))
                c.append_attribute("s");
            // Derived from the cell's current style, so what the change does not mention, such as
            // fill and borders, carries over. A cell without a style starts from index 0.
            c.attribute("s") = styleTable.derive(c.attribute("s").as_int(0), change, id);
        }
        // The call stands first in the expression because || would skip it, and with it the
        // writing of the value, once a formula had been lost.
        formulaLost = setValue(c, tc.value, date1904) || formulaLost;
    }
    // Comes after the cells, so borders and alignment build on the fonts and number formats just
    // given to them.
    detail::applyFormats(ws, cells, styleTable, fill.formats);
    // Has to precede resolveOffset, which reads the heights from the sheet to find the row a
    // picture starts in.
    detail::setRowHeights(cells, fill.rowHeights);
    // The fill is const, so the offsets are resolved in a copy.
    QList<Picture> pictures = fill.pictures;
    for (Picture& p : pictures)
        detail::resolveOffset(ws, &p);
    QString pictureError;
    if (!addPictures(pkg, sheetPart, sheet, pictures, &pictureError))
        return stop(why, FillStop::Template, words,
                    QStringLiteral("엑셀 양식에 넣을 그림을 읽을 수 없습니다.\n") + pictureError.section(u':', 1).trimmed());
    // Saved only now, since addPictures may have put a drawing element and a namespace into the
    // sheet.
    pkg.write(sheetPart, save(sheet));
    if (styleTable.changed())
        pkg.write(QStringLiteral("xl/styles.xml"), save(styles));
    if (formulaLost)
        dropCalcChain(pkg);
    errno = 0;
    QString committed;
    if (!pkg.commit(&committed)) {
        *err = errno;
        return stop(why, FillStop::Write, words, committed);
    }
    return true;
}

} // namespace

// True only when the filled copy has been committed and has passed checkPackage. A template or
// picture problem removes the copy and passes its words on unchanged; a failed write or check goes
// through refuseWrite, which gets the system's error where there is one and otherwise 0.
bool fillTemplate(const QString& templatePath, const QString& target, const TemplateFill& fill, QString* error) {
    FillStop why = FillStop::Write;
    QString words;
    int err = 0;
    // A fill that stops leaves no copy under the target's name, filled or not; one that ends is read
    // back before anyone is told it is there.
    if (!fillCopy(templatePath, target, fill, &why, &words, &err)) {
        if (why == FillStop::Write)
            return refuseWrite(target, err, words, error);
        QFile::remove(target);
        if (error)
            *error = words;
        return false;
    }
    if (!checkPackage(target, 0, &words))
        return refuseWrite(target, 0, words, error);
    return true;
}

} // namespace Excel
