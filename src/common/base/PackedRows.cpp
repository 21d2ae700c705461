#include "common/base/PackedRows.h"
#include "core/SupportLog.h"
#include "platform/SpillFile.h"

#include <QDataStream>
#include <QDate>
#include <QDateTime>
#include <QIODevice>
#include <QSqlQuery>
#include <QTime>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

// How a cell is packed: a tag byte, then what the tag needs.
enum Tag : unsigned char {
    Null,       // varint type id: the driver's typed null
    Latin1,     // varint length, one byte a character
    Utf16,      // varint length, two bytes a character
    NullString, // a QString that is null (not merely empty)
    Int32,
    Int64,
    Double,
    Date,       // julian day
    Time,       // milliseconds of the day
    LocalStamp, // julian day, milliseconds of the day (the driver's local date and time)
    Bytes,      // varint length, bytes
    Bool,
    Streamed,   // varint length, the QVariant as QDataStream writes it (any other type)
    Utf8,       // varint length, the bytes of a text the engine handed over (read as QString::fromUtf8)
};
// Most list texts are short: their length goes into the tag byte.
constexpr unsigned char ShortLatin1 = 0x80, ShortUtf16 = 0xC0, ShortUtf8 = 0x40, ShortLength = 0x40;

void putVarint(std::vector<char>& out, quint64 v) {
    while (v >= 0x80) {
        out.push_back(char(v | 0x80));
        v >>= 7;
    }
    out.push_back(char(v));
}

quint64 getVarint(const char*& p) {
    quint64 v = 0;
    for (int shift = 0;; shift += 7) {
        const auto b = static_cast<unsigned char>(*p++);
        v |= quint64(b & 0x7F) << shift;
        if (!(b & 0x80))
            return v;
    }
}

template <class T>
void putRaw(std::vector<char>& out, T v) {
    const std::size_t at = out.size();
    out.resize(at + sizeof v);
    std::memcpy(out.data() + at, &v, sizeof v);
}

template <class T>
T getRaw(const char*& p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    p += sizeof v;
    return v;
}

void putBytes(std::vector<char>& out, const void* data, std::size_t n) {
    const auto* from = static_cast<const char*>(data);
    out.insert(out.end(), from, from + n);
}

void putString(std::vector<char>& out, const QString& s) {
    if (s.isNull()) {
        out.push_back(char(NullString));
        return;
    }
    const qsizetype n = s.size();
    const auto* u = reinterpret_cast<const char16_t*>(s.constData());
    bool narrow = true;
    for (qsizetype i = 0; i < n && narrow; ++i)
        narrow = u[i] < 0x100;
    if (n < ShortLength) {
        out.push_back(char((narrow ? ShortLatin1 : ShortUtf16) | n));
    } else {
        out.push_back(char(narrow ? Latin1 : Utf16));
        putVarint(out, quint64(n));
    }
    if (narrow) {
        const std::size_t at = out.size();
        out.resize(at + std::size_t(n));
        char* d = out.data() + at;
        for (qsizetype i = 0; i < n; ++i)
            d[i] = char(u[i]);
    } else {
        putBytes(out, u, std::size_t(n) * 2);
    }
}

// True when no byte has its high bit set: such UTF-8 is the same text read as Latin-1.
// A text's last bytes are taken as one word that overlaps the words before it, not byte by byte.
bool ascii(const char* text, qsizetype n) {
    quint64 high = 0;
    if (n >= 8) {
        quint64 word;
        for (qsizetype i = 0; i + 8 < n; i += 8) {
            std::memcpy(&word, text + i, sizeof word);
            high |= word;
        }
        std::memcpy(&word, text + n - 8, sizeof word);
        high |= word;
    } else if (n >= 4) {
        quint32 head, tail;
        std::memcpy(&head, text, sizeof head);
        std::memcpy(&tail, text + n - 4, sizeof tail);
        high = head | tail;
    } else {
        for (qsizetype i = 0; i < n; ++i)
            high |= static_cast<unsigned char>(text[i]);
    }
    return (high & 0x8080808080808080ULL) == 0;
}

