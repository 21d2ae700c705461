#pragma once
#include "metering/ReadingEntry.h"

// Energy readings: the reading entry of the energy side and its report of readings.
class TFEG1021_F : public ReadingEntry {
    Q_OBJECT
public:
    TFEG1021_F();
};

struct TFEG10211_F {
    static bool print(const QSqlQueryModel* rows, const QStringList& conditions, ListOutputMode mode,
                      const QString& pdfPath = {});
};

const EntrySide& EnergyEntry();
