// A compound-file walk to the BIFF8 workbook stream, then its records: WINDOW1 names the active
// tab, BOUNDSHEET the sheets and where they start, each sheet's DIMENSIONS its size.
#include "platform/XlsWorkbook.h"

#include <QFile>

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
quint16 u16(const QByteArray& b, qint64 at) { return quint16(le(b, at, 2)); }
quint32 u32(const QByteArray& b, qint64 at) { return le(b, at, 4); }

class Container {
public:
    explicit Container(QByteArray file) : m_file(std::move(file)) {}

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

    // A stream's bytes by its directory name; empty when missing or its chain is broken.
    QByteArray stream(const QString& wanted) {
        const QByteArray dir = chain(u32(m_file, 0x30), -1);
        QByteArray rootData;
        for (qint64 e = 0; e + 128 <= dir.size(); e += 128) {
            const int nameBytes = qBound(0, int(u16(dir, e + 0x40)) - 2, 62);
            const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(dir.constData() + e), nameBytes / 2);
            const quint8 type = quint8(dir.at(e + 0x42));
            const quint32 start = u32(dir, e + 0x74);
            const quint32 size = u32(dir, e + 0x78);
            if (type == 5) { // the root entry carries the mini stream
                rootData = chain(start, size);
                continue;
            }
            if (type != 2 || name.compare(wanted, Qt::CaseInsensitive) != 0)
                continue;
            if (size >= m_cutoff)
                return chain(start, size);
            // A small stream lives in the mini stream, chained by the mini FAT.
            const QByteArray miniFat = chain(u32(m_file, 0x3C), -1);
            QByteArray out;
            quint32 s = start;
            for (quint32 steps = 0; s != EndOfChain && out.size() < qint64(size); ++steps) {
                if (steps > quint32(miniFat.size() / 4) || qint64(s + 1) * m_mini > rootData.size())
                    return {};
                out += rootData.mid(qint64(s) * m_mini, m_mini);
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
    QByteArray chain(quint32 start, qint64 size) const {
        QByteArray out;
        quint32 s = start;
        for (quint32 steps = 0; s < m_sectors && s < quint32(m_fat.size()); ++steps) {
            if (steps > m_sectors || (size >= 0 && out.size() >= size))
                break;
            out += m_file.mid(offset(s), m_sector);
            s = m_fat.at(s);
        }
        return size >= 0 ? out.left(size) : out;
    }

    QByteArray m_file;
    QList<quint32> m_fat;
    int m_sector = 512, m_mini = 64;
    quint32 m_cutoff = 4096, m_sectors = 0;
};

} // namespace

XlsLayout readXlsLayout(const QString& path) {
    XlsLayout out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    Container box(f.readAll());
    if (!box.load())
        return out;
    // BIFF8 keeps its records in "Workbook", the older BIFF5 in "Book" (narrower records).
    QByteArray book = box.stream(QStringLiteral("Workbook"));
    const bool biff5 = book.isEmpty();
    if (biff5)
        book = box.stream(QStringLiteral("Book"));
    if (book.size() < 4)
        return out;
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
            const bool wide = !biff5 && len >= 8 && (quint8(book.at(data + 7)) & 1);
            const QByteArray raw = book.mid(data + (biff5 ? 7 : 8), wide ? chars * 2 : chars);
            const QString name = wide ? QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData()), raw.size() / 2)
                                      : QString::fromLatin1(raw);
            bounds << Bound{u32(book, data), quint8(book.at(data + 5)) == 0, name};
        }
        at = data + len;
    }
    for (int i = 0; i < bounds.size(); ++i) {
        if (!bounds[i].worksheet)
            continue;
        if (i == activeTab)
            out.activeSheet = int(out.sheets.size());
        XlsSheetInfo sheet;
        sheet.name = bounds[i].name;
        for (qint64 at = bounds[i].at; at + 4 <= book.size();) {
            const quint16 type = u16(book, at), len = u16(book, at + 2);
            if (type == 0x0200 && len >= 12) {
                sheet.rows = int(qMin<quint32>(u32(book, at + 8), 0x7FFFFFFF));
                sheet.columns = u16(book, at + 14);
                break;
            }
            if (type == 0x0200 && len >= 8) { // BIFF5: 16-bit rows
                sheet.rows = u16(book, at + 6);
                sheet.columns = u16(book, at + 10);
                break;
            }
            if (type == 0x000A && at != qint64(bounds[i].at))
                break;
            at += 4 + len;
        }
        out.sheets << sheet;
    }
    out.found = !out.sheets.isEmpty();
    return out;
}

} // namespace Excel