// A text of plain ASCII reads back as Latin-1, which makes the same string with less work.
void putUtf8(std::vector<char>& out, const char* text, qsizetype n) {
    const bool narrow = ascii(text, n);
    if (n < ShortLength) {
        // Tag and text in one step: most cells of a list are such short texts.
        char cell[ShortLength];
        cell[0] = char((narrow ? ShortLatin1 : ShortUtf8) | n);
        std::memcpy(cell + 1, text, std::size_t(n));
        out.insert(out.end(), cell, cell + 1 + n);
        return;
    }
    out.push_back(char(narrow ? Latin1 : Utf8));
    putVarint(out, quint64(n));
    putBytes(out, text, std::size_t(n));
}

void putCell(std::vector<char>& out, const QVariant& v) {
    const int type = v.metaType().id();
    if (v.isNull()) {
        out.push_back(char(Null));
        putVarint(out, quint64(std::max(type, 0)));
        return;
    }
    switch (type) {
    case QMetaType::QString:
        putString(out, v.toString());
        return;
    case QMetaType::Int:
        out.push_back(char(Int32));
        putRaw(out, v.toInt());
        return;
    case QMetaType::LongLong:
        out.push_back(char(Int64));
        putRaw(out, v.toLongLong());
        return;
    case QMetaType::Double:
        out.push_back(char(Double));
        putRaw(out, v.toDouble());
        return;
    case QMetaType::Bool:
        out.push_back(char(Bool));
        out.push_back(char(v.toBool()));
        return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        out.push_back(char(Bytes));
        putVarint(out, quint64(b.size()));
        putBytes(out, b.constData(), std::size_t(b.size()));
        return;
    }
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        if (!d.isValid())
            break;
        out.push_back(char(Date));
        putRaw(out, d.toJulianDay());
        return;
    }
    case QMetaType::QTime: {
        const QTime t = v.toTime();
        if (!t.isValid())
            break;
        out.push_back(char(Time));
        putRaw(out, qint32(t.msecsSinceStartOfDay()));
        return;
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (dt.timeSpec() != Qt::LocalTime || !dt.date().isValid() || !dt.time().isValid())
            break;
        out.push_back(char(LocalStamp));
        putRaw(out, dt.date().toJulianDay());
        putRaw(out, qint32(dt.time().msecsSinceStartOfDay()));
        return;
    }
    default:
        break;
    }
    // Anything else keeps its exact value through the stream format.
    QByteArray b;
    {
        QDataStream s(&b, QIODevice::WriteOnly);
        s << v;
    }
    out.push_back(char(Streamed));
    putVarint(out, quint64(b.size()));
    putBytes(out, b.constData(), std::size_t(b.size()));
}

// Steps over one cell.
void skipCell(const char*& p) {
    const auto byte = static_cast<unsigned char>(*p++);
    if (byte & ShortLatin1) {
        const qsizetype n = byte & (ShortLength - 1);
        p += (byte & (ShortUtf16 & ~ShortLatin1)) ? n * 2 : n;
        return;
    }
    if (byte & ShortUtf8) {
        p += byte & (ShortLength - 1);
        return;
    }
    switch (static_cast<Tag>(byte)) {
    case Null:
        getVarint(p);
        return;
    case Latin1:
    case Bytes:
    case Streamed:
    case Utf8:
        p += qsizetype(getVarint(p));
        return;
    case Utf16:
        p += qsizetype(getVarint(p)) * 2;
        return;
    case NullString:
        return;
    case Int32:
        p += sizeof(int);
        return;
    case Int64:
        p += sizeof(qlonglong);
        return;
    case Double:
        p += sizeof(double);
        return;
    case Date:
        p += sizeof(qint64);
        return;
    case Time:
        p += sizeof(qint32);
        return;
    case LocalStamp:
        p += sizeof(qint64) + sizeof(qint32);
        return;
    case Bool:
        p += 1;
        return;
    }
}

