// Reading one sheet of an .xlsx (zip + XML) or .xls (BIFF through freexl) workbook.
#include "platform/Excel.h"
#include "platform/CellEscapes.h"
#include "platform/ExcelReadParts.h"
#include "platform/NumberFormat.h"
#include "platform/SystemCause.h"
#include "platform/XlsxPackage.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <pugixml.hpp>

namespace Excel {

namespace detail {

// Turns one sheet of a workbook file into rows of text, with its merges and pictures for .xlsx.
// readSheet is the way in: the file's first bytes choose the zip/XML path or the BIFF path, and
// both put their cells into a sparse Cells store. That store is laid out as equal-length rows only
// after the used range has passed its size check. The .xlsx path must load shared strings and
// styles before it walks the cells, since a cell holds only indexes into them. Helpers in the
// detail namespace decide what counts as a date and turn serials, ISO dates and numbers into plain
// text. Failures travel back as false with a reason in the error string, and the caller's data is
// filled only on success.
bool isDateFormat(int id, const QString& code) {
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
        return true;
    return !code.isEmpty() && isDateSection(code);
}

// The format is told from the first bytes, never from the file's extension. Xlsx here means only
// that the file starts like a zip; whether it really holds a workbook is settled later by readXlsx
// and noWorksheet.
Format workbookFormat(const QString& path, QString* error) {
    const auto refuse = [error](const QString& why) {
        if (error)
            *error = why;
        return Format::None;
    };
    const QFileInfo info(path);
    if (!info.isFile())
        return refuse(QStringLiteral("엑셀 파일이 없습니다: ") + path);
    if (info.size() > Limits::MaxFileBytes)
        return refuse(QStringLiteral("엑셀 파일이 너무 큽니다 (%1 MB). 읽을 수 있는 크기는 %2 MB까지입니다.")
                          .arg(info.size() / (1024 * 1024))
                          .arg(Limits::MaxFileBytes / (1024 * 1024)));
    QFile f(path);
    // errno is cleared first and copied straight after the failed open, so the message can't quote
    // a value left by an earlier call or changed while the text is built. When it stays 0 the
    // reason is left out.
    errno = 0;
    if (!f.open(QIODevice::ReadOnly)) {
        const int err = errno;
        return refuse(QStringLiteral("엑셀 파일을 읽을 수 없습니다") +
                      (err > 0 ? QStringLiteral(" (%1).").arg(SystemCause::text(err)) : QStringLiteral(".")));
    }
    // A file shorter than four bytes gives a shorter array, matches neither signature and ends in
    // the refusal below.
    const QByteArray magic = f.read(4);
    if (magic.startsWith("PK"))
        return Format::Xlsx;
    if (magic.startsWith("\xD0\xCF\x11\xE0"))
        return Format::Xls;
    return refuse(QStringLiteral("엑셀 통합문서(.xlsx, .xls)가 아닙니다."));
}

QString noWorksheet(const XlsxPackage& pkg) {
    // A refused read must be reported before the probes below, as they would otherwise take the
    // parts it could not give for absent ones and name the wrong cause.
    if (!pkg.error().isEmpty())
        return pkg.error();
    // An OpenDocument package names its kind in its first part, or in its manifest.
    const QByteArray mime = pkg.read(QStringLiteral("mimetype")).trimmed();
    const bool openDocument = mime.startsWith("application/vnd.oasis.opendocument") ||
                              (mime.isEmpty() && pkg.has(QStringLiteral("content.xml")) &&
                               pkg.read(QStringLiteral("META-INF/manifest.xml")).contains("opendocument"));
    // Only spreadsheets get the advice on saving again. A text document whose mimetype ends in
    // "opendocument.text" fails this test and falls to the next message; a package without a
    // mimetype that passed by its manifest is taken for a spreadsheet.
    if (openDocument && (mime.isEmpty() || mime.contains("spreadsheet")))
        return QStringLiteral("LibreOffice 등에서 만든 ODS 문서(.ods)는 엑셀 통합문서가 아니어서 읽을 수 없습니다. "
                              "LibreOffice Calc에서 이 파일을 열고 [파일] - [다른 이름으로 저장]에서 파일 형식을 "
                              "'Excel 2007-365 (.xlsx)'로 골라 저장한 뒤, 저장한 파일을 불러오세요.");
    if (openDocument || !pkg.has(QStringLiteral("xl/workbook.xml")))
        return QStringLiteral("엑셀 통합문서(.xlsx, .xls)가 아닙니다. 엑셀 통합문서로 저장한 파일을 불러오세요.");
    return QStringLiteral("엑셀 파일에 워크시트가 없습니다.");
}

QString cellTooLong(int row, int col) {
    return QStringLiteral("엑셀 시트의 %1행 %2열 셀이 너무 깁니다. 한 셀에 %3자까지 읽을 수 있습니다.")
        .arg(row)
        .arg(columnName(col))
        .arg(Limits::MaxCellChars);
}

QString uncomputedCell(int row, int col) {
    return QStringLiteral("엑셀 시트의 %1행 %2열 셀은 수식의 결과가 저장되어 있지 않습니다. 엑셀 등 스프레드시트 "
                          "프로그램에서 파일을 한 번 열어 저장한 뒤 다시 불러오세요.")
        .arg(row)
        .arg(columnName(col));
}

// Both pointers must be non-null. The conventional part names are set first and stay when the
// workbook lists no such relationship.
void workbookParts(const XlsxPackage& pkg, QString* sharedStrings, QString* styles) {
    QMap<QString, QString> types;
    const QMap<QString, QString> rels = pkg.relationships(QStringLiteral("xl/workbook.xml"), &types);
    *sharedStrings = QStringLiteral("xl/sharedStrings.xml");
    *styles = QStringLiteral("xl/styles.xml");
    // Types and targets share the relationship id as key. Only the end of the type is compared,
    // because the transitional and strict forms of the format use different namespace prefixes
    // before "/styles" and "/sharedStrings".
    for (auto it = types.cbegin(); it != types.cend(); ++it) {
        if (it.value().endsWith(QLatin1String("/sharedStrings")))
            *sharedStrings = rels.value(it.key());
        else if (it.value().endsWith(QLatin1String("/styles")))
            *styles = rels.value(it.key());
    }
}

// Missing or unreadable styles are no failure: the lists stay empty, so isDate() is false and
// code() is empty for every style, while the date system read from the workbook part is still
// returned.
XlsxShown readXlsxShown(const XlsxPackage& pkg, const QString& stylesPart) {
    XlsxShown out;
    {
        const QByteArray bytes = pkg.read(QStringLiteral("xl/workbook.xml"));
        pugi::xml_document doc;
        if (!bytes.isEmpty() && doc.load_buffer(bytes.constData(), size_t(bytes.size()))) {
            const QByteArray v = QByteArray(doc.child("workbook").child("workbookPr").attribute("date1904").value())
                                     .trimmed()
                                     .toLower();
            out.date1904 = v == "1" || v == "true";
        }
    }
    const QByteArray bytes = pkg.read(stylesPart);
    pugi::xml_document doc;
    if (bytes.isEmpty() || !doc.load_buffer(bytes.constData(), size_t(bytes.size())))
        return out;
    const pugi::xml_node ss = doc.child("styleSheet");
    QMap<int, QString> codes;
    for (pugi::xml_node f : ss.child("numFmts").children("numFmt"))
        codes.insert(f.attribute("numFmtId").as_int(), QString::fromUtf8(f.attribute("formatCode").value()));
    // One entry is added to both lists for each xf, in file order, because a cell's "s" attribute
    // is a position in cellXfs. Skipping an entry would shift every style after it.
    for (pugi::xml_node xf : ss.child("cellXfs").children("xf")) {
        const int id = xf.attribute("numFmtId").as_int();
        const QString code = codes.contains(id) ? codes.value(id) : builtInNumberFormat(id);
        // The file's own code is passed here, not the built-in one, so a built-in id is judged by
        // its number alone. Id 9 without a numFmt is no date and shows as "0%"; id 164 with
        // "yyyy/mm" is a date by its code.
        out.dateStyle << isDateFormat(id, codes.value(id));
        out.codes << code;
    }
    return out;
}

// A file names a built-in format by its id alone, and the spreadsheet program shows it in the
// forms of its own language: those of a Korean installation here (the won sign, dates
// "yyyy-mm-dd"), as the workbooks of this program's users were made.
QString builtInNumberFormat(int id) {
    // Every id that isDateFormat accepts by number has a case here; a change to one of the two
    // needs the same change in the other.
    switch (id) {
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 5: return QStringLiteral("₩#,##0;₩\\-#,##0");
    case 6: return QStringLiteral("₩#,##0;[Red]₩\\-#,##0");
    case 7: return QStringLiteral("₩#,##0.00;₩\\-#,##0.00");
    case 8: return QStringLiteral("₩#,##0.00;[Red]₩\\-#,##0.00");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 11: return QStringLiteral("0.00E+00");
    case 12: return QStringLiteral("# ?/?");
    case 13: return QStringLiteral("# ?\?/?\?");
    case 14: case 34: case 35: case 52: case 53: case 55: case 56: return QStringLiteral("yyyy-mm-dd");
    case 15: return QStringLiteral("d-mmm-yy");
    case 16: return QStringLiteral("d-mmm");
    case 17: return QStringLiteral("mmm-yy");
    case 18: return QStringLiteral("h:mm AM/PM");
    case 19: return QStringLiteral("h:mm:ss AM/PM");
    case 20: return QStringLiteral("h:mm");
    case 21: return QStringLiteral("h:mm:ss");
    case 22: return QStringLiteral("yyyy-mm-dd h:mm");
    case 27: case 31: case 36: case 50: case 57: return QStringLiteral("yyyy\"년\" mm\"월\" dd\"일\"");
    case 28: case 29: case 51: case 54: case 58: return QStringLiteral("mm-dd");
    case 30: return QStringLiteral("mm-dd-yy");
    case 32: return QStringLiteral("h\"시\" mm\"분\"");
    case 33: return QStringLiteral("h\"시\" mm\"분\" ss\"초\"");
    case 37: case 38: return QStringLiteral("#,##0 ;-#,##0 ");
    case 39: case 40: return QStringLiteral("#,##0.00;-#,##0.00");
    case 41: return QStringLiteral("_-* #,##0_-;\\-* #,##0_-;_-* \"-\"_-;_-@_-");
    case 42: return QStringLiteral("_-\"₩\"* #,##0_-;\\-\"₩\"* #,##0_-;_-\"₩\"* \"-\"_-;_-@_-");
    case 43: return QStringLiteral("_-* #,##0.00_-;\\-* #,##0.00_-;_-* \"-\"??_-;_-@_-");
    case 44: return QStringLiteral("_-\"₩\"* #,##0.00_-;\\-\"₩\"* #,##0.00_-;_-\"₩\"* \"-\"??_-;_-@_-");
    case 45: return QStringLiteral("mm:ss");
    case 46: return QStringLiteral("[h]:mm:ss");
    case 47: return QStringLiteral("mm:ss.0");
    case 48: return QStringLiteral("##0.0E+0");
    default: return {};
    }
}

// Counting from 1899-12-30 makes serials agree with the 1900 date system from 61 (1900-03-01) on,
// since that system also counts a 29 February 1900 that never was.
QDate serialBase(bool date1904) { return date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30); }

// A cursor i moves over the text from left to right, shared by the two lambdas, and the text
// passes only if it is used up. "2024-03-05T08:30:00" gives day 45356 plus 30600 / 86400, about
// 45356.354167; in the 1904 system the day is 43894. *serial is written only on success.
bool isoSerial(QStringView text, bool date1904, double* serial) {
    text = text.trimmed();
    qsizetype i = 0;
    // A fixed count of digits at i, as a number; -1 when they are not all there.
    const auto digits = [&text, &i](int count) {
        // On failure the cursor stays where it was, so -1 means that nothing was consumed.
        if (i + count > text.size())
            return -1;
        int n = 0;
        for (int k = 0; k < count; ++k) {
            const char16_t c = text[i + k].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            n = n * 10 + (c - u'0');
        }
        i += count;
        return n;
    };
    // Steps over the character when it is next and otherwise leaves the cursor alone, which lets
    // optional separators be tried one after another.
    const auto at = [&text, &i](char16_t c) {
        if (i < text.size() && text[i] == c) {
            ++i;
            return true;
        }
        return false;
    };
    QDate date = serialBase(date1904);
    // The length is tested first so that text[4] exists. A bare time such as "08:30:00" has no
    // dash there and keeps the base day, which makes its serial a pure fraction.
    const bool hasDate = text.size() >= 10 && text[4] == u'-';
    if (hasDate) {
        const int y = digits(4);
        const int m = at(u'-') ? digits(2) : -1;
        const int d = at(u'-') ? digits(2) : -1;
        date = QDate(y, m, d);
        // The parts are tested besides isValid() because QDate accepts negative years, and -1 here
        // marks digits that were not read.
        if (y < 0 || m < 0 || d < 0 || !date.isValid())
            return false;
    }
    double seconds = 0;
    // After a date the time needs its "T": "2024-03-05 08:30" skips this block and is refused at
    // the end for its leftover characters. Without a date the "T" may be missing.
    if (at(u'T') || (!hasDate && i == 0)) {
        const int h = digits(2);
        const int m = at(u':') ? digits(2) : -1;
        // Seconds may be left out ("08:30"), but a second colon without two digits after it gives
        // -1 and is refused.
        const int s = at(u':') ? digits(2) : 0;
        // Hour 24 passes, so "24:00:00" counts as 86400 seconds and adds one whole day.
        if (h < 0 || h > 24 || m < 0 || m > 59 || s < 0 || s > 59)
            return false;
        seconds = h * 3600 + m * 60 + s;
        if (at(u'.') || at(u',')) {
            double scale = 0.1;
            bool any = false;
            // QChar::isDigit also accepts digits of other scripts, for which subtracting '0' would
            // give nonsense; the test below 128 keeps to ASCII.
            while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
                seconds += scale * (text[i++].unicode() - u'0');
                scale /= 10;
                any = true;
            }
            if (!any)
                return false;
        }
        // The wall time is the cell's; a zone after it changes nothing that is shown.
        if (!at(u'Z') && (at(u'+') || at(u'-'))) {
            // A zone needs hours and minutes, with or without the colon: "+09:00" and "+0900"
            // pass, "+09" does not.
            const int zoneHours = digits(2);
            at(u':');
            if (zoneHours < 0 || digits(2) < 0)
                return false;
        }
    }
    if (i != text.size() || (!hasDate && i == 0))
        return false;
    *serial = double(serialBase(date1904).daysTo(date)) + seconds / 86400.0;
    return true;
}

