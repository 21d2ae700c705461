#pragma once
#include "common/registration/LookupDialog.h"

// Network codes by department or company; "입력" writes the chosen code into the network
// screen's edit that CallerSlot names (0 registration, 1 query, 2 print).
class TNET_CODE_F : public LookupDialog {
    Q_OBJECT
public:
    TNET_CODE_F();
};
