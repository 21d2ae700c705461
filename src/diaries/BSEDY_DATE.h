#pragma once
// The diary-date lookup: the stored diaries whose department name contains the typed text;
// "입력" writes the chosen diary's date and number (slot 0) or its date, department and category
// (slot 1) into the diary screen.
#include "common/registration/LookupDialog.h"

class TBSEDY_DATE_F : public LookupDialog {
    Q_OBJECT
public:
    TBSEDY_DATE_F();

protected:
    LookupSearch searchStatement(const QString& text) override;
};
