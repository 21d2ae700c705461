#pragma once
#include "workstats/WorkCountScreen.h"

// Work counts per reception department: one row per department of TF_REPIPT (the orders whose
// department has no row there form one row without code and name), one column per work type.
class TFWK2041_F : public WorkCountScreen {
    Q_OBJECT
public:
    TFWK2041_F();
    static WorkCountDecl declaration();
};
