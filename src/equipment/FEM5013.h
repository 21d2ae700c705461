#pragma once
#include "equipment/EquipCodeList.h"

// Inspection divisions: the names the inspection plans offer and store.
class TFEM5013_F : public EquipCodeScreen {
    Q_OBJECT
public:
    TFEM5013_F() : EquipCodeScreen(EquipCodeKind::Divisions) {}
};
