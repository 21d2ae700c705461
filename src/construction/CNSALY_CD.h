#pragma once
#include "common/registration/LookupDialog.h"

// The stored cause analyses of the construction counts, found by month and written back into
// the graph screen's three tabs.
class TCNSALY_CD_F : public LookupDialog {
    Q_OBJECT
public:
    TCNSALY_CD_F();
};
