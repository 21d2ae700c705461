#pragma once
#include "common/registration/RegistrationScreen.h"

// Reception departments: the departments that report work to the facility staff.
class TFWK2021_F : public RegistrationScreen {
    Q_OBJECT
public:
    TFWK2021_F();

    void ED_RPI_CODEChange(QLineEdit* e) { EditChange(e); }
    void Sp_QRPI_CODEClick() { LookupClick(0); }
    void Sp_PRPI_CODEClick() { LookupClick(1); }
};
