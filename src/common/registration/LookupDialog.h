#pragma once
// A lookup dialog lists the rows of one table whose search column contains the typed text and
// writes the chosen row's code into an edit of the screen that opened it. Which edit of which
// screen is named by the dialog's CallerSlot, through the dialog's slot table: rows of
// (slot, caller class, edit objectName, optional button objectName) that screens add for
// themselves, so a screen built later becomes a caller by adding rows in its own .cpp:
//
//   static const CallerSlots::Registrar callers("TRPI_CODE_F", {
//       {2, "TFWK2031_F", "ED_RPI_CODE", "BTN_NEXT"},   // writes, then presses BTN_NEXT
//       {3, "TFWK2031_F", "ED_QRPI_CODE"}});
//
// A slot may instead write several columns of the row into several edits, in order (each write
// runs that edit's change handling, as typing would), and then press its button:
//       {0, "TFWK2046_F", {}, {}, {{"WOK_MONTH", "ED_ACCP_MONTH"}, {"PART_CD", "ED_PART_CD"}}}
//
// A dialog class is a declaration handed to LookupDialog (see RPI_CODE.cpp), registered with
//   static const Screens::Registrar<TRPI_CODE_F> r(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);
// and opened by a caller's lookup button with LookupDialog::open("TRPI_CODE_F", slot).
#include "common/base/Look.h"
#include "common/registration/RegistrationScreen.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QLineEdit;
class QSqlQueryModel;
class QTableView;
class QTimer;

namespace CallerSlots {
// A column of the chosen row and the caller's control (edit, mask edit or combo box) it goes to.
struct Field {
    QString column;
    QString control;
};
struct Slot {
    Slot() = default;
    Slot(int s, QString caller, QString e, QString b = {}, QList<Field> f = {})
        : slot(s), callerClass(std::move(caller)), edit(std::move(e)), button(std::move(b)), fields(std::move(f)) {}
    int slot = 0;
    QString callerClass;
    QString edit;
    QString button; // pressed after the code is written; empty for none
    QList<Field> fields; // when given: these writes, in order, instead of the code into `edit`
                         // (the button is pressed after them)
};
// Puts a text into an edit, a mask edit or a combo box's edit, as typing would.
void writeText(QWidget* control, const QString& text);
void add(const QString& dialogClass, const QList<Slot>& rows);
// The row of a slot, or nullptr.
const Slot* find(const QString& dialogClass, int slot);
// Every dialog class with its slots (tests sweep them).
QList<std::pair<QString, QList<Slot>>> all();
struct Registrar {
    Registrar(const QString& dialogClass, const QList<Slot>& rows) { add(dialogClass, rows); }
};
} // namespace CallerSlots

struct LookupDecl {
    QString caption;
    QString table;
    const char* searchColumn = "";
    const char* codeColumn = ""; // written into the caller's edit
    const char* orderColumn = "";
    QList<Reg::GridColumn> columns;
    QString searchLabel; // "검색할 부서명"
    QString topNote;
    QString bottomNote;
    QString tableLabel;  // the failure box names it: "<label> 테이블 생성도중 에러발생!!!"
    QSize size{510, 290};
    // Large tables (the address books): the list reads its rows a page at a time as the grid
    // scrolls instead of all at once.
    bool paged = false;
    Look::Bands bands = Look::Bands::Usual;
    // Large tables: a change of the search text waits this long for the next keystroke before it
    // searches, so that typing a word runs one search, not one per letter. 0 = at once.
    int typingDelayMs = 0;
};

// The usual lookup by name: "검색할 <what>" with its two notes, ordered by the first listed
// column (the code).
LookupDecl NameLookup(const QString& caption, const QString& table, const char* searchColumn, const char* codeColumn,
                      QList<Reg::GridColumn> columns, const QString& what, const QString& tableLabel,
                      QSize size = {510, 290});

// A search statement with its bound values.
struct LookupSearch {
    QString sql;
    QVariantList binds;
};

class LookupDialog : public QDialog {
    Q_OBJECT
public:
    explicit LookupDialog(const LookupDecl& decl, QWidget* parent = nullptr);

    // Which caller edit "입력" fills; set by the opener every time it opens the dialog.
    qint32 CallerSlot = 0;
    // The statement the last search ran.
    QString SearchSql;

    // Opens (or brings forward) a lookup dialog by class name and sets its slot.
    static LookupDialog* open(const QString& dialogClass, int slot);

    void BTN_OKClick();     // "검색", and every change of the search edit (after the typing delay)
    void BTN_INSERTClick(); // "입력"
    void BitBtn1Click();    // "종료"

    const LookupDecl& declaration() const { return m_decl; }
    QSqlQueryModel* list() const { return m_model; }
    QTableView* grid() const { return m_grid; }
    QLineEdit* searchEdit() const { return m_search; }
    // True while a typed text waits for its search.
    bool searchPending() const;

protected:
    // A derived dialog whose search needs its own declaration runs the first search itself.
    LookupDialog(const LookupDecl& decl, QWidget* parent, bool searchAtCreation);
    void resizeEvent(QResizeEvent* e) override;
    // Writes a list row (-1 when the list is empty) into the caller that CallerSlot names;
    // false keeps the dialog open. The default writes the code column into the slot's edit.
    virtual bool deliverRow(int row);
    // The statement of a search for the trimmed text. The default lists the rows whose search
    // column contains the text, in the order column's order. A column declared with width 0 is
    // selected but not shown (a value that slots write).
    virtual LookupSearch searchStatement(const QString& text);
    // Runs after every search that listed rows (none included).
    virtual void listed() {}
    // The listed columns, in grid order.
    QStringList listColumns() const;
    QWidget* topPanel() const { return m_top; }

private:
    LookupDecl m_decl;
    QLineEdit* m_search = nullptr;
    QTableView* m_grid = nullptr;
    QSqlQueryModel* m_model = nullptr;
    QWidget* m_top = nullptr;
    QWidget* m_bottom = nullptr;
    QTimer* m_typing = nullptr;
};
