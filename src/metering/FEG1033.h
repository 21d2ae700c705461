#pragma once
#include "metering/DayGraph.h"

// The energy used on each day of a month against the same day of another month, with the change
// rate of the totals, the graph print and the Excel form.
class TFEG1033_F : public DayGraph {
    Q_OBJECT
public:
    TFEG1033_F();
};
