#pragma once
#include "common/registration/RegistrationScreen.h"

#include <QDialog>
#include <QList>
#include <QSqlRecord>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QTableView;

// A finder: created by its caller for one modal use, it lists a whole master table, narrows
// the list by a name and a code typed at the same time, and hands back the rows the user
// selected, in list order. The caller sets the public texts before showing it.
class FinderDialog : public QDialog {
    Q_OBJECT
public:
    struct Spec {
        const char* table;            // fixed table; its declared columns are the ones searched
        const char* defaultNameField; // searched when the caller names a column the table lacks
        const char* defaultCodeField;
        QList<Reg::GridColumn> grid; // the fixed grid columns
        QString designCaption;
    };

    QString FindCaption;
    QString FindSql; // kept for the callers that set it; the finder always lists its own table
    QString FindNameField;
    QString FindCodeField;

    // Lets the user select several rows (Ctrl and Shift clicks); without it no row counts as
    // selected.
    void setMultiSelect(bool on);
    // The selected rows, in list order; every field of the table, in table order.
    QList<QSqlRecord> selectedRecords() const;
    int selectedCount() const;

    // The statement and bound values the list last ran (tests read them).
    QString lastSql() const { return m_lastSql; }
    QVariantList lastBinds() const { return m_lastBinds; }

    // The column searched for a field name a caller gives: the table's own column of that name
    // (any case), else the finder's default.
    QString searchColumn(const QString& field, bool codeField) const;

    QWidget* Panel1; // the top panel, 80 pixels high; a caller may make it 95
    QLabel* Panel4;
    QLabel* Panel3;
    QLineEdit* ed_dsc;
    QLineEdit* ed_code;
    QPushButton* bb_Ok;
    QPushButton* bb_Close;
    QLabel* Lb_DnKunSu;
    QTableView* DBGrid1;
    QSqlQueryModel* QR_ALLT;

public slots:
    void bb_OkClick();
    void bb_CloseClick();
    void DBGrid1DblClick();

protected:
    explicit FinderDialog(const Spec& spec, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Runs the base statement; false when the table cannot be opened or is empty.
    bool openBase();
    bool openList(const QString& sql, const QVariantList& binds);
    // Narrows the list by the typed texts; false when it did not (both blank, or nothing to narrow).
    bool search();
    void arrangeColumns();
    void updateCount();

    const Spec& m_spec;
    QString m_lastSql;
    QVariantList m_lastBinds;
};

// Suppliers: fields by position 0 CUST_CD, 1 CUST_NM, 2 WORK_NO, 3 CHIEF_NM, 4 WK_TYPE.
class TCALLUForm : public FinderDialog {
    Q_OBJECT
public:
    explicit TCALLUForm(QWidget* parent = nullptr);
};

// Items: fields by position 0 ITEM_CD, 1 ITEM_NM, 2 STD_GUE, 3 MODEL_NO, 4 UNIT.
class TCALLUForm1 : public FinderDialog {
    Q_OBJECT
public:
    explicit TCALLUForm1(QWidget* parent = nullptr);
};
