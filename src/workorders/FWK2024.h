#pragma once
#include "workorders/WorkCodeList.h"

// Unprocessed reasons: why a work order is still open.
class TFWK2024_F : public WorkCodeScreen {
    Q_OBJECT
public:
    TFWK2024_F();

    void ED_DLY_CODEChange(QLineEdit* e) { EditChange(e); }
    void Sp_QDLY_CODEClick() { LookupClick(0); }
    void Sp_PDLY_CODEClick() { LookupClick(1); }
};

// The texts of the reason list, shared with its lookup.
const WorkCodeTexts& delayReasonTexts();
