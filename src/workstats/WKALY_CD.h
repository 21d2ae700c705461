#pragma once
#include "common/registration/LookupDialog.h"

// The stored cause analyses of the monthly work counts, by month; "입력" writes the chosen one
// into the graph tab (slot 0), the cause print tab (1) or the graph print tab (2) of TFWK2046_F.
class TWKALY_CD_F : public LookupDialog {
    Q_OBJECT
public:
    TWKALY_CD_F();
};
