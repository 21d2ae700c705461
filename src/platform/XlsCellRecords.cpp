// The cells of a BIFF8 worksheet read from its own records as they come: numbers as the BIFF
// reader shows them (for a workbook it refuses whole, as the records hold them), those of a date
// or time format as their dates and times (the format code decides, as for an .xlsx), truth
// values and errors as the sheet shows them, a number also through its number format, formulas as
// the last values the file keeps beside them. Every read is bounded by the record it reads from.
#include "platform/Excel.h"
#include "platform/ExcelReadParts.h"
#include "platform/XlsWorkbook.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace Excel::detail {

namespace {

quint16 u16(const uchar* p) { return quint16(p[0] | p[1] << 8); }
quint32 u32(const uchar* p) {
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
double f64(const uchar* p) {
    double d = 0;
    std::memcpy(&d, p, 8);
    return d;
}

constexpr quint16 Formula = 0x0006, StringResult = 0x0207, LabelSst = 0x00FD, Label = 0x0204, Rk = 0x027E,
                  MulRk = 0x00BD, Number = 0x0203, BoolErr = 0x0205, Sst = 0x00FC, Continue = 0x003C,
                  Xf = 0x00E0, Format = 0x041E, DateMode = 0x0022, RecalcId = 0x01C1, Eof = 0x000A;
// As many shared texts as a workbook we read may hold (the .xlsx reader's bound).
constexpr quint32 MaxSharedStrings = 4000000;
// The BIFF reader's own bound of the shared texts it keeps.
constexpr quint32 ReaderSharedStrings = 1024 * 1024;

// Whether UTF-16 text pairs every surrogate.
bool wellFormed(QStringView s) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
            ++i;
        else if (s[i].isSurrogate())
            return false;
    }
    return true;
}

// A record's body and the bodies of the CONTINUE records after it, read as one, a record at a
// time from the stream: a string that runs over into a CONTINUE starts it with a new flag byte
// (narrow or wide characters).
class Pieces {
public:
    // The body bytes [from, from + len) of a record; `next` is where the record after it starts
    // (its CONTINUE records are read when `continues`).
    Pieces(XlsBook& book, qint64 from, qint64 len, qint64 next, bool continues)
        : m_book(book), m_next(next), m_continues(continues) {
        if (const uchar* d = book.bytes(from, len))
            m_part = QByteArray(reinterpret_cast<const char*>(d), len);
    }
    bool byte(quint8* out) {
        if (!settle())
            return false;
        *out = quint8(m_part.at(m_at++));
        return true;
    }
    bool number(int bytes, quint32* out) {
        quint32 v = 0;
        for (int i = 0; i < bytes; ++i) {
            quint8 b = 0;
            if (!byte(&b))
                return false;
            v |= quint32(b) << (8 * i);
        }
        *out = v;
        return true;
    }
    bool skip(qint64 n) {
        while (n > 0) {
            if (!settle())
                return false;
            const qint64 step = qMin<qint64>(n, m_part.size() - m_at);
            m_at += step;
            n -= step;
        }
        return true;
    }
    // An XLUnicodeString's characters (skipped when out is null); at each CONTINUE boundary the
    // flag byte comes again.
    bool chars(int count, bool wide, QString* out) {
        if (out)
            out->reserve(count);
        while (count > 0) {
            if (m_at >= m_part.size()) {
                quint8 flag = 0;
                if (!nextPart() || !byte(&flag))
                    return false;
                wide = flag & 1;
            }
            const int here = int(qMin<qint64>(count, (m_part.size() - m_at) / (wide ? 2 : 1)));
            if (here == 0)
                return false;
            const char* p = m_part.constData() + m_at;
            if (out && wide)
                out->append(QStringView(reinterpret_cast<const char16_t*>(p), here));
            else if (out)
                out->append(QLatin1StringView(p, here));
            m_at += here * (wide ? 2 : 1);
            count -= here;
        }
        return true;
    }
    // An XLUnicodeString with a 16-bit count (8-bit in `shortCount`), rich runs and phonetic
    // data skipped (all of it when out is null). One longer than a cell may hold is skipped,
    // *tooLong set.
    bool string(QString* out, bool* tooLong, bool shortCount = false, qsizetype* length = nullptr) {
        quint32 count = 0, runs = 0, ext = 0;
        quint8 flags = 0;
        if (!number(shortCount ? 1 : 2, &count) || !byte(&flags))
            return false;
        if ((flags & 0x08) && !number(2, &runs))
            return false;
        if ((flags & 0x04) && !number(4, &ext))
            return false;
        *tooLong = int(count) > Limits::MaxCellChars;
        if (length)
            *length = qsizetype(count);
        return chars(int(count), flags & 1, *tooLong ? nullptr : out) && skip(qint64(runs) * 4) && skip(ext);
    }

private:
    bool nextPart() {
        if (!m_continues)
            return false;
        const uchar* head = m_book.bytes(m_next, 4);
        if (!head || u16(head) != Continue)
            return false;
        const quint16 len = u16(head + 2);
        const uchar* d = m_book.bytes(m_next + 4, len);
        if (!d)
            return false;
        m_part = QByteArray(reinterpret_cast<const char*>(d), len);
        m_at = 0;
        m_next += 4 + len;
        return true;
    }
    bool settle() {
        while (m_at >= m_part.size())
            if (!nextPart())
                return false;
        return true;
    }
    XlsBook& m_book;
    QByteArray m_part;
    qint64 m_at = 0, m_next = 0;
    bool m_continues = false;
};

