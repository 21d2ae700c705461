#pragma once
#include "common/registration/LookupDialog.h"

// Looks up a construction work type by name and hands its code to the caller's edit.
class TCSTMNG_CD_F : public LookupDialog {
    Q_OBJECT
public:
    TCSTMNG_CD_F();

    void Ed_FRRCChange() { BTN_OKClick(); }
};
