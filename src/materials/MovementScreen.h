#pragma once
// The movement screen: the receipt screen and the issue screen are this one class, each handed
// its declaration (the kind, the controls' names and the texts that differ).
#include "common/base/Driven.h"
#include "common/output/ListOutput.h"
#include "common/base/Look.h"
#include "common/registration/RegistrationScreen.h"
#include "materials/EntryControls.h"
#include "materials/MovementSave.h"

#include <QWidget>
#include <memory>

class QCheckBox;

// The refusal of an issue above the item's stock.
inline const QString IssueAboveStockText = QStringLiteral("출고수량은 현재고보다 클수없습니다.");

struct MovementDecl {
    const MovementKind* kind = nullptr;
    QString caption;   // "자재 입고 내역 등록 프로그램"
    QString word;      // "입고": most captions and boxes are made from it
    // Controls that carry the kind in their names.
    const char* date = "ME_IN_DATE";
    const char* price = "ED_In_PRICE";
    const char* qty = "ED_In_QTY";
    const char* amt = "ED_In_AMT";
    const char* memo = "ED_IN_MEMO";
    const char* sumButton = "Sp_In_Amt";
    const char* sumLabel = "LB_IN_AMT";
    const char* kindText = "St_INPUT";
    const char* dayModel = "QR_Input";
    const char* queryDates[2] = {"ME_QIN_DATE1", "ME_QIN_DATE2"};
    const char* querySum = "LB_QIN_AMT";
    const char* queryModel = "QR_Input1";
    const char* printDates[2] = {"ME_PIN_DATE1", "ME_PIN_DATE2"};
    const char* printModel = "QR_Input";
    // What differs in behaviour.
    bool modesFocusDate = false; // the mode buttons end with the focus on the date
    bool clearKeepsSum = false;  // ClearInputs leaves the day's total standing
    QString priceGate;           // the question for an item without a registered price
    QList<Reg::GridColumn> queryColumns; // the query grid's 12 titles and widths
    int supplierSlots[3] = {};   // TCUST_CD_F slots of the registration, query and print tabs
    int itemSlots[3] = {};       // TITEM_CD_F slots
};

// What both kinds' declarations share, made from the kind's word: the caption, the price question
// from its first line, the query grid ending in the price and amount columns given, and the
// three lookup slots of each lookup from the first.
MovementDecl MakeMovementDecl(const MovementKind& kind, const QString& caption, const QString& gateFirstLine,
                              const Reg::GridColumn& price, const Reg::GridColumn& amount, int supplierSlot,
                              int itemSlot);

class MovementScreen : public QWidget,
                       public DrivenScreen,
                       public DrivenMovement,
                       protected MaterialEntryControls {
    Q_OBJECT
public:
    explicit MovementScreen(const MovementDecl& decl);
    ~MovementScreen() override;

    const MovementDecl& decl() const { return m_d; }
    // 0 none, 1 add, 2 update, 3 delete.
    quint8 EditMode = 0;

    // Handlers, public so that a driving screen presses them as the user would.
    void spAPPENDClick(int mode) override; // "추가" 1, "수정" 2, "삭제" 3
    void spAPPENDClick() { spAPPENDClick(1); }
    void spUPDATEClick() { spAPPENDClick(2); }
    void spDELETEClick() { spAPPENDClick(3); }
    void DateChange(QObject* sender);    // every edit's and combo box's change
    void DBGrid1DblClick() override;
    void BTN_NEXTClick() override;
    // The save; runs whether "저장" is enabled or not. True when it wrote.
    bool BtnSAVEClick() override;
    void BtnINITClick();
    void SumClick();                     // "합계금액"
    void BtnCLOSE1Click();
    void Timer1Timer();
    void sp_Cust_cdClick();
    void sp_ItemClick();
    void Sp_QCust_cdClick();
    void Sp_QItem_CDClick();
    void sp_PCUST_CDClick();
    void sp_PITEMClick();
    // The "조회" and "인쇄" tabs.
    void btnOkClick();
    void Btn_ExcelClick();
    void BtnPRINTClick() { printList(ListOutputMode::Print); }
    void BtnPREVIEWClick() { printList(ListOutputMode::Preview); }
    void BtnSETUPClick();

    void ClearInputs();
    // The day's next number of this screen's kind and the day's rows of its kind.
    bool LoadNextSeqNo();

    bool holdsUnsavedInput() const override;
    bool holdsFetchedRow() const override { return m_fetched.isValid(); }

    // The print tab's report as "인쇄" prints it, or a PDF; false when nothing was printed.
    bool printList(ListOutputMode mode, const QString& pdfPath = {});
    // The report of the print tab's rows, and the Excel list of the query grid.
    ListSpec reportSpec() const;
    ListSpec excelSpec() const;

    QSqlQueryModel* dayRows() const { return m_rows; }
    QSqlQueryModel* queryRows() const { return m_queryRows; }
    QSqlQueryModel* printRows() const { return m_printRows; }
    // The row a double click fetched (invalid when none).
    const MovementRow& fetchedRow() const { return m_fetched; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Layout (MovementLayout.cpp).
    void build();
    QToolButton* pressButton(const char* name, const QString& text, void (MovementScreen::*handler)(), int width = 80);
    QVBoxLayout* tabPage(const QString& title, QWidget** page, QHBoxLayout** bar);
    QFormLayout* filterForm(QWidget* panel, bool print);
    void addFilterRows(QFormLayout* form, bool print);
    QWidget* buildInputTab();
    QWidget* buildQueryTab();
    QWidget* buildPrintTab();
    void roundCorners();
    // Registration.
    void lookUpItem();
    void lookUpName(QLineEdit* code, QLabel* name, QLabel* spec);
    void updateAmount();
    void updateSaveButton();
    void showResult(const MovementResult& res);
    bool checkSave(MovementRequest* request);
    MovementRow rowAt(int row) const;
    // Query and print (MovementList.cpp).
    // The list's select and its bound values; with `count`, the statement that counts its rows and
    // totals its amounts over the same conditions (the same binds).
    bool listStatement(bool print, QString* sql, QVariantList* binds, QString* count = nullptr);
    void fillDepartments();

    template <class T = QLineEdit> T* w(const char* name) const {
        return findChild<T*>(QString::fromLatin1(name));
    }

    const MovementDecl& m_d;
    QLabel* m_kindText = nullptr;
    QSqlQueryModel* m_printRows = nullptr;
    QCheckBox* m_group = nullptr;
    MovementRow m_fetched;
    QString m_stockValue; // the item's stock as stored (the edit shows it rounded)
    bool m_typed = false;
};
