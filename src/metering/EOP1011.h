#pragma once
#include "metering/MeterRegister.h"

// The logged equipment: the register of the operating-hours side and its list report.
class TEOP1011_F : public MeterRegister {
    Q_OBJECT
public:
    TEOP1011_F();
};

struct TEOP10111_F {
    static ListSpec spec(const QStringList& conditions);
};

const RegisterSide& HoursRegister();
