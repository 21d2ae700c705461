#pragma once
#include "metering/ReadingEntry.h"

// Operating hours: the reading entry of the operating-hours side and its report.
class TEOP1021_F : public ReadingEntry {
    Q_OBJECT
public:
    TEOP1021_F();
};

const EntrySide& HoursEntry();
using TEOP10211_F = ReadingReportForm<HoursEntry>;
