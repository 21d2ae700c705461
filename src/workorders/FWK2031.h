#pragma once
#include "workorders/WorkOrderEntry.h"

// Work reception: work requests become work orders of the day, "미처리" with the placeholder
// department, work type and reason codes until the processing screen takes them over. The
// equipment concerned is chosen from the equipment register or typed.
class TFWK2031_F : public WorkOrderEntry {
    Q_OBJECT
public:
    TFWK2031_F();
};
