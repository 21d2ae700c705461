#pragma once
#include <QDialog>

class QLineEdit;
class QSqlQueryModel;
class QTableView;

// Network codes by department or company; "입력" writes the chosen code into the network
// screen's edit that CallerSlot names (0 registration, 1 query, 2 print).
class TNET_CODE_F : public QDialog {
    Q_OBJECT
public:
    TNET_CODE_F();

    int CallerSlot = 0;
    QLineEdit* ED_SEARCH = nullptr;
    QTableView* DBGrid1 = nullptr;
    QSqlQueryModel* list = nullptr;

    static TNET_CODE_F* open(int slot);
    void BTN_OKClick();     // "검색", and every change of the search edit
    void BTN_INSERTClick(); // "입력"
};
