#pragma once
// The construction-log date lookup: the stored logs whose contractor's name contains the typed
// text, by date; "입력" writes the chosen log's date and number (slot 0), its date and work
// (slot 1) or its date and contractor (slot 2, then the approval page moves to its record).
#include "common/registration/LookupDialog.h"

class TCST_DATE_F : public LookupDialog {
    Q_OBJECT
public:
    TCST_DATE_F();

protected:
    LookupSearch searchStatement(const QString& text) override;
};
