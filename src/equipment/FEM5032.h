#pragma once
#include "workstats/WorkCountScreen.h"

// A/S counts per work type grouped by month, equipment name or class: the per-equipment count
// screen with the sort item as its grouping.
class TFEM5032_F : public WorkCountScreen {
    Q_OBJECT
public:
    TFEM5032_F();
};
