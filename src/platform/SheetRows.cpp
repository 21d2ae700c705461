// Reading a sheet row by row: the worksheet part of an .xlsx is inflated and parsed piece by
// piece, an .xls sheet is walked cell by cell, and nothing holds the whole sheet.
#include "platform/SheetRows.h"
#include "platform/CellEscapes.h"
#include "platform/Excel.h"
#include "platform/ExcelReadParts.h"
#include "platform/SheetXml.h"
#include "platform/XlsxPackage.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <climits>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>
#include <vector>

namespace Excel {

namespace {

// Bounds of what a streamed read inflates and keeps.
constexpr qint64 MaxSheetBytes = 768LL * 1024 * 1024;
constexpr qint64 MaxSharedBytes = 256LL * 1024 * 1024;
constexpr int MaxSharedStrings = 4000000;

inline char16_t unit(QChar c) { return c.unicode(); }
inline char16_t unit(char c) { return char16_t(uchar(c)); }

// A cell reference as parseCell takes it ("B7", "$AB$12", blanks around it), read in place from
// its characters or the bytes the sheet wrote: a sheet holds one for every cell.
template <class View>
bool parseRef(View ref, int* row, int* col) {
    ref = ref.trimmed();
    qsizetype i = 0;
    const qsizetype n = ref.size();
    if (i < n && unit(ref[i]) == u'$')
        ++i;
    int c = 0, letters = 0;
    for (; i < n && letters < 4; ++i, ++letters) {
        const char16_t ch = unit(ref[i]);
        if (ch >= u'a' && ch <= u'z')
            c = c * 26 + (ch - u'a' + 1);
        else if (ch >= u'A' && ch <= u'Z')
            c = c * 26 + (ch - u'A' + 1);
        else
            break;
    }
    if (letters < 1 || letters > 3)
        return false;
    if (i < n && unit(ref[i]) == u'$')
        ++i;
    if (i == n)
        return false;
    qint64 r = 0;
    for (; i < n; ++i) {
        const char16_t ch = unit(ref[i]);
        if (ch < u'0' || ch > u'9')
            return false;
        if (r <= INT_MAX)
            r = r * 10 + (ch - u'0');
    }
    *col = c;
    *row = r > INT_MAX ? 0 : int(r); // as a number too long for an int reads
    return true;
}

// Plain digits, one to nine of them (no sign, no blank) as a number; -1 for anything else, which
// is then read the slower general way.
template <class View>
int plainDigits(View v) {
    if (v.isEmpty() || v.size() > 9)
        return -1;
    int n = 0;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const char16_t ch = unit(v[i]);
        if (ch < u'0' || ch > u'9')
            return -1;
        n = n * 10 + (ch - u'0');
    }
    return n;
}

// An attribute's value as bytes where the tag has them as written, else as text.
struct AttrValue {
    QByteArrayView bytes;
    QString text;
    bool asBytes = false;

