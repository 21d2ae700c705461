#include "core/BulkStatement.h"

#include "core/DM.h"
#include "core/FbParams.h"
#include "core/FbSession.h"

#include <QDateTime>
#include <QElapsedTimer>

#include <cstring>
#include <limits>
#include <utility>

namespace {
const QString kNoTransaction = QStringLiteral("여러 줄의 저장은 저장 작업 안에서만 할 수 있습니다.");

bool integral(short type) { return type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64; }

// A plain decimal text ("-1234.5") as the whole number of a column keeping `places` decimals, when
// it is one exactly: a minus sign or none, digits, at most `places` of them after a point, within
// 64 bits. Anything else is left to the engine.
bool scaledExactly(QStringView text, int places, qint64* out) {
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text.front() == u'-';
    if (negative)
        ++i;
    quint64 whole = 0;
    int digits = 0, decimals = -1;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'.' && decimals < 0 && digits > 0) {
            decimals = 0;
            continue;
        }
        if (c < u'0' || c > u'9' || (decimals >= 0 && ++decimals > places) ||
            whole > (std::numeric_limits<quint64>::max() - 9) / 10)
            return false;
        whole = whole * 10 + (c - u'0');
        ++digits;
    }
    if (digits == 0 || decimals == 0)
        return false;
    for (int d = qMax(decimals, 0); d < places; ++d) {
        if (whole > std::numeric_limits<quint64>::max() / 10)
            return false;
        whole *= 10;
    }
    if (whole > quint64(std::numeric_limits<qint64>::max()))
        return false;
    *out = negative ? -qint64(whole) : qint64(whole);
    return true;
}

// A whole number times 10^places, within 64 bits.
bool scaledWhole(qint64 value, int places, qint64* out) {
    for (int d = 0; d < places; ++d)
        if (__builtin_mul_overflow(value, qint64(10), &value))
            return false;
    *out = value;
    return true;
}

// Lays out one row's values after those laid before, each in its column's own form where that holds it
// exactly, else as the engine is handed it to convert. False for a kind of value nothing binds.
class RowLayout {
public:
    RowLayout(const std::vector<XSQLVAR>& described, BulkStatement::Laid& laid)
        : m_described(described), m_laid(laid) {}

    bool add(const QVariantList& values) {
        if (values.size() != qsizetype(m_described.size()))
            return false;
        for (size_t i = 0; i < m_described.size(); ++i)
            if (!value(m_described[i], values.at(qsizetype(i))))
                return false;
        return true;
    }

private:
    using Slot = BulkStatement::Laid::Slot;

    char* place(Slot slot, size_t size) {
        const size_t at = (m_laid.bytes.size() + 7) & ~size_t(7);
        m_laid.bytes.resize(at + size);
        slot.at = quint32(at);
        m_laid.marks.push_back(slot);
        return m_laid.bytes.data() + at;
    }
    template <class T>
    void number(short type, short scale, T value) {
        std::memcpy(place({0, short(type + 1), short(sizeof(T)), scale, 0}, sizeof(T)), &value, sizeof(T));
    }
    // A whole number of a column keeping `scale` decimals, in the column's own type when it fits.
    void scaled(const XSQLVAR& column, qint64 w) {
        const short type = short(column.sqltype & ~1);
        if (type == SQL_SHORT && w >= std::numeric_limits<short>::min() && w <= std::numeric_limits<short>::max())
            number(SQL_SHORT, column.sqlscale, short(w));
        else if (type != SQL_INT64 && w >= std::numeric_limits<ISC_LONG>::min() &&
                 w <= std::numeric_limits<ISC_LONG>::max())
            number(SQL_LONG, column.sqlscale, ISC_LONG(w));
        else
            number(SQL_INT64, column.sqlscale, ISC_INT64(w)); // the engine refuses what its column cannot hold
    }

