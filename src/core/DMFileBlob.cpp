// A write whose one large value is a file: the file goes into its blob in the largest segments
// the client takes, straight from a small buffer, inside the data module's open transaction.
// Bound through the driver, the whole file would first sit in memory, and a stored drawing of
// 50 MB spent most of its time there.
#include "core/DM.h"
#include "core/FbSession.h"

#include <QElapsedTimer>
#include <QIODevice>
#include <QSqlDriver>

#include <cstring>
#include <ibase.h>
#include <memory>
#include <vector>

namespace {

const QString kNoTransaction = QStringLiteral("파일 저장은 저장 작업 안에서만 할 수 있습니다.");
const QString kUnreadable = QStringLiteral("파일을 읽는 중 오류가 발생했습니다.");

bool failed(const ISC_STATUS* status) { return status[0] == isc_arg_gds && status[1] != 0; }

// A statement handle freed when it goes.
struct Statement {
    isc_stmt_handle handle = 0;
    ~Statement() {
        if (handle) {
            ISC_STATUS_ARRAY ignored{};
            isc_dsql_free_statement(ignored, &handle, DSQL_drop);
        }
    }
};

// The statement's input area, sized for `n` values.
struct InputArea {
    std::vector<char> bytes;
    explicit InputArea(int n) : bytes(XSQLDA_LENGTH(n > 0 ? n : 1), 0) {
        sqlda()->version = SQLDA_VERSION1;
        sqlda()->sqln = short(n > 0 ? n : 1);
    }
    XSQLDA* sqlda() { return reinterpret_cast<XSQLDA*>(bytes.data()); }
};

// Streams the device into a new blob of the transaction; its id in *id.
bool writeBlob(ISC_STATUS* status, isc_db_handle* db, isc_tr_handle* tr, QIODevice& file, ISC_QUAD* id,
               bool* readFailed) {
    isc_blob_handle blob = 0;
    if (isc_create_blob2(status, db, tr, &blob, id, 0, nullptr) || failed(status))
        return false;
    std::unique_ptr<char[]> buffer(new char[65535]);
    for (;;) {
        const qint64 got = file.read(buffer.get(), 65535);
        if (got == 0)
            break;
        if (got < 0) {
            *readFailed = true;
            isc_cancel_blob(status, &blob);
            return false;
        }
        if (isc_put_segment(status, &blob, static_cast<unsigned short>(got), buffer.get()) || failed(status)) {
            ISC_STATUS_ARRAY ignored{};
            isc_cancel_blob(ignored, &blob);
            return false;
        }
    }
    return !isc_close_blob(status, &blob) && !failed(status);
}

// Fills the described input with the values; texts as UTF-8 in the connection's character set,
// whole numbers as 64-bit integers, the file's blob at `fileAt`. False for a kind of value a
// file's row never holds.
bool fill(XSQLDA* in, const QVariantList& binds, int fileAt, const ISC_QUAD& id, std::vector<QByteArray>& texts,
          std::vector<ISC_INT64>& numbers, std::vector<ISC_QUAD>& blobs, std::vector<short>& nulls) {
    texts.resize(size_t(binds.size()));
    numbers.resize(size_t(binds.size()));
    blobs.assign(1, id);
    nulls.assign(size_t(binds.size()), 0);
    for (int i = 0; i < binds.size(); ++i) {
        XSQLVAR& v = in->sqlvar[i];
        const QVariant& value = binds.at(i);
        v.sqlind = &nulls[size_t(i)];
        const short charset = short((v.sqltype & ~1) == SQL_TEXT || (v.sqltype & ~1) == SQL_VARYING ? v.sqlsubtype : 0);
        if (i == fileAt) {
            v.sqltype = SQL_BLOB + 1;
            v.sqldata = reinterpret_cast<ISC_SCHAR*>(&blobs.front());
            v.sqllen = sizeof(ISC_QUAD);
        } else if (value.isNull()) {
            v.sqltype |= 1;
            nulls[size_t(i)] = -1;
        } else if (value.typeId() == QMetaType::QString) {
            texts[size_t(i)] = value.toString().toUtf8();
            if (texts[size_t(i)].size() > 32767)
                return false;
            v.sqltype = SQL_TEXT + 1;
            v.sqlsubtype = charset; // the engine refuses a text too long for its column
            v.sqllen = short(texts[size_t(i)].size());
            v.sqldata = texts[size_t(i)].data();
        } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
            numbers[size_t(i)] = value.toLongLong();
            v.sqltype = SQL_INT64 + 1;
            v.sqlsubtype = 0;
            v.sqlscale = 0;
            v.sqllen = sizeof(ISC_INT64);
            v.sqldata = reinterpret_cast<ISC_SCHAR*>(&numbers[size_t(i)]);
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

bool TDM::ExecWithFile(const QString& sql, const QVariantList& binds, int fileAt, QIODevice& file) {
    if (closedToWrites() || refuseStatement(true))
        return false;
    const QVariant h = Database1.driver() ? Database1.driver()->handle() : QVariant();
    isc_db_handle db = 0;
    if (h.isValid() && h.metaType().sizeOf() == int(sizeof db))
        std::memcpy(&db, h.constData(), sizeof db);
    isc_tr_handle tr = isc_tr_handle(m_txHandle);
    if (m_txDepth == 0 || !tr || !db || FbSession::lastStarted(db) != tr) {
        m_lastError = kNoTransaction;
        return false;
    }
    ++m_statements;
    FbSession::clearLastFailure();
    QElapsedTimer took;
    took.start();
    ISC_STATUS_ARRAY status{};
    bool readFailed = false;
    bool unsupported = false;
    const QByteArray text = sql.toUtf8();
    const bool ok = runAlive([&] {
        ISC_QUAD id{};
        if (!writeBlob(status, &db, &tr, file, &id, &readFailed))
            return false;
        Statement st;
        InputArea in(int(binds.size()));
        if (isc_dsql_allocate_statement(status, &db, &st.handle) ||
            isc_dsql_prepare(status, &tr, &st.handle, 0, text.constData(), SQL_DIALECT_V6, nullptr) ||
            isc_dsql_describe_bind(status, &st.handle, SQL_DIALECT_V6, in.sqlda()))
            return false;
        if (in.sqlda()->sqld != binds.size() || fileAt < 0 || fileAt >= binds.size()) {
            unsupported = true;
            return false;
        }
        std::vector<QByteArray> texts;
        std::vector<ISC_INT64> numbers;
        std::vector<ISC_QUAD> blobs;
        std::vector<short> nulls;
        if (!fill(in.sqlda(), binds, fileAt, id, texts, numbers, blobs, nulls)) {
            unsupported = true;
            return false;
        }
        return !isc_dsql_execute(status, &tr, &st.handle, SQL_DIALECT_V6, in.sqlda()) && !failed(status);
    });
    if (ok) {
        m_waitTimedOut = m_conflict = false;
        m_lastError.clear();
        return true;
    }
    if (readFailed || unsupported) {
        m_lastError = readFailed ? kUnreadable : QStringLiteral("저장할 수 없는 값입니다.");
        m_waitTimedOut = m_conflict = false;
        m_txFailed = true;
        return false;
    }
    noteFailure(took.elapsed(), FbSession::statusText(status, QStringLiteral(" ")));
    return false;
}