// The shared strings held compactly: their characters end to end.
struct SharedTexts {
    QString chars;
    QList<quint32> ends;
    QList<int> tooLong; // the strings longer than a cell may hold (kept empty), ascending
    qsizetype size() const { return ends.size(); }
    QString at(qsizetype i) const {
        const quint32 from = i ? ends.at(i - 1) : 0;
        return chars.mid(from, qsizetype(ends.at(i) - from));
    }
    bool isTooLong(qsizetype i) const { return std::binary_search(tooLong.begin(), tooLong.end(), int(i)); }
};

struct Globals {
    bool date1904 = false;
    QList<bool> dateXf;  // per XF: whether its format shows a date or time
    QStringList codeXf;  // per XF: the number format a number shows through ("" for General)
    SharedTexts shared;
    bool sharedRead = false;
    bool readerRefuses = false; // a text the BIFF reader refuses the workbook for
    // Whether a spreadsheet program computed the workbook's formulas: its engine leaves its mark
    // (RECALCID) in every workbook it saves; a script library writes none.
    bool computed = false;
};

bool readGlobals(XlsBook& book, Globals* g, QString* error) {
    QHash<int, QString> codes;
    QList<int> xfFormats;
    XlsRecord r;
    for (qint64 at = 0; book.record(at, &r); at = r.next()) {
        const quint16 type = r.type, len = r.len;
        const qint64 data = r.data, next = r.next();
        const uchar* d = r.d;
        if (type == Eof)
            break;
        if (type == DateMode && len >= 2) {
            g->date1904 = u16(d) == 1;
        } else if (type == RecalcId) {
            g->computed = true;
        } else if (type == Format && len >= 5) {
            const int id = u16(d);
            Pieces p(book, data + 2, len - 2, next, false);
            QString code;
            bool tooLong = false;
            if (p.string(&code, &tooLong)) {
                codes.insert(id, code);
                if (code.isEmpty() || !wellFormed(code))
                    g->readerRefuses = true;
            }
        } else if (type == Xf && len >= 4) {
            xfFormats << u16(d + 2);
        } else if (type == Sst && len >= 8) {
            const quint32 unique = u32(d + 4);
            // Each string takes three bytes at the least: a count beyond that is a damaged file.
            if (qint64(unique) * 3 > book.size() || unique > MaxSharedStrings) {
                *error = QStringLiteral("엑셀 파일이 손상되었습니다: 공유 문자열의 수가 잘못되었습니다.");
                return false;
            }
            if (unique > ReaderSharedStrings)
                g->readerRefuses = true;
            // The characters are counted first, so that they are held in one buffer of their size.
            qint64 total = 0;
            Pieces count(book, data + 8, len - 8, next, true);
            for (quint32 i = 0; i < unique; ++i) {
                bool tooLong = false;
                qsizetype chars = 0;
                if (!count.string(nullptr, &tooLong, false, &chars))
                    break;
                total += tooLong ? 0 : chars;
            }
            Pieces p(book, data + 8, len - 8, next, true);
            SharedTexts& shared = g->shared;
            shared.ends.reserve(unique);
            shared.chars.reserve(qsizetype(qMin<qint64>(total, book.size())));
            QString s;
            for (quint32 i = 0; i < unique; ++i) {
                s.clear();
                bool tooLong = false;
                if (!p.string(&s, &tooLong)) {
                    *error = QStringLiteral("엑셀 파일이 손상되었습니다: 공유 문자열을 읽을 수 없습니다.");
                    return false;
                }
                if (tooLong)
                    shared.tooLong << int(i);
                else if (s.isEmpty() || !wellFormed(s))
                    g->readerRefuses = true;
                shared.chars += s;
                shared.ends << quint32(shared.chars.size());
            }
            g->sharedRead = true;
        }
    }
    for (const int f : std::as_const(xfFormats)) {
        g->dateXf << isDateFormat(f, codes.value(f));
        g->codeXf << (codes.contains(f) ? codes.value(f) : builtInNumberFormat(f));
    }
    return true;
}

