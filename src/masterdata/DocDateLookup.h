#pragma once
#include "masterdata/DocStore.h"

#include <QDialog>

class QLineEdit;
class QSqlQueryModel;
class QTableView;

// The date lookup of a document store: lists the stored groups (date, master, code) whose
// master name contains the typed text; "입력" writes the chosen group into the store's tab
// that CallerSlot names (0 input, 1 query, 2 print).
class DocDateLookup : public QDialog {
    Q_OBJECT
public:
    explicit DocDateLookup(const DocStoreProfile& profile, QWidget* parent = nullptr);

    qint32 CallerSlot = 0;
    QString SearchSql;

    // Opens (or brings forward) the store's date lookup and sets its slot.
    static DocDateLookup* open(const QString& dialogClass, int slot);

    void BTN_OKClick();     // "검색" and every change of the search edit
    void BTN_INSERTClick(); // "입력"

    QSqlQueryModel* list() const { return m_model; }
    QTableView* grid() const { return m_grid; }
    QLineEdit* searchEdit() const { return m_search; }

private:
    DocStoreProfile m_p;
    QLineEdit* m_search = nullptr;
    QTableView* m_grid = nullptr;
    QSqlQueryModel* m_model = nullptr;
};
