#pragma once
#include "metering/HourGraph.h"

// The energy used in each hour of a day against the same hour a year earlier (or the hourly
// share of a saving target), with the hourly saving-mode advice, the graph print and the Excel form.
class TFEG1035_F : public HourGraph {
    Q_OBJECT
public:
    TFEG1035_F();
};
