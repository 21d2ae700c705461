// A write whose one large value is a file: the file goes into its blob in the largest segments
// the client takes, straight from a small buffer, inside the data module's open transaction.
// Bound through the driver, the whole file would first sit in memory, and a stored drawing of
// 50 MB spent most of its time there. A stored file is read back the same way: through the
// driver the blob came in small segments into one growing buffer, six times a plain copy.
#include "core/DM.h"
#include "core/FbParams.h"
#include "core/FbSession.h"

#include <QElapsedTimer>
#include <QIODevice>

#include <memory>

namespace {

const QString kNoTransaction = QStringLiteral("파일 저장은 저장 작업 안에서만 할 수 있습니다.");
const QString kUnreadable = QStringLiteral("파일을 읽는 중 오류가 발생했습니다.");

// Streams the device into a new blob of the transaction; its id in *id.
bool writeBlob(ISC_STATUS* status, isc_db_handle* db, isc_tr_handle* tr, QIODevice& file, ISC_QUAD* id,
               bool* readFailed) {
    isc_blob_handle blob = 0;
    if (isc_create_blob2(status, db, tr, &blob, id, 0, nullptr) || FbParams::failed(status))
        return false;
    std::unique_ptr<char[]> buffer(new char[65535]);
    for (;;) {
        const qint64 got = file.read(buffer.get(), 65535);
        if (got == 0)
            break;
        ISC_STATUS_ARRAY ignored{};
        if (got < 0) {
            *readFailed = true;
            isc_cancel_blob(ignored, &blob);
            return false;
        }
        if (isc_put_segment(status, &blob, static_cast<unsigned short>(got), buffer.get()) ||
            FbParams::failed(status)) {
            isc_cancel_blob(ignored, &blob);
            return false;
        }
    }
    return !isc_close_blob(status, &blob) && !FbParams::failed(status);
}

const QString kUnwritable = QStringLiteral("파일을 쓰는 중 오류가 발생했습니다.");

// Streams the blob into the device; false with the engine's words in `status`, or with
// *writeFailed set when the device took less than it was given.
bool readBlob(ISC_STATUS* status, isc_db_handle* db, isc_tr_handle* tr, ISC_QUAD* id, QIODevice& out,
              bool* writeFailed) {
    isc_blob_handle blob = 0;
    if (isc_open_blob2(status, db, tr, &blob, id, 0, nullptr) || FbParams::failed(status))
        return false;
    std::unique_ptr<char[]> buffer(new char[65535]);
    bool ok = true;
    for (;;) {
        unsigned short got = 0;
        const ISC_STATUS rc = isc_get_segment(status, &blob, &got, 65535, buffer.get());
        // A part of a segment longer than the buffer comes with isc_segment; the end with
        // isc_segstr_eof.
        if (rc != 0 && status[1] != isc_segment) {
            ok = status[1] == isc_segstr_eof;
            break;
        }
        if (out.write(buffer.get(), got) != got) {
            *writeFailed = true;
            ok = false;
            break;
        }
    }
    ISC_STATUS_ARRAY closing{};
    isc_close_blob(ok ? status : closing, &blob);
    return ok && !FbParams::failed(status);
}

} // namespace

TDM::FileRead TDM::ReadFile(const QString& sql, const QVariantList& binds, QIODevice& out) {
    if (refuseStatement(false) || !ensureConnected())
        return FileRead::Failed;
    quintptr attachment = 0, transaction = 0;
    const bool inSave = clientHandles(&attachment, &transaction);
    isc_db_handle db = isc_db_handle(attachment);
    ++m_statements;
    FbSession::clearLastFailure();
    QElapsedTimer took;
    took.start();
    ISC_STATUS_ARRAY status{};
    bool writeFailed = false, unsupported = false, row = false, null = false;
    const QByteArray text = sql.toUtf8();
    const bool ok = runAlive([&] {
        isc_tr_handle tr = isc_tr_handle(transaction);
        if (!inSave) {
            static const char readOnly[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                            isc_tpb_rec_version};
            if (isc_start_transaction(status, &tr, 1, &db, short(sizeof readOnly), readOnly) ||
                FbParams::failed(status))
                return false;
        }
        bool done = false;
        {
            FbParams::Statement st;
            ISC_QUAD id{};
            if (st.prepare(status, &db, &tr, text)) {
                unsupported = !st.input().fill(binds);
                done = !unsupported && st.fetchBlob(status, &tr, &row, &null, &id) &&
                       (null || readBlob(status, &db, &tr, &id, out, &writeFailed));
                unsupported = unsupported || (!done && !FbParams::failed(status) && !writeFailed);
            }
        }
        if (!inSave) {
            ISC_STATUS_ARRAY ending{};
            isc_commit_transaction(ending, &tr);
            if (tr)
                isc_rollback_transaction(ending, &tr);
        }
        return done;
    });
    if (ok) {
        m_waitTimedOut = m_conflict = false;
        m_lastError.clear();
        return !row ? FileRead::NoRow : null ? FileRead::Null : FileRead::Written;
    }
    if (writeFailed || unsupported) {
        m_lastError = writeFailed ? kUnwritable : FbParams::unsupportedText();
        m_waitTimedOut = m_conflict = false;
        return FileRead::Failed;
    }
    noteFailure(took.elapsed(), FbSession::statusText(status, QStringLiteral(" ")));
    return FileRead::Failed;
}

bool TDM::ExecWithFile(const QString& sql, const QVariantList& binds, int fileAt, QIODevice& file) {
    if (closedToWrites() || refuseStatement(true))
        return false;
    quintptr attachment = 0, transaction = 0;
    if (!clientHandles(&attachment, &transaction)) {
        m_lastError = kNoTransaction;
        return false;
    }
    if (fileAt < 0 || fileAt >= binds.size()) {
        m_lastError = FbParams::unsupportedText();
        return false;
    }
    isc_db_handle db = isc_db_handle(attachment);
    isc_tr_handle tr = isc_tr_handle(transaction);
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
        FbParams::Statement st;
        if (!st.prepare(status, &db, &tr, text))
            return false;
        if (!st.input().fill(binds, fileAt, &id)) {
            unsupported = true;
            return false;
        }
        return st.execute(status, &tr);
    });
    if (ok) {
        m_waitTimedOut = m_conflict = false;
        m_lastError.clear();
        return true;
    }
    if (readFailed || unsupported) {
        m_lastError = readFailed ? kUnreadable : FbParams::unsupportedText();
        m_waitTimedOut = m_conflict = false;
        m_txFailed = true;
        return false;
    }
    noteFailure(took.elapsed(), FbSession::statusText(status, QStringLiteral(" ")));
    return false;
}
