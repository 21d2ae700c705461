#pragma once
#include "construction/WorkListScreen.h"

// The construction works register: each work with its contractor, work type, dates, contract
// quantity and price, the completed quantity and amount and the progress rate. Every other
// construction screen points at a work by its code.
class TFCT3012_F : public WorkListScreen {
    Q_OBJECT
public:
    TFCT3012_F();

    void ED_CST_CODEChange(QLineEdit* e) { EditChange(e); }
    // "비율": the completed amount over the unit price, in whole percent.
    void BTN_CALCClick();
    void SP_QCST_CODEClick() { LookupClick(0); }
    void SP_PCST_CODEClick() { LookupClick(1); }

protected:
    void afterChange(QLineEdit* edit) override;
    void extraValues(QStringList& cols, QVariantList& values) const override;

private:
    QLabel* m_custName = nullptr;
    QLabel* m_typeName = nullptr;
};