// The whole days of a serial as the BIFF reader takes them (a value past an int as its lowest).
int readerDays(double serial) {
    const double f = std::floor(serial);
    return f >= -2147483648.0 && f < 2147483648.0 ? int(f) : INT_MIN;
}

// The BIFF reader's calendar: days counted from 1 January 1900 (2 January 1904), every fourth
// year a leap year, so that serial 60 is 29 February 1900 as in the spreadsheet.
QString readerDate(int count, bool date1904) {
    const auto leap = [](qint64 y) { return y % 4 == 0; };
    static const int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const qint64 y0 = date1904 ? 1904 : 1900, d0 = date1904 ? 1 : 0; // day of the year, from 0
    qint64 index = 365 * y0 + (y0 + 3) / 4 + d0 + qMax<qint64>(0, qint64(count) - 1);
    qint64 year = index / 1461 * 4;
    index %= 1461;
    for (int k = 0; k < 3 && index >= (leap(year) ? 366 : 365); ++k) {
        index -= leap(year) ? 366 : 365;
        ++year;
    }
    int month = 11;
    while (month > 0 && index < before[month] + (month >= 2 && leap(year) ? 1 : 0))
        --month;
    const qint64 day = index - before[month] - (month >= 2 && leap(year) ? 1 : 0) + 1;
    return QString::asprintf("%04lld-%02d-%02lld", year, month + 1, day);
}

// A date serial as its date "yyyy-MM-dd", its time of day "hh:mm:ss" or both, by what it holds
// (the .xlsx reader's rule); the date on the BIFF reader's calendar where it shows the cells.
QString stampText(double serial, bool date1904, bool readerCalendar) {
    qint64 days = qint64(std::floor(serial));
    int secs = int(std::llround((serial - double(days)) * 86400.0));
    if (secs >= 86400) {
        ++days;
        secs = 0;
    }
    const QString date = readerCalendar ? readerDate(readerDays(double(days)), date1904)
                                        : (date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30))
                                              .addDays(days)
                                              .toString(QStringLiteral("yyyy-MM-dd"));
    const QString time = QTime(0, 0).addSecs(secs).toString(QStringLiteral("hh:mm:ss"));
    if (secs == 0)
        return date;
    return days == 0 ? time : date + u' ' + time;
}

QString errorText(quint8 code) {
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    default: return QStringLiteral("#N/A");
    }
}

double rkValue(quint32 rk) {
    double v = 0;
    if (rk & 2) {
        v = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, 8);
    }
    return (rk & 1) ? v / 100.0 : v;
}

// The walk over one sheet's records, each value made into a cell as the BIFF reader shows it
// (or, for a workbook it refuses, as its records hold it).
class SheetWalk {
public:
    SheetWalk(XlsBook& book, const Globals& g, bool asReader, int columns, QString* error)
        : m_book(book), m_g(g), m_asReader(asReader), m_columns(columns), m_error(error) {}