    AttrValue(const detail::XmlTag& tag, QLatin1StringView name) {
        asBytes = tag.raw(name, &bytes);
        if (!asBytes)
            text = tag.value(name);
    }
    bool isEmpty() const { return asBytes ? bytes.isEmpty() : text.isEmpty(); }
    QString toString() const { return asBytes ? QString::fromUtf8(bytes) : text; }
    bool is(QLatin1StringView s) const {
        return asBytes ? bytes == QByteArrayView(s.data(), s.size()) : text == s;
    }
    bool toRef(int* row, int* col) const { return asBytes ? parseRef(bytes, row, col) : parseRef(QStringView(text), row, col); }
    int toInt(bool* ok) const {
        if (isEmpty()) { // no style: the sheet's default
            *ok = false;
            return 0;
        }
        const int n = asBytes ? plainDigits(bytes) : -1;
        if (n >= 0) {
            *ok = true;
            return n;
        }
        return toString().toInt(ok);
    }
};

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

QString shownSerial(double serial, bool date1904) {
    const qint64 days = qint64(std::floor(serial));
    const int secs = int(std::llround((serial - double(days)) * 86400.0));
    const QDate date = detail::serialBase(date1904).addDays(days);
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

// A whole number's digits (and sign) written at the end of `out`, which holds any qint64's.
QStringView wholeDigits(qint64 n, char16_t (&out)[24]) {
    quint64 v = n < 0 ? 0 - quint64(n) : quint64(n);
    qsizetype at = 24;
    do {
        out[--at] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v > 0);
    if (n < 0)
        out[--at] = u'-';
    return QStringView(out + at, 24 - at);
}

// The freexl texts of dates and times, shown as the .xlsx reader shows them.
QString shownStamp(const QString& text) {
    const int space = int(text.indexOf(u' '));
    const QTime t = QTime::fromString(space < 0 ? text : text.mid(space + 1), QStringLiteral("hh:mm:ss"));
    if (!t.isValid())
        return text;
    return space < 0 ? clockText(t) : text.left(space + 1) + clockText(t);
}

// A workbook's shared strings one after another in one buffer: a cell that shows one reads it
// there, and a hundred thousand texts cost their characters and four bytes each.
struct SharedTexts {
    QString chars;
    std::vector<quint32> ends;

    qsizetype size() const { return qsizetype(ends.size()); }
    QStringView at(qsizetype i) const {
        const quint32 from = i == 0 ? 0 : ends[size_t(i) - 1];
        return QStringView(chars).sliced(from, ends[size_t(i)] - from);
    }
};

// The shared strings; those longer than a cell may hold are kept empty and listed in tooLong.
class SharedStrings : public detail::XmlSink {
public:
    SharedStrings(SharedTexts* out, QSet<int>* tooLong, QString* failure)
        : m_out(out), m_tooLong(tooLong), m_failure(failure) {}

    bool start(QByteArrayView name, const detail::XmlTag&) override {
        if (detail::named(name, "si")) {
            m_current.resize(0); // keeps its room for the next text
            m_longer = false;
        } else if (detail::named(name, "rPh")) {
            ++m_phonetic;
        } else if (detail::named(name, "t")) {
            m_inText = m_phonetic == 0;
        }
        return true;
    }
    bool end(QByteArrayView name) override {
        if (detail::named(name, "si")) {
            if (m_out->size() >= MaxSharedStrings)
                return fail(m_failure, QStringLiteral("엑셀 파일의 공유 문자열이 너무 많습니다."));
            if (m_longer)
                m_tooLong->insert(int(m_out->size()));
            else if (unescapeCellText(m_current, &m_unescaped))
                m_out->chars += m_unescaped;
            else
                m_out->chars += m_current;
            m_out->ends.push_back(quint32(m_out->chars.size()));
        } else if (detail::named(name, "rPh")) {
            --m_phonetic;
        } else if (detail::named(name, "t")) {
            m_inText = false;
        }
        return true;
    }
    bool text(QStringView piece) override {
        m_current += piece;
        m_longer = m_current.size() > Limits::MaxCellChars;
        return true;
    }
    bool cut() override {
        m_longer = m_longer || m_inText;
        return true;
    }
    bool wantsText() const override { return m_inText && !m_longer; }

private:
    SharedTexts* m_out;
    QSet<int>* m_tooLong;
    QString* m_failure;
    QString m_current, m_unescaped;
    bool m_longer = false, m_inText = false;
    int m_phonetic = 0;
};

bool readSharedStrings(const XlsxPackage& pkg, const QString& part, SharedTexts* out, QSet<int>* tooLong,
                       QString* error) {
    if (!pkg.has(part))
        return true;
    QString failure;
    SharedStrings sink(out, tooLong, &failure);
    bool stopped = false;
    if (!detail::readPartXml(pkg, part, MaxSharedBytes, Limits::MaxCellChars + 1, sink, {}, error, &stopped))
        return false;
    // The room the buffer grew into is given back before the rows are read.
    out->chars.squeeze();
    out->ends.shrink_to_fit();
    return failure.isEmpty() || fail(error, failure);
}

// The rows of a worksheet part as its elements come: each row handed over as it ends.
class SheetSink : public detail::XmlSink {
public:
    SheetSink(const std::function<bool(int, const RowCells&)>& onRow, const RowReading& how,
              const SharedTexts& shared, const QSet<int>& sharedTooLong, const detail::XlsxShown& shownAs,
              QString* failure)
        : m_onRow(onRow), m_how(how), m_shared(shared), m_sharedTooLong(sharedTooLong), m_shownAs(shownAs),
          m_failure(failure) {}

    double share = 0; // of the part inflated so far

    bool start(QByteArrayView name, const detail::XmlTag& tag) override {
        if (detail::named(name, "c")) {
            m_inCell = true;
            const AttrValue ref(tag, QLatin1StringView("r"));
            int r = m_rowNo, c = m_colNo + 1;
            if (!ref.isEmpty() && (!ref.toRef(&r, &c) || r != m_rowNo || c < 1 || c > Limits::MaxColumn))
                return fail(m_failure, damaged(QStringLiteral("셀 주소가 잘못되었습니다 (%1)")
                                                   .arg(ref.toString().left(40))));
            m_colNo = c;
            const AttrValue t(tag, QLatin1StringView("t"));
            m_type = t.isEmpty()                            ? Type::Number
                     : t.is(QLatin1StringView("s"))         ? Type::Shared
                     : t.is(QLatin1StringView("b"))         ? Type::Truth
                     : t.is(QLatin1StringView("e"))         ? Type::Error
                     : t.is(QLatin1StringView("d"))         ? Type::Date
                     : t.is(QLatin1StringView("inlineStr")) || t.is(QLatin1StringView("str"))
                         ? Type::Text
                         : Type::Number;
            m_inlineText = t.is(QLatin1StringView("inlineStr"));
            bool styled = false;
            m_style = AttrValue(tag, QLatin1StringView("s")).toInt(&styled);
            m_value.resize(0); // its room kept for the next cell
            m_longer = false;
            m_formula = m_hasValue = false;
        } else if (detail::named(name, "row")) {
            const AttrValue r(tag, QLatin1StringView("r"));
            bool ok = true;
            const int n = r.isEmpty() ? m_lastRow + 1 : r.toInt(&ok);
            if (!ok || n <= m_lastRow || n > Limits::MaxRow)
                return fail(m_failure, damaged(QStringLiteral("행 번호가 잘못되었습니다 (%1)")
                                                   .arg(r.toString().left(40))));
            m_rowNo = n;
            m_colNo = 0;
            m_cells.clear();
        } else if (m_inCell && detail::named(name, "v")) {
            m_inValue = m_hasValue = true;
        } else if (m_inCell && detail::named(name, "f")) {
            m_formula = true;
        } else if (m_inCell && detail::named(name, "is")) {
            m_inInline = true;
        } else if (m_inInline && detail::named(name, "rPh")) {
            ++m_phonetic;
        } else if (m_inInline && detail::named(name, "t")) {
            m_inText = m_phonetic == 0;
        } else if (detail::named(name, "dimension")) {
            // Only a range a sheet can have: a wild one marks a damaged file.
            const QString ref = tag.value(QLatin1StringView("ref"));
            const int colon = int(ref.indexOf(u':'));
            int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
            const bool ok = parseCell(ref.left(colon < 0 ? ref.size() : colon), &r1, &c1) &&
                            (colon < 0 || parseCell(ref.mid(colon + 1), &r2, &c2));
            if (!ok || qMax(r1, r2) > Limits::MaxRow || qMax(c1, c2) > Limits::MaxColumn)
                return fail(m_failure,
                            damaged(QStringLiteral("시트의 범위가 잘못되었습니다 (%1)").arg(ref.left(40))));
        }
        return true;
    }

    bool end(QByteArrayView name) override {
        if (detail::named(name, "c"))
            return endCell();
        if (detail::named(name, "row")) {
            m_lastRow = m_rowNo;
            if (!m_cells.isEmpty() && !m_onRow(m_rowNo, m_cells))
                return false;
            if (m_how.progress && ++m_rowsSinceProgress >= 1000) {
                m_rowsSinceProgress = 0;
                m_how.progress(share);
            }
        } else if (detail::named(name, "v")) {
            m_inValue = false;
        } else if (detail::named(name, "rPh")) {
            --m_phonetic;
        } else if (detail::named(name, "t")) {
            m_inText = false;
        } else if (detail::named(name, "sheetData")) {
            return false; // the rows are read; what follows is not needed
        }
        return true;
    }

    bool text(QStringView piece) override {
        m_value += piece;
        m_longer = m_value.size() > Limits::MaxCellChars;
        return true;
    }
    bool cut() override {
        m_longer = m_longer || m_inValue || (m_inInline && m_inText);
        return true;
    }
    bool wantsText() const override { return (m_inValue || (m_inInline && m_inText)) && !m_longer; }

private:
    bool endCell() {
        m_inCell = m_inValue = m_inInline = false;
        const bool kept = m_how.columns <= 0 || m_colNo <= m_how.columns;
        if (m_longer && kept)
            return fail(m_failure, detail::cellTooLong(m_rowNo, m_colNo));
        // A formula with no value beside it was never computed (a script library writes the
        // formula alone); only a text result may be empty, and it is there.
        if (m_formula && !m_inlineText && (!m_hasValue || (m_value.isEmpty() && m_type != Type::Text))) {
            if (kept)
                m_cells.markUncomputed(m_colNo);
            return true;
        }
        m_stamped = false;
        QString made;          // what the value is shown as, when not as it stands
        QStringView text;      // the cell's text
        bool lasting = false;  // `text` stays while the row is read
        if (m_type == Type::Shared) {
            bool ok = false;
            int index = plainDigits(QStringView(m_value));
            ok = index >= 0;
            if (!ok)
                index = QStringView(m_value).trimmed().toInt(&ok);
            if (!ok || index < 0 || index >= m_shared.size())
                return fail(m_failure, damaged(QStringLiteral("공유 문자열 번호가 범위를 벗어났습니다 (%1)")
                                                   .arg(m_value.left(20))));
            if (kept && m_sharedTooLong.contains(index))
                return fail(m_failure, detail::cellTooLong(m_rowNo, m_colNo));
            text = m_shared.at(index);
            lasting = true;
        } else if (m_type == Type::Truth) {
            text = QStringView(m_value).trimmed() == u"1" ? QStringView(u"TRUE") : QStringView(u"FALSE");
            lasting = true;
        } else if (m_type == Type::Text) {
            text = unescapeCellText(m_value, &made) ? QStringView(made) : QStringView(m_value);
        } else if (m_type == Type::Error) {
            text = m_value;
        } else if (m_type == Type::Date) {
            double serial = 0;
            m_stamped = detail::isoSerial(m_value, m_shownAs.date1904, &serial);
            made = m_stamped ? shownSerial(serial, m_shownAs.date1904) : m_value;
            text = made;
        } else if (!m_value.isEmpty() && !dateStyled() && plainDigits(QStringView(m_value)) >= 0 &&
                   (m_value.size() == 1 || m_value.front() != u'0')) {
            text = m_value; // a whole number shows as its digits
        } else if (!m_value.isEmpty()) {
            bool ok = false;
            const double d = m_value.toDouble(&ok);
            if (!ok)
                made = m_value;
            else if ((m_stamped = dateStyled() && std::isfinite(d) && d > -700000 && d < 3000000))
                made = shownSerial(d, m_shownAs.date1904);
            else
                made = shownNumber(d);
            text = made;
        }
        if (!text.isEmpty() && kept) {
            if (lasting)
                m_cells.setKept(m_colNo, text);
            else
                m_cells.set(m_colNo, text);
            if (m_type == Type::Error)
                m_cells.markError(m_colNo);
            else if (m_type == Type::Number || m_type == Type::Date)
                showFormatted(text);
        }
        return true;
    }

    // A number of a format other than General also as that format shows it, where it is wanted;
    // a date cell and a number of a date or time format marked as dated.
    void showFormatted(QStringView text) {
        const bool dated = m_stamped;
        if (dated)
            m_cells.markDated(m_colNo);
        const int at = m_colNo - 1;
        if (!m_how.shownColumns.value(at) && !(dated && m_how.shownDateColumns.value(at)))
            return;
        const QString code = m_shownAs.code(m_style);
        // A date cell of no date format shows as its date.
        if (code.isEmpty() || (m_type == Type::Date && !dateStyled()))
            return;
        double d = 0;
        bool ok = false;
        if (m_type == Type::Date)
            ok = detail::isoSerial(m_value, m_shownAs.date1904, &d);
        else
            d = m_value.toDouble(&ok);
        if (!ok)
            return;
        const QString shown = detail::shownNumber(d, code, m_shownAs.date1904);
        if (shown != text)
            m_cells.setShown(m_colNo, shown);
    }

    bool dateStyled() const { return m_shownAs.isDate(m_style); }

    // The kinds of the cell's "t": a number when it has none (or one we do not know).
    enum class Type { Number, Shared, Truth, Error, Text, Date };

    const std::function<bool(int, const RowCells&)>& m_onRow;
    const RowReading& m_how;
    const SharedTexts& m_shared;
    const QSet<int>& m_sharedTooLong;
    const detail::XlsxShown& m_shownAs;
    QString* m_failure;
    RowCells m_cells;
    int m_rowNo = 0, m_lastRow = 0, m_colNo = 0;
    Type m_type = Type::Number;
    QString m_value;
    int m_style = 0;
    bool m_inValue = false, m_inInline = false, m_inText = false, m_inCell = false;
    bool m_longer = false; // the cell's text runs past what a cell may hold
    bool m_formula = false; // the cell holds a formula
    bool m_hasValue = false; // the cell has a value element (perhaps an empty one)
    bool m_inlineText = false; // the cell's text is inline, never a formula's result
    bool m_stamped = false; // the cell's text is its date or time (a date cell, a number of a date format)
    int m_phonetic = 0;
    int m_rowsSinceProgress = 0;
};

bool readXlsxRows(const QString& path, const std::function<bool(int, const RowCells&)>& onRow,
                  QString* error, const RowReading& how) {
    XlsxPackage pkg;
    const auto refuse = [&](const QString& why) {
        if (how.words)
            *how.words = pkg.words();
        return fail(error, why);
    };
    QString why;
    if (!pkg.open(path, false, &why))
        return refuse(why);
    const QString sheetPart = pkg.worksheetPart({}, how.firstSheet);
    if (sheetPart.isEmpty())
        return refuse(detail::noWorksheet(pkg));
    QString sstPart, stylesPart;
    detail::workbookParts(pkg, &sstPart, &stylesPart);
    SharedTexts shared;
    QSet<int> sharedTooLong;
    if (!readSharedStrings(pkg, sstPart, &shared, &sharedTooLong, error)) {
        if (how.words)
            *how.words = pkg.words();
        return false;
    }
    const detail::XlsxShown shownAs = detail::readXlsxShown(pkg, stylesPart);

    QString failure; // why an element ended the read, when it was a fault
    SheetSink sink(onRow, how, shared, sharedTooLong, shownAs, &failure);
    bool stopped = false;
    if (!detail::readPartXml(
            pkg, sheetPart, MaxSheetBytes, Limits::MaxCellChars + 1, sink,
            [&sink](qint64 done, qint64 size) { sink.share = size > 0 ? double(done) / double(size) : 0; }, error,
            &stopped)) {
        if (how.words)
            *how.words = pkg.words();
        return false;
    }
    // A stop by onRow or at the end of the rows is a clean read.
    if (!failure.isEmpty())
        return fail(error, failure);
    if (how.progress)
        how.progress(1.0);
    return true;
}

bool readXlsRows(const QString& path, const std::function<bool(int, const RowCells&)>& onRow,
                 QString* error, const RowReading& how) {
    RowCells cells;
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
            QString made;
            QStringView text;
            char16_t digits[24]; // a whole number's, written in place: most number cells are whole
            switch (c.kind) {
            case detail::XlsCell::Number:
                if (c.whole) {
                    text = wholeDigits(qint64(c.number), digits);
                } else {
                    made = shownNumber(c.number);
                    text = made;
                }
                break;
            case detail::XlsCell::Text: text = c.text; break;
            case detail::XlsCell::Stamp:
                made = shownStamp(c.text);
                text = made;
                break;
            }
            if (c.uncomputed)
                cells.markUncomputed(c.col);
            if (!text.isEmpty()) {
                cells.set(c.col, text);
                if (c.error)
                    cells.markError(c.col);
                if (c.dated)
                    cells.markDated(c.col);
                const bool wanted = how.shownColumns.value(c.col - 1) ||
                                    (c.dated && how.shownDateColumns.value(c.col - 1));
                if (c.hasShown && wanted) {
                    const QString shown = c.shown();
                    if (shown != text)
                        cells.setShown(c.col, shown);
                }
            }
            return true;
        },
        error, nullptr, how.progress);
    if (ok && going)
        flush();
    return ok;
}

} // namespace

