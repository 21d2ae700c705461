#pragma once
#include "workorders/WorkOrderEntry.h"

// The inspection-plan list report: as the reception's, with the cycle in place of the
// equipment and without the state column (the state counts stay at the end).
struct TFWK20111_F {
    static const WorkOrderReport& report();
};
