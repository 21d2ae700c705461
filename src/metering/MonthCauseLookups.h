#pragma once
#include "common/registration/LookupDialog.h"

// The stored cause analyses of the monthly graphs, by month; "입력" writes the chosen one into
// the graph tab (slot 0), the cause print tab (1) or the graph print tab (2) of the energy screen
// (TEng_Aly_F) or of the operating-hours screen (TEop_Aly_F).
class TEng_Aly_F : public LookupDialog {
    Q_OBJECT
public:
    TEng_Aly_F();
};

class TEop_Aly_F : public LookupDialog {
    Q_OBJECT
public:
    TEop_Aly_F();
};
