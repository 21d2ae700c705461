#pragma once
#include "common/registration/RegistrationScreen.h"

// Approval titles: per approved document kind, the captions of its five approval boxes.
class TTITLE_MNU_F : public RegistrationScreen {
    Q_OBJECT
public:
    TTITLE_MNU_F();

    void ED_TITLE_CDChange(QLineEdit* e) { EditChange(e); }
    void SP_TITLE_CDClick();
    void Sp_QTITLE_CDClick() { LookupClick(0); }
    void Sp_PTITLE_CDClick() { LookupClick(1); }

protected:
    void printFilter(QStringList& where, QVariantList& binds) const override;
};
