/*
 * Runs parameterised statements directly on the Firebird client library, turning Qt values into
 * its input layout and reading back the first row of a select. Statement::prepare() allocates a
 * handle and has Input describe the marks. A statement with marks then needs Input::fill(), which
 * points the descriptors at buffers that Input owns, before execute() or a fetch function sends
 * them. The same prepared statement can be filled and run again for the next row.
 */
#include "core/FbParams.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace FbParams {

// In Qt 6 a QVariant holding an invalid date or time is not null itself, so those types are asked
// directly. A null QString is not caught here and goes as an empty text.
bool noValue(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDate: return !value.toDate().isValid();
    case QMetaType::QTime: return !value.toTime().isValid();
    case QMetaType::QDateTime: return !value.toDateTime().isValid();
    default: return value.isNull();
    }
}

// QDate counts 1858-11-17 as Julian day 2400001, which gives 0 here; 1970-01-01 is 2440588 and
// gives 40587.
ISC_DATE engineDate(const QDate& d) { return ISC_DATE(d.toJulianDay() - 2400001); }
ISC_TIME engineTime(const QTime& t) { return ISC_TIME(t.msecsSinceStartOfDay()) * 10; }

namespace {

bool isText(short type) { return type == SQL_TEXT || type == SQL_VARYING; }

} // namespace

bool failed(const ISC_STATUS* status) { return status[0] == isc_arg_gds && status[1] != 0; }

QString unsupportedText() { return QStringLiteral("저장할 수 없는 값입니다."); }

// The handle stays 0 when allocation failed. One whose prepare failed afterwards is still dropped
// here.
Statement::~Statement() {
    if (m_handle) {
        ISC_STATUS_ARRAY ignored{};
        isc_dsql_free_statement(ignored, &m_handle, DSQL_drop);
    }
}

bool Statement::prepare(ISC_STATUS* status, isc_db_handle* db, isc_tr_handle* tr, const QByteArray& sql) {
    return !isc_dsql_allocate_statement(status, db, &m_handle) && m_in.prepare(status, tr, &m_handle, sql);
}

bool Statement::execute(ISC_STATUS* status, isc_tr_handle* tr) {
    return !isc_dsql_execute(status, tr, &m_handle, SQL_DIALECT_V6, m_in.sqlda()) && !failed(status);
}

// The column is described and checked with `fits` before anything runs, because the fetch writes
// straight into `data`, whose size only the caller knows.
bool Statement::fetchFirst(ISC_STATUS* status, isc_tr_handle* tr, bool (*fits)(const XSQLVAR&), void* data,
                           bool* row, bool* null) {
    alignas(XSQLDA) char area[XSQLDA_LENGTH(1)] = {};
    auto* out = reinterpret_cast<XSQLDA*>(area);
    out->version = SQLDA_VERSION1;
    out->sqln = 1;
    if (isc_dsql_describe(status, &m_handle, SQL_DIALECT_V6, out) || failed(status))
        return false;
    if (out->sqld != 1 || !fits(out->sqlvar[0]))
        return false;
    short indicator = 0;
    out->sqlvar[0].sqldata = static_cast<ISC_SCHAR*>(data);
    out->sqlvar[0].sqlind = &indicator;
    if (!execute(status, tr))
        return false;
    const ISC_STATUS fetched = isc_dsql_fetch(status, &m_handle, SQL_DIALECT_V6, out);
    // A fetch answers 100 when there is no further row, which is a valid result and not an error.
    if (fetched != 0 && fetched != 100)
        return false;
    *row = fetched == 0;
    *null = !*row || indicator < 0;
    // Closing only the cursor keeps the statement prepared for another run; the separate vector
    // keeps the caller's status as the fetch left it.
    ISC_STATUS_ARRAY ignored{};
    isc_dsql_free_statement(ignored, &m_handle, DSQL_close);
    return true;
}

bool Statement::fetchBlob(ISC_STATUS* status, isc_tr_handle* tr, bool* row, bool* null, ISC_QUAD* id) {
    *id = ISC_QUAD{};
    // The lowest bit of sqltype only says that the column may be null, so it is masked off before
    // the comparison.
    return fetchFirst(status, tr, [](const XSQLVAR& v) { return (v.sqltype & ~1) == SQL_BLOB; }, id, row, null);
}

