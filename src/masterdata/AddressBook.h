#pragma once
#include "common/registration/LookupDialog.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>

// The two national address books: lot-number postal codes (TF_POS_ZIP, searched by
// neighbourhood) and road-name addresses (TF_DORO_ZIP, searched by road).
struct AddressBook {
    const char* table;
    const char* searchColumn; // the column the typed text is matched against
    const char* zipColumn;    // postal code, also the list order
    const char* keyOrder;     // the list order: postal code, then the search column (the key)

    // How a search reads a book of some 300,000 rows. Each gives the rows whose search column
    // contains the text, in postal-code order (the search column breaking ties, so that the
    // order is the same whichever way the rows are read).
    enum class Plan {
        KeyOrder,   // walks the key in order: a blank or common text fills the first screen early
        CandidatesInKeyOrder, // walks the key in order over the rows the containing-search indexes
                              // point at: a text in some rows all over the book fills the first
                              // screen early, and the list's count reads only those rows
        Candidates, // reads only the rows the containing-search indexes point at, then sorts them
        Scan,       // reads the whole book, then sorts the matches
    };
    // The plan for a trimmed search text, chosen from a sample of the book's first rows.
    Plan plan(const QString& text) const;
    LookupSearch search(const QStringList& columns, const QString& text, Plan plan) const;

    QString zipCode(const QSqlRecord& row) const;
    // The address written into the caller: the book's parts in order, each followed by a blank,
    // with the typed lot or building number in its place.
    QString composeAddress(const QSqlRecord& row, const QString& number) const;

    static const AddressBook& lotNumbers();
    static const AddressBook& roadNames();
};
