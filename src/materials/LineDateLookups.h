#pragma once
// The date lookups of the line screens: the stored line sets (one row per owner) whose name
// contains the typed text; "입력" writes the chosen date and owner into the screen.
#include "common/registration/LookupDialog.h"

struct LineDateLookupDecl {
    LookupDecl lookup;
    QString select;        // DISTINCT rows of the owners, with the name to search
    QString nameColumn;    // searched with LIKE
    QString order;
    QString caller;        // the screen
    QString dateEdit;      // its date (a MaskEdit)
    QString ownerEdit;     // its second key (sequence number, supplier)
    int ownerColumn = 1;   // the list column written into ownerEdit
};

class LineDateLookup : public LookupDialog {
    Q_OBJECT
public:
    explicit LineDateLookup(const LineDateLookupDecl& decl);

protected:
    LookupSearch searchStatement(const QString& text) override;
    bool deliverRow(int row) override;

private:
    const LineDateLookupDecl& m_l;
};

// Material usage: the work orders' line sets by department name.
class TACCP_DATE_F : public LineDateLookup {
    Q_OBJECT
public:
    TACCP_DATE_F();
};

// Barcode receiving: the deliveries by supplier name.
class TRSU_DATE_F : public LineDateLookup {
    Q_OBJECT
public:
    TRSU_DATE_F();
};
