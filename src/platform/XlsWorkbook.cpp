// A compound-file walk to the BIFF8 workbook stream, then its records: WINDOW1 names the active
// tab, BOUNDSHEET the sheets and where they start, each sheet's DIMENSIONS its stated size and
// its cell records what it uses.
#include "platform/XlsWorkbook.h"

#include <QFile>
#include <QSaveFile>

namespace Excel {

namespace {

constexpr quint32 EndOfChain = 0xFFFFFFFE;

// Little-endian numbers of the file; 0 past its end.
quint32 le(const QByteArray& b, qint64 at, int bytes) {
    if (at < 0 || at + bytes > b.size())
        return 0;
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | quint8(b.at(at + i));
    return v;
}
quint16 u16(const QByteArray& b, qint64 at) {
    return quint16(le(b, at, 2));
}
quint32 u32(const QByteArray& b, qint64 at) {
    return le(b, at, 4);
}

// Where each byte of a stream lies in the file: blocks of `block` bytes at these offsets.
struct StreamMap {
    QList<qint64> offsets;
    int block = 512;
    qint64 fileOffset(qint64 at) const {
        const qint64 i = at / block;
        return i < offsets.size() ? offsets.at(i) + at % block : -1;
    }
};

class Container {
public:
    explicit Container(const QByteArray& file) : m_file(file) {}

