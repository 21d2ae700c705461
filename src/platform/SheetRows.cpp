// Reading a sheet row by row: the worksheet part of an .xlsx is inflated and parsed piece by
// piece, an .xls sheet is walked cell by cell, and nothing holds the whole sheet.
#include "platform/SheetRows.h"
#include "platform/Excel.h"
#include "platform/ExcelReadParts.h"
#include "platform/XlsWorkbook.h"
#include "platform/XlsxPackage.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <cmath>
#include <freexl.h>
#include <pugixml.hpp>

namespace Excel {

namespace {

// Bounds of what a streamed read inflates and keeps.
constexpr qint64 MaxSheetBytes = 768LL * 1024 * 1024;
constexpr qint64 MaxSharedBytes = 256LL * 1024 * 1024;
constexpr int MaxSharedStrings = 4000000;

bool fail(QString* error, const QString& why) {
    if (error)
        *error = why;
    return false;
}

QString damaged(const QString& what) { return QStringLiteral("엑셀 파일이 손상되었습니다: ") + what; }

// Seconds are shown only when there are some: "08:30", "08:30:15".
QString clockText(const QTime& t) {
    return t.toString(t.second() ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm"));
}

QString shownSerial(double serial) {
    const qint64 days = qint64(std::floor(serial));
    const int secs = int(std::llround((serial - double(days)) * 86400.0));
    const QDate date = QDate(1899, 12, 30).addDays(days);
    if (secs == 0)
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    const QDateTime at = QDateTime(date, QTime(0, 0)).addSecs(secs);
    if (days == 0)
        return clockText(at.time());
    return at.date().toString(QStringLiteral("yyyy-MM-dd ")) + clockText(at.time());
}

QString shownNumber(double d) { return QString::number(d, 'g', 15); }

// The freexl texts of dates and times, shown as the .xlsx reader shows them.
QString shownStamp(const QString& text) {
    const int space = int(text.indexOf(u' '));
    const QTime t = QTime::fromString(space < 0 ? text : text.mid(space + 1), QStringLiteral("hh:mm:ss"));
    if (!t.isValid())
        return text;
    return space < 0 ? clockText(t) : text.left(space + 1) + clockText(t);
}

// Feeds one part through a stream reader; `token` handles each token and may stop with false.
// A part that ends before its document does is damaged.
bool streamPart(const XlsxPackage& pkg, const QString& part, qint64 maxBytes, QXmlStreamReader& xml,
                const std::function<bool()>& token, const std::function<void(qint64, qint64)>& inflated,
                QString* error, bool* stopped) {
    qint64 size = 0, done = 0;
    bool ok = true;
    *stopped = false;
    const bool read = pkg.readChunks(part, maxBytes, [&](const char* data, qint64 n) {
        xml.addData(QByteArray(data, n));
        done += n;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.hasError()) {
                if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
                    break;
                ok = fail(error, damaged(part + QStringLiteral(" (") + xml.errorString() + u')'));
                return false;
            }
            if (!token()) {
                *stopped = true;
                return false;
            }
        }
        if (inflated)
            inflated(done, size);
        return true;
    }, &size);
    if (!read)
        return ok ? fail(error, pkg.error()) : false;
    if (!ok)
        return false;
    if (!*stopped && xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return fail(error, damaged(part + QStringLiteral("이(가) 중간에 끊겼습니다")));
    return true;
}

bool readSharedStrings(const XlsxPackage& pkg, const QString& part, QStringList* out, QString* error) {
    if (!pkg.has(part))
        return true;
    QXmlStreamReader xml;
    QString current;
    int phonetic = 0;
    bool inText = false;
    bool failed = false;
    bool stopped = false;
    const bool ok = streamPart(pkg, part, MaxSharedBytes, xml, [&] {
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == u"si")
                current.clear();
            else if (name == u"rPh")
                ++phonetic;
            else if (name == u"t")
                inText = phonetic == 0;
        } else if (xml.isEndElement()) {
            const auto name = xml.name();
            if (name == u"si") {
                if (out->size() >= MaxSharedStrings) {
                    failed = true;
                    return fail(error, QStringLiteral("엑셀 파일의 공유 문자열이 너무 많습니다."));
                }
                *out << current;
            } else if (name == u"rPh") {
                --phonetic;
            } else if (name == u"t") {
                inText = false;
            }
        } else if (xml.isCharacters() && inText) {
            current += xml.text();
        }
        return true;
    }, {}, error, &stopped);
    return ok && !failed;
}