// Fifteen significant digits, as the spreadsheet programs show a number, written out in plain
// digits: 1e15 reads "1000000000000000", never "1e+15", which no number column takes as typed.
QString plainNumber(double d) {
    if (!std::isfinite(d)) // no number a column holds: the word, for the reading to refuse
        return std::isnan(d) ? QStringLiteral("nan") : d > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    return NumberFormat::plain(d);
}

} // namespace detail

using detail::isDateFormat;

namespace {

// Returns false in every case, so a caller can set the reason and leave in one return statement.
bool fail(QString* error, const QString& why) {
    if (error)
        *error = why;
    return false;
}

// load_buffer works on its own copy of the bytes, so callers may pass the temporary result of a
// read and go on using the document afterwards.
bool loadXml(const QByteArray& bytes, pugi::xml_document& doc) {
    return !bytes.isEmpty() && doc.load_buffer(bytes.constData(), size_t(bytes.size()));
}

// Local name of a node ("xdr:from" -> "from").
const char* local(const pugi::xml_node& n) {
    const char* name = n.name();
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

// Gives a null node when nothing matches. Calls can be chained without checks in between, since a
// null pugi node has no children and its attributes read as empty.
pugi::xml_node childLocal(const pugi::xml_node& n, const char* name) {
    for (pugi::xml_node c : n.children())
        if (std::strcmp(local(c), name) == 0)
            return c;
    return {};
}

// Every <t> below the node except those of phonetic runs, in document order. Walked without
// recursion: a damaged file may nest runs millions deep.
QString allText(const pugi::xml_node& n) {
    QString out;
    pugi::xml_node c = n.first_child();
    while (c && c != n) {
        // An rPh node is neither read nor entered, so the phonetic guide texts below it don't get
        // mixed into the cell's text.
        const bool phonetic = std::strcmp(local(c), "rPh") == 0;
        if (!phonetic && std::strcmp(local(c), "t") == 0)
            out += QString::fromUtf8(c.text().get());
        else if (!phonetic && c.first_child()) {
            c = c.first_child();
            continue;
        }
        // With nothing to descend into, climb until a node has a next sibling. Reaching n again
        // ends the walk, so siblings of n itself are never visited. Two runs holding "A" and "B"
        // give "AB".
        while (c && c != n && !c.next_sibling())
            c = c.parent();
        if (c && c != n)
            c = c.next_sibling();
    }
    return out;
}

QString numberText(double d) { return detail::plainNumber(d); }

// Gives a date, a time or both, depending on the serial: 45356 becomes "2024-03-05", 0.5 becomes
// "12:00:00" and 45356.5 becomes "2024-03-05 12:00:00". Rounding down keeps the fraction at zero
// or above for negative serials too.
QString serialText(double serial, bool date1904) {
    const qint64 days = qint64(std::floor(serial));
    const QDate date = detail::serialBase(date1904).addDays(days);
    const double frac = serial - double(days);
    // A fraction under a billionth of a day is taken as floating-point noise, and the value shows
    // as a date alone. This comes before the test for day 0, so serial 0 gives the base date and
    // not a time.
    if (frac < 1e-9)
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    const int secs = int(std::llround(frac * 86400.0));
    if (days == 0)
        return QTime(0, 0).addSecs(secs).toString(QStringLiteral("hh:mm:ss"));
    // Seconds are added to the full date and time so that a fraction that rounds up to 86400
    // seconds carries into the next day.
    return QDateTime(date, QTime(0, 0)).addSecs(secs).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// The cells read so far, kept sparse until the used range is known to be small enough to lay
// out as rows: a file may name XFD1 and A1048576 and nothing between.
class Cells {
public:
    // False (with the reason) when the sheet holds more cells than a workbook we read may.
    bool put(int row, int col, const QString& text, QString* error) {
        // A cell outside the sheet's limits is dropped without failing the read.
        if (row < 1 || col < 1 || row > Limits::MaxRow || col > Limits::MaxColumn)
            return true;
        if (m_cells.size() >= size_t(Limits::MaxCells)) {
            if (error)
                *error = QStringLiteral("시트의 값이 너무 많습니다. 읽을 수 있는 셀은 %1개까지입니다.").arg(Limits::MaxCells);
            return false;
        }
        // The row sits above the low 16 bits and the column within them, so the map runs row by
        // row: row 2, column 3 has key 131075. The column must fit 16 bits. A cell named twice
        // keeps its later text.
        m_cells[(qint64(row) << 16) | col] = text;
        return true;
    }
    // Lays the cells out as rows, each as long as the widest; refused when the used range would
    // take more than MaxGridCells places.
    bool layOut(SheetData& out, QString* error) const {
        int rows = 0, cols = 0;
        // Only cells with text widen the range, so blank ones at a far edge cost no places.
        for (const auto& [key, text] : m_cells) {
            if (text.isEmpty())
                continue;
            rows = std::max(rows, int(key >> 16));
            cols = std::max(cols, int(key & 0xFFFF));
        }
        // The product is taken in 64 bits: a sheet used from A1 to XFD1048576 has about 17 billion
        // places, more than an int holds. The check must come before the rows are allocated.
        if (qint64(rows) * cols > Limits::MaxGridCells) {
            if (error)
                *error = QStringLiteral("시트의 사용 범위가 너무 넓습니다 (%1행 × %2열). 읽을 수 있는 범위는 %3칸까지입니다.")
                             .arg(rows)
                             .arg(cols)
                             .arg(Limits::MaxGridCells);
            return false;
        }
        out.rows = QList<QStringList>(rows, QStringList(cols));
        for (const auto& [key, text] : m_cells) {
            const int r = int(key >> 16), c = int(key & 0xFFFF);
            // The range was measured on cells with text, so whatever falls outside it here is
            // blank and can be skipped.
            if (r <= rows && c <= cols)
                out.rows[r - 1][c - 1] = text;
        }
        return true;
    }

private:
    std::map<qint64, QString> m_cells;
};

// Goes from the sheet's relationships to its drawing parts and takes each picture that stands
// directly under an anchor. A drawing that can't be read is passed over without failing the sheet.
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
            // The file counts rows and columns from 0, PictureRef from 1. An anchor without a
            // "from" leaves the defaults of PictureRef.
            if (from) {
                ref.col = childLocal(from, "col").text().as_int() + 1;
                ref.row = childLocal(from, "row").text().as_int() + 1;
            }
            const pugi::xml_node ext = childLocal(childLocal(childLocal(pic, "spPr"), "xfrm"), "ext");
            // Drawing sizes are in EMU, 12700 to a point, so 914400 becomes 72 points.
            ref.widthPt = ext.attribute("cx").as_double() / 12700.0;
            ref.heightPt = ext.attribute("cy").as_double() / 12700.0;
            const pugi::xml_node blip = childLocal(childLocal(pic, "blipFill"), "blip");
            // The prefix of the attribute may vary, so only its ending is compared. Its value is
            // an id among the drawing's own relationships, not the sheet's; an unknown id leaves
            // the media name empty.
            for (pugi::xml_attribute a : blip.attributes())
                if (QByteArray(a.name()).endsWith(":embed"))
                    ref.media = drawingRels.value(QString::fromUtf8(a.value()));
            out.pictures << ref;
            if (out.pictures.size() >= Limits::MaxPictures)
                return;
        }
    }
}