// The UTF-16 that QString::fromUtf8 makes of these bytes, written to `out` (room for `n` units, never
// more than bytes): its length. Well-formed UTF-8 of characters below U+FDD0 (Korean, CJK, every
// script a list holds in practice) is decoded here in one pass; anything else (a four-byte
// sequence, a malformed one, a byte-order mark or a noncharacter) gives -1, and is left to
// QString::fromUtf8 whole, whose handling of those it is.
qsizetype decodeUtf8(const char* text, qsizetype n, char16_t* const first) {
    char16_t* out = first;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* const end = p + n;
    while (p < end) {
        const unsigned b = *p;
        if (b < 0x80) {
            *out++ = char16_t(b);
            ++p;
            continue;
        }
        if ((b & 0xF0) == 0xE0) { // Hangul and CJK come first
            if (end - p < 3 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80)
                return -1;
            const unsigned c = ((b & 0x0F) << 12) | ((p[1] & 0x3FU) << 6) | (p[2] & 0x3FU);
            if (c < 0x800 || (c >= 0xD800 && c < 0xE000) || c >= 0xFDD0)
                return -1;
            *out++ = char16_t(c);
            p += 3;
            continue;
        }
        if (b < 0xC2 || b >= 0xE0 || end - p < 2 || (p[1] & 0xC0) != 0x80)
            return -1;
        *out++ = char16_t(((b & 0x1F) << 6) | (p[1] & 0x3FU));
        p += 2;
    }
    return out - first;
}

// The string QString::fromUtf8 makes of these bytes.
QString textOfUtf8(const char* text, qsizetype n) {
    if (n == 0)
        return QString::fromUtf8(text, n);
    QString s(n, Qt::Uninitialized);
    const qsizetype length = decodeUtf8(text, n, reinterpret_cast<char16_t*>(s.data()));
    if (length < 0)
        return QString::fromUtf8(text, n);
    s.truncate(length);
    return s;
}

QString textOfUtf16(const char* p, qsizetype n) {
    QString s(n, Qt::Uninitialized);
    if (n)
        std::memcpy(s.data(), p, std::size_t(n) * 2);
    return s;
}

// Decodes a cell packed as a short text (a tag of ShortUtf8 or above) and steps over it.
QString shortText(const char*& p) {
    const auto byte = static_cast<unsigned char>(*p++);
    const qsizetype n = byte & (ShortLength - 1);
    const char* const at = p;
    if (!(byte & ShortLatin1)) {
        p += n;
        return textOfUtf8(at, n);
    }
    if (byte & (ShortUtf16 & ~ShortLatin1)) {
        p += n * 2;
        return textOfUtf16(at, n);
    }
    p += n;
    return QString::fromLatin1(at, n);
}

// Writes the short text packed at `cell` over `s` when `s` is held nowhere else (whoever was given
// it has let it go), so that no string is made and none freed: false, `s` to be made anew, when
// it is held elsewhere or the text is one QString's own decoding is left to.
bool shortTextOver(QString& s, const char* cell) {
    const auto byte = static_cast<unsigned char>(*cell);
    const qsizetype n = byte & (ShortLength - 1);
    if (n == 0 || !s.isDetached())
        return false;
    // Whatever another thread read of it came before it let it go.
    std::atomic_thread_fence(std::memory_order_acquire);
    s.resize(n);
    auto* const out = reinterpret_cast<char16_t*>(s.data());
    const char* const at = cell + 1;
    if (!(byte & ShortLatin1)) {
        const qsizetype length = decodeUtf8(at, n, out);
        if (length < 0)
            return false;
        s.truncate(length);
    } else if (byte & (ShortUtf16 & ~ShortLatin1)) {
        std::memcpy(out, at, std::size_t(n) * 2);
    } else {
        for (qsizetype i = 0; i < n; ++i)
            out[i] = static_cast<unsigned char>(at[i]);
    }
    return true;
}

