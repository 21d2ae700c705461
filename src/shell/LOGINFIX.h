#pragma once
#include "common/registration/RegistrationScreen.h"

#include <array>

class QAbstractButton;
class QCheckBox;
class QPushButton;

// The operator accounts (TF_LOGINFIX): ID, grade, name, resident number, address and the 24
// rights flags. Passwords are set here and stored as salted hashes only: they are never loaded
// into an edit, listed, printed, exported, sorted or used as a filter. The screen stays locked
// until its own operator login (grades 1 to 3) unlocks it.
class TLOGINFIX_F : public RegistrationScreen {
    Q_OBJECT
public:
    static constexpr int FlagCount = 24;

    explicit TLOGINFIX_F(QWidget* parent = nullptr);

    // Controls by their names (the framework builds them).
    QAbstractButton *spAPPEND = nullptr, *spUPDATE = nullptr, *spDELETE = nullptr;
    QAbstractButton *BtnSAVE = nullptr, *BtnINIT = nullptr, *btnOk2 = nullptr, *BTN_Excel = nullptr;
    QAbstractButton *BtnPRINT3 = nullptr, *BtnPREVIEW3 = nullptr;
    QAbstractButton *Sp_QUSE_ID = nullptr, *Sp_PUSE_ID = nullptr; // the operator lookup (TLOGINFIX_CD_F)
    QLineEdit *ED_USE_ID = nullptr, *ED_USE_PASS = nullptr, *ED_USE_NO = nullptr, *ED_USE_NM = nullptr;
    QLineEdit *ED_DWE_NO1 = nullptr, *ED_DWE_NO2 = nullptr, *ED_ZIP_NO = nullptr, *ED_ADDR = nullptr;
    QLineEdit *Ed_QUSE_ID = nullptr, *ED_PUSE_ID = nullptr;
    QPushButton *Sp_ZIP_NO = nullptr, *Sp_DORO_NO = nullptr, *AdvToolButton1 = nullptr, *Search = nullptr;
    QCheckBox* CK_YES_NO = nullptr;
    std::array<QCheckBox*, FlagCount> CK_YES_CHK{}; // [i] is flag i+1; no box for 20 to 23
    QSqlQueryModel* QR_LOGINFIX = nullptr;
    QSqlQueryModel* QR_LOGINFIX1 = nullptr;

    bool unlocked() const { return m_unlocked; }

    // IDs are typed, never proposed: a fresh start is an empty entry.
    void ProposeNextCode() override;

public slots:
    void AdvToolButton1Click();
    void AdvToolButton2Click();
    // Called by the operator screen's login for grades 1 to 3.
    void UnlockControls();

protected:
    bool checkInputs() override;
    void extraValues(QStringList& cols, QVariantList& values) const override;
    void loadExtras(const QSqlQuery* row) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildExtras();
    QList<QWidget*> lockable() const;

    bool m_unlocked = false;
};