    bool load() {
        if (m_file.size() < 512 || !m_file.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
            return false;
        const quint16 shift = u16(m_file, 0x1E), miniShift = u16(m_file, 0x20);
        if ((shift != 9 && shift != 12) || miniShift != 6)
            return false;
        m_sector = 1 << shift;
        m_mini = 1 << miniShift;
        m_cutoff = u32(m_file, 0x38);
        m_sectors = quint32((m_file.size() + m_sector - 1) / m_sector);
        // The FAT's sectors: 109 in the header, the rest in the chain of DIFAT sectors.
        QList<quint32> fatSectors;
        const quint32 fatCount = u32(m_file, 0x2C);
        if (fatCount > m_sectors)
            return false;
        for (int i = 0; i < 109 && quint32(fatSectors.size()) < fatCount; ++i)
            fatSectors << u32(m_file, 0x4C + 4 * i);
        quint32 difat = u32(m_file, 0x44);
        for (quint32 steps = 0; quint32(fatSectors.size()) < fatCount && difat < m_sectors; ++steps) {
            if (steps > m_sectors)
                return false;
            const qint64 at = offset(difat);
            const int per = m_sector / 4 - 1;
            for (int i = 0; i < per && quint32(fatSectors.size()) < fatCount; ++i)
                fatSectors << u32(m_file, at + 4 * i);
            difat = u32(m_file, at + 4 * per);
        }
        for (quint32 s : fatSectors) {
            if (s >= m_sectors)
                return false;
            for (int i = 0; i < m_sector / 4; ++i)
                m_fat << u32(m_file, offset(s) + 4 * i);
        }
        return true;
    }

    // A stream's bytes by its directory name, and where they lie in the file; empty when
    // missing or its chain is broken.
    QByteArray stream(const QString& wanted, StreamMap* map) {
        const QByteArray dir = chain(u32(m_file, 0x30), -1);
        QByteArray rootData;
        StreamMap rootMap;
        for (qint64 e = 0; e + 128 <= dir.size(); e += 128) {
            const int nameBytes = qBound(0, int(u16(dir, e + 0x40)) - 2, 62);
            const QString name =
                QString::fromUtf16(reinterpret_cast<const char16_t*>(dir.constData() + e), nameBytes / 2);
            const quint8 type = quint8(dir.at(e + 0x42));
            const quint32 start = u32(dir, e + 0x74);
            const quint32 size = u32(dir, e + 0x78);
            if (type == 5) { // the root entry carries the mini stream
                rootData = chain(start, size, &rootMap);
                continue;
            }
            if (type != 2 || name.compare(wanted, Qt::CaseInsensitive) != 0)
                continue;
            if (size >= m_cutoff)
                return chain(start, size, map);
            // A small stream lives in the mini stream, chained by the mini FAT.
            const QByteArray miniFat = chain(u32(m_file, 0x3C), -1);
            QByteArray out;
            map->block = m_mini;
            quint32 s = start;
            for (quint32 steps = 0; s != EndOfChain && out.size() < qint64(size); ++steps) {
                if (steps > quint32(miniFat.size() / 4) || qint64(s + 1) * m_mini > rootData.size())
                    return {};
                out += rootData.mid(qint64(s) * m_mini, m_mini);
                map->offsets << rootMap.fileOffset(qint64(s) * m_mini);
                s = u32(miniFat, 4 * qint64(s));
            }
            return out.size() >= qint64(size) ? out.left(size) : QByteArray();
        }
        return {};
    }

private:
    qint64 offset(quint32 sector) const { return (qint64(sector) + 1) * m_sector; }

    // A chain of sectors from `start`; `size` < 0 reads to its end. A loop or a sector outside the
    // file ends it with what was read.
    QByteArray chain(quint32 start, qint64 size, StreamMap* map = nullptr) const {
        QByteArray out;
        quint32 s = start;
        for (quint32 steps = 0; s < m_sectors && s < quint32(m_fat.size()); ++steps) {
            if (steps > m_sectors || (size >= 0 && out.size() >= size))
                break;
            out += m_file.mid(offset(s), m_sector);
            if (map)
                map->offsets << offset(s);
            s = m_fat.at(s);
        }
        if (map)
            map->block = m_sector;
        return size >= 0 ? out.left(size) : out;
    }

    const QByteArray& m_file;
    QList<quint32> m_fat;
    int m_sector = 512, m_mini = 64;
    quint32 m_cutoff = 4096, m_sectors = 0;
};

// Record types of the cells a sheet holds (the same in BIFF5 and BIFF8).
bool isCell(quint16 type) {
    switch (type) {
    case 0x00FD: // LABELSST
    case 0x0204: // LABEL
    case 0x027E: // RK
    case 0x0203: // NUMBER
    case 0x0205: // BOOLERR
    case 0x0006: // FORMULA
    case 0x0201: // BLANK
    case 0x00D6: // RSTRING
    case 0x00BD: // MULRK
    case 0x00BE: // MULBLANK
        return true;
    default:
        return false;
    }
}

struct Sheet {
    XlsSheetInfo info;
    qint64 start = 0;       // where its BOF record starts in the stream
    qint64 dimensions = -1; // where its DIMENSIONS record starts in the stream
};

struct Book {
    QByteArray stream;
    StreamMap map;
    bool biff5 = false;
    int activeSheet = 0;
    QList<Sheet> sheets;
};

// One sheet's records from its BOF to its EOF: the stated size and the used range.
void readSheet(const QByteArray& book, qint64 from, Sheet* sheet) {
    for (qint64 at = from; at + 4 <= book.size();) {
        const quint16 type = u16(book, at), len = u16(book, at + 2);
        const qint64 data = at + 4;
        if (data + len > book.size() || (type == 0x000A && at != from))
            break;
        if (type == 0x0200 && sheet->dimensions < 0) {
            sheet->dimensions = at;
            if (len >= 12) {
                sheet->info.rows = int(qMin<quint32>(u32(book, data + 4), 0x7FFFFFFF));
                sheet->info.columns = u16(book, data + 10);
            } else if (len >= 8) { // BIFF5: 16-bit rows
                sheet->info.rows = u16(book, data + 2);
                sheet->info.columns = u16(book, data + 6);
            }
        } else if (isCell(type) && len >= 4) {
            int lastColumn = u16(book, data + 2);
            if ((type == 0x00BD || type == 0x00BE) && len >= 6)
                lastColumn = u16(book, data + len - 2); // a run of cells ends with its last column
            sheet->info.usedRows = qMax(sheet->info.usedRows, int(u16(book, data)) + 1);
            sheet->info.usedColumns = qMax(sheet->info.usedColumns, qMin(lastColumn, 255) + 1);
        }
        at = data + len;
    }
}

bool readBook(const QByteArray& file, Book* out) {
    Container box(file);
    if (!box.load())
        return false;
    // BIFF8 keeps its records in "Workbook", the older BIFF5 in "Book" (narrower records).
    out->stream = box.stream(QStringLiteral("Workbook"), &out->map);
    out->biff5 = out->stream.isEmpty();
    if (out->biff5) {
        out->map = {};
        out->stream = box.stream(QStringLiteral("Book"), &out->map);
    }
    const QByteArray& book = out->stream;
    if (book.size() < 4)
        return false;
    struct Bound {
        quint32 at;
        bool worksheet;
        QString name;
    };
    QList<Bound> bounds;
    int activeTab = 0;
    for (qint64 at = 0; at + 4 <= book.size();) {
        const quint16 type = u16(book, at), len = u16(book, at + 2);
        const qint64 data = at + 4;
        if (type == 0x000A || data + len > book.size()) // EOF of the workbook globals, or a cut record
            break;
        if (type == 0x003D && len >= 12)
            activeTab = u16(book, data + 10);
        if (type == 0x0085 && len >= 7) {
            const int chars = quint8(book.at(data + 6));
            const bool wide = !out->biff5 && len >= 8 && (quint8(book.at(data + 7)) & 1);
            const QByteArray raw = book.mid(data + (out->biff5 ? 7 : 8), wide ? chars * 2 : chars);
            const QString name =
                wide ? QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData()), raw.size() / 2)
                     : QString::fromLatin1(raw);
            bounds << Bound{u32(book, data), quint8(book.at(data + 5)) == 0, name};
        }
        at = data + len;
    }
    for (int i = 0; i < bounds.size(); ++i) {
        if (!bounds[i].worksheet)
            continue;
        if (i == activeTab)
            out->activeSheet = int(out->sheets.size());
        Sheet sheet;
        sheet.info.name = bounds[i].name;
        sheet.start = bounds[i].at;
        readSheet(book, bounds[i].at, &sheet);
        out->sheets << sheet;
    }
    return !out->sheets.isEmpty();
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

qint64 XlsLayout::usedPlaces() const {
    qint64 n = 0;
    for (const XlsSheetInfo& s : sheets)
        n += qint64(qMax(s.usedRows, 1)) * qMax(s.usedColumns, 1);
    return n;
}

bool XlsLayout::misstated() const {
    for (const XlsSheetInfo& s : sheets)
        if (s.rows != s.usedRows || s.columns != s.usedColumns)
            return true;
    return false;
}

XlsLayout readXlsLayout(const QString& path) {
    XlsLayout out;
    Book book;
    if (!readBook(readFile(path), &book))
        return out;
    out.activeSheet = book.activeSheet;
    for (const Sheet& s : book.sheets)
        out.sheets << s.info;
    out.found = true;
    return out;
}

XlsStream readXlsStream(const QString& path) {
    XlsStream out;
    Book book;
    if (!readBook(readFile(path), &book) || book.biff5)
        return out;
    for (const Sheet& s : book.sheets)
        out.sheetStarts << s.start;
    out.book = book.stream;
    return out;
}

bool writeFittedXls(const QString& path, const QString& target) {
    QByteArray file = readFile(path);
    Book book;
    if (!readBook(file, &book))
        return false;
    const auto put = [&](qint64 at, quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            const qint64 where = book.map.fileOffset(at + i);
            if (where < 0 || where >= file.size())
                return false;
            file[where] = char(value >> (8 * i) & 0xFF);
        }
        return true;
    };
    for (const Sheet& s : book.sheets) {
        if (s.dimensions < 0)
            continue;
        // An empty sheet keeps one place: the reader takes no sheet of none.
        const quint32 rows = quint32(qMax(s.info.usedRows, 1)), columns = quint32(qMax(s.info.usedColumns, 1));
        const qint64 data = s.dimensions + 4;
        const bool ok = book.biff5 ? put(data, 0, 2) && put(data + 2, rows, 2) && put(data + 4, 0, 2) &&
                                         put(data + 6, columns, 2)
                                   : put(data, 0, 4) && put(data + 4, rows, 4) && put(data + 8, 0, 2) &&
                                         put(data + 10, columns, 2);
        if (!ok)
            return false;
    }
    QSaveFile out(target);
    return out.open(QIODevice::WriteOnly) && out.write(file) == file.size() && out.commit();
}

} // namespace Excel
