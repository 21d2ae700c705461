#include "core/Stock.h"
#include "core/DM.h"
#include "core/Schema.h"
#include "core/SqlRoutines.h"
#include "platform/NumberFormat.h"
#include "platform/StrictReading.h"

#include <QSqlQuery>
#include <algorithm>
#include <optional>

namespace {

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

// The MERGE's source row: the item code cast as wide as the stock table holds it (the declared
// width, built once).
const QString& mergeSql() {
    static const QString sql = [] {
    const int width = std::max(1, Schema::columnWidth(QStringLiteral("TF_STOCK"), QStringLiteral("ITEM_CD")));
    return QStringLiteral("MERGE INTO TF_STOCK S USING (SELECT CAST(? AS VARCHAR(%1)) AS ITEM_CD, "
                          "CAST(? AS NUMERIC(18,2)) AS QTY FROM RDB$DATABASE) N ON S.ITEM_CD = N.ITEM_CD "
                          "WHEN MATCHED THEN UPDATE SET QTY = S.QTY + N.QTY "
                          "WHEN NOT MATCHED THEN INSERT (ITEM_CD, QTY) VALUES (N.ITEM_CD, N.QTY)")
        .arg(width);
    }();
    return sql;
}

} // namespace

bool ExecStockSql(const QString& sql, const QVariantList& binds, QString* error) {
    QSqlQuery q = DM->newQuery();
    if (DM->ExecQuery(q, sql, binds))
        return true;
    setError(error, DM->lastError());
    return false;
}

bool PostStockMovement(quint8 direction, const QList<StockEntry>& entries, QString* error) {
    if (direction != StockReceipt && direction != StockIssue)
        return true;

    // Check every quantity first, so that a bad one moves nothing.
    QStringList quantities;
    for (const StockEntry& e : entries) {
        // As it stands (blank is 0): a text that is no number moves nothing.
        const QString q =
            Strict::readNumber(e.quantity.trimmed().isEmpty() ? QStringLiteral("0") : e.quantity, {15, 6}).text;
        if ((e.operation == StockPost || e.operation == StockReverse) && q.isEmpty()) {
            setError(error, QStringLiteral("수량이 잘못 입력되었습니다: ") + e.quantity);
            return false;
        }
        quantities << q;
    }

    // Joins the caller's transaction; commits only when there is none. A lone change outside one
    // is a single statement, whole or not at all by itself: it runs as such, on the statement the
    // connection keeps prepared.
    const auto moves = [](const StockEntry& e) { return e.operation == StockPost || e.operation == StockReverse; };
    const bool alone = !DM->inTransaction() && std::count_if(entries.begin(), entries.end(), moves) == 1;
    std::optional<Transaction> tx;
    if (!alone && !tx.emplace().active()) {
        setError(error, DM->lastError());
        return false;
    }
    for (int i = 0; i < entries.size(); ++i) {
        const StockEntry& e = entries[i];
        if (!moves(e))
            continue;
        // What the stock gains: the quantity, or its negative where the stock gives.
        const bool adds = (direction == StockReceipt) == (e.operation == StockPost);
        const QString& q = quantities[i];
        const QString change = adds ? q : q.startsWith(QLatin1Char('-')) ? q.mid(1) : QLatin1Char('-') + q;
        const bool ok = e.operation == StockPost
                            ? ExecStockSql(mergeSql(), {e.itemCode, change}, error)
                            // Reversing a movement of an item without a stock row has nothing to undo.
                            : ExecStockSql(QStringLiteral("UPDATE TF_STOCK SET QTY = QTY + CAST(? AS NUMERIC(18,2)) "
                                                          "WHERE ITEM_CD = ?"),
                                           {change, e.itemCode}, error);
        if (!ok)
            return false;
    }
    if (tx && !tx->commit()) {
        setError(error, DM->lastError());
        return false;
    }
    return true;
}

bool LockedStockQuantity(const QString& itemCode, QString* quantity, QString* error) {
    if (!DM->inTransaction()) {
        setError(error, QStringLiteral("LockedStockQuantity: no transaction"));
        return false;
    }
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, QStringLiteral("SELECT QTY FROM TF_STOCK WHERE ITEM_CD = ? WITH LOCK"), {itemCode})) {
        setError(error, DM->lastError());
        return false;
    }
    bool failed = false;
    const bool row = DM->fetchLocked(q, &failed);
    if (failed) {
        setError(error, DM->lastError());
        return false;
    }
    *quantity = row && !q.value(0).isNull() ? NumberFormat::plain(q.value(0)) : QStringLiteral("0");
    return true;
}
