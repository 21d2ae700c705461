#pragma once
#include "metering/DayGraph.h"

// The operating hours of each day of a month against the same day of another month, with the
// Excel form.
class TEOP1033_F : public DayGraph {
    Q_OBJECT
public:
    TEOP1033_F();
};
