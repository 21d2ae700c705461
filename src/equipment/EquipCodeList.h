#pragma once
#include "common/registration/RegistrationScreen.h"

// The short code lists of the equipment module, A/S work types and inspection divisions, are one
// screen configured twice: a proposed code, a name, an optional description and a remark, listed,
// queried by code and name, printed and exported, at most a few rows long.
enum class EquipCodeKind { WorkTypes, Divisions };

class EquipCodeScreen : public RegistrationScreen {
    Q_OBJECT
public:
    explicit EquipCodeScreen(EquipCodeKind kind);

    // Rows each list holds at the most (adds stop there; updates and deletes go on).
    static int maxRows(EquipCodeKind kind);
};
