#include "core/BulkStatement.h"

#include "core/DM.h"
#include "core/FbParams.h"
#include "core/FbSession.h"

#include <QElapsedTimer>

namespace {
const QString kNoTransaction = QStringLiteral("여러 줄의 저장은 저장 작업 안에서만 할 수 있습니다.");
} // namespace

struct BulkStatement::Prepared {
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    FbParams::Statement statement;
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
    const bool ok = DM->runAlive([&] {
        return p->statement.prepare(status, &p->db, &p->tr, text);
    });
    if (!ok) {
        DM->setLastError(FbSession::statusText(status, QStringLiteral(" ")));
        return false;
    }
    d = std::move(p);
    DM->setLastError({});
    return true;
}

bool BulkStatement::exec(const QList<QVariantList>& rows, qsizetype from, qsizetype to, qsizetype* failedAt) {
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
    qsizetype at = from;
    qint64 rowStarted = 0;
    bool unsupported = false;
    ISC_STATUS_ARRAY status{};
    // One hand-over for the whole run: the rows of an upload cost what they cost in place.
    const bool ok = DM->runAlive([&] {
        for (; at < to; ++at) {
            rowStarted = took.elapsed();
            if (!d->statement.input().fill(rows.at(at))) {
                unsupported = true;
                return false;
            }
            if (!d->statement.execute(status, &d->tr))
                return false;
        }
        return true;
    });
    for (qsizetype n = from; n < at + (ok ? 0 : 1); ++n)
        DM->countStatement();
    if (ok) {
        DM->setLastError({});
        return true;
    }
    if (failedAt)
        *failedAt = at;
    if (unsupported)
        DM->setLastError(FbParams::unsupportedText());
    else
        DM->noteFailure(took.elapsed() - rowStarted, FbSession::statusText(status, QStringLiteral(" ")));
    return false;
}
