#pragma once
#include "materials/MovementScreen.h"

// Material issues: each issue lowers its item's stock in the same transaction as its row, and
// none takes more than the stock holds.
class TFRM4022_F : public MovementScreen {
    Q_OBJECT
public:
    TFRM4022_F();
    void ME_OUT_DATEChange(QObject* sender) { DateChange(sender); }
    void Sp_Out_AmtClick() { SumClick(); }
};
