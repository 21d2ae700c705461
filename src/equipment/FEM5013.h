#pragma once
#include "equipment/EquipCodeList.h"

// Inspection divisions: the names the inspection plans offer and store.
class TFEM5013_F : public EquipCodeScreen {
    Q_OBJECT
public:
    TFEM5013_F();
    // Divisions the list holds at the most (adds stop there; updates and deletes go on).
    static constexpr int MaxDivisions = 15;
};
