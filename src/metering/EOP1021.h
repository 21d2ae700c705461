#pragma once
#include "metering/ReadingEntry.h"

// Operating hours: the reading entry of the operating-hours side and its report.
class TEOP1021_F : public ReadingEntry {
    Q_OBJECT
public:
    TEOP1021_F();
};

struct TEOP10211_F {
    static bool print(const QSqlQueryModel* rows, const QStringList& conditions, ListOutputMode mode,
                      const QString& pdfPath = {});
};

const EntrySide& HoursEntry();
