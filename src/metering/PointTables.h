#pragma once
#include "metering/PointTable.h"

// The six per-point tables: energy usage and operating hours, each per month, per day of the
// month and per hour of the day.
class TFEG1031_F : public Metering::PointTableScreen {
    Q_OBJECT
public:
    TFEG1031_F();
};

class TFEG1034_F : public Metering::PointTableScreen {
    Q_OBJECT
public:
    TFEG1034_F();
};

class TFEG1036_F : public Metering::PointTableScreen {
    Q_OBJECT
public:
    TFEG1036_F();
};

class TEOP1031_F : public Metering::PointTableScreen {
    Q_OBJECT
public:
    TEOP1031_F();
};

class TEOP1034_F : public Metering::PointTableScreen {
    Q_OBJECT
public:
    TEOP1034_F();
};

class TEOP1036_F : public Metering::PointTableScreen {
    Q_OBJECT
public:
    TEOP1036_F();
};

namespace Metering {
// The declarations of the six, in the order above.
const QList<const PointTableDecl*>& PointTables();
} // namespace Metering