RowCells::Cell& RowCells::column(int col) {
    while (m_cells.size() < col)
        m_cells.append(Cell{});
    return m_cells[col - 1];
}

void RowCells::set(int col, QStringView text) {
    Cell& c = column(col);
    c.kept = nullptr;
    c.from = m_own.size();
    c.size = text.size();
    m_own += text;
}

void RowCells::setKept(int col, QStringView text) {
    Cell& c = column(col);
    c.kept = text.data();
    c.from = 0;
    c.size = text.size();
}

void RowCells::setShown(int col, QStringView text) {
    Cell& c = column(col);
    c.shownFrom = m_own.size();
    c.shownSize = text.size();
    c.hasShown = true;
    m_own += text;
}

void RowCells::markDated(int col) {
    column(col).dated = true;
}

void RowCells::markError(int col) {
    column(col).error = true;
}

void RowCells::markUncomputed(int col) {
    column(col).uncomputed = true;
}

QStringList RowCells::toList() const {
    QStringList out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        out << at(i).toString();
    return out;
}

bool readSheetRows(const QString& path, const std::function<bool(int, const QStringList&)>& onRow,
                   QString* error, const RowReading& how) {
    // Texts cannot say that a cell has no value yet: such a cell ends the reading.
    QString uncomputed;
    const bool ok = readSheetCells(
        path,
        [&](int row, const RowCells& cells) {
            for (qsizetype i = 0; i < cells.size(); ++i)
                if (cells.isUncomputed(i)) {
                    uncomputed = detail::uncomputedCell(row, int(i) + 1);
                    return false;
                }
            return onRow(row, cells.toList());
        },
        error, how);
    return uncomputed.isEmpty() ? ok : fail(error, uncomputed);
}

bool readSheetCells(const QString& path, const std::function<bool(int, const RowCells&)>& onRow, QString* error,
                    const RowReading& how) {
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
