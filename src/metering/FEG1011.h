#pragma once
#include "metering/MeterRegister.h"

// The meter points: the register of the energy side and its list report.
class TFEG1011_F : public MeterRegister {
    Q_OBJECT
public:
    TFEG1011_F();
};

const RegisterSide& EnergyRegister();
using TFEG10111_F = RegisterReportForm<EnergyRegister>;
