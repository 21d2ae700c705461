#pragma once
// The receipt and issue amounts: every movement of a period with its quantities, prices and
// amounts, the received and issued totals and the stock's quantity and value; a new workbook of
// the list and its printout.
#include "common/output/ListOutput.h"
#include "stock/StockPages.h"

class QLabel;
class QSqlQueryModel;
class QToolButton;
class StatGrid;

// The four totals of a list and the two of the stock, as their texts ("입고수량: 3 개" ...).
struct AmountTotals {
    QString inQty, inAmt, outQty, outAmt, stockQty, stockAmt;
    // The total line: all six for one known item, else the three amounts; joined by `gap`.
    QString line(bool oneItem, const QString& gap = QStringLiteral("  ")) const;
};

class TFRM4033_F : public StockPeriodScreen {
    Q_OBJECT
public:
    TFRM4033_F();
    ~TFRM4033_F() override;

    void btnOkClick();
    void Sp_StockClick();
    void btn_ExcelClick();
    bool BtnPRINTClick(ListOutputMode mode = ListOutputMode::Print, const QString& pdfPath = {});
    void BtnPREVIEWClick() { BtnPRINTClick(ListOutputMode::Preview); }
    void ME_Date1Change(QObject* sender);
    void ED_PITEM_CDChange(QObject* sender);
    void Sp_Item_CDClick();
    void sp_PITEM_CDClick();
    void SP_SHORT_CDClick();
    void SP_PSHORT_CDClick();

    const AmountTotals& totals() const { return m_totals; }
    StatGrid* grid() const { return m_grid; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* buildQueryPage();
    QWidget* buildPrintPage();
    bool validDates(const PeriodInputs& in);
    bool openList(const PeriodInputs& in);
    void fillGrid();

    StatGrid* m_grid = nullptr;
    QSqlQueryModel* m_list = nullptr;
    QToolButton* m_excel = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_total = nullptr;
    AmountTotals m_totals;
};
