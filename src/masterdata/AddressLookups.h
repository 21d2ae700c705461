#pragma once
#include "common/registration/LookupDialog.h"

struct AddressBook;
struct AddressCaller;

// An address lookup: searches a national address book as the user types (the list reads a page
// at a time, so even the whole book opens at once, and each search reads the book the way its
// text makes fastest) and writes the chosen row's postal code and composed address into two
// edits of its caller.
class AddressLookup : public LookupDialog {
    Q_OBJECT
public:
    // The lot or building number typed beside the search text.
    QLineEdit* numberEdit() const { return m_number; }

protected:
    AddressLookup(const LookupDecl& decl, const AddressBook& book, const QList<AddressCaller>& callers,
                  const char* numberEdit, const QString& numberLabel);
    bool deliverRow(int row) override;
    LookupSearch searchStatement(const QString& text) override;

private:
    const AddressBook& m_book;
    const QList<AddressCaller>& m_callers;
    QLineEdit* m_number = nullptr;
};

// Lot-number postal codes, searched by neighbourhood.
class TZIPCODE_F : public AddressLookup {
    Q_OBJECT
public:
    TZIPCODE_F();
};

// Road-name addresses, searched by road.
class TDOROCODE_F : public AddressLookup {
    Q_OBJECT
public:
    TDOROCODE_F();
};