// Decodes one cell and steps over it.
QVariant cellValue(const char*& p) {
    if (static_cast<unsigned char>(*p) >= ShortUtf8)
        return QVariant(shortText(p));
    const auto byte = static_cast<unsigned char>(*p++);
    switch (static_cast<Tag>(byte)) {
    case Null: {
        const int type = int(getVarint(p));
        return type > 0 ? QVariant(QMetaType(type)) : QVariant();
    }
    case Latin1: {
        const auto n = qsizetype(getVarint(p));
        const char* const at = p;
        p += n;
        return QVariant(QString::fromLatin1(at, n));
    }
    case Utf16: {
        const auto n = qsizetype(getVarint(p));
        const char* const at = p;
        p += n * 2;
        return QVariant(textOfUtf16(at, n));
    }
    case NullString:
        return QVariant(QString());
    case Int32:
        return QVariant(getRaw<int>(p));
    case Int64:
        return QVariant(getRaw<qlonglong>(p));
    case Double:
        return QVariant(getRaw<double>(p));
    case Date:
        return QVariant(QDate::fromJulianDay(getRaw<qint64>(p)));
    case Time:
        return QVariant(QTime::fromMSecsSinceStartOfDay(getRaw<qint32>(p)));
    case LocalStamp: {
        const auto jd = getRaw<qint64>(p);
        const auto ms = getRaw<qint32>(p);
        return QVariant(QDateTime(QDate::fromJulianDay(jd), QTime::fromMSecsSinceStartOfDay(ms)));
    }
    case Bytes: {
        const auto n = qsizetype(getVarint(p));
        const char* const at = p;
        p += n;
        return QVariant(QByteArray(at, n));
    }
    case Bool:
        return QVariant(*p++ != 0);
    case Streamed: {
        const auto n = qsizetype(getVarint(p));
        QVariant v;
        QDataStream s(QByteArray::fromRawData(p, n));
        s >> v;
        p += n;
        return v;
    }
    case Utf8: {
        const auto n = qsizetype(getVarint(p));
        const char* const at = p;
        p += n;
        return QVariant(textOfUtf8(at, n));
    }
    }
    return {};
}

} // namespace

PackedRows::PackedRows() = default;

PackedRows::~PackedRows() = default;

void PackedRows::setWindow(int pageRows, int windowPages, const QString& spillFolder) {
    m_next = {std::max(pageRows, 1), std::max(windowPages, 1), spillFolder};
    if (m_rows == 0)
        clear();
}

void PackedRows::clear() {
    m_pageRows = m_next.pageRows;
    m_windowPages = m_next.pages;
    m_spillFolder = m_next.spillFolder;
    m_pages.clear();
    m_pages.shrink_to_fit();
    m_rows = 0;
    m_columns = 0;
    m_resident.clear();
    m_spare.clear();
    m_spill.reset();
    m_spillBroken = false;
    m_readFailed = false;
    m_tick = 0;
    m_nextCell = {};
    m_lastCells.clear();
}

// The page the next row goes to, begun when the last one is full.
PackedRows::Page& PackedRows::pageForRow(int columns) {
    if (m_rows % m_pageRows == 0) {
        m_columns = columns;
        Page page = takeBuffers();
        page.used = ++m_tick;
        m_pages.push_back(std::move(page));
        m_resident.push_back(m_pages.size() - 1);
        keepWindow(m_pages.size() - 1);
    }
    Page& page = m_pages.back();
    page.rowAt.push_back(page.bytes.size());
    return page;
}

void PackedRows::append(const QSqlQuery& q, int columns) {
    Page& page = pageForRow(columns);
    for (int c = 0; c < m_columns; ++c)
        putCell(page.bytes, q.value(c));
    page.size = page.bytes.size();
    ++m_rows;
}

void PackedRows::append(const NewRow& row, int columns) {
    Page& page = pageForRow(columns);
    putBytes(page.bytes, row.m_bytes.data(), row.m_bytes.size());
    page.size = page.bytes.size();
    ++m_rows;
}

void PackedRows::NewRow::add(const QVariant& v) { putCell(m_bytes, v); }

void PackedRows::NewRow::addCurrent(const QSqlQuery& q, int columns) {
    for (int c = 0; c < columns; ++c)
        putCell(m_bytes, q.value(c));
}

void PackedRows::NewRow::addUtf8(const char* text, qsizetype bytes) { putUtf8(m_bytes, text, bytes); }

// As a null QVariant of the type packs.
void PackedRows::NewRow::addNull(int typeId) {
    m_bytes.push_back(char(Null));
    putVarint(m_bytes, quint64(std::max(typeId, 0)));
}

void PackedRows::NewRow::addInt32(qint32 v) {
    m_bytes.push_back(char(Int32));
    putRaw(m_bytes, int(v));
}

void PackedRows::NewRow::addInt64(qint64 v) {
    m_bytes.push_back(char(Int64));
    putRaw(m_bytes, qlonglong(v));
}