bool Statement::fetchNumber(ISC_STATUS* status, isc_tr_handle* tr, qint64* value) {
    return fetchNumbers(status, tr, value, 1);
}

bool Statement::fetchNumbers(ISC_STATUS* status, isc_tr_handle* tr, qint64* values, int count) {
    if (count < 1)
        return false;
    std::vector<char> area(XSQLDA_LENGTH(count));
    auto* out = reinterpret_cast<XSQLDA*>(area.data());
    out->version = SQLDA_VERSION1;
    out->sqln = short(count);
    if (isc_dsql_describe(status, &m_handle, SQL_DIALECT_V6, out) || failed(status))
        return false;
    // sqld is the number of columns the select really has, even when it exceeds the room given in
    // sqln.
    if (out->sqld != count)
        return false;
    std::vector<ISC_INT64> numbers(size_t(count), 0);
    std::vector<short> indicators(size_t(count), 0);
    for (int i = 0; i < count; ++i) {
        XSQLVAR& v = out->sqlvar[i];
        // Only 64-bit columns without a scale pass. A NUMERIC value 12.34 would arrive as 1234
        // with scale -2 and be read as a wrong whole number.
        if ((v.sqltype & ~1) != SQL_INT64 || v.sqlscale != 0)
            return false;
        v.sqldata = reinterpret_cast<ISC_SCHAR*>(&numbers[size_t(i)]);
        v.sqlind = &indicators[size_t(i)];
    }
    if (!execute(status, tr))
        return false;
    const ISC_STATUS fetched = isc_dsql_fetch(status, &m_handle, SQL_DIALECT_V6, out);
    if (fetched != 0 && fetched != 100)
        return false;
    // The caller's values are written only after a successful fetch: a row of 7 and null gives 7
    // and 0, and no row gives zeros throughout.
    for (int i = 0; i < count; ++i)
        values[i] = fetched != 0 || indicators[size_t(i)] < 0 ? 0 : qint64(numbers[size_t(i)]);
    ISC_STATUS_ARRAY ignored{};
    isc_dsql_free_statement(ignored, &m_handle, DSQL_close);
    return true;
}

bool Input::prepare(ISC_STATUS* status, isc_tr_handle* tr, isc_stmt_handle* stmt, const QByteArray& sql) {
    m_area.assign(XSQLDA_LENGTH(1), 0);
    sqlda()->version = SQLDA_VERSION1;
    sqlda()->sqln = 1;
    if (isc_dsql_prepare(status, tr, stmt, 0, sql.constData(), SQL_DIALECT_V6, nullptr) ||
        isc_dsql_describe_bind(status, stmt, SQL_DIALECT_V6, sqlda()))
        return false;
    const short n = sqlda()->sqld;
    // The first area has room for one mark. With three marks sqld comes back as 3, so the area is
    // enlarged, its header set again because assign() zeroed it, and the marks described a second
    // time.
    if (n > sqlda()->sqln) {
        m_area.assign(XSQLDA_LENGTH(n), 0);
        sqlda()->version = SQLDA_VERSION1;
        sqlda()->sqln = n;
        if (isc_dsql_describe_bind(status, stmt, SQL_DIALECT_V6, sqlda()))
            return false;
    }
    // fill() overwrites the descriptors with the types it sends, so the engine's own description
    // is kept apart for nulls and text character sets.
    m_described.assign(sqlda()->sqlvar, sqlda()->sqlvar + n);
    // Each mark gets a slot in every buffer, since its value's type may differ from row to row.
    // fill() does not resize these vectors, so the slot addresses it stores in the descriptors
    // hold.
    m_texts.resize(size_t(n));
    m_numbers.resize(size_t(n));
    m_doubles.resize(size_t(n));
    m_times.resize(size_t(n));
    m_nulls.resize(size_t(n));
    m_blob.resize(1);
    return true;
}

