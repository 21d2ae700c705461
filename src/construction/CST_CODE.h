#pragma once
#include "common/registration/LookupDialog.h"

// Looks up a construction work by the work's name or its contractor's name and hands the work's
// code to the caller's edit. Every construction screen that points at a work opens it.
class TCST_CODE_F : public LookupDialog {
    Q_OBJECT
public:
    TCST_CODE_F();

    void Ed_FRRCChange() { BTN_OKClick(); }
    void BTN_EXITClick() { BitBtn1Click(); }

protected:
    LookupSearch searchStatement(const QString& text) override;
};
