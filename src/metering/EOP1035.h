#pragma once
#include "metering/HourGraph.h"

// The operating hours of each hour of a day against the same hour a year earlier (or the hourly
// share of a target), with the hourly saving-mode advice and the Excel form.
class TEOP1035_F : public HourGraph {
    Q_OBJECT
public:
    TEOP1035_F();
};
