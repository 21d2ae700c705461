#pragma once
#include "common/alarms/PendingLookup.h"

// The pending work orders of every day, optionally of reception departments whose name holds
// the typed text; "입력" shows the chosen order's day on the open processing screen.
class TDLYSCH_F : public PendingLookup {
    Q_OBJECT
public:
    TDLYSCH_F();

    void Ed_FRRCChange() { BTN_OKClick(); }
};