    // The cells of the record at `at` given to `keep`; false for a damaged record.
    template <typename Keep>
    bool cells(quint16 type, qint64 data, quint16 len, const uchar* d, Keep&& keep) {
        const int row = u16(d), col = u16(d + 2), xf = u16(d + 4);
        XlsCell c;
        c.row = row + 1;
        c.col = col + 1;
        if (type == Formula && len >= 20) {
            c.formula = true;
            const bool special = u16(d + 12) == 0xFFFF;
            const quint8 kind = d[6];
            if (!special) {
                recordNumber(xf, f64(d + 6), &c);
                return keep(c);
            }
            // A script library writes every formula with an empty text as its "result" (a
            // spreadsheet program writes that only for a formula that gives ""): in a workbook
            // no spreadsheet program computed, such a formula has no result. A text result
            // whose STRING record is missing has none in any workbook.
            c.uncomputed = kind == 0 || (kind == 3 && !m_g.computed);
            if (kind == 0) { // a text result: the STRING record after it holds it
                qint64 n = data + len;
                // A shared, array or table formula keeps its record between the two.
                for (const uchar* h = m_book.bytes(n, 4);
                     h && (u16(h) == 0x04BC || u16(h) == 0x0221 || u16(h) == 0x0236); h = m_book.bytes(n, 4))
                    n += 4 + u16(h + 2);
                const uchar* h = m_book.bytes(n, 4);
                if (h && u16(h) == StringResult) {
                    const quint16 slen = u16(h + 2);
                    Pieces p(m_book, n + 4, slen, n + 4 + slen, true);
                    bool tooLong = false;
                    c.uncomputed = false;
                    if (p.string(&c.text, &tooLong) && !c.text.isEmpty())
                        return keep(c);
                }
            } else if (kind == 1 || kind == 2) {
                const quint8 v = d[8];
                c.text = kind == 1 ? (v ? QStringLiteral("TRUE") : QStringLiteral("FALSE")) : errorText(v);
                c.error = kind == 2;
                return keep(c);
            }
            return !c.uncomputed || keep(c);
        }
        if (type == LabelSst && len >= 10) {
            const quint32 index = u32(d + 6);
            if (!m_g.sharedRead || index >= quint32(m_g.shared.size())) {
                *m_error = QStringLiteral("엑셀 파일이 손상되었습니다: 공유 문자열 번호가 범위를 벗어났습니다.");
                return false;
            }
            if (m_g.shared.isTooLong(index)) {
                if (m_asReader && kept(c))
                    return fail(cellTooLong(c.row, c.col));
                return true;
            }
            c.text = m_g.shared.at(index);
            return (!m_asReader && c.text.isEmpty()) || keep(c);
        }
        if (type == Label && len >= 9) {
            Pieces p(m_book, data + 6, len - 6, data + len, false);
            bool tooLong = false;
            const bool read = p.string(&c.text, &tooLong);
            if (m_asReader && tooLong && kept(c))
                return fail(cellTooLong(c.row, c.col));
            return !read || c.text.isEmpty() || keep(c);
        }
        if (type == Number && len >= 14) {
            const double v = f64(d + 6);
            if (m_asReader)
                readerNumber(xf, v, false, &c);
            else
                recordNumber(xf, v, &c);
            return keep(c);
        }
        if (type == Rk && len >= 10) {
            rkCell(xf, u32(d + 6), &c);
            return keep(c);
        }
        if (type == MulRk && len >= 12) {
            const int last = u16(d + len - 2);
            for (int k = 0; 4 + 6 * (k + 1) <= len - 2 && (m_asReader || col + k <= last); ++k) {
                XlsCell m;
                m.row = row + 1;
                m.col = col + k + 1;
                rkCell(u16(d + 4 + 6 * k), u32(d + 6 + 6 * k), &m);
                if (!keep(m))
                    return false;
            }
            return true;
        }
        if (type == BoolErr && len >= 8) {
            // A truth value as the sheet shows it, an error as its text and marked as one (the
            // .xlsx reader's reading; never the number 1 or 0).
            const quint8 v = d[6];
            c.error = d[7] != 0;
            c.text = c.error ? errorText(v) : (v ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
            return keep(c);
        }
        return true;
    }

    bool kept(const XlsCell& c) const { return m_columns <= 0 || c.col <= m_columns; }

private:
    bool fail(const QString& why) {
        *m_error = why;
        return false;
    }

    void rkCell(int xf, quint32 rk, XlsCell* c) {
        if (!m_asReader) {
            recordNumber(xf, rkValue(rk), c);
            return;
        }
        readerNumber(xf, rkValue(rk), (rk & 3) == 2, c);
    }

    // A number as the BIFF reader shows it: a whole RK value as an integer, the rest as doubles;
    // one of a date or time format as its date and time.
    void readerNumber(int xf, double d, bool integer, XlsCell* c) {
        if (stamp(xf, d, true, c))
            return;
        c->kind = XlsCell::Number;
        c->number = d;
        c->whole = integer;
        formatted(xf, c);
    }

    void recordNumber(int xf, double d, XlsCell* c) {
        if (!std::isfinite(d)) {
            c->kind = XlsCell::Text;
            c->text = QString::number(d);
        } else if (!stamp(xf, d, false, c)) {
            c->kind = XlsCell::Number;
            c->number = d;
            c->whole = d == std::floor(d) && std::fabs(d) < 1e15;
            formatted(xf, c);
        }
    }

    // A number of a date or time format (by its code, as the .xlsx reader decides) as its date and
    // time; false for any other number.
    bool stamp(int xf, double d, bool readerCalendar, XlsCell* c) const {
        if (xf < 0 || xf >= m_g.dateXf.size() || !m_g.dateXf[xf] || !(d > -700000 && d < 3000000))
            return false;
        c->kind = XlsCell::Stamp;
        c->text = stampText(d, m_g.date1904, readerCalendar);
        c->number = d;
        c->dated = true;
        formatted(xf, c);
        return true;
    }

    // A number as its cell's number format shows it; nothing for General.
    void formatted(int xf, XlsCell* c) const {
        const QString code = m_g.codeXf.value(xf);
        if (code.isEmpty())
            return;
        c->code = code;
        c->date1904 = m_g.date1904;
        c->hasShown = true;
    }

    XlsBook& m_book;
    const Globals& m_g;
    bool m_asReader;
    int m_columns;
    QString* m_error;
};

} // namespace

