#pragma once
#include "masterdata/DocDateLookup.h"
#include "masterdata/DocStoreScreen.h"

// The template store: Excel templates under a date and a department. Opened modally, a new
// instance each time; it closes after opening a template, and is the template fills' picker.
class TECLFILE_F : public DocStoreScreen {
    Q_OBJECT
public:
    TECLFILE_F();
};

// The journal-file store: journal files under a date and a department; one instance, stays open.
class TBSEFILE_F : public DocStoreScreen {
    Q_OBJECT
public:
    TBSEFILE_F();
};

class TECL_DATE_F : public DocDateLookup {
    Q_OBJECT
public:
    TECL_DATE_F();
};

class TBSE_DATE_F : public DocDateLookup {
    Q_OBJECT
public:
    TBSE_DATE_F();
};

const DocStoreProfile& templateStoreProfile();
const DocStoreProfile& journalStoreProfile();
