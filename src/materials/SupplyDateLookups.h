#pragma once
#include "common/registration/LookupDialog.h"

struct SupplyDateLookupDecl {
    LookupDecl lookup;
    QString select; // DISTINCT rows, the searched name's condition in place of "%1"
    QString nameColumn;
};

class SupplyDateLookup : public LookupDialog {
    Q_OBJECT
public:
    explicit SupplyDateLookup(const SupplyDateLookupDecl& decl);

protected:
    LookupSearch searchStatement(const QString& text) override;

private:
    const SupplyDateLookupDecl& m_l;
};

// The material requests by department name.
class TAPL_DATE_F : public SupplyDateLookup {
    Q_OBJECT
public:
    TAPL_DATE_F();
};

// The purchase orders by supplier name.
class TODR_DATE_F : public SupplyDateLookup {
    Q_OBJECT
public:
    TODR_DATE_F();
};
