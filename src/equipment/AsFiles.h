#pragma once
#include "masterdata/DocDateLookup.h"
#include "masterdata/DocStoreScreen.h"

// The A/S attachment store: any files of an A/S job kept whole under the job's detail-log code
// (or, opened on its own, under a code made of a date and a supplier). One instance from the
// main window, hidden when closed; the detail log opens its own, modally, for the job.
class TF5025_FILE : public DocStoreScreen {
    Q_OBJECT
public:
    TF5025_FILE();
};

// The stored groups of attachments (date, supplier, code) by supplier name.
class TASD_DATE_F : public DocDateLookup {
    Q_OBJECT
public:
    TASD_DATE_F();
};

const DocStoreProfile& attachmentStoreProfile();
