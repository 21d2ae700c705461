#include "common/base/ClientCursor.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <QTime>

#include <ibase.h>

#include <cstring>
#include <type_traits>

static_assert(std::is_same_v<isc_stmt_handle, unsigned int>, "a statement handle is kept as the library's");

namespace {

XSQLDA* described(std::vector<char>& area) { return reinterpret_cast<XSQLDA*>(area.data()); }

// The driver's dialect and the day its dates count from.
constexpr unsigned short kDialect = SQL_DIALECT_V6;
const QDate& baseDay() {
    static const QDate day(1858, 11, 17);
    return day;
}

// The type of the null the driver gives for a column (at high precision, a scaled number's null
// is a text's), or 0 when the column is of a kind not read here.
int nullType(const XSQLVAR& v) {
    switch (v.sqltype & ~1) {
    case SQL_VARYING:
        // A scaled number the data module has the engine hand over as its digits (FetchedFigures).
        return QMetaType::QString;
    case SQL_TEXT:
        return v.sqlscale == 0 ? QMetaType::QString : 0;
    case SQL_SHORT:
        return v.sqlscale == 0 ? QMetaType::Int : 0;
    case SQL_LONG:
        return v.sqlscale == 0 && v.sqllen == 4 ? QMetaType::Int : 0;
    case SQL_INT64:
        return v.sqlscale == 0 ? QMetaType::LongLong : 0;
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return v.sqlscale == 0 ? QMetaType::QString : 0; // the driver's null double, at high precision
    case SQL_TYPE_DATE:
        return QMetaType::QDate;
    case SQL_TYPE_TIME:
        return QMetaType::QTime;
    case SQL_TIMESTAMP:
        return QMetaType::QDateTime;
    default:
        return 0;
    }
}

template <class T>
T fromBuffer(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

bool failed(const ISC_STATUS* status) { return status[0] == isc_arg_gds && status[1] != 0; }

} // namespace

ClientCursor::ClientCursor(const QSqlQuery& query, int columns) {
    const QSqlResult* result = query.result();
    if (!result || !query.driver() || query.driver()->dbmsType() != QSqlDriver::Interbase ||
        !query.isForwardOnly() || query.numericalPrecisionPolicy() != QSql::HighPrecision || columns <= 0)
        return;
    const QVariant h = result->handle();
    if (!h.isValid() || h.metaType().sizeOf() != int(sizeof(isc_stmt_handle)))
        return;
    std::memcpy(&m_stmt, h.constData(), sizeof m_stmt);
    if (!m_stmt)
        return;
    // The columns as the driver has them: described through the data module's entry point, which
    // turns a scaled number into the text of its digits for every reader alike.
    m_area.assign(XSQLDA_LENGTH(columns), 0);
    XSQLDA* da = described(m_area);
    da->version = SQLDA_VERSION1;
    da->sqln = short(columns);
    ISC_STATUS_ARRAY status{};
    if (isc_dsql_describe(status, &m_stmt, kDialect, da) || failed(status) || da->sqld != columns)
        return;
    std::vector<std::size_t> at(static_cast<std::size_t>(columns));
    std::size_t size = 0;
    m_nullTypes.assign(static_cast<std::size_t>(columns), 0);
    for (std::size_t c = 0; c < at.size(); ++c) {
        const XSQLVAR& v = da->sqlvar[c];
        m_nullTypes[c] = nullType(v);
        if (!m_nullTypes[c] || v.sqllen < 0)
            return;
        at[c] = size;
        const std::size_t room = std::size_t(v.sqllen) + ((v.sqltype & ~1) == SQL_VARYING ? sizeof(short) : 0);
        size += (room + 7) & ~std::size_t(7);
    }
    m_buffers.assign(size, 0);
    m_nulls.assign(at.size(), 0);
    for (std::size_t c = 0; c < at.size(); ++c) {
        da->sqlvar[c].sqldata = m_buffers.data() + at[c];
        da->sqlvar[c].sqlind = &m_nulls[c];
    }
    m_ready = true;
}

ClientCursor::Fetched ClientCursor::next(PackedRows::NewRow& row) {
    if (!m_ready)
        return Failed;
    ISC_STATUS_ARRAY status{};
    // Through the data module's entry point, as the driver's fetch goes: a figure's digits are
    // trimmed there, and the read's transaction ends with its last row.
    const ISC_STATUS rc = isc_dsql_fetch(status, &m_stmt, kDialect, described(m_area));
    if (rc == 100)
        return Ended;
    if (rc || failed(status))
        return Failed;
    const XSQLDA* da = described(m_area);
    for (int c = 0; c < da->sqld; ++c) {
        const XSQLVAR& v = da->sqlvar[c];
        if ((v.sqltype & 1) && *v.sqlind) {
            row.addNull(m_nullTypes[std::size_t(c)]);
            continue;
        }
        const char* buf = v.sqldata;
        switch (v.sqltype & ~1) {
        case SQL_VARYING: {
            const short length = fromBuffer<short>(buf);
            row.addUtf8(buf + sizeof(short), qBound<short>(0, length, v.sqllen));
            break;
        }
        case SQL_TEXT:
            row.addUtf8(buf, v.sqllen);
            break;
        case SQL_SHORT:
            row.addInt32(fromBuffer<short>(buf));
            break;
        case SQL_LONG:
            row.addInt32(fromBuffer<qint32>(buf));
            break;
        case SQL_INT64:
            row.addInt64(fromBuffer<qint64>(buf));
            break;
        case SQL_FLOAT:
            row.addDouble(double(fromBuffer<float>(buf)));
            break;
        case SQL_DOUBLE:
            row.addDouble(fromBuffer<double>(buf));
            break;
        case SQL_TYPE_DATE:
            row.add(baseDay().addDays(int(fromBuffer<ISC_DATE>(buf))));
            break;
        case SQL_TYPE_TIME:
            row.add(QTime(0, 0).addMSecs(int(fromBuffer<ISC_TIME>(buf) / 10)));
            break;
        case SQL_TIMESTAMP: {
            const auto stamp = fromBuffer<ISC_TIMESTAMP>(buf);
            row.add(QDateTime(baseDay().addDays(int(stamp.timestamp_date)),
                              QTime(0, 0).addMSecs(int(stamp.timestamp_time / 10))));
            break;
        }
        default: // never: such a statement is not taken
            row.addNull(0);
            break;
        }
    }
    return GotRow;
}
