#pragma once
// Unit prices: for each item in use, one receipt price and one issue price per supplier.
#include "common/output/ListOutput.h"
#include "common/base/Look.h"

#include <QWidget>
#include <memory>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QSqlQueryModel;
class QTabWidget;
class QTableView;
class QTableWidget;
class ShownListView;
class QTimer;
class QToolButton;

// A supplier's prices of one item as the entry grid holds them.
struct PriceLine {
    int gridRow = 0;
    QString custCd, inPrice, outPrice; // prices as decimal texts
};

struct PriceSaveResult {
    bool ok = false;
    int failedRow = -1; // the grid row of the refused line (-1: the delete)
    QString error;
};

// Mode 1 inserts the lines, mode 2 replaces the item's prices by them, mode 3 removes them:
// one transaction, all or nothing.
PriceSaveResult SaveItemPrices(int mode, const QString& item, const QList<PriceLine>& lines, const QString& flag,
                               const QString& chnDt, const QString& chnId);

class TFRM4013_F : public QWidget {
    Q_OBJECT
public:
    TFRM4013_F();
    ~TFRM4013_F() override;

    // 0 none, 1 add, 2 update, 3 delete.
    quint8 EditMode = 0;

    void spAPPENDClick(int mode);
    void spAPPENDClick() { spAPPENDClick(1); }
    void spUPDATEClick() { spAPPENDClick(2); }
    void spDELETEClick() { spAPPENDClick(3); }
    void ED_ITEM_CDChange(QObject* sender);
    void ED_ITEM_NMChange();
    // The supplier finder's chosen suppliers from the current line down.
    void Mn001Click();
    bool BtnSAVEClick();
    void BtnINITClick();
    void BtnCLOSE1Click();
    void Timer1Timer();
    void btnOkClick();
    void Btn_ExcelClick();
    bool BtnPRINTClick(ListOutputMode mode = ListOutputMode::Print, const QString& pdfPath = {});
    void BtnPREVIEW3Click() { BtnPRINTClick(ListOutputMode::Preview); }
    void BtnSETUPClick();

    void ClearInputs();
    void LoadItemPrices();
    // Enter in the entry grid.
    void gridEnter();
    // Fills the lines from `row` down with the suppliers (code, name), adding lines as needed.
    void fillSuppliers(int row, const QList<QPair<QString, QString>>& suppliers);

    QTableWidget* entryGrid() const { return m_grid; }
    QSqlQueryModel* items() const { return m_items; }
    QSqlQueryModel* prices() const { return m_prices; }
    QSqlQueryModel* queryRows() const { return m_queryRows; }
    ShownListView* queryGrid() const { return m_queryGrid; }
    ListSpec reportSpec() const;
    ListSpec excelSpec() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Layout (FRM4013Layout.cpp).
    void build();
    QWidget* buildEntryTab();
    QWidget* buildQueryTab();
    QWidget* buildPrintTab();
    QToolButton* pressButton(const char* name, const QString& text, const std::function<void()>& handler,
                             int width = 80);
    void roundCorners();

    void resetGrid();
    void updateSaveButton(bool codeChanged);
    bool listStatement(bool print, QString* sql, QVariantList* binds) const;
    void showPriceList(const QString& sql, const QVariantList& binds);
    void fillDepartments();
    QString label(const char* name) const;
    template <class T = QLineEdit> T* w(const char* name) const {
        return findChild<T*>(QString::fromLatin1(name));
    }

    QTabWidget* m_pages = nullptr;
    QToolButton* m_mode[3] = {};
    QToolButton* m_save = nullptr;
    QToolButton* m_excel = nullptr;
    QLineEdit* m_item = nullptr;
    QLineEdit* m_search = nullptr;
    QTableWidget* m_grid = nullptr;
    ShownListView* m_queryGrid = nullptr;
    QTableView* m_itemGrid = nullptr;
    QTableView* m_priceGrid = nullptr;
    QSqlQueryModel* m_items = nullptr;
    QSqlQueryModel* m_prices = nullptr;
    QSqlQueryModel* m_queryRows = nullptr;
    QSqlQueryModel* m_printRows = nullptr;
    QButtonGroup* m_align = nullptr;
    QButtonGroup* m_sort[2] = {};
    QButtonGroup* m_sortType[2] = {};
    QMenu* m_menu = nullptr;
    QAction* m_finder = nullptr;
    QTimer* m_timer = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    QList<QWidget*> m_panels;
    bool m_clearing = false;
    Look::WheelAsArrows m_wheel;
};
