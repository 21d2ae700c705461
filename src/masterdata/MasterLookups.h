#pragma once
#include "common/registration/LookupDialog.h"

// The lookups of the shared masters: each lists the rows whose name contains the typed text
// and hands the chosen row's code to the caller edit its slot names (CallerTables).

// Departments: writes PART_CD.
class TPART_CD_F : public LookupDialog {
    Q_OBJECT
public:
    TPART_CD_F();
};

// Department short codes: writes the department's ETC_USE into a stock screen's item-code edit.
class TSHORT_CD_F : public LookupDialog {
    Q_OBJECT
public:
    TSHORT_CD_F();
};

// Approval title sets: writes TITLE_CD.
class TTITLE_CD_F : public LookupDialog {
    Q_OBJECT
public:
    TTITLE_CD_F();
};

// Suppliers: writes CUST_CD.
class TCUST_CD_F : public LookupDialog {
    Q_OBJECT
public:
    TCUST_CD_F();
};
