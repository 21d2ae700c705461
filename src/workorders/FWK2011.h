#pragma once
#include "workorders/WorkOrderEntry.h"

// Inspection plans: planned inspections become ordinary work orders of their day, with the
// inspection cycle in place of the equipment code (which they leave empty).
class TFWK2011_F : public WorkOrderEntry {
    Q_OBJECT
public:
    TFWK2011_F();
};
