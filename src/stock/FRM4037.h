#pragma once
#include "stock/AmountGraphScreen.h"

// The material amounts of a previous and a current year month by month, of one summed column:
// what differs between the receipt graph and the issue graph is declared.
struct YearAmountDecl {
    QString className;
    QString noun;       // "입고", "출고"
    QString column;     // the summed column of the movements
    int itemSlots[2], custSlots[2], shortSlots[2]; // graph tab, print tab
};

class YearAmountGraph : public AmountGraphScreen {
    Q_OBJECT
public:
    explicit YearAmountGraph(const YearAmountDecl& decl);

    bool btnOk4Click() override;

protected:
    QString chartTitle(bool queried) const override;
    QString period() const override;
    QString reportChartTitle() const override;
};

// The receipt amounts (TFRM4037_F, report form TFRM40371_F) and the issue amounts (TFRM4038_F,
// TFRM40381_F).
class TFRM4037_F : public YearAmountGraph {
    Q_OBJECT
public:
    TFRM4037_F();
};

class TFRM4038_F : public YearAmountGraph {
    Q_OBJECT
public:
    TFRM4038_F();
};
