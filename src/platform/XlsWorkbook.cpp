// A compound-file walk to the BIFF8 workbook stream, then its records: WINDOW1 names the active
// tab, BOUNDSHEET the sheets and where they start, each sheet's DIMENSIONS its stated size and
// its cell records what it uses.
#include "platform/XlsWorkbook.h"
#include "platform/PartFiles.h"

#include <QSaveFile>
#include <algorithm>
#include <iterator>

namespace Excel {

namespace {

constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr qint64 WindowBytes = 256 * 1024;

// Little-endian numbers; 0 past the end.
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
quint16 u16(const uchar* p) {
    return quint16(p[0] | p[1] << 8);
}
quint32 u32(const uchar* p) {
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

// The compound container of a file: its header, FAT and directory, read sector by sector.
class Container {
public:
    explicit Container(QFile& file) : m_file(file) {}

    bool load() {
        m_fileSize = m_file.size();
        m_header = read(0, 512);
        if (m_header.size() < 512 || !m_header.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
            return false;
        const quint16 shift = u16(m_header, 0x1E), miniShift = u16(m_header, 0x20);
        if ((shift != 9 && shift != 12) || miniShift != 6)
            return false;
        m_sector = 1 << shift;
        m_mini = 1 << miniShift;
        m_cutoff = u32(m_header, 0x38);
        m_sectors = quint32((m_fileSize + m_sector - 1) / m_sector);
        // The FAT's sectors: 109 in the header, the rest in the chain of DIFAT sectors.
        QList<quint32> fatSectors;
        const quint32 fatCount = u32(m_header, 0x2C);
        if (fatCount > m_sectors)
            return false;
        for (int i = 0; i < 109 && quint32(fatSectors.size()) < fatCount; ++i)
            fatSectors << u32(m_header, 0x4C + 4 * i);
        quint32 difat = u32(m_header, 0x44);
        for (quint32 steps = 0; quint32(fatSectors.size()) < fatCount && difat < m_sectors; ++steps) {
            if (steps > m_sectors)
                return false;
            const QByteArray sector = read(offset(difat), m_sector);
            const int per = m_sector / 4 - 1;
            for (int i = 0; i < per && quint32(fatSectors.size()) < fatCount; ++i)
                fatSectors << u32(sector, 4 * i);
            difat = u32(sector, 4 * per);
        }
        // Entries past the file's own sectors could never be followed: they are not kept.
        for (quint32 s : fatSectors) {
            if (s >= m_sectors)
                return false;
            const QByteArray sector = read(offset(s), m_sector);
            for (int i = 0; i < m_sector / 4 && quint32(m_fat.size()) < m_sectors; ++i)
                m_fat << u32(sector, 4 * i);
        }
        return true;
    }

    // A stream by its directory name: where its blocks lie in the file (large streams), or its
    // bytes (one kept in the mini stream). False when missing.
    bool find(const QString& wanted, QList<qint64>* blocks, int* block, qint64* size, QByteArray* small) {
        const QByteArray dir = chain(u32(m_header, 0x30), -1);
        quint32 rootStart = EndOfChain;
        qint64 rootSize = 0;
        for (qint64 e = 0; e + 128 <= dir.size(); e += 128) {
            const int nameBytes = qBound(0, int(u16(dir, e + 0x40)) - 2, 62);
            const QString name =
                QString::fromUtf16(reinterpret_cast<const char16_t*>(dir.constData() + e), nameBytes / 2);
            const quint8 type = quint8(dir.at(e + 0x42));
            const quint32 start = u32(dir, e + 0x74);
            const quint32 streamSize = u32(dir, e + 0x78);
            if (type == 5) { // the root entry carries the mini stream
                rootStart = start;
                rootSize = streamSize;
                continue;
            }
            if (type != 2 || name.compare(wanted, Qt::CaseInsensitive) != 0)
                continue;
            if (streamSize >= m_cutoff) {
                *block = m_sector;
                *size = blockChain(start, streamSize, blocks);
                return true;
            }
            // A small stream lives in the mini stream, chained by the mini FAT.
            const QByteArray rootData = chain(rootStart, rootSize);
            const QByteArray miniFat = chain(u32(m_header, 0x3C), -1);
            QByteArray out;
            quint32 s = start;
            for (quint32 steps = 0; s != EndOfChain && out.size() < qint64(streamSize); ++steps) {
                if (steps > quint32(miniFat.size() / 4) || qint64(s + 1) * m_mini > rootData.size())
                    return false;
                out += rootData.mid(qint64(s) * m_mini, m_mini);
                s = u32(miniFat, 4 * qint64(s));
            }
            if (out.size() < qint64(streamSize))
                return false;
            *small = out.left(streamSize);
            *size = small->size();
            return true;
        }
        return false;
    }

private:
    qint64 offset(quint32 sector) const { return (qint64(sector) + 1) * m_sector; }

    QByteArray read(qint64 at, qint64 n) const {
        if (!m_file.seek(at))
            return {};
        return m_file.read(n);
    }

    // The sectors of a chain from `start` as file offsets, at most `size` bytes of them; a loop,
    // a sector outside the file or one cut by the file's end ends it. The bytes it covers.
    qint64 blockChain(quint32 start, qint64 size, QList<qint64>* blocks) const {
        qint64 covered = 0;
        quint32 s = start;
        for (quint32 steps = 0; s < m_sectors && s < quint32(m_fat.size()) && covered < size; ++steps) {
            if (steps > m_sectors)
                break;
            const qint64 at = offset(s);
            const qint64 here = qMin<qint64>(m_sector, m_fileSize - at);
            if (here <= 0)
                break;
            *blocks << at;
            covered += here;
            if (here < m_sector)
                break;
            s = m_fat.at(s);
        }
        return qMin(covered, size);
    }

    // A chain's bytes read whole (the directory, the mini stream and its FAT); `size` < 0 reads
    // to its end.
    QByteArray chain(quint32 start, qint64 size) const {
        QList<qint64> blocks;
        const qint64 covered = blockChain(start, size < 0 ? qint64(m_sectors) * m_sector : size, &blocks);
        QByteArray out;
        for (qint64 at : blocks)
            out += read(at, m_sector);
        return out.left(covered);
    }

    QFile& m_file;
    QByteArray m_header;
    QList<quint32> m_fat;
    qint64 m_fileSize = 0;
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

// The records that put a value in a place (blanks and rich strings put none).
bool isValue(quint16 type) {
    return type != 0x0201 && type != 0x00BE && type != 0x00D6 && isCell(type);
}

// Whether UTF-16 text pairs every surrogate (the BIFF reader refuses a workbook with one alone).
bool wellFormed(const uchar* p, int chars) {
    for (int i = 0; i < chars; ++i) {
        const char16_t c = u16(p + 2 * i);
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= chars)
                return false;
            const char16_t d = u16(p + 2 * (i + 1));
            if (d < 0xDC00 || d > 0xDFFF)
                return false;
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

// The code pages the BIFF reader converts from.
bool knownCodePage(quint16 page) {
    static const quint16 pages[] = {0x016F, 0x01B5, 0x02D0, 0x02E1, 0x0307, 0x0352, 0x0354, 0x0357, 0x0359,
                                    0x035A, 0x035C, 0x035D, 0x035E, 0x035F, 0x0360, 0x0361, 0x0362, 0x0365,
                                    0x036A, 0x03A4, 0x03A8, 0x03B5, 0x03B6, 0x04B0, 0x04E2, 0x04E3, 0x04E4,
                                    0x8001, 0x04E5, 0x04E6, 0x04E7, 0x04E8, 0x04E9, 0x04EA, 0x0551, 0x2710, 0x8000};
    return std::find(std::begin(pages), std::end(pages), page) != std::end(pages);
}

struct Sheet {
    XlsSheetInfo info;
    qint64 dimensions = -1; // where its DIMENSIONS record starts in the stream
};

// One sheet's records from its BOF to its EOF: the stated size, the used range and the order of
// its values. *refused is set for a record the BIFF reader refuses the workbook for.
void readSheet(XlsBook& book, bool biff5, qint64 from, Sheet* sheet, bool* refused) {
    int lastRow = -1, lastColumn = -1;
    XlsRecord r;
    for (qint64 at = from; book.record(at, &r); at = r.next()) {
        const quint16 type = r.type, len = r.len;
        const uchar* d = r.d;
        if (type == 0x000A && at != from)
            break;
        if (type == 0x0200 && sheet->dimensions < 0) {
            sheet->dimensions = at;
            if (len >= 12) {
                sheet->info.rows = int(qMin<quint32>(u32(d + 4), 0x7FFFFFFF));
                sheet->info.columns = u16(d + 10);
            } else if (len >= 8) { // BIFF5: 16-bit rows
                sheet->info.rows = u16(d + 2);
                sheet->info.columns = u16(d + 6);
            }
        } else if (isCell(type) && len >= 4) {
            const int row = u16(d), first = u16(d + 2);
            int last = first;
            if ((type == 0x00BD || type == 0x00BE) && len >= 6)
                last = u16(d + len - 2); // a run of cells ends with its last column
            sheet->info.usedRows = qMax(sheet->info.usedRows, row + 1);
            sheet->info.usedColumns = qMax(sheet->info.usedColumns, qMin(last, 255) + 1);
            if (isValue(type)) {
                if (type == 0x00BD && len >= 6)
                    last = first + (len - 6) / 6 - 1; // as many values as the record holds
                if (row < lastRow || (row == lastRow && first <= lastColumn))
                    sheet->info.inOrder = false;
                lastRow = row;
                lastColumn = qMax(first, last);
                if (qMax(first, last) > 255 && type != 0x0006)
                    *refused = true; // outside the columns a sheet lays out
            }
            if (type == 0x0204 && !biff5 && len >= 9) {
                const int chars = u16(d + 6);
                const bool wide = d[8] & 1;
                if (chars == 0 || (wide && 9 + 2 * qint64(chars) <= len && !wellFormed(d + 9, chars)))
                    *refused = true;
            }
        }
    }
}

XlsLayout readBook(XlsBook& book, QList<Sheet>* sheetsOut = nullptr) {
    XlsLayout out;
    // A BIFF5 workbook is told by its stream's name or by the version its first BOF states.
    const uchar* bof = book.bytes(0, 6);
    out.biff5 = book.biff5() || (bof && u16(bof) == 0x0809 && u16(bof + 4) == 0x0500);
    struct Bound {
        quint32 at;
        bool worksheet;
        QString name;
    };
    QList<Bound> bounds;
    int activeTab = 0;
    XlsRecord r;
    for (qint64 at = 0; book.record(at, &r); at = r.next()) {
        const quint16 type = r.type, len = r.len;
        const uchar* d = r.d;
        if (type == 0x000A) // EOF of the workbook globals
            break;
        if (type == 0x003D && len >= 12)
            activeTab = u16(d + 10);
        if (type == 0x002F) // FILEPASS: a protected workbook
            out.readerRefuses = true;
        if (type == 0x0042 && len >= 2 && !knownCodePage(u16(d)))
            out.readerRefuses = true;
        if (type == 0x0085 && len >= 7) {
            const int chars = d[6];
            const bool wide = !out.biff5 && len >= 8 && (d[7] & 1);
            const int skip = out.biff5 ? 7 : 8;
            const int n = qBound(0, qMin(wide ? chars * 2 : chars, len - skip), 0xFFFF);
            const QByteArray raw(reinterpret_cast<const char*>(d + skip), n);
            const QString name =
                wide ? QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData()), raw.size() / 2)
                     : QString::fromLatin1(raw);
            if (chars == 0 || (wide && !wellFormed(d + skip, n / 2)))
                out.readerRefuses = true;
            bounds << Bound{u32(d), d[5] == 0, name};
        }
    }
    QList<Sheet> sheets;
    for (int i = 0; i < bounds.size(); ++i) {
        if (!bounds[i].worksheet)
            continue;
        if (i == activeTab)
            out.activeSheet = int(sheets.size());
        Sheet sheet;
        sheet.info.name = bounds[i].name;
        sheet.info.start = bounds[i].at;
        readSheet(book, out.biff5, bounds[i].at, &sheet, &out.readerRefuses);
        sheets << sheet;
        out.sheets << sheet.info;
    }
    out.found = !out.sheets.isEmpty();
    if (sheetsOut)
        *sheetsOut = sheets;
    return out;
}

} // namespace

bool XlsBook::open(const QString& path) {
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    Container box(m_file);
    if (!box.load())
        return false;
    // BIFF8 keeps its records in "Workbook", the older BIFF5 in "Book" (narrower records).
    m_biff5 = false;
    if (!box.find(QStringLiteral("Workbook"), &m_blocks, &m_block, &m_size, &m_small) || m_size == 0) {
        m_blocks.clear();
        m_small.clear();
        m_size = 0;
        m_biff5 = true;
        if (!box.find(QStringLiteral("Book"), &m_blocks, &m_block, &m_size, &m_small))
            return false;
    }
    return m_size >= 4;
}

qint64 XlsBook::fileOffset(qint64 at) const {
    if (at < 0 || at >= m_size || !m_small.isNull())
        return -1;
    return m_blocks.at(at / m_block) + at % m_block;
}

bool XlsBook::record(qint64 at, XlsRecord* r) {
    const uchar* head = bytes(at, 4);
    if (!head)
        return false;
    r->type = quint16(head[0] | head[1] << 8);
    r->len = quint16(head[2] | head[3] << 8);
    r->data = at + 4;
    r->d = bytes(r->data, r->len);
    return r->d != nullptr;
}

const uchar* XlsBook::bytes(qint64 at, qint64 n) {
    if (at < 0 || n < 0 || at + n > m_size)
        return nullptr;
    if (!m_small.isNull())
        return reinterpret_cast<const uchar*>(m_small.constData()) + at;
    if (m_windowAt < 0 || at < m_windowAt || at + n > m_windowAt + m_window.size()) {
        if (!fill(at, n))
            return nullptr;
    }
    return reinterpret_cast<const uchar*>(m_window.constData()) + (at - m_windowAt);
}

// Reads the window from the block holding `at`, runs of adjacent blocks in one read.
bool XlsBook::fill(qint64 at, qint64 n) {
    const qint64 from = at - at % m_block;
    const qint64 bytes = qMin(qMax(WindowBytes, at + n - from), m_size - from);
    m_window.resize(bytes);
    m_windowAt = -1;
    char* out = m_window.data();
    for (qint64 done = 0; done < bytes;) {
        const qint64 i = (from + done) / m_block;
        qint64 run = qMin<qint64>(m_block, bytes - done);
        while (done + run < bytes && i + run / m_block < m_blocks.size() &&
               m_blocks.at(i + run / m_block) == m_blocks.at(i) + run)
            run += qMin<qint64>(m_block, bytes - done - run);
        if (!m_file.seek(m_blocks.at(i)) || m_file.read(out + done, run) != run)
            return false;
        done += run;
    }
    m_windowAt = from;
    return true;
}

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

XlsLayout readXlsLayout(XlsBook& book) {
    return readBook(book);
}

XlsLayout readXlsLayout(const QString& path) {
    XlsBook book;
    return book.open(path) ? readBook(book) : XlsLayout();
}

bool writeFittedXls(const QString& path, const QString& target) {
    XlsBook book;
    if (!book.open(path))
        return false;
    QList<Sheet> sheets;
    const XlsLayout layout = readBook(book, &sheets);
    if (!layout.found)
        return false;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray file = in.readAll();
    const auto put = [&](qint64 at, quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            const qint64 where = book.fileOffset(at + i);
            if (where < 0 || where >= file.size())
                return false;
            file[where] = char(value >> (8 * i) & 0xFF);
        }
        return true;
    };
    for (const Sheet& s : sheets) {
        if (s.dimensions < 0)
            continue;
        // An empty sheet keeps one place: the reader takes no sheet of none.
        const quint32 rows = quint32(qMax(s.info.usedRows, 1)), columns = quint32(qMax(s.info.usedColumns, 1));
        const qint64 data = s.dimensions + 4;
        const bool ok = layout.biff5 ? put(data, 0, 2) && put(data + 2, rows, 2) && put(data + 4, 0, 2) &&
                                           put(data + 6, columns, 2)
                                     : put(data, 0, 4) && put(data + 4, rows, 4) && put(data + 8, 0, 2) &&
                                           put(data + 10, columns, 2);
        if (!ok)
            return false;
    }
    QSaveFile out(target);
    return out.open(QIODevice::WriteOnly) && out.write(file) == file.size() && PartFiles::commitWhole(out);
}

} // namespace Excel
