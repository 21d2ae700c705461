#include "core/Stock.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"

#include <QSqlQuery>

bool ExecStockSql(const QString& sql, const QVariantList& binds) {
    QSqlQuery q = DM->newQuery();
    if (DM->ExecQuery(q, sql, binds))
        return true;
    Dialogs::message(QStringLiteral("재고자료 처리중 오류가 발생하였습니다!"), QStringLiteral("오류"),
                     Dialogs::Icon::Information, Dialogs::Ok);
    return false;
}

bool PostStockMovement(quint8 direction, const QList<StockEntry>& entries) {
    if (direction != StockReceipt && direction != StockIssue)
        return true;

    // Check every quantity first, so that a bad one moves nothing.
    QStringList quantities;
    for (const StockEntry& e : entries) {
        const QString q = NumericText(e.quantity);
        if ((e.operation == StockPost || e.operation == StockReverse) && !IsDecimalText(q)) {
            Dialogs::message(QStringLiteral("수량이 잘못 입력되었습니다: ") + e.quantity, QStringLiteral("오류"),
                             Dialogs::Icon::Error, Dialogs::Ok);
            return false;
        }
        quantities << q;
    }

    Transaction tx;
    for (int i = 0; i < entries.size(); ++i) {
        const StockEntry& e = entries[i];
        if (e.operation != StockPost && e.operation != StockReverse)
            continue;
        const bool exists = RecordExists(QStringLiteral("TF_STOCK"), 1, {{SqlText, QStringLiteral("ITEM_CD"), e.itemCode}},
                                         QStringLiteral("ITEM_CD"));
        // +1 adds to the stock, -1 takes from it.
        const int sign = (direction == StockReceipt) == (e.operation == StockPost) ? 1 : -1;
        QString sql;
        QVariantList binds;
        if (exists) {
            sql = sign > 0 ? QStringLiteral("Update TF_STOCK set QTY = QTY + CAST(? AS NUMERIC(18,2)) Where ITEM_CD = ?")
                           : QStringLiteral("Update TF_STOCK set QTY = QTY - CAST(? AS NUMERIC(18,2)) Where ITEM_CD = ?");
            binds << quantities[i] << e.itemCode;
        } else if (e.operation == StockPost) {
            sql = QStringLiteral("Insert into TF_STOCK (ITEM_CD,QTY) Values (?, CAST(? AS NUMERIC(18,2)) * ?)");
            binds << e.itemCode << quantities[i] << sign;
        } else {
            continue; // reversing a movement of an item without stock row: nothing to undo
        }
        if (!ExecStockSql(sql, binds))
            return false;
    }
    if (!tx.commit()) {
        Dialogs::message(QStringLiteral("재고자료 처리중 오류가 발생하였습니다!"), QStringLiteral("오류"),
                         Dialogs::Icon::Information, Dialogs::Ok);
        return false;
    }
    return true;
}
