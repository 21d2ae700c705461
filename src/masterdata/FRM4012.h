#pragma once
#include "common/registration/RegistrationScreen.h"

// Suppliers of materials and contractors of construction works.
class TFRM4012_F : public RegistrationScreen {
    Q_OBJECT
public:
    TFRM4012_F();

    void ED_CUST_CDChange(QLineEdit* e) { EditChange(e); }
    void Sp_QCust_CDClick() { LookupClick(0); }
    void Sp_PCust_CdClick() { LookupClick(1); }
    void Btn_ExcelClick() { BTN_ExcelClick(); }

    // Every mode change starts from empty inputs with a new code proposed.
    void ProposeNextCode() override;
    ListSpec listSpec(bool excel) const override;

protected:
    void printFilter(QStringList& where, QVariantList& binds) const override;
};
