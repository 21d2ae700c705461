#pragma once
#include "common/registration/LookupDialog.h"

// Looks up a work type by name and hands its code to the caller's edit.
class TEQJOB_CD_F : public LookupDialog {
    Q_OBJECT
public:
    TEQJOB_CD_F();

    void Ed_FRRCChange() { BTN_OKClick(); }
};
