#pragma once
#include "common/registration/LookupDialog.h"

// Looks up an unprocessed reason by its text and hands its code to the caller's edit.
class TDLY_CODE_F : public LookupDialog {
    Q_OBJECT
public:
    TDLY_CODE_F();

    void Ed_FRRCChange() { BTN_OKClick(); }
};
