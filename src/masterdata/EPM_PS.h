#pragma once
#include "common/registration/RegistrationScreen.h"

#include <QSqlRecord>

// The company record: the organisation that runs the system. Its first row names the company
// in every report footer and on the logo screen.
class TEPM_PS_F : public RegistrationScreen {
    Q_OBJECT
public:
    TEPM_PS_F();

    void ED_EPM_CDChange(QLineEdit* e) { EditChange(e); }
    void Sp_CustZipClick();
    void Sp_DORO_NOClick();

    // The record has no code proposal: the code is typed.
    void ProposeNextCode() override {}

    // The company line the logo screen shows under its picture.
    static QString logoLine(const QSqlRecord& row);

protected:
    void afterSave(int mode) override;
};