    bool value(const XSQLVAR& column, const QVariant& value) {
        const short type = short(column.sqltype & ~1);
        if (FbParams::noValue(value)) {
            m_laid.marks.push_back({BulkStatement::Laid::NoValue, short(column.sqltype | 1), column.sqllen,
                                    column.sqlscale, column.sqlsubtype});
            return true;
        }
        switch (value.typeId()) {
        case QMetaType::QString: {
            const QString& text = *static_cast<const QString*>(value.constData());
            qint64 w = 0;
            if (integral(type) && column.sqlscale <= 0 && scaledExactly(text, -column.sqlscale, &w)) {
                scaled(column, w);
                return true;
            }
            const QByteArray utf8 = text.toUtf8();
            if (utf8.size() > 32767)
                return false;
            const short len = short(utf8.size());
            // In the column's own form, its full width as the engine described it; not a text
            // ending in a blank, which that form would keep past the column's length where a
            // conversion drops it.
            if (type == SQL_VARYING && len <= column.sqllen && !utf8.endsWith(' ')) {
                char* p = place({0, short(SQL_VARYING + 1), column.sqllen, 0, column.sqlsubtype},
                                size_t(column.sqllen) + 2);
                std::memcpy(p, &len, sizeof len);
                std::memcpy(p + 2, utf8.constData(), size_t(len));
                return true;
            }
            // A text column's character set as described (the connection's); digits for a number
            // column need none.
            const short subtype = (type == SQL_TEXT || type == SQL_VARYING) ? column.sqlsubtype : 0;
            std::memcpy(place({0, short(SQL_TEXT + 1), len, 0, subtype}, size_t(len)), utf8.constData(), size_t(len));
            return true;
        }
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short: {
            const qint64 whole = value.toLongLong();
            qint64 w = 0;
            if (integral(type) && column.sqlscale <= 0 && scaledWhole(whole, -column.sqlscale, &w))
                scaled(column, w);
            else
                number(SQL_INT64, 0, ISC_INT64(whole));
            return true;
        }
        case QMetaType::Double:
            number(SQL_DOUBLE, 0, value.toDouble());
            return true;
        case QMetaType::QDate:
            number(SQL_TYPE_DATE, 0, FbParams::engineDate(value.toDate()));
            return true;
        case QMetaType::QTime:
            number(SQL_TYPE_TIME, 0, FbParams::engineTime(value.toTime()));
            return true;
        case QMetaType::QDateTime: {
            const QDateTime t = value.toDateTime();
            number(SQL_TIMESTAMP, 0, ISC_TIMESTAMP{FbParams::engineDate(t.date()), FbParams::engineTime(t.time())});
            return true;
        }
        default:
            return false;
        }
    }

    const std::vector<XSQLVAR>& m_described;
    BulkStatement::Laid& m_laid;
};

} // namespace

struct BulkStatement::Prepared {
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    FbParams::Statement statement;
    short null = -1, present = 0; // what each value's null flag points at
};

BulkStatement::BulkStatement() = default;
BulkStatement::~BulkStatement() = default;

bool BulkStatement::prepare(const QString& sql) {
    d.reset();
    if (!DM || DM->closedToWrites() || DM->refuseStatement(true) || !DM->ensureConnected())
        return false;
    quintptr attachment = 0, transaction = 0;
    if (!DM->clientHandles(&attachment, &transaction)) {
        DM->setLastError(kNoTransaction);
        return false;
    }
    auto p = std::make_unique<Prepared>();
    p->db = isc_db_handle(attachment);
    p->tr = isc_tr_handle(transaction);
    ISC_STATUS_ARRAY status{};
    const QByteArray text = sql.toUtf8();
    FbSession::clearLastFailure();
    const bool ok = DM->runAlive([&] {
        return p->statement.prepare(status, &p->db, &p->tr, text);
    });
    if (!ok) {
        DM->noteEngineText(FbSession::statusText(status, QStringLiteral(" ")));
        return false;
    }
    d = std::move(p);
    DM->setLastError({});
    return true;
}

