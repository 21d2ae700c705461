#pragma once
#include "materials/MovementScreen.h"

// Material receipts: each receipt raises its item's stock in the same transaction as its row.
class TFRM4021_F : public MovementScreen {
    Q_OBJECT
public:
    TFRM4021_F();
    void ME_IN_DATEChange(QObject* sender) { DateChange(sender); }
    void Sp_In_AmtClick() { SumClick(); }
};
