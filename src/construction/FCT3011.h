#pragma once
#include "common/registration/RegistrationScreen.h"

// Construction work types: the classes of works the register and the monthly statistics use.
// The statistics know the codes MNG-1 to MNG-18, so the list holds at most 18 types.
class TFCT3011_F : public RegistrationScreen {
    Q_OBJECT
public:
    TFCT3011_F();

    static constexpr int MaxTypes = 18;

    void ED_MNG_CODEChange(QLineEdit* e) { EditChange(e); }
    void Sp_QMNG_CODEClick() { LookupClick(0); }
    void Sp_PMNG_CODEClick() { LookupClick(1); }
};
