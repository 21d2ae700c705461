#pragma once
#include "workstats/WorkCountScreen.h"

// A/S counts per equipment: one row per registered equipment and name with A/S rows in the
// period, one column per work type, the totals row and column.
class TFEM5031_F : public WorkCountScreen {
    Q_OBJECT
public:
    TFEM5031_F();
    static WorkCountDecl declaration();
};
