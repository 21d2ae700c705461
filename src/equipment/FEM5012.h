#pragma once
#include "equipment/EquipCodeList.h"

// A/S work types: the codes "JOB-0" (inspection plans) to "JOB-12" (the statistics' twelve
// columns) with their names.
class TFEM5012_F : public EquipCodeScreen {
    Q_OBJECT
public:
    TFEM5012_F() : EquipCodeScreen(EquipCodeKind::WorkTypes) {}
};