void PackedRows::NewRow::addDouble(double v) {
    m_bytes.push_back(char(Double));
    putRaw(m_bytes, v);
}

bool PackedRows::copyRow(int row, Row& out) {
    out.m_bytes.clear();
    out.m_cellAt.clear();
    const std::size_t p = std::size_t(row) / std::size_t(m_pageRows);
    if (!bringIn(p))
        return false;
    Page& page = m_pages[p];
    page.used = ++m_tick;
    const std::size_t r = std::size_t(row) % std::size_t(m_pageRows);
    const std::size_t from = page.rowAt[r];
    const std::size_t to = r + 1 < page.rowAt.size() ? page.rowAt[r + 1] : page.size;
    out.m_bytes.assign(page.bytes.data() + from, page.bytes.data() + to);
    const char* const start = out.m_bytes.data();
    const char* at = start;
    for (int c = 0; c < m_columns; ++c) {
        out.m_cellAt.push_back(std::size_t(at - start));
        skipCell(at);
    }
    out.m_cellAt.push_back(std::size_t(at - start));
    return true;
}

QVariant PackedRows::Row::value(int column) const {
    if (column < 0 || column >= columns())
        return {};
    const char* at = m_bytes.data() + m_cellAt[std::size_t(column)];
    return cellValue(at);
}

QVariant PackedRows::value(int row, int column) {
    const std::size_t p = std::size_t(row) / std::size_t(m_pageRows);
    if (!m_pages[p].inMemory && !bringIn(p))
        return {};
    Page& page = m_pages[p];
    page.used = ++m_tick;
    // A walk along a row goes on from the cell after the one it read last instead of stepping
    // over the row's cells from its start again. A row's bytes never change once appended, so the
    // place holds while its page comes and goes.
    const char* const start = page.bytes.data();
    const char* at;
    int c;
    if (row == m_nextCell.row && column >= m_nextCell.column) {
        at = start + m_nextCell.at;
        c = m_nextCell.column;
    } else {
        at = start + page.rowAt[std::size_t(row) % std::size_t(m_pageRows)];
        c = 0;
    }
    for (; c < column; ++c)
        skipCell(at);
    const char* cell = at;
    const auto tag = static_cast<unsigned char>(*cell);
    if (tag >= ShortUtf8) // a short text: its tag and its bytes, one or two a character
        at += 1 + std::size_t(tag & (ShortLength - 1)) * ((tag & ShortUtf16) == ShortUtf16 ? 2 : 1);
    else
        skipCell(at);
    m_nextCell = {row, column + 1, std::size_t(at - start)};
    // A short text packed as the one read last in its column is that text again: it shares that
    // string instead of making another (a list repeats its operators, days, units and names), and
    // a null is the column's null again.
    if (tag < ShortUtf8 && tag != Null)
        return cellValue(cell);
    if (m_lastCells.size() != std::size_t(m_columns))
        m_lastCells.assign(std::size_t(m_columns), {});
    LastCell& last = m_lastCells[std::size_t(column)];
    const auto size = std::size_t(at - cell);
    const auto same = [cell, size](const LastCell::Bytes& kept) {
        return kept.size == size && std::memcmp(kept.bytes, cell, size) == 0;
    };
    if (tag == Null) {
        if (size > sizeof last.nullBytes.bytes)
            return cellValue(cell);
        if (!same(last.nullBytes)) {
            std::memcpy(last.nullBytes.bytes, cell, size);
            last.nullBytes.size = size;
            last.null = cellValue(cell);
        }
        return last.null;
    }
    if (!same(last.textBytes)) {
        std::memcpy(last.textBytes.bytes, cell, size);
        last.textBytes.size = size;
        if (!shortTextOver(last.text, cell))
            last.text = shortText(cell);
    }
    return QVariant(last.text);
}

int PackedRows::rowsOf(std::size_t page) const {
    const std::size_t first = page * std::size_t(m_pageRows);
    return int(std::min(std::size_t(m_rows) - first, std::size_t(m_pageRows)));
}

int PackedRows::memoryRows() const {
    int n = 0;
    for (std::size_t p : m_resident)
        n += rowsOf(p);
    return n;
}

