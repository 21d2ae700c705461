/*
 * Works out an item's stock amount and shortfall from database values, and puts the department
 * that an item code points to into a combo box or a line edit. Both selectors share one lookup,
 * whose flag separates a department table with no readable rows, which leaves the input untouched,
 * from a code that matches no department, which empties it.
 */
#include "common/base/StockRules.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/NumberFormat.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

qint64 whole(const QVariant& v) {
    if (v.isNull())
        return 0;
    bool ok = false;
    const qint64 n = NumberFormat::toWhole(NumberFormat::plain(v), &ok);
    return ok ? n : 0;
}

} // namespace

StockAmount StockAmountOf(const QVariant& price, const QVariant& quantity, const QVariant& properQuantity) {
    // The quantity is rounded once and serves both results: price 1200, quantity 3 and proper
    // quantity 5 give 3600 and a shortfall; a quantity equal to the proper one is not short.
    const qint64 qty = whole(quantity);
    return {whole(price) * qty, qty < whole(properQuantity)};
}

QString PartNameOfItemPrefix(const QString& itemCode, bool* anyDepartment) {
    if (anyDepartment)
        *anyDepartment = false;
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, u"SELECT PART_NM, ETC_USE FROM TF_PART"_s) || !q.next())
        return {};
    if (anyDepartment)
        *anyDepartment = true;
    const QString prefix = itemCode.left(3);
    QString found;
    do {
        const QString shortCode = q.value(1).toString();
        if (!shortCode.isEmpty() && shortCode == prefix)
            found = q.value(0).toString();
    } while (q.next());
    return found;
}

void SelectPartByItemPrefix(QComboBox* box, const QString& itemCode) {
    bool any = false;
    const QString found = PartNameOfItemPrefix(itemCode, &any);
    if (!any)
        return;
    // Dropping the index empties a box that cannot be edited, where setEditText does nothing.
    box->setCurrentIndex(-1);
    box->setEditText({});
    if (!found.isEmpty())
        box->setCurrentText(found);
}

void SelectPartByItemPrefix(QLineEdit* edit, const QString& itemCode) {
    bool any = false;
    const QString found = PartNameOfItemPrefix(itemCode, &any);
    if (!any)
        return;
    edit->clear();
    edit->setText(found);
}
