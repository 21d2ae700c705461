#pragma once
#include "common/base/Driven.h"
#include "common/registration/RegistrationScreen.h"

class ItemPhotoPanel;
class QCheckBox;
class QComboBox;
class QLabel;

// The material items: names, units, proper quantities, default prices, supplier, the
// discontinued flag and the price flag every receipt and issue reads. The proper-quantity
// screen drives it to store a proper quantity.
class TFRM4011_F : public RegistrationScreen, public DrivenScreen {
    Q_OBJECT
public:
    TFRM4011_F();

    // The save of the current mode, whether "저장" is enabled or not; true when it wrote.
    bool BtnSAVEClick();
    void spUPDATEClick() { spAPPENDClick(2); }
    void sp_ITEM_CDClick();
    void sp_CUST_CDClick();
    void AdvToolButton1Click();
    void SP_PCUST_CDClick();
    void Sp_QItem_CDClick() { LookupClick(0); }
    void Sp_PItem_CDClick() { LookupClick(1); }
    void Btn_ExcelClick() { BTN_ExcelClick(); }
    void BTN_PRINTClick();  // "화면인쇄"
    void BTN_IMGPRNClick(); // "화면저장"

    void ClearInputs() override;
    void ProposeNextCode() override { ClearInputs(); } // no code is proposed
    ListSpec listSpec(bool excel) const override;
    bool holdsUnsavedInput() const override { return EditMode != 0 && m_typed; }

    // "Y" when the typed prices make a registered price.
    QString priceFlag() const;
    ItemPhotoPanel* photo() const { return m_photo; }

protected:
    bool checkInputs() override;
    bool deleteAllowed() override;
    void afterSave(int mode) override;
    void extraValues(QStringList& cols, QVariantList& values) const override;
    void loadExtras(const QSqlQuery* row) override;
    void queryFilter(QStringList& where, QVariantList& binds) const override;
    void printFilter(QStringList& where, QVariantList& binds) const override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void addControls();
    void changed(QLineEdit* e);
    void itemFilters(bool print, QStringList& where, QVariantList& binds) const;

    QCheckBox* m_epmYes = nullptr;
    QLabel* m_prcCnt = nullptr;
    QLabel* m_custName = nullptr;
    QLabel* m_count = nullptr;
    ItemPhotoPanel* m_photo = nullptr;
    bool m_typed = false;
    bool m_wrote = false;
};