int PackedRows::spilledRows() const {
    int n = 0;
    for (std::size_t p = 0; p < m_pages.size(); ++p)
        if (m_pages[p].fileAt >= 0)
            n += rowsOf(p);
    return n;
}

std::size_t PackedRows::memoryBytes() const {
    const auto pageBytes = [](const Page& page) {
        return page.bytes.capacity() + page.rowAt.capacity() * sizeof(std::size_t);
    };
    std::size_t bytes = m_pages.capacity() * sizeof(Page);
    for (std::size_t p : m_resident)
        bytes += pageBytes(m_pages[p]);
    for (const Page& spare : m_spare)
        bytes += pageBytes(spare);
    return bytes;
}

bool PackedRows::bringIn(std::size_t p) {
    Page& page = m_pages[p];
    if (page.inMemory)
        return true;
    // The page's bytes, then its rows' offsets as they went out with it.
    const std::size_t rows = std::size_t(rowsOf(p));
    const std::size_t offsets = rows * sizeof(std::size_t);
    Page back = takeBuffers();
    back.bytes.resize(page.size + offsets);
    if (!m_spill || !m_spill->read(page.fileAt, back.bytes.data(), page.size + offsets)) {
        // Once a list: a view asks again for every cell it shows.
        if (!m_readFailed)
            SupportLog::write(QStringLiteral("목록 행 읽기"),
                              QStringLiteral("A page of list rows could not be read back from its file."));
        m_readFailed = true;
        return false;
    }
    back.rowAt.resize(rows);
    std::memcpy(back.rowAt.data(), back.bytes.data() + page.size, offsets);
    back.bytes.resize(page.size);
    page.bytes = std::move(back.bytes);
    page.rowAt = std::move(back.rowAt);
    page.inMemory = true;
    m_resident.push_back(p);
    keepWindow(p);
    return true;
}

// Sends the least recently used pages out until the window holds, keeping `keep` (the page asked
// for) and the page being filled.
void PackedRows::keepWindow(std::size_t keep) {
    while (m_resident.size() > std::size_t(m_windowPages)) {
        std::size_t oldest = m_pages.size();
        for (std::size_t p : m_resident) {
            if (p == keep || p + 1 == m_pages.size())
                continue;
            if (m_pages[p].fileAt < 0 && m_spillBroken)
                continue; // it has nowhere to go: it stays
            if (oldest == m_pages.size() || m_pages[p].used < m_pages[oldest].used)
                oldest = p;
        }
        if (oldest == m_pages.size() || !evict(oldest))
            return;
    }
}

bool PackedRows::evict(std::size_t p) {
    Page& page = m_pages[p];
    if (page.fileAt < 0) {
        if (!m_spill)
            m_spill = std::make_unique<SpillFile>(m_spillFolder);
        // The rows' offsets go out behind the page's bytes, so a page brought back has them
        // without stepping over its cells again.
        const auto* offsets = reinterpret_cast<const char*>(page.rowAt.data());
        page.bytes.resize(page.size);
        page.bytes.insert(page.bytes.end(), offsets, offsets + page.rowAt.size() * sizeof(std::size_t));
        page.fileAt = m_spill->append(page.bytes.data(), page.bytes.size());
        page.bytes.resize(page.size);
        if (page.fileAt < 0) {
            // A full or unwritable temp folder: the rows stay in memory from here on.
            m_spillBroken = true;
            return false;
        }
    }
    page.inMemory = false;
    if (m_spare.size() < 2) {
        Page spare;
        spare.bytes = std::move(page.bytes);
        spare.rowAt = std::move(page.rowAt);
        m_spare.push_back(std::move(spare));
    }
    page.bytes = std::vector<char>();
    page.rowAt = std::vector<std::size_t>();
    m_resident.erase(std::find(m_resident.begin(), m_resident.end(), p));
    return true;
}

// A new page, on the buffers of one that went to the file when there is one.
PackedRows::Page PackedRows::takeBuffers() {
    if (m_spare.empty())
        return {};
    Page page = std::move(m_spare.back());
    m_spare.pop_back();
    page.bytes.clear();
    page.rowAt.clear();
    return page;
}