// The out pointer must be valid, and it may be partly filled when this returns false; readSheet
// passes a local object for that reason.
bool readXlsx(const QString& path, SheetData* out, QString* error, bool firstSheet) {
    XlsxPackage pkg;
    if (!pkg.open(path, false, error))
        return false;
    QString name;
    const QString sheetPart = pkg.worksheetPart({}, firstSheet, &name);
    if (sheetPart.isEmpty())
        return fail(error, detail::noWorksheet(pkg));
    out->name = name;

    QString sstPart, stylesPart;
    detail::workbookParts(pkg, &sstPart, &stylesPart);
    QStringList shared;
    {
        pugi::xml_document doc;
        if (loadXml(pkg.read(sstPart), doc))
            for (pugi::xml_node si : doc.child("sst").children("si")) {
                if (shared.size() >= Limits::MaxCells)
                    break;
                // Empty entries are kept as well, because cells refer to shared strings by
                // position.
                shared << unescapedCellText(allText(si));
            }
    }
    // A workbook may do without shared strings, but a refused read of them has to stop here, or
    // its text cells would silently come out blank.
    if (!pkg.error().isEmpty())
        return fail(error, pkg.error());
    const detail::XlsxShown shownAs = detail::readXlsxShown(pkg, stylesPart);

    pugi::xml_document sheet;
    if (!loadXml(pkg.read(sheetPart), sheet))
        return fail(error, pkg.error().isEmpty() ? QStringLiteral("워크시트를 읽을 수 없습니다.") : pkg.error());
    const pugi::xml_node ws = sheet.child("worksheet");
    Cells cells;
    int rowNo = 0;
    for (pugi::xml_node row : ws.child("sheetData").children("row")) {
        // Row numbers are optional in the file: a row without one follows the row before it.
        rowNo = row.attribute("r").as_int(rowNo + 1);
        int colNo = 0;
        for (pugi::xml_node c : row.children("c")) {
            // A cell without a reference takes the place after the previous cell, so one that
            // follows C5 goes to column D. colNo is set from the parsed column to keep this going.
            int r = rowNo, col = colNo + 1;
            if (const char* ref = c.attribute("r").value(); *ref)
                parseCell(QString::fromLatin1(ref), &r, &col);
            colNo = col;
            const QString t = QString::fromLatin1(c.attribute("t").value());
            const pugi::xml_node v = c.child("v");
            QString text;
            // A formula without its value was never computed; only a text result may be empty.
            // A text result may be empty, but it is there.
            if (c.child("f") && t != QLatin1String("inlineStr") && (!v || (!*v.text().get() && t != QLatin1String("str"))))
                return fail(error, detail::uncomputedCell(r, col));
            double serial = 0;
            if (t == QLatin1String("s")) {
                // A missing or out-of-range index gives an empty text, and the cell is then left
                // out.
                text = shared.value(v.text().as_int(-1));
            } else if (t == QLatin1String("inlineStr")) {
                text = unescapedCellText(allText(c.child("is")));
            } else if (t == QLatin1String("str")) {
                text = unescapedCellText(QString::fromUtf8(v.text().get()));
            } else if (t == QLatin1String("e")) {
                text = QString::fromUtf8(v.text().get());
            } else if (t == QLatin1String("d")) {
                // The raw text stays when it is no ISO date that isoSerial takes.
                text = QString::fromUtf8(v.text().get());
                if (detail::isoSerial(text, shownAs.date1904, &serial))
                    text = serialText(serial, shownAs.date1904);
            } else if (t == QLatin1String("b")) {
                text = v.text().as_int() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            } else if (v) {
                // A number is read from its text, which must fit a cell as any text does.
                if (std::strlen(v.text().get()) > size_t(Limits::MaxCellChars))
                    return fail(error, detail::cellTooLong(r, col));
                const double d = v.text().as_double();
                // A cell without a style uses style 0. The same number 45356 reads "2024-03-05"
                // under a date style and "45356" under another.
                const int s = c.attribute("s").as_int(0);
                text = shownAs.isDate(s) ? serialText(d, shownAs.date1904) : numberText(d);
            }
            // Checked after the text is complete, so it covers every cell type, including shared
            // strings and unescaped text.
            if (text.size() > Limits::MaxCellChars)
                return fail(error, detail::cellTooLong(r, col));
            if (!text.isEmpty() && !cells.put(r, col, text, error))
                return false;
        }
    }
    // Merges past the limit are left out without an error, unlike too many cells, which refuse the
    // sheet.
    for (pugi::xml_node m : ws.child("mergeCells").children("mergeCell")) {
        if (out->merges.size() >= Limits::MaxMerges)
            break;
        out->merges << parseRange(QString::fromLatin1(m.attribute("ref").value()));
    }
    readPictures(pkg, sheetPart, *out);
    return cells.layOut(*out, error);
}

