#pragma once
#include "workorders/WorkOrderEntry.h"

// The reception list report: the work orders of the print tab's selection, landscape, with the
// received, completed and pending counts at the end.
struct TFWK20311_F {
    static const WorkOrderReport& report();
};
