#include "common/base/ListModel.h"
#include "core/DM.h"

#include <QDataStream>
#include <QDate>
#include <QDateTime>
#include <QIODevice>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <QStringList>
#include <QTime>

#include <algorithm>
#include <climits>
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
};
// Most list texts are short: their length goes into the tag byte.
constexpr unsigned char ShortLatin1 = 0x80, ShortUtf16 = 0xC0, ShortLength = 0x40;

constexpr std::size_t ChunkBytes = 256 * 1024;
constexpr int OffsetBits = 40;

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
    const std::size_t at = out.size();
    out.resize(at + n);
    if (n)
        std::memcpy(out.data() + at, data, n);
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

// Steps over one cell; with `value` set, decodes it there.
void readCell(const char*& p, QVariant* value) {
    const auto byte = static_cast<unsigned char>(*p++);
    if (byte & ShortLatin1) {
        const qsizetype n = byte & (ShortLength - 1);
        if (byte & (ShortUtf16 & ~ShortLatin1)) {
            if (value) {
                QString s(n, Qt::Uninitialized);
                std::memcpy(s.data(), p, std::size_t(n) * 2);
                *value = std::move(s);
            }
            p += n * 2;
        } else {
            if (value)
                *value = QString::fromLatin1(p, n);
            p += n;
        }
        return;
    }
    switch (static_cast<Tag>(byte)) {
    case Null: {
        const int type = int(getVarint(p));
        if (value)
            *value = type > 0 ? QVariant(QMetaType(type)) : QVariant();
        return;
    }
    case Latin1: {
        const auto n = qsizetype(getVarint(p));
        if (value)
            *value = QString::fromLatin1(p, n);
        p += n;
        return;
    }
    case Utf16: {
        const auto n = qsizetype(getVarint(p));
        if (value) {
            QString s(n, Qt::Uninitialized);
            std::memcpy(s.data(), p, std::size_t(n) * 2);
            *value = std::move(s);
        }
        p += n * 2;
        return;
    }
    case NullString:
        if (value)
            *value = QString();
        return;
    case Int32: {
        const auto v = getRaw<int>(p);
        if (value)
            *value = v;
        return;
    }
    case Int64: {
        const auto v = getRaw<qlonglong>(p);
        if (value)
            *value = v;
        return;
    }
    case Double: {
        const auto v = getRaw<double>(p);
        if (value)
            *value = v;
        return;
    }
    case Date: {
        const auto jd = getRaw<qint64>(p);
        if (value)
            *value = QDate::fromJulianDay(jd);
        return;
    }
    case Time: {
        const auto ms = getRaw<qint32>(p);
        if (value)
            *value = QTime::fromMSecsSinceStartOfDay(ms);
        return;
    }
    case LocalStamp: {
        const auto jd = getRaw<qint64>(p);
        const auto ms = getRaw<qint32>(p);
        if (value)
            *value = QDateTime(QDate::fromJulianDay(jd), QTime::fromMSecsSinceStartOfDay(ms));
        return;
    }
    case Bytes: {
        const auto n = qsizetype(getVarint(p));
        if (value)
            *value = QByteArray(p, n);
        p += n;
        return;
    }
    case Bool: {
        const bool b = *p++ != 0;
        if (value)
            *value = b;
        return;
    }
    case Streamed: {
        const auto n = qsizetype(getVarint(p));
        if (value) {
            QDataStream s(QByteArray::fromRawData(p, n));
            s >> *value;
        }
        p += n;
        return;
    }
    }
}

} // namespace

ListModel::ListModel(QObject* parent) : QSqlQueryModel(parent) {}

ListModel::~ListModel() = default;

namespace {
// The select without its closing ORDER BY, which changes no count but may cost the engine a sort
// or a walk along an index: only an ORDER BY outside every bracket and quote, followed by nothing
// but its sort keys; anything else leaves the statement as it is.
QString withoutClosingOrder(const QString& sql) {
    int depth = 0;
    QChar quote;
    qsizetype orderAt = -1;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar ch = sql.at(i);
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
            continue;
        }
        if (ch == u'\'' || ch == u'"')
            quote = ch;
        else if (ch == u'(')
            ++depth;
        else if (ch == u')')
            --depth;
        else if (depth == 0 && (i == 0 || sql.at(i - 1).isSpace()) &&
                 QStringView(sql).mid(i, 5).compare(u"ORDER", Qt::CaseInsensitive) == 0)
            orderAt = i;
    }
    if (orderAt < 0 || !quote.isNull())
        return sql;
    static const QRegularExpression keys(
        QStringLiteral(R"(^ORDER\s+BY\s+[\w$.]+(\s+(ASC|DESC|ASCENDING|DESCENDING))?(\s+NULLS\s+(FIRST|LAST))?)"
                       R"((\s*,\s*[\w$.]+(\s+(ASC|DESC|ASCENDING|DESCENDING))?(\s+NULLS\s+(FIRST|LAST))?)*\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    return keys.match(QStringView(sql).mid(orderAt)).hasMatch() ? sql.left(orderAt).trimmed() : sql;
}
} // namespace

