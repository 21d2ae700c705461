#pragma once
#include "common/registration/LookupDialog.h"

// Looks up a reception category by name and hands its code to the caller's edit.
class TACPNM_CD_F : public LookupDialog {
    Q_OBJECT
public:
    TACPNM_CD_F();

    void Ed_FRRCChange() { BTN_OKClick(); }
};
