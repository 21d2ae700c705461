#pragma once
#include "workstats/WorkCountScreen.h"

// Construction works counted per work type (MNG-1 to MNG-18) over a range of start dates, one
// row per start month (without its year), contractor name or work name.
class TFCT3101_F : public WorkCountScreen {
    Q_OBJECT
public:
    TFCT3101_F();
    static WorkCountDecl declaration();
};
