#pragma once
// Proper quantities: the issues of a period per item and month, the total, and a proposed proper
// stock quantity (the total over the period's whole 30-day months), written into the item
// register through its own screen.
#include <QDate>
#include <QWidget>

class MaskEdit;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QSqlQueryModel;
class QToolButton;
class StatGrid;

// The grid's columns.
enum ProperColumn {
    PqItem = 0, PqName = 1, PqSpec = 2, PqMonth1 = 3, PqTotal = 15, PqMonths = 16, PqProper = 17, PqApply = 18,
    PqResult = 19, PqColumns = 20
};

// The whole 30-day months from one day to another (0 for fewer than 30 days).
int ProperMonths(const QDate& from, const QDate& to);

class TFRM4034_F : public QWidget {
    Q_OBJECT
public:
    TFRM4034_F();
    ~TFRM4034_F() override;

    void btnOkClick();
    void Btn_ExcelClick();
    void BtnCLOSEClick();
    void SP_ITEM_CDClick();
    void SP_CUST_CDClick();
    void SP_SHORT_CDClick();
    // A press released over a cell: in the apply column of an item or the sum row, the chosen
    // apply mode stores (1) or clears (2) the row's proper quantity in the item register.
    void StringGrid1MouseUp(int row, int col);

    StatGrid* grid() const { return m_grid; }
    // 0 "적용취소", 1 "등록저장", 2 "등록삭제".
    void setApplyMode(int mode);
    int applyMode() const;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void setUpGrid();
    void itemChanged();
    void showPanel(bool visible);
    bool applyRow(int row);

    StatGrid* m_grid = nullptr;
    QSqlQueryModel* m_rows = nullptr;
    MaskEdit* m_from = nullptr;
    MaskEdit* m_to = nullptr;
    QLineEdit* m_item = nullptr;
    QLineEdit* m_cust = nullptr;
    QLineEdit* m_part = nullptr;
    QLineEdit* m_inout = nullptr;
    QLabel* m_itemName = nullptr;
    QLabel* m_custName = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_note = nullptr;
    QButtonGroup* m_sortItem = nullptr;
    QButtonGroup* m_sortType = nullptr;
    QButtonGroup* m_apply = nullptr;
    QToolButton* m_excel = nullptr;
    bool m_shown = false;
    bool m_panelHidden = false;
};
