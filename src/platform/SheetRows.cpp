// Reading a sheet row by row: the worksheet part of an .xlsx is inflated and parsed piece by
// piece, an .xls sheet is walked cell by cell, and nothing holds the whole sheet.
#include "platform/SheetRows.h"
#include "platform/Excel.h"
#include "platform/ExcelReadParts.h"
#include "platform/XlsxPackage.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QXmlStreamReader>
#include <climits>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>

namespace Excel {

namespace {

// Bounds of what a streamed read inflates and keeps.
constexpr qint64 MaxSheetBytes = 768LL * 1024 * 1024;
constexpr qint64 MaxSharedBytes = 256LL * 1024 * 1024;
constexpr int MaxSharedStrings = 4000000;
// The longest run of text or tag the parser is handed: more than any cell of MaxCellChars can
// take as written (ten bytes to a character at the most, as in "&#1114111;").
constexpr qint64 MaxRunBytes = 10LL * (Limits::MaxCellChars + 1);
// Stands for the part of a text that was cut off (see TextCap).
constexpr char CutMark[] = "<?cut?>";

// QXmlStreamReader holds a whole text in memory until it ends, so a cell of a million characters
// would be held whole before anything could refuse it. The bytes pass through this first: a run
// of text longer than MaxRunBytes is cut there (at a character boundary, outside an entity) and
// the processing instruction CutMark stands for the rest; a tag that long marks a damaged part.
class TextCap {
public:
    // Appends the bytes as the parser is to read them; false when a tag runs too long.
    bool feed(const char* d, qint64 n, QByteArray* out) {
        qint64 i = 0;
        while (i < n) {
            if (m_inTag) {
                const void* gt = std::memchr(d + i, '>', size_t(n - i));
                const qint64 end = gt ? static_cast<const char*>(gt) - d + 1 : n;
                m_run += end - i;
                if (m_run > MaxRunBytes)
                    return false;
                out->append(d + i, end - i);
                if (gt) {
                    m_inTag = false;
                    m_run = 0;
                    m_inEntity = false;
                }
                i = end;
                continue;
            }
            const void* lt = std::memchr(d + i, '<', size_t(n - i));
            const qint64 end = lt ? static_cast<const char*>(lt) - d : n;
            if (!m_cutting && !keepText(d, i, end, out))
                return false;
            if (lt) {
                m_inTag = true;
                m_cutting = false;
                m_run = 0;
            }
            i = end;
        }
        return true;
    }

private:
    // Keeps text bytes [i, end) up to the cap; past it, cuts at the next safe place.
    bool keepText(const char* d, qint64 i, qint64 end, QByteArray* out) {
        const qint64 whole = std::min(end - i, std::max<qint64>(0, MaxRunBytes - m_run));
        noteEntity(d + i, whole);
        out->append(d + i, whole);
        m_run += whole;
        for (qint64 p = i + whole; p < end; ++p) {
            const uchar c = uchar(d[p]);
            if (!m_inEntity && (c & 0xC0) != 0x80) {
                out->append(CutMark);
                m_cutting = true;
                return true;
            }
            if (c == '&')
                m_inEntity = true;
            else if (c == ';')
                m_inEntity = false;
            out->append(char(c));
            if (++m_run > MaxRunBytes + 64)
                return false; // an entity that never ends
        }
        return true;
    }
    // Whether the bytes leave an entity reference open: the last '&' or ';' tells.
    void noteEntity(const char* s, qint64 n) {
        for (qint64 k = n - 1; k >= 0; --k) {
            if (s[k] == ';') {
                m_inEntity = false;
                return;
            }
            if (s[k] == '&') {
                m_inEntity = true;
                return;
            }
        }
    }

