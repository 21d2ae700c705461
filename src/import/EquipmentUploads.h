#pragma once
// The uploaders of the equipment records and the work orders: the equipment master, the
// history card's rows and the work orders with their reception and processing in one row.
#include "import/UploaderScreen.h"

namespace Upload {
const UploaderDecl& equipmentDecl();
const UploaderDecl& historyCardDecl();
const UploaderDecl& workOrderDecl();
} // namespace Upload

class TEqmStd_F : public UploaderScreen {
    Q_OBJECT
public:
    TEqmStd_F() : UploaderScreen(Upload::equipmentDecl()) {}
};

class TEquip_Up_F : public UploaderScreen {
    Q_OBJECT
public:
    TEquip_Up_F() : UploaderScreen(Upload::historyCardDecl()) {}
};

// The work order's equipment (FEQ_CODE) is left empty; codes are stored as the sheet has them.
class TWork_Up_F : public UploaderScreen {
    Q_OBJECT
public:
    TWork_Up_F() : UploaderScreen(Upload::workOrderDecl()) {}
};
