#pragma once
// The week-code lookup: the weekly reports whose code contains the typed text; "입력" writes the
// chosen code into the register (slot 0), the query filter (slot 1) or the print group (slot 2).
#include "common/registration/LookupDialog.h"

class TBES_CD_F : public LookupDialog {
    Q_OBJECT
public:
    TBES_CD_F();
};
