/*
 * Completes MaterialLineScreen for work orders: the protected overrides tell it which lines belong
 * to the order, what a row holds, how it is deleted and how it is posted. On the query tab
 * btnOkClick opens the list, and once rows have arrived BTN_EXCELClick can export them.
 * listStatement builds the SELECT for the period tab it is given, and reportSpec describes the
 * printed list from the conditions of the print tab.
 */
#pragma once
// Material usage of work orders: the materials one work order used, kept as lines under its
// reception date and number and posted one by one as issues.
#include "materials/MaterialLines.h"

class QLabel;
class QLineEdit;
class QStatusBar;
class QTableView;

class TSGEDIT_F : public MaterialLineScreen {
    Q_OBJECT
public:
    TSGEDIT_F();
    ~TSGEDIT_F() override;

    void ME_ACCP_DATEChange(QObject* sender);
    void LoadDayRows();
    void Sp_ACCP_DATEClick();
    void BtnCLOSE1Click() override;
    void btnOkClick() override;
    void BTN_EXCELClick() override;
    ListSpec reportSpec() const override;

protected:
    QVariantList lineScope() const override;
    QVariantList lineValues(int row) const override;
    QString ownerNumberText() const override;
    QString deleteStatement(QVariantList* binds, int row) const override;
    bool loadOwnerLines() override;
    MovementPosting posting(int row) const override;
    void bringBack() override;
    bool listStatement(const PeriodTab& tab, QString* sql, QVariantList* binds) const override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

private:
    QWidget* buildHeader();
    void updateSave();

    QLineEdit* m_part = nullptr;
    QLineEdit* m_eqjob = nullptr;
    QLineEdit* m_usage = nullptr;
    QLabel* m_partName = nullptr;
    QLabel* m_eqjobName = nullptr;
    QButtonGroup* m_ssk = nullptr;
    QTableView* m_listGrid = nullptr;
    QStatusBar* m_status = nullptr;
};
