#pragma once
#include "metering/MonthGraph.h"

// The monthly operating hours of the equipment, a year against the years before it, with the
// cause analysis of one month (TF_EOP_ALY), its prints and its Excel form.
class TEOP1032_F : public MonthGraph {
    Q_OBJECT
public:
    TEOP1032_F();
};

const MonthGraphDecl& HoursMonthGraph();
