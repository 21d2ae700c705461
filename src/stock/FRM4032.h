#pragma once
// The receipt and issue quantity ledger: page "조회" lists every item that moved in a period
// with its opening, period, later, closing and current quantities and fills the Excel form;
// page "전자결재/인쇄" holds the ledger's approval record and prints the ledger with its stamps.
#include "common/output/ListOutput.h"
#include "common/base/Look.h"
#include "stock/StockPages.h"

#include <QWidget>

class ApprovalPage;
class QLabel;
class QLineEdit;
class QSqlQueryModel;
class QTabWidget;
class QTableView;
class QToolButton;

class TFRM4032_F : public StockPeriodScreen {
    Q_OBJECT
public:
    TFRM4032_F();
    ~TFRM4032_F() override;

    void btnOkClick();
    void btn_ExcelClick();
    // The print page's report: printed, previewed or written as a PDF; false when nothing was.
    bool BtnPRINTClick(ListOutputMode mode = ListOutputMode::Print, const QString& pdfPath = {});
    void BtnPREVIEWClick() { BtnPRINTClick(ListOutputMode::Preview); }
    void ME_Date1Change(QObject* sender);
    void ME_PDATE1Change();
    void ED_PITEM_CDChange(QObject* sender);
    void Sp_Item_CDClick();
    void sp_PITEM_CDClick();
    void SP_SHORT_CDClick();
    void SP_PSHORT_CDClick();
    // Opens the approval list's record of this code, as a double click does; with none, the
    // page shows no stamps.
    bool SelectApprovalInList(const QString& code);

    ApprovalPage* approvalPage() const { return m_approval; }
    QSqlQueryModel* ledger() const { return m_ledger; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildQueryPage();
    QWidget* buildApprovalPage();
    void showCount();

    QTabWidget* m_pages = nullptr;
    QLineEdit* m_code = nullptr;
    QTableView* m_grid = nullptr;
    QSqlQueryModel* m_ledger = nullptr;
    QToolButton* m_excel = nullptr;
    QLabel* m_count = nullptr;
    ApprovalPage* m_approval = nullptr;
    Look::WheelAsArrows m_wheel; // the wheel moves the grids' cursor while the screen exists
};