// A false return can leave the earlier marks already pointing at the new row, so the statement
// must not run until a later fill() succeeds. A wrong number of values is told by -1 in *badAt.
bool Input::fill(const QVariantList& values, int blobAt, const ISC_QUAD* blob, int* badAt) {
    if (values.size() != count()) {
        if (badAt)
            *badAt = -1;
        return false;
    }
    for (int i = 0; i < count(); ++i) {
        XSQLVAR& v = sqlda()->sqlvar[i];
        const XSQLVAR& described = m_described[size_t(i)];
        const size_t k = size_t(i);
        const QVariant& value = values.at(i);
        v.sqlind = &m_nulls[k];
        m_nulls[k] = 0;
        v.sqlscale = 0;
        v.sqlsubtype = 0;
        // Tested before noValue(), so the entry in `values` at the blob's position is ignored and
        // may be null.
        if (i == blobAt && blob) {
            m_blob.front() = *blob;
            v.sqltype = SQL_BLOB + 1;
            v.sqllen = sizeof(ISC_QUAD);
            v.sqldata = reinterpret_cast<ISC_SCHAR*>(&m_blob.front());
            continue;
        }
        if (noValue(value)) {
            // The described type is put back because an earlier row may have left another one
            // here. The added bit marks the value as nullable, so that the engine reads the -1 in
            // the indicator.
            v.sqltype = short(described.sqltype | 1);
            v.sqlsubtype = described.sqlsubtype;
            v.sqlscale = described.sqlscale;
            v.sqllen = described.sqllen;
            v.sqldata = nullptr;
            m_nulls[k] = -1;
            continue;
        }
        switch (value.typeId()) {
        case QMetaType::QString:
            m_texts[k] = value.toString().toUtf8();
            // sqllen is a short and counts UTF-8 bytes, not characters: 10922 Hangul syllables of
            // three bytes make 32766 and pass, 10923 make 32769 and are refused.
            if (m_texts[k].size() > 32767) {
                if (badAt)
                    *badAt = i;
                return false;
            }
            v.sqltype = SQL_TEXT + 1;
            // A text column's character set as described (the connection's); digits for a number
            // column need none.
            v.sqlsubtype = isText(short(described.sqltype & ~1)) ? described.sqlsubtype : 0;
            v.sqllen = short(m_texts[k].size());
            v.sqldata = m_texts[k].data();
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
            m_numbers[k] = value.toLongLong();
            v.sqltype = SQL_INT64 + 1;
            v.sqllen = sizeof(ISC_INT64);
            v.sqldata = reinterpret_cast<ISC_SCHAR*>(&m_numbers[k]);
            break;
        case QMetaType::Double:
            m_doubles[k] = value.toDouble();
            v.sqltype = SQL_DOUBLE + 1;
            v.sqllen = sizeof(double);
            v.sqldata = reinterpret_cast<ISC_SCHAR*>(&m_doubles[k]);
            break;
        case QMetaType::QDate:
            // A date, a time or both share the mark's one timestamp slot, with sqldata pointing at
            // the part that is sent.
            m_times[k].timestamp_date = engineDate(value.toDate());
            v.sqltype = SQL_TYPE_DATE + 1;
            v.sqllen = sizeof(ISC_DATE);
            v.sqldata = reinterpret_cast<ISC_SCHAR*>(&m_times[k].timestamp_date);
            break;
        case QMetaType::QTime:
            m_times[k].timestamp_time = engineTime(value.toTime());
            v.sqltype = SQL_TYPE_TIME + 1;
            v.sqllen = sizeof(ISC_TIME);
            v.sqldata = reinterpret_cast<ISC_SCHAR*>(&m_times[k].timestamp_time);
            break;
        case QMetaType::QDateTime: {
            const QDateTime t = value.toDateTime();
            // Date and time are taken as the QDateTime shows them, without conversion to another
            // time zone.
            m_times[k] = {engineDate(t.date()), engineTime(t.time())};
            v.sqltype = SQL_TIMESTAMP + 1;
            v.sqllen = sizeof(ISC_TIMESTAMP);
            v.sqldata = reinterpret_cast<ISC_SCHAR*>(&m_times[k]);
            break;
        }
        default:
            if (badAt)
                *badAt = i;
            return false;
        }
    }
    sqlda()->sqld = short(count());
    return true;
}

} // namespace FbParams
