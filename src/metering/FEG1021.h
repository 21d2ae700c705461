#pragma once
#include "metering/ReadingEntry.h"

// Energy readings: the reading entry of the energy side and its report of readings.
class TFEG1021_F : public ReadingEntry {
    Q_OBJECT
public:
    TFEG1021_F();
};

const EntrySide& EnergyEntry();
using TFEG10211_F = ReadingReportForm<EnergyEntry>;
