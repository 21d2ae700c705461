#pragma once
#include "metering/MeterRegister.h"

// The logged equipment: the register of the operating-hours side and its list report.
class TEOP1011_F : public MeterRegister {
    Q_OBJECT
public:
    TEOP1011_F();
};

const RegisterSide& HoursRegister();
using TEOP10111_F = RegisterReportForm<HoursRegister>;
