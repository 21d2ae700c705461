#pragma once
// Barcode receiving: the items of a delivery scanned into lines under the receiving date and the
// supplier, each line posted as a receipt.
#include "materials/MaterialLines.h"

class QLabel;
class QLineEdit;
class QSqlQueryModel;
class ShownListView;

class TRSUIPT_F : public MaterialLineScreen {
    Q_OBJECT
public:
    TRSUIPT_F();
    ~TRSUIPT_F() override;

    void ME_RSU_DATEChange(QObject* sender);
    // The date's next line number into ED_RSU_SEQ and the date's line count.
    void LoadNextSeqNo();
    void Sp_RSU_DATEClick();
    void btnOkClick() override;
    void BTN_EXCELClick() override;
    ListSpec reportSpec() const override;

protected:
    QVariantList lineScope() const override;
    QVariantList lineValues(int row) const override;
    QString ownerNumberText() const override;
    QString deleteStatement(QVariantList* binds, int row) const override;
    bool loadOwnerLines() override;
    void ClearInputs() override;
    void afterModeButton() override { LoadNextSeqNo(); }
    void afterSave() override { LoadNextSeqNo(); }
    void afterInit() override;
    MovementPosting posting(int row) const override;
    void bringBack() override;
    bool listStatement(const PeriodTab& tab, QString* sql, QVariantList* binds) const override;
    void closeEvent(QCloseEvent* e) override;

private:
    QWidget* buildHeader();

    QLineEdit* m_cust = nullptr;
    QLabel* m_custName = nullptr;
    QLabel* m_dayCount = nullptr;
    QSqlQueryModel* m_queryList = nullptr;
    ShownListView* m_listGrid = nullptr;
    QLabel* m_listCount = nullptr;
};
