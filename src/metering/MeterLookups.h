#pragma once
#include "common/registration/LookupDialog.h"
#include "metering/MeterSide.h"

// The register lookups: a meter point (TENG_CODE_F) or a logged equipment (TEOP_CODE_F) found
// by part of its name, its code written into the caller's edit that the caller slot names.
// The screens that call them add their slot rows.
LookupDecl MeterLookupDecl(const Metering::Side& side, const QString& caption, const QString& tableLabel);

class TENG_CODE_F : public LookupDialog {
    Q_OBJECT
public:
    TENG_CODE_F();
};

class TEOP_CODE_F : public LookupDialog {
    Q_OBJECT
public:
    TEOP_CODE_F();
};
