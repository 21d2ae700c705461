#pragma once
#include "common/registration/RegistrationScreen.h"

class EquipPhotoPanel;
class QLabel;
class QPlainTextEdit;

// The equipment register: one row of TF_EQM_STD per piece of equipment under a typed code, with
// its department, maker data, rated-data text and one photo. Its query and print tabs list
// the equipment with its department's name.
class TFEM5021_F : public RegistrationScreen {
    Q_OBJECT
public:
    TFEM5021_F();

    void ClearInputs() override;
    // Codes are typed or taken from the lookup, never proposed.
    void ProposeNextCode() override {}
    ListSpec listSpec(bool excel) const override;

    void Sp_FEQ_CODEClick(); // clears the inputs, then the equipment lookup
    void Sp_Part_cdClick();  // the department lookup

    QPlainTextEdit* memo() const { return m_memo; }
    EquipPhotoPanel* photo() const { return m_photo; }

    // The rated-data text holds at most this many characters (its column's width).
    static constexpr int SpecLength = 500;

protected:
    bool checkInputs() override;
    void extraValues(QStringList& cols, QVariantList& values) const override;
    void loadExtras(const QSqlQuery* row) override;

private:
    void fillNameLists();

    QPlainTextEdit* m_memo = nullptr;
    EquipPhotoPanel* m_photo = nullptr;
    QLabel* m_partName = nullptr;
    QLabel* m_registerCount = nullptr;
    QLabel* m_queryCount = nullptr;
};