QString ListModel::countStatement(const QString& sql, int columns) {
    QString body = sql.trimmed();
    while (body.endsWith(QLatin1Char(';')))
        body = body.chopped(1).trimmed();
    if (columns <= 0 || !body.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
        return {};
    body = withoutClosingOrder(body);
    // Named columns: a derived table refuses unnamed or repeated ones, which a list may have.
    QStringList names;
    for (int c = 1; c <= columns; ++c)
        names << QStringLiteral("C%1").arg(c);
    return QStringLiteral("SELECT COUNT(*) FROM (%1\n) AS LIST_ROWS (%2)").arg(body, names.join(QLatin1Char(',')));
}

void ListModel::openForward(QSqlQuery&& query, const QVariantList& binds, bool whole) {
    QSqlQueryModel::beginResetModel();
    releaseRows();
    // The model reads the statement through its own handle on the shared result; the base keeps
    // another (query(), record(), a reopen).
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    m_cursor = query;
    QT_WARNING_POP
    m_columns = query.record().count();
    m_ended = false;
    m_opening = true;
    readTo(whole ? INT_MAX : PageRows);
    m_rows = heldRows();
    if (!m_ended) {
        // Longer than a page: the engine counts it, so the count is exact before it is read.
        const QString countSql = countStatement(query.lastQuery(), m_columns);
        QSqlQuery count = DM ? DM->newQuery() : QSqlQuery();
        if (!countSql.isEmpty() && DM && DM->OpenQuery(count, countSql, binds) && count.next()) {
            m_rows = std::max(m_rows, int(std::min<qlonglong>(count.value(0).toLongLong(), INT_MAX)));
            m_rowAt.reserve(std::size_t(m_rows));
        } else {
            readTo(INT_MAX);
            m_rows = heldRows();
        }
    }
    // The base keeps the statement (query(), record(), a reopen); it refuses to read a forward-only
    // one itself, which is what is wanted here, so its complaint is not kept.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QSqlQueryModel::setQuery(query);
    QT_WARNING_POP
    setLastError(QSqlError());
    m_opening = false;
    QSqlQueryModel::endResetModel();
}

int ListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

QVariant ListModel::data(const QModelIndex& item, int role) const {
    if (!item.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const int row = item.row();
    const int column = item.column();
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return {};
    // A row not read yet: read on to it, a page at a time so a view scrolling down reads in steps.
    if (row >= heldRows() && !readTo(std::max(row + 1, std::min(heldRows() + PageRows, m_rows))) &&
        row >= heldRows())
        return {};
    const char* p = rowStart(row);
    for (int c = 0; c < column; ++c)
        readCell(p, nullptr);
    QVariant v;
    readCell(p, &v);
    return v;
}

bool ListModel::canFetchMore(const QModelIndex& parent) const {
    // Only rows the count did not know of (added after it) are fetched the view's way.
    return !parent.isValid() && !m_ended && heldRows() >= m_rows;
}

void ListModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || m_opening || !canFetchMore(parent))
        return;
    readTo(heldRows() + PageRows);
    if (heldRows() > m_rows) {
        beginInsertRows(QModelIndex(), m_rows, heldRows() - 1);
        m_rows = heldRows();
        endInsertRows();
    }
}

void ListModel::clear() {
    QSqlQueryModel::beginResetModel();
    releaseRows();
    m_rows = 0;
    m_columns = 0;
    QSqlQueryModel::clear();
    QSqlQueryModel::endResetModel();
}

std::size_t ListModel::heldBytes() const {
    std::size_t bytes = m_rowAt.capacity() * sizeof(std::uint64_t);
    if (!m_chunks.empty())
        bytes += (m_chunks.size() - 1) * ChunkBytes + m_chunkUsed;
    return bytes;
}

bool ListModel::readTo(int rows) const {
    while (heldRows() < rows && !m_ended) {
        if (m_cursor.next()) {
            appendRow(m_cursor);
            continue;
        }
        m_ended = true;
        // The statement ended short of its count (rows deleted after it): the count follows once
        // the current read is over, as a model may not change shape while a view asks it.
        if (heldRows() < m_rows && !m_settlePending) {
            m_settlePending = true;
            QMetaObject::invokeMethod(const_cast<ListModel*>(this), &ListModel::settleCount, Qt::QueuedConnection);
        }
    }
    return heldRows() >= rows;
}

void ListModel::appendRow(const QSqlQuery& q) const {
    m_scratch.clear();
    for (int c = 0; c < m_columns; ++c)
        putCell(m_scratch, q.value(c));
    const std::size_t n = m_scratch.size();
    if (m_chunks.empty() || m_chunkUsed + n > m_chunkSize) {
        m_chunkSize = std::max(ChunkBytes, n);
        m_chunks.push_back(std::make_unique_for_overwrite<char[]>(m_chunkSize));
        m_chunkUsed = 0;
    }
    std::memcpy(m_chunks.back().get() + m_chunkUsed, m_scratch.data(), n);
    m_rowAt.push_back((std::uint64_t(m_chunks.size() - 1) << OffsetBits) | m_chunkUsed);
    m_chunkUsed += n;
}

const char* ListModel::rowStart(int row) const {
    const std::uint64_t at = m_rowAt[std::size_t(row)];
    return m_chunks[std::size_t(at >> OffsetBits)].get() + (at & ((std::uint64_t(1) << OffsetBits) - 1));
}

void ListModel::releaseRows() {
    m_cursor = QSqlQuery();
    m_chunks.clear();
    m_chunks.shrink_to_fit();
    m_rowAt.clear();
    m_rowAt.shrink_to_fit();
    m_chunkUsed = 0;
    m_chunkSize = 0;
    m_ended = true;
}

void ListModel::settleCount() {
    m_settlePending = false;
    if (!m_ended || heldRows() >= m_rows)
        return;
    beginRemoveRows(QModelIndex(), heldRows(), m_rows - 1);
    m_rows = heldRows();
    endRemoveRows();
}
