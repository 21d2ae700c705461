#pragma once
// The supply screens: material requests and purchase orders are this one class, each handed
// its declaration (its table, the fields of its line's head, its conditions and its texts).
// Page "등록" records lines of a date, page "조회" lists them and fills the Excel sheet; the
// third page (the request's approval, the order's print tab) is the screen's own.
#include "common/output/FillExcelTemplate.h"
#include "common/output/ListOutput.h"
#include "common/base/Look.h"
#include "materials/EntryControls.h"
#include "materials/SupplySave.h"

#include <QWidget>
#include <memory>

// A control of the line's head or of a condition panel.
struct SupplyField {
    enum Kind { Date, Edit, Combo, Code };
    const char* name = "";
    QString caption = {};
    Kind kind = Edit;
    int maxLength = 20;
    QString column = {};       // the line's column it is written to, or the column a condition filters
    const char* label = "";    // Code: the label showing the master's name
    const char* button = "";   // Code: its lookup button
    bool part = false;         // Code: a department (TF_PART) rather than a supplier (TF_CUSTOM)
    QString lookup = {};       // Code: its lookup dialog, opened by a "…" button
    int slot = 0;
    QString refusal = {};      // head fields: the save's box when it is blank (or no date)
};

struct SupplyDecl {
    const SupplyTable* table = nullptr;
    QString caption;           // "자재 신청내역 등록 프로그램"
    QString word;              // "신청", "발주"
    QString sheet;             // "자재 신청서"
    // Controls that carry the kind in their names.
    const char* date = "ME_APL_DATE";
    const char* price = "ED_APL_PRICE";
    const char* qty = "ED_APPL_QTY";
    const char* amt = "ED_APPL_AMT";
    const char* memo = "ED_APL_MEMO";
    const char* sumButton = "Sp_Appl_Amt";
    const char* sumLabel = "LB_APPL_AMT";
    const char* querySum = "LB_QAPPL_AMT";
    const char* dateLookupButton = "SP_APL_DATE";
    QString dateLookup;        // TAPL_DATE_F
    // The line's columns besides the head's.
    QString priceColumn, qtyColumn, amtColumn, memoColumn;
    QList<SupplyField> head;   // between the date and the supplier
    QList<SupplyField> query;  // the query page's conditions, the date first
    QList<SupplyField> print;  // the print conditions, the date first
    const char* queryUser = "ED_QAPPL_USE";
    const char* printUser = "ED_PAPPL_USE";
    int supplierSlot = 0, itemSlot = 0;
    QStringList sortItems;     // "신청일자", "신청(월)", "부서코드"
    QStringList sortOrders;    // " ORDER BY A.APL_DATE , A.SEQ_NO " ...
    QString dateRefusal;       // "신청일자를 정확하게 지정후 작업하세요..."
    QString queryDateRefusal;  // the query's box for a date that is no day
    QString printDateRefusal;  // the print's
    QString partJoin;          // ", TF_PART D ... " the department's name joined into the lists
    QString memoTitle;         // "신청내역"
};

class SupplyScreen : public QWidget, protected MaterialEntryControls {
    Q_OBJECT
public:
    explicit SupplyScreen(const SupplyDecl& decl);
    ~SupplyScreen() override;

    const SupplyDecl& decl() const { return m_d; }
    // 0 none, 1 add, 2 update, 3 delete.
    quint8 EditMode = 0;

    void spAPPENDClick(int mode); // "추가" 1, "수정" 2, "삭제" 3
    void spAPPENDClick() { spAPPENDClick(1); }
    void spUPDATEClick() { spAPPENDClick(2); }
    void spDELETEClick() { spAPPENDClick(3); }
    // Every input's change, typed or set by code.
    void ChangeOf(QObject* sender);
    void DBGrid1DblClick();
    void BTN_NEXTClick();
    // The save; runs whether "저장" is enabled or not. True when it wrote.
    bool BtnSAVEClick();
    void BtnINITClick();
    void SumClick();
    void BtnCLOSE1Click();
    void Timer1Timer();
    void btnOk1Click();
    virtual void Btn_ExcelClick() = 0;
    void BtnSETUPClick();

    void ClearInputs();
    // The date's next number into Lb_Seq_No and the date's lines into the day list.
    bool LoadNextSeqNo();

    QSqlQueryModel* dayRows() const { return m_rows; }
    QSqlQueryModel* queryRows() const { return m_queryRows; }
    ShownListView* queryGrid() const { return m_stringGrid; }
    QTableView* dayGrid() const { return m_grid; }

    // The text of a named control (a mask edit's with its literals; a label's; a combo box's).
    QString text(const char* name) const;
    void setText(const char* name, const QString& value);

protected:
    // What a screen adds to the shared behaviour.
    virtual void dateCompleted() {}               // the entry date became a whole day
    virtual void lineLoaded() {}                   // a double-click loaded a line
    virtual void conditionChanged(QObject*) {}     // a query or print condition changed
    virtual void queried(bool /*rows*/) {}         // after "확인" filled the grid
    virtual void saved() {}                        // after a save wrote its line

    // The list statement of the query (print false) or print conditions; false after its box.
    bool listStatement(bool print, QString* sql, QVariantList* binds);
    // The report of the print conditions' lines; with `pdf` written there instead.
    Report::Document sheetDocument(const QAbstractItemModel* rows, const QString& title, const QString& pageText) const;
    QString lineSelect() const;
    // Opens a list statement into the query list, with its count and "엑셀" following.
    bool openQueryList(const QString& sql, const QVariantList& binds);
    // The frame of an Excel sheet's lines: the heading row centred, the lines below it down to
    // the last filled row in 굴림체 10, vertically centred and shrunk to fit; medium outer edges.
    static void addSheetFrame(FillDescription& d, int headingRow, int lastColumn);
    QStringList sheetTitles() const;

    // Layout pieces (SupplyLayout.cpp).
    QWidget* conditionsPanel(bool print, QFormLayout** form);
    QToolButton* pressButton(const char* name, const QString& text, const std::function<void()>& handler,
                             int width = 80);
    // The screen's third page: its inputs run the change handler, its dates start at today.
    void addPrintPage(QWidget* page, const QString& title);
    // "인쇄", "미리보기", "셋업" and "종료" of the print conditions.
    QHBoxLayout* printButtons(const std::function<void(ListOutputMode)>& print);
    QVBoxLayout* entrySide() const { return m_side; }
    QTabWidget* pages() const { return m_pages; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;

    template <class T = QLineEdit> T* w(const char* name) const {
        return findChild<T*>(QString::fromLatin1(name));
    }
    void roundCorners();
    void connectInputs(QWidget* root);
    // Today into the date fields among these.
    void setToday(const QList<SupplyField>& fields);

private:
    void build();
    QWidget* buildEntryTab();
    QWidget* buildQueryTab();
    QWidget* fieldWidget(const SupplyField& f, QFormLayout* form);
    void lookUpItem();
    void lookUpMaster(const SupplyField& f);
    void updateAmount();
    void updateSaveButton();
    bool checkSave(SupplyRequest* request);
    QVariant dayValue(int row, const QString& column) const;

    const SupplyDecl& m_d;
    QLineEdit* m_remark = nullptr;
    QVBoxLayout* m_side = nullptr;
    // The loaded line: its date, number and key values; none before a double-click.
    QDate m_loadedDate;
    int m_loadedSeq = 0;
    QVariantList m_loadedKey;
};
