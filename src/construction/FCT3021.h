#pragma once
#include "construction/WorkListScreen.h"
#include "construction/Works.h"

class QToolButton;

// Progress payments: the payments made against each construction work, numbered per work, with
// the tax and deduction of the work's amount, what was paid in cash, by note, otherwise and as
// tax, the running total paid and what is still unpaid.
class TFCT3021_F : public WorkListScreen {
    Q_OBJECT
public:
    TFCT3021_F();

    void ED_CST_CODEChange(QLineEdit* e) { EditChange(e); }
    void SP_CST_CODEClick();
    void SP_QCST_CODEClick() { LookupClick(0); }
    void SP_PCST_CODEClick() { LookupClick(1); }
    // "전회누계": the running total of the work's latest payment.
    void SP_CAY_AMTClick();
    // The chosen work's payments into the register list and, in modes 0 and 1, its next number.
    void LoadWorkPayments();

    void DBGrid1DblClick() override;
    void ProposeNextCode() override;
    ListSpec listSpec(bool excel) const override;

protected:
    void keyChanged() override;
    bool keyExists() const override;
    void afterChange(QLineEdit* edit) override;
    void modeChanged() override;
    bool openRegisterList() override;
    bool checkInputs() override;
    bool saveFailed(int mode, const QString& reason) override;

private:
    void showWork();
    void loadPayment(const QString& code, const QString& number);
    void applyAmountRules();

    Works::Work m_work;
    qint64 m_lastNumber = 0;   // the work's highest payment number
    QString m_contractDate;    // of the work's first payment
    QString m_listedWork; // whose payments the register list holds; empty while it lists all
    bool m_applying = false;
    QLabel* m_custName = nullptr;
    QToolButton* m_previousTotal = nullptr;
};
