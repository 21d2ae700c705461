// The cells of a BIFF8 worksheet read from its own records: what the BIFF reader leaves out
// (formulas, whose last values the file keeps beside them) and, for a workbook it refuses whole,
// every cell. Every read is bounded by the record it reads from.
#include "platform/Excel.h"
#include "platform/ExcelReadParts.h"
#include "platform/XlsWorkbook.h"

#include <QDateTime>
#include <QHash>
#include <cmath>
#include <cstring>

namespace Excel::detail {

namespace {

quint32 le(const QByteArray& b, qint64 at, int bytes) {
    if (at < 0 || at + bytes > b.size())
        return 0;
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | quint8(b.at(at + i));
    return v;
}
quint16 u16(const QByteArray& b, qint64 at) { return quint16(le(b, at, 2)); }
quint32 u32(const QByteArray& b, qint64 at) { return le(b, at, 4); }
double f64(const QByteArray& b, qint64 at) {
    if (at < 0 || at + 8 > b.size())
        return 0;
    double d = 0;
    std::memcpy(&d, b.constData() + at, 8);
    return d;
}

constexpr quint16 Formula = 0x0006, StringResult = 0x0207, LabelSst = 0x00FD, Label = 0x0204, Rk = 0x027E,
                  MulRk = 0x00BD, Number = 0x0203, BoolErr = 0x0205, Sst = 0x00FC, Continue = 0x003C,
                  Xf = 0x00E0, Format = 0x041E, DateMode = 0x0022, Eof = 0x000A;
// As many shared texts as a workbook we read may hold (the .xlsx reader's bound).
constexpr quint32 MaxSharedStrings = 4000000;

// A record's body and the bodies of the CONTINUE records after it, read as one: a string that
// runs over into a CONTINUE starts it with a new flag byte (narrow or wide characters).
class Pieces {
public:
    void add(const QByteArray& body) { m_parts << body; }
    bool atEnd() const { return m_part >= m_parts.size(); }
    bool byte(quint8* out) {
        settle();
        if (atEnd())
            return false;
        *out = quint8(m_parts[m_part].at(m_at++));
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
            settle();
            if (atEnd())
                return false;
            const qint64 step = qMin<qint64>(n, m_parts[m_part].size() - m_at);
            m_at += step;
            n -= step;
        }
        return true;
    }
    // An XLUnicodeString's characters; at each CONTINUE boundary the flag byte comes again.
    bool chars(int count, bool wide, QString* out) {
        out->reserve(count);
        while (count > 0) {
            if (m_part < m_parts.size() && m_at >= m_parts[m_part].size()) {
                ++m_part;
                m_at = 0;
                quint8 flag = 0;
                if (!byte(&flag))
                    return false;
                wide = flag & 1;
            }
            if (atEnd())
                return false;
            const QByteArray& p = m_parts[m_part];
            const int here = int(qMin<qint64>(count, (p.size() - m_at) / (wide ? 2 : 1)));
            if (here == 0)
                return false;
            if (wide)
                out->append(QString::fromUtf16(reinterpret_cast<const char16_t*>(p.constData() + m_at), here));
            else
                out->append(QString::fromLatin1(p.constData() + m_at, here));
            m_at += here * (wide ? 2 : 1);
            count -= here;
        }
        return true;
    }
    // An XLUnicodeString with a 16-bit count (8-bit in `shortCount`), rich runs and phonetic
    // data skipped.
    bool string(QString* out, bool shortCount = false) {
        quint32 count = 0, runs = 0, ext = 0;
        quint8 flags = 0;
        if (!number(shortCount ? 1 : 2, &count) || !byte(&flags))
            return false;
        if ((flags & 0x08) && !number(2, &runs))
            return false;
        if ((flags & 0x04) && !number(4, &ext))
            return false;
        if (int(count) > Limits::MaxCellChars)
            return false;
        return chars(int(count), flags & 1, out) && skip(qint64(runs) * 4) && skip(ext);
    }

private:
    void settle() {
        while (m_part < m_parts.size() && m_at >= m_parts[m_part].size()) {
            ++m_part;
            m_at = 0;
        }
    }
    QList<QByteArray> m_parts;
    int m_part = 0;
    qint64 m_at = 0;
};

struct Globals {
    bool date1904 = false;
    QList<bool> dateXf;   // per XF: whether its format shows a date or time
    QStringList shared;   // the SST
    bool sharedRead = false;
};

// The body of the record at `at` and of the CONTINUE records that follow it; *next is where the
// next other record starts.
Pieces withContinues(const QByteArray& book, qint64 at, qint64* next) {
    Pieces p;
    p.add(book.mid(at + 4, u16(book, at + 2)));
    qint64 n = at + 4 + u16(book, at + 2);
    while (n + 4 <= book.size() && u16(book, n) == Continue) {
        p.add(book.mid(n + 4, u16(book, n + 2)));
        n += 4 + u16(book, n + 2);
    }
    *next = n;
    return p;
}

bool readGlobals(const QByteArray& book, Globals* g, QString* error) {
    QHash<int, QString> codes;
    QList<int> xfFormats;
    for (qint64 at = 0; at + 4 <= book.size();) {
        const quint16 type = u16(book, at), len = u16(book, at + 2);
        const qint64 data = at + 4;
        if (type == Eof || data + len > book.size())
            break;
        qint64 next = data + len;
        if (type == DateMode && len >= 2) {
            g->date1904 = u16(book, data) == 1;
        } else if (type == Format && len >= 5) {
            Pieces p;
            p.add(book.mid(data + 2, len - 2));
            QString code;
            if (p.string(&code))
                codes.insert(u16(book, data), code);
        } else if (type == Xf && len >= 4) {
            xfFormats << u16(book, data + 2);
        } else if (type == Sst && len >= 8) {
            Pieces p = withContinues(book, at, &next);
            quint32 total = 0, unique = 0;
            p.number(4, &total);
            p.number(4, &unique);
            // Each string takes three bytes at the least: a count beyond that is a damaged file.
            if (qint64(unique) * 3 > book.size() || unique > MaxSharedStrings) {
                *error = QStringLiteral("엑셀 파일이 손상되었습니다: 공유 문자열의 수가 잘못되었습니다.");
                return false;
            }
            for (quint32 i = 0; i < unique; ++i) {
                QString s;
                if (!p.string(&s)) {
                    *error = QStringLiteral("엑셀 파일이 손상되었습니다: 공유 문자열을 읽을 수 없습니다.");
                    return false;
                }
                g->shared << s;
            }
            g->sharedRead = true;
        }
        at = next;
    }
    for (int f : xfFormats)
        g->dateXf << isDateFormat(f, codes.value(f));
    return true;
}

// A date serial as the BIFF reader writes dates and times ("yyyy-MM-dd", "hh:mm:ss" or both).
QString stampText(double serial, bool date1904) {
    const qint64 days = qint64(std::floor(serial));
    const int secs = int(std::llround((serial - double(days)) * 86400.0));
    const QDate base = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    const QDateTime at = QDateTime(base.addDays(days), QTime(0, 0)).addSecs(secs);
    if (days == 0 && !date1904)
        return at.time().toString(QStringLiteral("hh:mm:ss"));
    if (secs == 0)
        return at.date().toString(QStringLiteral("yyyy-MM-dd"));
    return at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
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

} // namespace

bool readXlsRecordCells(const XlsStream& stream, int sheet, int columns, bool formulasOnly, QList<XlsCell>* out,
                        QString* error) {
    const QByteArray& book = stream.book;
    if (sheet < 0 || sheet >= stream.sheetStarts.size()) {
        *error = QStringLiteral("워크시트가 없습니다.");
        return false;
    }
    Globals g;
    if (!readGlobals(book, &g, error))
        return false;
    const auto numberCell = [&](int row, int col, int xf, double d, XlsCell* c) {
        c->row = row + 1;
        c->col = col + 1;
        if (!std::isfinite(d)) {
            c->kind = XlsCell::Text;
            c->text = QString::number(d);
        } else if (xf >= 0 && xf < g.dateXf.size() && g.dateXf[xf] && d > -700000 && d < 3000000) {
            c->kind = XlsCell::Stamp;
            c->text = stampText(d, g.date1904);
        } else {
            c->kind = XlsCell::Number;
            c->number = d;
            c->whole = d == std::floor(d) && std::fabs(d) < 1e15;
        }
    };
    const auto keep = [&](const XlsCell& c) {
        if (columns <= 0 || c.col <= columns)
            *out << c;
    };
    for (qint64 at = stream.sheetStarts.at(sheet); at + 4 <= book.size();) {
        const quint16 type = u16(book, at), len = u16(book, at + 2);
        const qint64 data = at + 4;
        if (data + len > book.size())
            break;
        if (type == Eof)
            break;
        const int row = u16(book, data), col = u16(book, data + 2), xf = u16(book, data + 4);
        XlsCell c;
        if (type == Formula && len >= 20) {
            const bool special = u16(book, data + 12) == 0xFFFF;
            const quint8 kind = quint8(book.at(data + 6));
            if (!special) {
                numberCell(row, col, xf, f64(book, data + 6), &c);
                keep(c);
            } else if (kind == 0) { // a text result: the STRING record after it holds it
                qint64 n = data + len;
                // A shared, array or table formula keeps its record between the two.
                while (n + 4 <= book.size() &&
                       (u16(book, n) == 0x04BC || u16(book, n) == 0x0221 || u16(book, n) == 0x0236))
                    n += 4 + u16(book, n + 2);
                if (n + 4 <= book.size() && u16(book, n) == StringResult) {
                    qint64 after = 0;
                    Pieces p = withContinues(book, n, &after);
                    c.row = row + 1;
                    c.col = col + 1;
                    if (p.string(&c.text) && !c.text.isEmpty())
                        keep(c);
                }
            } else if (kind == 1 || kind == 2) {
                c.row = row + 1;
                c.col = col + 1;
                const quint8 v = quint8(book.at(data + 8));
                c.text = kind == 1 ? (v ? QStringLiteral("TRUE") : QStringLiteral("FALSE")) : errorText(v);
                keep(c);
            }
        } else if (!formulasOnly) {
            c.row = row + 1;
            c.col = col + 1;
            if (type == LabelSst && len >= 10) {
                const quint32 index = u32(book, data + 6);
                if (!g.sharedRead || index >= quint32(g.shared.size())) {
                    *error = QStringLiteral("엑셀 파일이 손상되었습니다: 공유 문자열 번호가 범위를 벗어났습니다.");
                    return false;
                }
                c.text = g.shared.at(int(index));
                if (!c.text.isEmpty())
                    keep(c);
            } else if (type == Label && len >= 9) {
                Pieces p;
                p.add(book.mid(data + 6, len - 6));
                if (p.string(&c.text) && !c.text.isEmpty())
                    keep(c);
            } else if (type == Number && len >= 14) {
                numberCell(row, col, xf, f64(book, data + 6), &c);
                keep(c);
            } else if (type == Rk && len >= 10) {
                numberCell(row, col, xf, rkValue(u32(book, data + 6)), &c);
                keep(c);
            } else if (type == MulRk && len >= 12) {
                const int last = u16(book, data + len - 2);
                for (int k = 0; col + k <= last && 4 + 6 * (k + 1) <= len - 2; ++k) {
                    XlsCell m;
                    numberCell(row, col + k, u16(book, data + 4 + 6 * k), rkValue(u32(book, data + 6 + 6 * k)), &m);
                    keep(m);
                }
            } else if (type == BoolErr && len >= 8) {
                const quint8 v = quint8(book.at(data + 6));
                c.text = book.at(data + 7) ? errorText(v) : (v ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
                keep(c);
            }
        }
        if (out->size() > Limits::MaxCells) {
            *error = QStringLiteral("시트의 값이 너무 많습니다.");
            return false;
        }
        at = data + len;
    }
    // Cells come row by row in the order the file keeps them; the walks want that order.
    std::stable_sort(out->begin(), out->end(),
                     [](const XlsCell& a, const XlsCell& b) { return a.row != b.row ? a.row < b.row : a.col < b.col; });
    return true;
}

} // namespace Excel::detail