    bool m_inTag = false;
    bool m_cutting = false;
    bool m_inEntity = false;
    qint64 m_run = 0;
};

// A cell reference as parseCell takes it ("B7", "$AB$12", blanks around it), read in place: a
// sheet holds one for every cell.
bool parseRef(QStringView ref, int* row, int* col) {
    ref = ref.trimmed();
    qsizetype i = 0;
    const qsizetype n = ref.size();
    if (i < n && ref[i] == u'$')
        ++i;
    int c = 0, letters = 0;
    for (; i < n && letters < 4; ++i, ++letters) {
        const char16_t ch = ref[i].unicode();
        if (ch >= u'a' && ch <= u'z')
            c = c * 26 + (ch - u'a' + 1);
        else if (ch >= u'A' && ch <= u'Z')
            c = c * 26 + (ch - u'A' + 1);
        else
            break;
    }
    if (letters < 1 || letters > 3)
        return false;
    if (i < n && ref[i] == u'$')
        ++i;
    if (i == n)
        return false;
    qint64 r = 0;
    for (; i < n; ++i) {
        const char16_t ch = ref[i].unicode();
        if (ch < u'0' || ch > u'9')
            return false;
        if (r <= INT_MAX)
            r = r * 10 + (ch - u'0');
    }
    *col = c;
    *row = r > INT_MAX ? 0 : int(r); // as a number too long for an int reads
    return true;
}

bool isCutMark(const QXmlStreamReader& xml) {
    return xml.isProcessingInstruction() && xml.processingInstructionTarget() == u"cut";
}

bool fail(QString* error, const QString& why) {
    if (error)
        *error = why;
    return false;
}

QString damaged(const QString& what) {
    return QStringLiteral("엑셀 파일이 손상되었습니다: ") + what;
}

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

QString shownNumber(double d) {
    return detail::plainNumber(d);
}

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
    TextCap cap;
    const bool read = pkg.readChunks(
        part, maxBytes,
        [&](const char* data, qint64 n) {
            QByteArray bytes;
            bytes.reserve(n + 16);
            if (!cap.feed(data, n, &bytes)) {
                ok = fail(error, damaged(part + QStringLiteral(" (태그가 너무 깁니다)")));
                return false;
            }
            xml.addData(bytes);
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
        },
        &size);
    if (!read)
        return ok ? fail(error, pkg.error()) : false;
    if (!ok)
        return false;
    if (!*stopped && xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return fail(error, damaged(part + QStringLiteral("이(가) 중간에 끊겼습니다")));
    return true;
}

// The shared strings; those longer than a cell may hold are kept empty and listed in *tooLong.
bool readSharedStrings(const XlsxPackage& pkg, const QString& part, QStringList* out, QSet<int>* tooLong,
                       QString* error) {
    if (!pkg.has(part))
        return true;
    QXmlStreamReader xml;
    QString current;
    bool longer = false;
    int phonetic = 0;
    bool inText = false;
    bool failed = false;
    bool stopped = false;
    const bool ok = streamPart(
        pkg, part, MaxSharedBytes, xml,
        [&] {
            if (isCutMark(xml)) {
                longer = longer || inText;
            } else if (xml.isStartElement()) {
                const auto name = xml.name();
                if (name == u"si") {
                    current.clear();
                    longer = false;
                } else if (name == u"rPh")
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
                    if (longer)
                        tooLong->insert(int(out->size()));
                    *out << (longer ? QString() : current);
                } else if (name == u"rPh") {
                    --phonetic;
                } else if (name == u"t") {
                    inText = false;
                }
            } else if (xml.isCharacters() && inText && !longer) {
                current += xml.text();
                longer = current.size() > Limits::MaxCellChars;
            }
            return true;
        },
        {}, error, &stopped);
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

bool readXlsxRows(const QString& path, const std::function<bool(int, const QStringList&)>& onRow,
                  QString* error, const RowReading& how) {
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
    QSet<int> sharedTooLong;
    if (!readSharedStrings(pkg, sstPart, &shared, &sharedTooLong, error))
        return false;
    const QList<bool> dateStyle = readDateStyles(pkg, stylesPart);

    QXmlStreamReader xml;
    QString failure; // why a token ended the read, when it was a fault
    QStringList cells;
    int rowNo = 0, lastRow = 0, colNo = 0;
    // The kinds of the cell's "t": a number when it has none (or one we do not know).
    enum class Type { Number, Shared, Truth, Text } type = Type::Number;
    QString value;
    int style = 0;
    bool inValue = false, inInline = false, inText = false, inCell = false;
    bool longer = false; // the cell's text runs past what a cell may hold
    int phonetic = 0;
    bool stopped = false;
    int rowsSinceProgress = 0;
    double share = 0;
    const auto token = [&]() -> bool {
        if (isCutMark(xml)) {
            longer = longer || inValue || (inInline && inText);
        } else if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == u"c") {
                inCell = true;
                const QXmlStreamAttributes a = xml.attributes();
                const QStringView ref = a.value(QLatin1String("r"));
                int r = rowNo, c = colNo + 1;
                if (!ref.isEmpty() &&
                    (!parseRef(ref, &r, &c) || r != rowNo || c < 1 || c > Limits::MaxColumn))
                    return fail(&failure,
                                damaged(QStringLiteral("셀 주소가 잘못되었습니다 (%1)").arg(ref.left(40))));
                colNo = c;
                const QStringView t = a.value(QLatin1String("t"));
                type = t.isEmpty() ? Type::Number
                       : t == u"s" ? Type::Shared
                       : t == u"b" ? Type::Truth
                       : t == u"inlineStr" || t == u"str" || t == u"e" ? Type::Text
                                                                       : Type::Number;
                style = a.value(QLatin1String("s")).toInt();
                value.clear();
                longer = false;
            } else if (name == u"row") {
                const QXmlStreamAttributes a = xml.attributes();
                const QStringView r = a.value(QLatin1String("r"));
                bool ok = true;
                const int n = r.isEmpty() ? lastRow + 1 : r.toInt(&ok);
                if (!ok || n <= lastRow || n > Limits::MaxRow)
                    return fail(&failure,
                                damaged(QStringLiteral("행 번호가 잘못되었습니다 (%1)").arg(r.left(40))));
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
                const QString ref = xml.attributes().value(QLatin1String("ref")).toString();
                const int colon = int(ref.indexOf(u':'));
                int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
                const bool ok = parseCell(ref.left(colon < 0 ? ref.size() : colon), &r1, &c1) &&
                                (colon < 0 || parseCell(ref.mid(colon + 1), &r2, &c2));
                if (!ok || qMax(r1, r2) > Limits::MaxRow || qMax(c1, c2) > Limits::MaxColumn)
                    return fail(
                        &failure,
                        damaged(QStringLiteral("시트의 범위가 잘못되었습니다 (%1)").arg(ref.left(40))));
            }
        } else if (xml.isEndElement()) {
            const auto name = xml.name();
            if (name == u"c") {
                inCell = inValue = inInline = false;
                const bool kept = how.columns <= 0 || colNo <= how.columns;
                if (longer && kept)
                    return fail(&failure, detail::cellTooLong(rowNo, colNo));
                QString text;
                if (type == Type::Shared) {
                    bool ok = false;
                    const int index = QStringView(value).trimmed().toInt(&ok);
                    if (!ok || index < 0 || index >= shared.size())
                        return fail(&failure,
                                    damaged(QStringLiteral("공유 문자열 번호가 범위를 벗어났습니다 (%1)")
                                                .arg(value.left(20))));
                    if (kept && sharedTooLong.contains(index))
                        return fail(&failure, detail::cellTooLong(rowNo, colNo));
                    text = shared.at(index);
                } else if (type == Type::Truth) {
                    text = QStringView(value).trimmed() == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                } else if (type == Type::Text) {
                    text = value;
                } else if (!value.isEmpty()) {
                    bool ok = false;
                    const double d = value.toDouble(&ok);
                    if (!ok)
                        text = value;
                    else if (style >= 0 && style < dateStyle.size() && dateStyle[style])
                        text =
                            std::isfinite(d) && d > -700000 && d < 3000000 ? shownSerial(d) : shownNumber(d);
                    else
                        text = shownNumber(d);
                }
                if (!text.isEmpty() && kept) {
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
        } else if (xml.isCharacters() && (inValue || (inInline && inText)) && !longer) {
            value += xml.text();
            longer = value.size() > Limits::MaxCellChars;
        }
        return true;
    };
    if (!streamPart(
            pkg, sheetPart, MaxSheetBytes, xml, token,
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

bool readXlsRows(const QString& path, const std::function<bool(int, const QStringList&)>& onRow,
                 QString* error, const RowReading& how) {
    QStringList cells;
    int rowNo = 0;
    bool going = true;
    const auto flush = [&] {
        if (!cells.isEmpty())
            going = onRow(rowNo, cells);
        cells.clear();
        return going;
    };
    const bool ok = detail::readXlsCells(
        path, how.firstSheet, how.columns,
        [&](const detail::XlsCell& c) {
            if (c.row != rowNo && !flush())
                return false;
            rowNo = c.row;
            QString text;
            switch (c.kind) {
            case detail::XlsCell::Number:
                text = c.whole ? QString::number(qint64(c.number)) : shownNumber(c.number);
                break;
            case detail::XlsCell::Text: text = c.text; break;
            case detail::XlsCell::Stamp: text = shownStamp(c.text); break;
            }
            if (text.isEmpty())
                return true;
            while (cells.size() < c.col)
                cells << QString();
            cells[c.col - 1] = text;
            return true;
        },
        error, nullptr, how.progress);
    if (ok && going)
        flush();
    return ok;
}

} // namespace

bool readSheetRows(const QString& path, const std::function<bool(int, const QStringList&)>& onRow,
                   QString* error, const RowReading& how) {
    switch (detail::workbookFormat(path, error)) {
    case detail::Format::Xlsx:
        return readXlsxRows(path, onRow, error, how);
    case detail::Format::Xls:
        return readXlsRows(path, onRow, error, how);
    case detail::Format::None:
        break;
    }
    return false;
}

} // namespace Excel
