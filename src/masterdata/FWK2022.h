#pragma once
#include "common/registration/RegistrationScreen.h"

// Processing departments: the organisation's own units that carry out the work. Each also owns
// a short code (its remark) that begins the item codes of its materials.
class TFWK2022_F : public RegistrationScreen {
    Q_OBJECT
public:
    TFWK2022_F();

    void ED_PART_CDChange(QLineEdit* e) { EditChange(e); }
    void Sp_QPART_CDClick() { LookupClick(0); }
    void Sp_PPART_CDClick() { LookupClick(1); }

protected:
    // The placeholder department of new work orders, and a department that orders hold, stay.
    bool checkInputs() override;
};
