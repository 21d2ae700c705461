#pragma once
// The lightest hand-written save of rows, what an upload's save is measured against: one INSERT
// prepared on the client library, every row's values laid out beforehand in the statement's own
// parameter form, then executed row by row in one transaction and committed.
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <ibase.h>

#include <cstring>
#include <vector>

namespace RawInserts {

namespace detail {

// A decimal text or a number as the integer of a column with `scale` decimals (scale ≤ 0).
inline ISC_INT64 scaled(const QVariant& v, int scale) {
    const QString text = v.toString();
    ISC_INT64 whole = 0;
    int decimals = -1;
    bool negative = false;
    for (QChar c : text) {
        if (c == u'-')
            negative = true;
        else if (c == u'.')
            decimals = 0;
        else if (c.isDigit() && (decimals < 0 || decimals < -scale)) {
            whole = whole * 10 + c.digitValue();
            if (decimals >= 0)
                ++decimals;
        }
    }
    for (int d = qMax(decimals, 0); d < -scale; ++d)
        whole *= 10;
    return negative ? -whole : whole;
}

} // namespace detail

// The client library's handle of a connection's attachment.
inline isc_db_handle attachment(const QSqlDatabase& db) {
    const QVariant h = db.driver()->handle();
    isc_db_handle handle = 0;
    if (h.isValid() && h.metaType().sizeOf() == int(sizeof(isc_db_handle)))
        std::memcpy(&handle, h.constData(), sizeof(isc_db_handle));
    return handle;
}

// Empties `table` and reads it through once, so that the engine clears the deleted rows (and
// their index entries) away now and no later save pays for them. Not through ExecQuery: emptying
// a large table on a busy disk may outlast its wait for locked rows.
inline void emptyTable(const QSqlDatabase& db, const QString& table) {
    QSqlQuery q(db);
    q.exec(QStringLiteral("DELETE FROM ") + table);
    q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    q.next();
    q.finish();
}

// Inserts `rows` (the values of the marks of `sql`, in order) on the attachment `db` in one
// transaction. *seconds gets the time of the executes and the commit; false with the engine's
// first code in *error when a call fails (the transaction is rolled back).
inline bool run(isc_db_handle db, const QString& sql, const QList<QVariantList>& rows, double* seconds,
                QString* error) {
    ISC_STATUS_ARRAY status{};
    isc_tr_handle tr = 0;
    isc_stmt_handle stmt = 0;
    static const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait};
    const auto fail = [&](const char* what) {
        *error = QString::fromLatin1(what) + QStringLiteral(": ") + QString::number(status[1]);
        ISC_STATUS_ARRAY s{};
        if (stmt)
            isc_dsql_free_statement(s, &stmt, DSQL_drop);
        if (tr)
            isc_rollback_transaction(s, &tr);
        return false;
    };
    if (isc_start_transaction(status, &tr, 1, &db, short(sizeof tpb), tpb))
        return fail("start");
    const QByteArray text = sql.toUtf8();
    if (isc_dsql_allocate_statement(status, &db, &stmt) ||
        isc_dsql_prepare(status, &tr, &stmt, 0, text.constData(), 3, nullptr))
        return fail("prepare");
    const int n = rows.isEmpty() ? 0 : int(rows.first().size());
    std::vector<char> daBytes(XSQLDA_LENGTH(qMax(n, 1)));
    auto* in = reinterpret_cast<XSQLDA*>(daBytes.data());
    in->version = SQLDA_VERSION1;
    in->sqln = short(qMax(n, 1));
    if (isc_dsql_describe_bind(status, &stmt, 1, in) || in->sqld != n)
        return fail("describe");

    // Each row's block: per parameter its null flag and its data, in the statement's types.
    std::vector<size_t> at(size_t(n) + 1);
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = in->sqlvar[i];
        v.sqltype = short(v.sqltype | 1);
        const size_t size = (v.sqltype & ~1) == SQL_VARYING ? size_t(v.sqllen) + 2 : size_t(v.sqllen);
        at[size_t(i) + 1] = (at[size_t(i)] + sizeof(short) + size + 7) & ~size_t(7);
    }
    const size_t block = at[size_t(n)];
    std::vector<char> laid(block * size_t(rows.size()));
    for (qsizetype r = 0; r < rows.size(); ++r) {
        for (int i = 0; i < n; ++i) {
            const XSQLVAR& v = in->sqlvar[i];
            char* p = laid.data() + size_t(r) * block + at[size_t(i)];
            auto* null = reinterpret_cast<short*>(p);
            char* data = p + sizeof(short);
            const QVariant& value = rows.at(r).at(i);
            *null = value.isNull() ? -1 : 0;
            if (value.isNull())
                continue;
            switch (v.sqltype & ~1) {
            case SQL_VARYING: {
                const QByteArray utf8 = value.toString().toUtf8();
                const short len = short(qMin<qsizetype>(utf8.size(), v.sqllen));
                std::memcpy(data, &len, sizeof len);
                std::memcpy(data + 2, utf8.constData(), size_t(len));
                break;
            }
            case SQL_TEXT: {
                const QByteArray utf8 = value.toString().toUtf8();
                std::memset(data, ' ', size_t(v.sqllen));
                std::memcpy(data, utf8.constData(), size_t(qMin<qsizetype>(utf8.size(), v.sqllen)));
                break;
            }
            case SQL_SHORT: {
                const short s = short(detail::scaled(value, v.sqlscale));
                std::memcpy(data, &s, sizeof s);
                break;
            }
            case SQL_LONG: {
                const ISC_LONG l = ISC_LONG(detail::scaled(value, v.sqlscale));
                std::memcpy(data, &l, sizeof l);
                break;
            }
            case SQL_INT64: {
                const ISC_INT64 w = detail::scaled(value, v.sqlscale);
                std::memcpy(data, &w, sizeof w);
                break;
            }
            case SQL_DOUBLE: {
                const double d = value.toDouble();
                std::memcpy(data, &d, sizeof d);
                break;
            }
            case SQL_TYPE_DATE: {
                const ISC_DATE d = ISC_DATE(value.toDate().toJulianDay() - 2400001);
                std::memcpy(data, &d, sizeof d);
                break;
            }
            case SQL_TIMESTAMP: {
                const QDateTime t = value.toDateTime();
                const ISC_TIMESTAMP s{ISC_DATE(t.date().toJulianDay() - 2400001),
                                      ISC_TIME(t.time().msecsSinceStartOfDay() * 10)};
                std::memcpy(data, &s, sizeof s);
                break;
            }
            default:
                return fail("layout");
            }
        }
    }

    QElapsedTimer clock;
    clock.start();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        char* row = laid.data() + size_t(r) * block;
        for (int i = 0; i < n; ++i) {
            in->sqlvar[i].sqlind = reinterpret_cast<short*>(row + at[size_t(i)]);
            in->sqlvar[i].sqldata = row + at[size_t(i)] + sizeof(short);
        }
        if (isc_dsql_execute(status, &tr, &stmt, 1, in))
            return fail("execute");
    }
    isc_dsql_free_statement(status, &stmt, DSQL_drop);
    stmt = 0;
    if (isc_commit_transaction(status, &tr))
        return fail("commit");
    *seconds = clock.nsecsElapsed() / 1e9;
    return true;
}

} // namespace RawInserts
