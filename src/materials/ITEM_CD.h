#pragma once
#include "common/registration/LookupDialog.h"

// Looks up a material item by part of its name (discontinued items included) and hands its code
// to the caller's edit that the caller slot names; four callers then move their day list to it.
class TITEM_CD_F : public LookupDialog {
    Q_OBJECT
public:
    TITEM_CD_F();

    void Ed_FRRCChange() { BTN_OKClick(); }
};
