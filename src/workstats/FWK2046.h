#pragma once
#include "workstats/MonthCauseScreen.h"

// The monthly work counts of two years with the cause of one month's change (report forms
// TFWK20461_F, the cause list, and TFWK20462_F, the graph with its cause).
class TFWK2046_F : public MonthCauseScreen {
    Q_OBJECT
public:
    TFWK2046_F();
};
