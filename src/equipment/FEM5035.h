#pragma once
#include "workstats/MonthCauseScreen.h"

// The monthly A/S counts (and amounts) of two years with the cause of one month's change
// (report forms TFEM50351_F, the cause list, and TFEM50352_F, the graph with its cause).
class TFEM5035_F : public MonthCauseScreen {
    Q_OBJECT
public:
    TFEM5035_F();

    // The graph print's check: an A/S row of a registered equipment and department under the
    // print tab's years, month, name and department.
    bool graphPrintHasRows() const override;
};

