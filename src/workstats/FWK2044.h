#pragma once
#include "workstats/WorkCountScreen.h"

// Work counts per processor, category or state: the twin of the monthly counts.
class TFWK2044_F : public WorkCountScreen {
    Q_OBJECT
public:
    TFWK2044_F();
};
