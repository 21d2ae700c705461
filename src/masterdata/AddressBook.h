#pragma once
#include <QSqlRecord>
#include <QString>

// The two national address books: lot-number postal codes (TF_POS_ZIP, searched by
// neighbourhood) and road-name addresses (TF_DORO_ZIP, searched by road).
struct AddressBook {
    const char* table;
    const char* searchColumn; // the column the typed text is matched against
    const char* zipColumn;    // postal code, also the list order

    QString zipCode(const QSqlRecord& row) const;
    // The address written into the caller: the book's parts in order, each followed by a blank,
    // with the typed lot or building number in its place.
    QString composeAddress(const QSqlRecord& row, const QString& number) const;

    static const AddressBook& lotNumbers();
    static const AddressBook& roadNames();
};