// Per cell style: whether it shows a date or time.
QList<bool> readDateStyles(const XlsxPackage& pkg, const QString& part) {
    QList<bool> out;
    const QByteArray bytes = pkg.read(part);
    pugi::xml_document doc;
    if (bytes.isEmpty() || !doc.load_buffer(bytes.constData(), size_t(bytes.size())))
        return out;
    const pugi::xml_node ss = doc.child("styleSheet");
    QMap<int, QString> codes;
    for (pugi::xml_node f : ss.child("numFmts").children("numFmt"))
        codes.insert(f.attribute("numFmtId").as_int(), QString::fromUtf8(f.attribute("formatCode").value()));
    for (pugi::xml_node xf : ss.child("cellXfs").children("xf")) {
        const int id = xf.attribute("numFmtId").as_int();
        out << detail::isDateFormat(id, codes.value(id));
    }
    return out;
}

bool readXlsxRows(const QString& path, const std::function<bool(int, const QStringList&)>& onRow, QString* error,
                  const RowReading& how) {
    XlsxPackage pkg;
    QString why;
    if (!pkg.open(path, false, &why))
        return fail(error, QStringLiteral("엑셀 파일을 열 수 없습니다: ") + why);
    const QString sheetPart = pkg.worksheetPart({}, how.firstSheet);
    if (sheetPart.isEmpty())
        return fail(error, pkg.error().isEmpty() ? QStringLiteral("워크시트가 없습니다.") : pkg.error());
    QString sstPart, stylesPart;
    detail::workbookParts(pkg, &sstPart, &stylesPart);
    QStringList shared;
    if (!readSharedStrings(pkg, sstPart, &shared, error))
        return false;
    const QList<bool> dateStyle = readDateStyles(pkg, stylesPart);

    QXmlStreamReader xml;
    QString failure; // why a token ended the read, when it was a fault
    QStringList cells;
    int rowNo = 0, lastRow = 0, colNo = 0;
    QString type, value;
    int style = 0;
    bool inValue = false, inInline = false, inText = false, inCell = false;
    int phonetic = 0;
    bool stopped = false;
    int rowsSinceProgress = 0;
    double share = 0;
    const auto token = [&]() -> bool {
        if (xml.isStartElement()) {
            const auto name = xml.name();
            const QXmlStreamAttributes a = xml.attributes();
            if (name == u"c") {
                inCell = true;
                const QStringView ref = a.value(QLatin1String("r"));
                int r = rowNo, c = colNo + 1;
                if (!ref.isEmpty() && (!parseCell(ref.toString(), &r, &c) || r != rowNo || c < 1 || c > Limits::MaxColumn))
                    return fail(&failure, damaged(QStringLiteral("셀 주소가 잘못되었습니다 (%1)").arg(ref.left(40))));
                colNo = c;
                type = a.value(QLatin1String("t")).toString();
                style = a.value(QLatin1String("s")).toInt();
                value.clear();
            } else if (name == u"row") {
                const QStringView r = a.value(QLatin1String("r"));
                bool ok = true;
                const int n = r.isEmpty() ? lastRow + 1 : r.toInt(&ok);
                if (!ok || n <= lastRow || n > Limits::MaxRow)
                    return fail(&failure, damaged(QStringLiteral("행 번호가 잘못되었습니다 (%1)").arg(r.left(40))));
                rowNo = n;
                colNo = 0;
                cells.clear();
            } else if (inCell && name == u"v") {
                inValue = true;
            } else if (inCell && name == u"is") {
                inInline = true;
            } else if (inInline && name == u"rPh") {
                ++phonetic;
            } else if (inInline && name == u"t") {
                inText = phonetic == 0;
            } else if (name == u"dimension") {
                // Only a range a sheet can have: a wild one marks a damaged file.
                const QString ref = a.value(QLatin1String("ref")).toString();
                const int colon = int(ref.indexOf(u':'));
                int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
                const bool ok = parseCell(ref.left(colon < 0 ? ref.size() : colon), &r1, &c1) &&
                                (colon < 0 || parseCell(ref.mid(colon + 1), &r2, &c2));
                if (!ok || qMax(r1, r2) > Limits::MaxRow || qMax(c1, c2) > Limits::MaxColumn)
                    return fail(&failure, damaged(QStringLiteral("시트의 범위가 잘못되었습니다 (%1)").arg(ref.left(40))));
            }
        } else if (xml.isEndElement()) {
            const auto name = xml.name();
            if (name == u"c") {
                inCell = inValue = inInline = false;
                QString text;
                if (type == u"s") {
                    bool ok = false;
                    const int index = value.trimmed().toInt(&ok);
                    if (!ok || index < 0 || index >= shared.size())
                        return fail(&failure, damaged(QStringLiteral("공유 문자열 번호가 범위를 벗어났습니다 (%1)").arg(value.left(20))));
                    text = shared.at(index);
                } else if (type == u"b") {
                    text = value.trimmed() == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                } else if (type == u"inlineStr" || type == u"str" || type == u"e") {
                    text = value;
                } else if (!value.isEmpty()) {
                    bool ok = false;
                    const double d = value.toDouble(&ok);
                    if (!ok)
                        text = value;
                    else if (style >= 0 && style < dateStyle.size() && dateStyle[style])
                        text = std::isfinite(d) && d > -700000 && d < 3000000 ? shownSerial(d) : shownNumber(d);
                    else
                        text = shownNumber(d);
                }
                if (!text.isEmpty() && (how.columns <= 0 || colNo <= how.columns)) {
                    while (cells.size() < colNo)
                        cells << QString();
                    cells[colNo - 1] = text;
                }
            } else if (name == u"row") {
                lastRow = rowNo;
                if (!cells.isEmpty() && !onRow(rowNo, cells))
                    return false;
                if (how.progress && ++rowsSinceProgress >= 1000) {
                    rowsSinceProgress = 0;
                    how.progress(share);
                }
            } else if (name == u"v") {
                inValue = false;
            } else if (name == u"rPh") {
                --phonetic;
            } else if (name == u"t") {
                inText = false;
            } else if (name == u"sheetData") {
                return false; // the rows are read; what follows is not needed
            }
        } else if (xml.isCharacters() && (inValue || (inInline && inText))) {
            value += xml.text();
        }
        return true;
    };
    if (!streamPart(pkg, sheetPart, MaxSheetBytes, xml, token,
                    [&](qint64 done, qint64 size) { share = size > 0 ? double(done) / double(size) : 0; }, error,
                    &stopped))
        return false;
    // A stop by onRow or at the end of the rows is a clean read.
    if (!failure.isEmpty())
        return fail(error, failure);
    if (how.progress)
        how.progress(1.0);
    return true;
}