bool readXls(const QString& path, SheetData* out, QString* error, bool firstSheet) {
    Cells cells;
    // A stop asked for by the callback still counts as a clean read, so readXlsCells may return
    // true after a refused cell. kept remembers that refusal, and both flags must hold at the end.
    bool kept = true;
    const bool ok = detail::readXlsCells(
        path, firstSheet, 0,
        [&](const detail::XlsCell& c) {
            if (c.uncomputed) {
                kept = fail(error, detail::uncomputedCell(c.row, c.col));
                return kept;
            }
            // Whole numbers are printed through qint64 with all their digits, others with 15
            // significant ones. Dates, times and error values already come as text.
            const QString text = c.kind == detail::XlsCell::Number
                                     ? (c.whole ? QString::number(qint64(c.number)) : numberText(c.number))
                                     : c.text;
            kept = text.isEmpty() || cells.put(c.row, c.col, text, error);
            return kept;
        },
        error, &out->name);
    return ok && kept && cells.layOut(*out, error);
}

} // namespace

// Reads into a local object and copies it out only on success, so a failed read leaves the
// caller's data as it was. out may be null when only the result matters. For Format::None the
// reason has already been set by workbookFormat.
bool readSheet(const QString& path, SheetData* out, QString* error, bool firstSheet) {
    SheetData data;
    bool ok = false;
    switch (detail::workbookFormat(path, error)) {
    case detail::Format::Xlsx: ok = readXlsx(path, &data, error, firstSheet); break;
    case detail::Format::Xls: ok = readXls(path, &data, error, firstSheet); break;
    case detail::Format::None: break;
    }
    if (ok && out)
        *out = data;
    return ok;
}

} // namespace Excel
