#pragma once
// Current stock: every item's stock with its value and its shortfall, its Excel list and its
// printout with group subtotals.
#include "common/output/ListOutput.h"

#include <QWidget>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QStandardItemModel;
class QTabWidget;
class QToolButton;
class StatGrid;

// The columns of the stock list, in the grid's order.
enum StockColumn { StItem, StName, StSpec, StUnit, StPrice, StProper, StQty, StAmount, StUse, StRemark, StColumns };

// The conditions of one tab.
struct StockFilter {
    bool discontinued = false; // "단품": discontinued items only
    QString code{}, name{}, price{}; // trimmed; empty = no condition
    int sortItem = 0;          // 0 code, 1 name
    int sortType = 0;          // 0 ascending, 1 descending
};

// The statement of a filter with its bound values.
void StockStatement(const StockFilter& f, QString* sql, QVariantList* binds);
// Runs the statement into the list (one row per stock row with an item row, values as numbers,
// the amount and remark by the stock rule); false when the database refused it. *total gets
// the sum of the amounts.
bool LoadStockRows(const StockFilter& f, QStandardItemModel* rows, qint64* total);

// The controls of one tab's conditions, and their object names.
struct StockTab {
    QLineEdit* code = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* price = nullptr;
    QComboBox* part = nullptr;
    QCheckBox* discontinued = nullptr;
    QLabel* spec = nullptr;
    QButtonGroup* sortItem = nullptr;
    QButtonGroup* sortType = nullptr;
};
struct StockTabNames {
    const char *code, *lookup, *shortLookup, *spec, *name, *part;
    QString partCaption;
    const char *discontinued, *price, *sortItem, *sortType;
};

class QGridLayout;

class TFRM4031_F : public QWidget {
    Q_OBJECT
public:
    TFRM4031_F();
    ~TFRM4031_F() override;

    void btnOkClick();
    void Btn_ExcelClick();
    void BtnPRINTClick() { print(ListOutputMode::Print); }
    void BtnPREVIEWClick() { print(ListOutputMode::Preview); }
    void BtnSETUPClick();
    void btnCloseClick();
    void ED_ITEM_CDChange(QObject* sender);
    void ED_PITEM_CDChange();
    void SORT_HITEMClick();
    void Sp_ITEM_CDClick();
    void sp_PITEM_CDClick();
    void SP_SHORT_CDClick();
    void SP_PSHORT_CDClick();

    // The print tab's report, or its PDF; false when nothing was printed.
    bool print(ListOutputMode mode, const QString& pdfPath = {});
    StockFilter filter(bool print) const;
    const QStandardItemModel* listed() const { return m_rows.get(); }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    StockTab addConditions(QGridLayout* form, const StockTabNames& names, void (TFRM4031_F::*lookup)(),
                           void (TFRM4031_F::*shortLookup)());
    QWidget* buildQueryTab();
    QWidget* buildPrintTab();
    void fillDepartments();
    void selectPart(bool print);
    void showItem(const StockTab& t);

    QTabWidget* m_pages = nullptr;
    StatGrid* m_grid = nullptr;
    StockTab m_q, m_p; // the query and print tabs
    QCheckBox* m_group = nullptr;
    QToolButton* m_excel = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_total = nullptr;
    std::unique_ptr<QStandardItemModel> m_rows;
    std::unique_ptr<QPrinter> m_printer;
    bool m_selecting = false;
};
