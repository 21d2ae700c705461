#pragma once
// What the two line-entry screens of materials hold alike (receipts and issues, requests and
// orders): the entry line with its looked-up names and counters, the day list, the query list with
// its count and sum, the sort choices of the query and print pages, and the printer.
#include "common/base/Look.h"
#include "common/base/ScreenWidgets.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;
class ShownListView;

struct MaterialEntryControls {
    MaterialEntryControls();
    ~MaterialEntryControls();

    // The information box the screens' refusals and failures show.
    static void infoBox(const QString& text, const QString& caption = QStringLiteral("오류"));
    // The box, then the focus on the input to correct (none for nullptr); always false.
    static bool refuse(const QString& text, QWidget* focus);
    // A supplier and an item whose names were found; otherwise the box for the one missing.
    bool codesGiven(const QString& custRefusal, const QString& itemRefusal) const;
    // The query page's body: the conditions panel beside the list "StringGrid1" (the query
    // list m_queryRows as the grid shows it), with its alignment choice, count and the sum label
    // named `sumName` under the conditions.
    void addQueryList(QVBoxLayout* outer, QWidget* panel, QFormLayout* form, const QStringList& titles,
                      const QList<int>& widths, const char* sumName);
    // Waits until the query list is read whole and its sum is there (ShownListModel::settle), so
    // that an export takes the rows, count and sum of one moment; false when it cannot be.
    bool queryListSettled() const;

    QTabWidget* m_pages = nullptr;
    QToolButton* m_mode[3] = {};
    QToolButton* m_save = nullptr;
    MaskEdit* m_date = nullptr;
    QLineEdit* m_cust = nullptr;
    QLineEdit* m_item = nullptr;
    QLineEdit* m_price = nullptr;
    QLineEdit* m_qty = nullptr;
    QLineEdit* m_amt = nullptr;
    QLineEdit* m_stock = nullptr;
    QLineEdit* m_memo = nullptr;
    QLineEdit* m_prcCnt = nullptr;
    QLabel* m_custName = nullptr;
    QLabel* m_itemName = nullptr;
    QLabel* m_itemSpec = nullptr;
    QLabel* m_unit = nullptr;
    QLabel* m_seq = nullptr;
    QLabel* m_sum = nullptr;
    QLabel* m_stDt = nullptr;
    QLabel* m_stId = nullptr;
    QLabel* m_count = nullptr;
    QTableView* m_grid = nullptr;
    QSqlQueryModel* m_rows = nullptr;
    QSqlQueryModel* m_queryRows = nullptr;
    ShownListView* m_stringGrid = nullptr;
    QButtonGroup* m_align = nullptr;
    QButtonGroup* m_sortItem[2] = {};
    QButtonGroup* m_sortType[2] = {};
    QToolButton* m_excel = nullptr;
    QLabel* m_queryCount = nullptr;
    QLabel* m_querySum = nullptr;
    QTimer* m_timer = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    QList<QWidget*> m_inputs; // the registration inputs a key in no mode is refused on
    QList<QWidget*> m_panels;
    bool m_clearing = false;
    Look::WheelAsArrows m_wheel;
};
