#pragma once
#include "common/registration/LookupDialog.h"

// Looks up a reception department by name and hands its code to the caller's edit.
class TRPI_CODE_F : public LookupDialog {
    Q_OBJECT
public:
    TRPI_CODE_F();

    void Ed_FRRCChange() { BTN_OKClick(); }
};