BulkStatement::Laid BulkStatement::layOut(const QList<QVariantList>& rows) const {
    Laid laid;
    if (!d)
        return laid;
    const std::vector<XSQLVAR>& described = d->statement.input().described();
    laid.marks.reserve(size_t(rows.size()) * described.size());
    // Room for every row at its columns' full widths, so that the run is laid out without moving.
    size_t perRow = 0;
    for (const XSQLVAR& column : described)
        perRow += (size_t(qMax<short>(column.sqllen, 8)) + 2 + 7) & ~size_t(7);
    laid.bytes.reserve(size_t(rows.size()) * perRow);
    RowLayout row(described, laid);
    for (const QVariantList& values : rows) {
        if (!row.add(values)) {
            laid.marks.resize(size_t(laid.rows) * described.size());
            laid.unsupportedAt = laid.rows;
            break;
        }
        ++laid.rows;
    }
    return laid;
}

bool BulkStatement::exec(const Laid& laid, qsizetype* failedAt) {
    bool given = false, finished = false;
    qsizetype ran = 0;
    const bool ok = execRuns([&]() -> const Laid* { return std::exchange(given, true) ? nullptr : &laid; },
                             laid.rows + 1, &ran, &finished);
    if (!ok && failedAt)
        *failedAt = ran;
    return ok;
}

bool BulkStatement::execRuns(const std::function<const Laid*()>& next, qsizetype most, qsizetype* ran,
                             bool* finished, std::atomic<qsizetype>* done) {
    *ran = 0;
    *finished = false;
    if (done)
        done->store(0, std::memory_order_relaxed);
    if (!d || !DM || DM->closedToWrites() || DM->refuseStatement(true))
        return false;
    // The transaction it was prepared in must still be the open one.
    quintptr attachment = 0, transaction = 0;
    if (!DM->clientHandles(&attachment, &transaction) || isc_tr_handle(transaction) != d->tr) {
        DM->setLastError(kNoTransaction);
        return false;
    }
    FbSession::clearLastFailure();
    QElapsedTimer took;
    took.start();
    XSQLDA* da = d->statement.input().sqlda();
    const size_t marks = d->statement.input().described().size();
    da->sqld = short(marks);
    qsizetype count = 0;
    qint64 rowStarted = 0;
    bool unsupported = false;
    ISC_STATUS_ARRAY status{};
    // One hand-over for all the runs: the rows of an upload cost what they cost in place. The
    // window paints early in it and every few tens of milliseconds after.
    const bool ok = DM->runAlive([&] {
        while (count < most) {
            const Laid* laid = next();
            if (!laid) {
                *finished = true;
                return true;
            }
            char* bytes = const_cast<char*>(laid->bytes.data()); // the client library only reads input values
            for (qsizetype at = 0; at < laid->rows; ++at) {
                rowStarted = took.elapsed();
                const Laid::Slot* slot = laid->marks.data() + size_t(at) * marks;
                for (size_t i = 0; i < marks; ++i) {
                    XSQLVAR& v = da->sqlvar[i];
                    v.sqltype = slot[i].type;
                    v.sqllen = slot[i].len;
                    v.sqlscale = slot[i].scale;
                    v.sqlsubtype = slot[i].subtype;
                    const bool none = slot[i].at == Laid::NoValue;
                    v.sqldata = none ? nullptr : bytes + slot[i].at;
                    v.sqlind = none ? &d->null : &d->present;
                }
                if (!d->statement.execute(status, &d->tr))
                    return false;
                ++count;
                if (done)
                    done->store(count, std::memory_order_relaxed);
            }
            if (laid->unsupportedAt >= 0) {
                unsupported = true;
                return false;
            }
        }
        return true;
    }, 10);
    *ran = count;
    for (qsizetype n = 0; n < count + (ok ? 0 : 1); ++n)
        DM->countStatement();
    if (ok) {
        DM->setLastError({});
        return true;
    }
    if (unsupported)
        DM->setLastError(FbParams::unsupportedText());
    else
        DM->noteFailure(took.elapsed() - rowStarted, FbSession::statusText(status, QStringLiteral(" ")));
    return false;
}
