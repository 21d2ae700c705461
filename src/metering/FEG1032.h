#pragma once
#include "metering/MonthGraph.h"

// The monthly energy usage of a year against the years before it, with the cause analysis of
// one month (TF_ENG_ALY), its prints and its Excel form.
class TFEG1032_F : public MonthGraph {
    Q_OBJECT
public:
    TFEG1032_F();
};

const MonthGraphDecl& EnergyMonthGraph();
