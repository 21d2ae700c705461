#pragma once
#include "workorders/WorkCodeList.h"

// Work types: the kinds of work that classify every work order and head the statistics' columns.
class TFWK2023_F : public WorkCodeScreen {
    Q_OBJECT
public:
    TFWK2023_F();

    void ED_EQJOB_CDChange(QLineEdit* e) { EditChange(e); }
    void Sp_QEQJOB_CDClick() { LookupClick(0); }
    void Sp_PEQJOB_CDClick() { LookupClick(1); }
};

// The texts of the work-type list, shared with its lookup.
const WorkCodeTexts& workTypeTexts();
