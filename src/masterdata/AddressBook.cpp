#include "masterdata/AddressBook.h"

#include <QVariant>

QString AddressBook::zipCode(const QSqlRecord& row) const {
    return row.value(QLatin1String(zipColumn)).toString();
}

QString AddressBook::composeAddress(const QSqlRecord& row, const QString& number) const {
    auto v = [&row](const char* column) { return row.value(QLatin1String(column)).toString(); };
    const QString sep = QStringLiteral(" ");
    if (this == &roadNames())
        return v("SIDO") + sep + v("GUGUN") + sep + v("UBMYN") + sep + v("DORO") + sep + number + sep + "(" +
               v("DONG") + ")" + sep + v("RI") + sep;
    return v("SIDO") + sep + v("GUGUN") + sep + v("UBMYN") + sep + v("DONG") + sep + v("RI") + sep + number + sep;
}

const AddressBook& AddressBook::lotNumbers() {
    static const AddressBook book{"TF_POS_ZIP", "DONG", "ZIPCODE"};
    return book;
}

const AddressBook& AddressBook::roadNames() {
    static const AddressBook book{"TF_DORO_ZIP", "DORO", "ZIP_CODE"};
    return book;
}
