#pragma once
#include "common/registration/RegistrationScreen.h"

// Reception categories: the kinds of request a work order answers. Work orders keep the
// category's name, so the name is what the reception and inspection screens offer.
class TFWK2012_F : public RegistrationScreen {
    Q_OBJECT
public:
    TFWK2012_F();

    // The site keeps at most this many categories; a further add is refused.
    static constexpr int MaxCategories = 15;

    void ED_ACPNM_CDChange(QLineEdit* e) { EditChange(e); }
    void Sp_QACPNM_CDClick() { LookupClick(0); }
    void Sp_PACPNM_CDClick() { LookupClick(1); }

    ListSpec listSpec(bool excel) const override;
};