bool readXlsRows(const QString& path, const std::function<bool(int, const QStringList&)>& onRow, QString* error,
                 const RowReading& how) {
    // The container is walked first: the sheet's stated size is checked before the BIFF reader
    // lays the sheet out in memory.
    const XlsLayout layout = readXlsLayout(path);
    if (!layout.found)
        return fail(error, QStringLiteral("읽을 수 있는 .xls 통합문서가 아닙니다."));
    const int index = how.firstSheet ? 0 : layout.activeSheet;
    const XlsSheetInfo& info = layout.sheets.at(index);
    if (info.rows < 0 || info.rows > 65536 || info.columns > 256 || qint64(info.rows) * info.columns > Limits::MaxGridCells)
        return fail(error, damaged(QStringLiteral("시트의 범위가 잘못되었습니다 (%1행 × %2열)").arg(info.rows).arg(info.columns)));
    const void* handle = nullptr;
    const QByteArray name = QFile::encodeName(path);
    if (freexl_open(name.constData(), &handle) != FREEXL_OK) {
        freexl_close(handle);
        return fail(error, QStringLiteral("읽을 수 있는 .xls 통합문서가 아닙니다."));
    }
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_select_active_worksheet(handle, unsigned(index)) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK) {
        freexl_close(handle);
        return fail(error, QStringLiteral("워크시트가 없습니다."));
    }
    const unsigned short kept = how.columns > 0 ? qMin<unsigned short>(cols, quint16(how.columns)) : cols;
    QStringList cells;
    bool ok = true;
    for (unsigned int r = 0; ok && r < rows; ++r) {
        cells.clear();
        for (unsigned short c = 0; c < kept; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK)
                continue;
            QString text;
            switch (v.type) {
            case FREEXL_CELL_INT: text = QString::number(v.value.int_value); break;
            case FREEXL_CELL_DOUBLE: text = shownNumber(v.value.double_value); break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT: text = QString::fromUtf8(v.value.text_value); break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME: text = shownStamp(QString::fromUtf8(v.value.text_value)); break;
            default: break;
            }
            if (text.isEmpty())
                continue;
            while (cells.size() <= c)
                cells << QString();
            cells[c] = text;
        }
        if (!cells.isEmpty())
            ok = onRow(int(r) + 1, cells);
        if (how.progress && r % 1000 == 999)
            how.progress(double(r + 1) / double(rows));
    }
    freexl_close(handle);
    if (how.progress)
        how.progress(1.0);
    return true;
}

} // namespace

bool readSheetRows(const QString& path, const std::function<bool(int, const QStringList&)>& onRow, QString* error,
                   const RowReading& how) {
    switch (detail::workbookFormat(path, error)) {
    case detail::Format::Xlsx: return readXlsxRows(path, onRow, error, how);
    case detail::Format::Xls: return readXlsRows(path, onRow, error, how);
    case detail::Format::None: break;
    }
    return false;
}

} // namespace Excel
