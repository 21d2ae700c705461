#pragma once
#include "workstats/WorkCountScreen.h"

// Work counts per reception month, category or state (the months without their year).
class TFWK2042_F : public WorkCountScreen {
    Q_OBJECT
public:
    TFWK2042_F();
    // The counts of one column of the work order, or of the category and the state; the
    // processor screen is the same design with another first grouping.
    static WorkCountDecl declaration(const QString& firstItem, const QString& firstColumn);
};