bool readXlsRecordCells(XlsBook& book, const XlsLayout& layout, int sheet, int columns,
                        const std::function<bool(const XlsCell&)>& onCell, QString* error,
                        const std::function<void(double)>& progress) {
    if (sheet < 0 || sheet >= layout.sheets.size()) {
        *error = QStringLiteral("워크시트가 없습니다.");
        return false;
    }
    Globals g;
    if (!readGlobals(book, &g, error))
        return false;
    // The BIFF reader shows the cells of the workbooks it takes; one it refuses is read from its
    // records as they hold the values.
    const bool asReader = !layout.readerRefuses && !g.readerRefuses;
    if (!asReader && !g.shared.tooLong.isEmpty()) {
        *error = QStringLiteral("엑셀 파일이 손상되었습니다: 공유 문자열을 읽을 수 없습니다.");
        return false;
    }
    const XlsSheetInfo& info = layout.sheets.at(sheet);
    SheetWalk walk(book, g, asReader, columns, error);
    // Cells in order are handed over as they are read; a sheet keeping them out of order is
    // gathered and put in order first.
    const bool streamed = info.inOrder;
    QList<XlsCell> gathered;
    qint64 count = 0, sequence = 0;
    int lastRow = 0, rowsSinceProgress = 0;
    bool stopped = false;
    const auto keep = [&](XlsCell& c) {
        if (!walk.kept(c))
            return true;
        if (asReader && c.text.size() > Limits::MaxCellChars) {
            *error = cellTooLong(c.row, c.col);
            return false;
        }
        // Values gathered are bounded as the records' are.
        if ((!asReader || !streamed) && ++count > Limits::MaxCells) {
            *error = QStringLiteral("시트의 값이 너무 많습니다.");
            return false;
        }
        if (!streamed) {
            c.sequence = sequence++;
            gathered << c;
            return true;
        }
        if (progress && c.row != lastRow && ++rowsSinceProgress >= 1000) {
            rowsSinceProgress = 0;
            progress(double(c.row) / double(qMax(info.usedRows, 1)));
        }
        lastRow = c.row;
        if (!onCell(c))
            stopped = true;
        return !stopped;
    };
    XlsRecord r;
    for (qint64 at = info.start; book.record(at, &r) && r.type != Eof; at = r.next())
        if (r.len >= 6 && !walk.cells(r.type, r.data, r.len, r.d, keep))
            return stopped;
    if (!streamed) {
        // In place order; the BIFF reader keeps the last value a place is given and a formula's
        // only where no value is, the records every value.
        std::sort(gathered.begin(), gathered.end(), [asReader](const XlsCell& a, const XlsCell& b) {
            if (a.row != b.row || a.col != b.col)
                return a.row != b.row ? a.row < b.row : a.col < b.col;
            if (asReader && a.formula != b.formula)
                return b.formula;
            return a.sequence < b.sequence;
        });
        for (qsizetype i = 0; i < gathered.size(); ++i) {
            const XlsCell& c = gathered.at(i);
            if (asReader) {
                const bool samePlace = i + 1 < gathered.size() && gathered.at(i + 1).row == c.row &&
                                       gathered.at(i + 1).col == c.col;
                const bool firstFormula =
                    c.formula && (i == 0 || gathered.at(i - 1).row != c.row || gathered.at(i - 1).col != c.col);
                if (c.formula ? !firstFormula : (samePlace && !gathered.at(i + 1).formula))
                    continue;
            }
            if (!onCell(c))
                break;
        }
    }
    if (progress)
        progress(1.0);
    return true;
}

} // namespace Excel::detail
