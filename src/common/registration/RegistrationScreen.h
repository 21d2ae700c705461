#pragma once
// common/registration: the registration screen and its layout, lookup dialogs, day lists.
// Uses common/output and common/base.
//
// How to declare a registration screen
// ------------------------------------
// A screen that registers the rows of one table is a declaration handed to RegistrationScreen:
//
//   const RegistrationDecl& screenDecl() {   // not decl(): that name is the base's accessor
//       static const RegistrationDecl d = [] {
//           RegistrationDecl d;
//           d.caption = u"작업 접수부서 정보 등록 프로그램"_s;  d.table = "TF_REPIPT";
//           d.tableLabel = u"접수부서정보"_s;  d.code = {"RPI-", 1, 0};   // prefix, first, zero-fill
//           d.fields = {{"ED_RPI_CODE", "RPI_CODE", u"부서코드"_s, 7, Reg::Upper, u"접수부서코드"_s},
//                       {"ED_RPI_NM", "RPI_NM", u"부서명"_s, 30, Reg::Korean, u"접수부서명"_s}, ...};
//           d.grid = {{u"부서코드"_s, "RPI_CODE"}, ...};     // register, query and Excel columns
//           d.query = {"ED_QRPI_CODE", "Ed_QRPI_NM", "Sp_QRPI_CODE", 0};
//           d.print = {"ED_PRPI_CODE", "ED_PRPI_NM", "Sp_PRPI_CODE", 1, u"접수부서코드 : "_s, u"접수부서명 : "_s};
//           d.lookupClass = "TRPI_CODE_F";  d.sort = {{u"부서코드"_s, "RPI_CODE"}, {u"부서명"_s, "RPI_NM"}};
//           d.report = {u"접수부서 정보 등록 LIST"_s, {{u"부서코드"_s, "RPI_CODE", 10}, ...}};
//           return d; }();
//       return d; }
//   class TFWK2021_F : public RegistrationScreen { Q_OBJECT
//   public: TFWK2021_F() : RegistrationScreen(screenDecl()) {} };
//   static const Screens::Registrar<TFWK2021_F> registrar;
//
// fields[0] is the key (code) edit, fields[1] the name edit; with key = Reg::DateSeq, fields[0]
// is the date (a MaskEdit) and fields[1] the day's sequence number, which LoadNextSeqNo proposes
// (MAX of the day + 1). The base builds the three tabs ("등록", "조회", "인쇄", on the bottom edge)
// with the controls' object names the declaration gives, and runs modes, saves (bound values,
// operator and time stamps), code proposals (MAX + 1), row loading, the query tab's filter and
// sort, the list print and the Excel list. What a screen does differently is a virtual hook below
// (checkInputs, afterSave, extraValues, loadExtras, queryScope, queryFilter, printFilter,
// printRowsOpened, listSpec, LookupClick), not a copied handler. A filter pair without a name
// edit (nameEdit "") filters on the code alone. Handlers are public and keep their names
// (BtnSAVEClick ...), so other screens can drive them.
// A query tab may list into a string grid (stringGrid) with the "셀정열" choice and a count label;
// controls beside an edit go into its fieldRow(), further title-bar buttons come from addBarButton().
// A DateSeq screen with a dayList shows the day's rows of its date edit: a completed date clears
// the inputs, proposes the day's next number and lists the day; a double click on a listed row
// (update and delete) copies it into the inputs; an add that finds its number taken meanwhile
// gets a fresh one and keeps what was typed.
#include "common/registration/DayList.h"
#include "common/output/ListOutput.h"
#include "common/base/Look.h"
#include "platform/StrictReading.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

class QButtonGroup;
class QFormLayout;
class QHBoxLayout;
class QVBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QSqlQuery;
class QSqlQueryModel;
class QTabWidget;
class QTableView;
class QTableWidget;
class ShownListView;
class QTimer;
class QAbstractItemModel;
class QToolButton;

namespace Reg {
enum FieldFlag {
    Upper = 1,  // typed letters become upper case
    Korean = 2, // Korean input method
    Tall = 4,   // drawn as a taller box (remarks)
    Date = 8,   // a date mask edit ("    -  -  " when blank); stored NULL when blank
    Number = 16, // a decimal number; refused before the save when it does not parse
    Password = 32, // typed hidden, stored as a salted hash, never loaded back; required on an add
                   // only, and an update with it blank keeps the stored hash
    Masked = 64,   // typed and shown hidden
    Lower = 128,   // typed letters become lower case
    Whole = 256,   // a whole number read as typed (grouping commas allowed), blank is 0; a fraction,
                   // a unit word or anything else is refused with a box
    Amount = 512,  // a decimal number read as typed, so the separators a shown amount has are allowed
    Thousands = 1024, // a number shown "#,##0" when loaded (saved as stored unless retyped)
    Time = 2048,      // a time mask edit ("  :  " when blank)
    Combo = 4096      // an editable combo box (typed text or one of the items the screen gives it)
};
// Code: fields[0] alone is the key. DateSeq: a date and the day's number. CodeSeq: a code and a
// number counted per code (the screen proposes the number).
enum KeyKind { Code, DateSeq, CodeSeq };

struct Field {
    const char* objectName = "";
    const char* column = "";
    QString label;
    int maxLength = 0;   // characters; never more than the column holds
    int flags = 0;
    QString checkName;   // non-empty: required, checked as "<checkName>를 지정후 작업하시요..."
    QString checkCaption = {}; // that box's caption; "" = checkName + " 점검"
};
struct GridColumn {
    QString title;
    const char* column = "";
    int width = 100;     // pixels on screen
    int chars = 12;      // characters in the Excel list
    bool number = false; // "#,##0"
    double sheetWidth = 0; // fixed width of its Excel list column; 0 = fitted to the texts
};
struct SortField {
    QString caption;
    const char* column = "";
};
// A further filter of a tab after the code and the name (a class, a place): its input, the
// column it matches, its caption and its print condition label. A code typed into the tab's
// code filter looks its value up into it, as it does the name (queryMore, printMore).
struct FilterInput {
    const char* edit = "";
    const char* column = "";
    QString label;
    QString condLabel;
};
// A code filter and its name filter (the code's name is looked up into it), with the lookup
// button beside the code and the caller slot it opens the lookup with.
struct FilterPair {
    const char* codeEdit = "";
    const char* nameEdit = "";
    const char* lookupButton = "";
    int slot = -1;
    QString codeLabel; // print condition labels ("접수부서코드 : ")
    QString nameLabel;
    int nameField = 1;      // the field the name filter matches
};
struct CodeRule {
    QString prefix;
    int first = 1;    // the code of an empty table
    int zeroFill = 0; // digits of the number part, 0 = as it is
    int last = 0;     // the highest number the rest of the system knows; 0 = no limit. Past it
                      // the lowest free number is proposed, and none when all are taken
};
struct ReportColumn {
    QString title;
    const char* column = "";
    int chars = 10;
    Qt::Alignment align = Qt::AlignLeft;
};
struct Report {
    QString title;      // "접수부서 정보 등록 LIST"
    QList<ReportColumn> columns;
    bool landscape = false;
    QString excelTitle; // row 1 of the Excel list, " LIST" appended
    QString excelNote;  // row 3: note + "(" + name filter + ")"
    bool summaryCount = false; // "합계건수 n 건" after the last row
};
// Object names of the buttons the base builds, where a screen's buttons carry other names.
struct ButtonNames {
    const char* save = "BtnSAVE";
    const char* init = "BtnINIT";
    const char* close = "BtnCLOSE1";
    const char* ok = "btnOk2";
    const char* excel = "BTN_Excel";
    const char* print = "BtnPRINT3";
    const char* preview = "BtnPREVIEW3";
    const char* queryClose = "btnClose2";
};
// A query tab that lists into a string grid instead of a grid over its query list: the grid's
// own titles and widths (each column named from the list's columns), the "셀정열" choice and a
// count label. No name: the data grid DBGrid2.
struct StringGrid {
    const char* name = "";
    QList<GridColumn> columns;
    const char* countLabel = "";
    QColor background = {}; // of the grid outside its cells; invalid = the style's
};
// A site's limit on the rows of a short list: while the table holds more than `rows` rows, an
// add beeps, shows `text` as a question and stores nothing whatever the answer, the inputs kept.
// Updates and deletes stay possible, so a full list can still be corrected and pruned.
struct RowCap {
    int rows = 0; // 0 = no limit
    QString text;
    QString caption;
    bool yesStartsOver = false; // "Yes" clears the inputs and proposes again, as after a save
    // Codes (of the first field) the program keeps itself: not counted against the limit.
    QStringList uncounted = {};
};
} // namespace Reg

struct RegistrationDecl {
    QString caption;    // window title
    QString table;      // from code only
    // With listFrom (below): the alias of the table in it, with which the fields' columns are
    // qualified in the lists' conditions and order ("A"); empty = as they are.
    QString listAlias;
    // Long tables: the register and query lists read their rows a page at a time as the grids
    // scroll (a partial-key locate then finds rows of the pages read).
    bool pagedLists = false;
    QString tableLabel; // "접수부서정보": the error boxes name it
    QString listLabel;  // the box of a register list that cannot be opened names it; "" = tableLabel
    QString modeLabels[3]; // the failure boxes of add, update and delete name these; "" = tableLabel
    Reg::KeyKind key = Reg::Code;
    Reg::CodeRule code;
    QList<Reg::Field> fields;
    bool stamps = true; // CHN_DT and CHN_ID written with every insert and update
    int inputColumns = 1; // more than 1: the register tab's inputs stand in columns above its grid
    QString titles[3];  // title bars of the three tabs
    QString tabCaptions[3] = {QStringLiteral("등록"), QStringLiteral("조회"), QStringLiteral("인쇄")};
    QList<Reg::GridColumn> grid;
    // The query list's own column titles where they differ from the register list's; the grid's
    // further columns are then hidden on the query tab and left out of its Excel list.
    QStringList queryTitles;
    Reg::FilterPair query;
    Reg::FilterPair print;
    QList<Reg::FilterInput> queryMore; // further filters after the code and the name
    QList<Reg::FilterInput> printMore;
    bool filterCombos = false; // the name and further filters are editable combo boxes; the screen fills their items
    QString filterNameTitle; // the name filters' caption on the query and print tabs; empty = the field's label
    Look::Bands bands = Look::Bands::Usual; // of every grid of the screen
    bool printLike = false; // print filters match as the query's do (LIKE '%value%'), not exactly
    QList<Reg::SortField> sort;
    QList<Reg::SortField> printSort; // the print tab's sort items; empty = sort
    QString lookupClass; // the lookup dialog the filter buttons open
    Reg::Report report;
    QString listName = QStringLiteral("QR_LIST"); // object names of the two list models
    QString queryName = QStringLiteral("QR_LIST1");
    Reg::ButtonNames names;
    Reg::StringGrid stringGrid;
    bool proposeOnShow = true; // the first showing proposes a code before it opens the register list
    bool excelOnce = false;    // "엑셀" of a data grid is disabled after an export until the next query
    bool givenConditionsOnly = false; // the report prints a print condition only when it is given
    Reg::RowCap rowCap;
    // The lists' FROM when they show columns of a joined table ("TF_EQM_STD A INNER JOIN TF_PART B
    // ON ..."); empty = the table. Grid columns that both tables hold are then qualified ("A.CHN_DT").
    QString listFrom;
    // The input panel stands in a band above the register list, where the screen adds panels
    // beside it (inputBand()), instead of at the list's left.
    bool bandAboveGrid = false;
    // A double click on the query list loads the clicked row into the register tab and shows it
    // (in a mode); otherwise both lists take the register list's current row.
    bool queryRowToRegister = false;
    // With key DateSeq: the register list is the day's rows of the date edit (the select's first
    // columns are the grid's, in its order; the fields' columns follow for copying a row).
    DayListDecl dayList;
    QStringList keepOnClear;  // inputs ClearInputs leaves as they are (object names)
    QString filterCodeTitle;  // the code filters' caption on the query and print tabs; empty = the key's label
    QString deleteQuestion = QStringLiteral("정말로 삭제 하시겠습니까?");
    const char* modeRefusalFocus = ""; // where a key typed in no mode sends the focus; "" = the key edit
};

class RegistrationScreen : public QWidget {
    Q_OBJECT
public:
    explicit RegistrationScreen(const RegistrationDecl& decl, QWidget* parent = nullptr);
    ~RegistrationScreen() override;

    const RegistrationDecl& decl() const { return m_decl; }
    // 0 none, 1 add, 2 update, 3 delete.
    quint8 EditMode = 0;

    // Handlers (public, so that a screen that drives another calls them).
    void spAPPENDClick(int mode);                // the three mode buttons
    void EditChange(QLineEdit* edit);            // every edit's change
    virtual void DBGrid1DblClick();              // both grids
    void BtnSAVEClick();
    void BtnINITClick();
    void btnOk2Click();
    void BtnPRINT3Click(bool preview = false);   // "인쇄" and "미리보기"
    void BtnSETUPClick();
    void BTN_ExcelClick();
    virtual void LookupClick(int which);         // 0 query, 1 print lookup button
    void BtnCLOSE1Click();
    void Timer1Timer();

    // Routines.
    virtual void ClearInputs();
    virtual void ProposeNextCode();
    void LoadNextSeqNo();
    void LoadMasterRow(const QVariantList& key);
    // Prints the print tab's list to a PDF file (what "인쇄" sends to the printer).
    bool printList(ListOutputMode mode, const QString& pdfPath = {});
    // The report or the Excel list as the tabs' conditions make it.
    virtual ListSpec listSpec(bool excel) const;
    CellKind sheetKind(const Reg::GridColumn& column) const;

    // Controls and lists.
    QLineEdit* edit(int field) const { return m_edits.value(field); }
    QLineEdit* edit(const char* objectName) const;
    QSqlQueryModel* registerList() const { return m_list; }
    QSqlQueryModel* queryList() const { return m_queryModel; }
    QSqlQueryModel* printRows() const { return m_printModel; }
    QTabWidget* pages() const { return m_pages; }
    QWidget* registerPanel() const { return m_inputPanel; }
    // The band of the input panel (bandAboveGrid), for panels beside it.
    QHBoxLayout* inputBand() const { return m_band; }
    QTableView* registerGrid() const { return m_grid1; }
    QTableView* queryGrid() const { return m_grid2; }
    QWidget* queryPanel() const { return m_queryPanel; }
    QWidget* printPanel() const;
    ShownListView* stringGrid() const { return m_stringGrid; }
    QString fieldText(int field) const;
    // The widest text a column holds (from the database; the declaration's limit otherwise).
    int columnWidth(const QString& column) const { return m_widths.value(column, 0); }

protected:
    // The screen's own checks that come before the base's (box shown, false stops the save).
    virtual bool checkBeforeSave() { return true; }
    // Extra checks before a save (box shown, false stops it).
    virtual bool checkInputs() { return true; }
    // A statement of the save that the database refused, with why in Korean; true when the screen
    // has answered it (its own box), false for the mode's failure box.
    virtual bool saveFailed(int /*mode*/, const QString& /*reason*/) { return false; }
    // Whether the query (0) or print (1) tab's conditions can be listed; false after the box.
    virtual bool checkFilters(int /*which*/) { return true; }
    // After the delete question was answered Yes: false (after its box) keeps the row.
    virtual bool deleteAllowed() { return true; }
    virtual void afterSave(int /*mode*/) {}
    // A mode button was pressed (EditMode is set); before the register list is opened.
    virtual void modeChanged() {}
    // The key edit changed while a mode is chosen: the default loads the row of the key and
    // moves the register list to it.
    virtual void keyChanged();
    // Whether the typed key names a row (the update and delete modes enable 저장 by it).
    virtual bool keyExists() const;
    // Any edit changed, after the base's own handling (names beside codes, computed fields ...).
    virtual void afterChange(QLineEdit* /*edit*/) {}
    // The query tab's list was opened with these conditions (totals over the same rows).
    virtual void queryOpened(const QStringList& /*where*/, const QVariantList& /*binds*/) {}
    // The statement that counts the query tab's rows under these conditions (the list's binds)
    // and reads *totals whole-number totals over them in the same pass; empty: the list counts
    // its own select and the screen takes its totals itself.
    virtual QString queryCount(const QStringList& /*where*/, int* /*totals*/) const { return {}; }
    // Opens the register list with every row in key order; false when it cannot be opened.
    virtual bool openRegisterList();
    // Columns a save writes besides the fields (check boxes ...), and their loading with a row
    // (row is null when the key matched none).
    virtual void extraValues(QStringList& /*cols*/, QVariantList& /*values*/) const {}
    virtual void loadExtras(const QSqlQuery* /*row*/) {}
    // The query tab's conditions (default: code and name LIKE '%value%').
    virtual void queryFilter(QStringList& where, QVariantList& binds) const;
    // The print tab's conditions (default: code and name equal).
    virtual void printFilter(QStringList& where, QVariantList& binds) const;
    // Conditions the query tab's "확인" needs at least one row for before it lists anything
    // (default: none, the table is not empty); the filter is added to them.
    virtual void queryScope(QStringList& /*where*/, QVariantList& /*binds*/) const {}
    // The print tab's rows, opened before they are printed.
    virtual void printRowsOpened(const QSqlQueryModel* /*rows*/) {}
    // A filter pair's code and name conditions, matched anywhere in the value (like) or equal.
    void filterConditions(const Reg::FilterPair& pair, bool like, QStringList& where, QVariantList& binds) const;
    // The further filters of the query (0) or print (1) tab.
    const QList<Reg::FilterInput>& moreFilters(const Reg::FilterPair& pair) const;
    // Shows rows of the list's columns in the string grid (the cells emptied first) and counts them.
    void showInStringGrid(const QAbstractItemModel* rows);
    // The row of an input panel's edit, for controls beside it.
    QHBoxLayout* fieldRow(int field) const { return m_fieldRows.value(field); }
    // The title bar row of a tab (0 register, 1 query, 2 print), for further texts.
    QHBoxLayout* barRow(int tab) const { return m_barRows.value(tab); }
    // The condition form of the query (0) or print (1) tab, for further filters.
    QFormLayout* filterForm(int which) const { return m_filterForms[which]; }
    // A field's column as the lists' conditions name it (with listAlias).
    QString listColumn(int field) const;
    // The lists' FROM clause.
    QString listFrom() const;
    int keyCount() const { return m_decl.key == Reg::Code ? 1 : 2; }
    QVariantList keyValues() const;
    // A further button in a tab's title bar, before its "종료".
    QPushButton* addBarButton(int tab, const char* name, const QString& text, std::function<void()> onClick);

    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

    QString selectList() const;
    bool openModel(QSqlQueryModel* model, const QString& sql, const QVariantList& binds = {});
    QString sortClause(QButtonGroup* item, QButtonGroup* type) const;
    void openFiltered(QSqlQueryModel* model, const QStringList& where, const QVariantList& binds, QButtonGroup* item,
                      QButtonGroup* type, bool paged = false);
    void roundCorners();
    bool offerFreshKey();
    QString m_proposedKey; // the code or day number last proposed

private:
    void build();
    QWidget* buildRegisterTab();
    QWidget* buildQueryTab();
    QWidget* buildPrintTab();
    QVBoxLayout* tabPage(int tab, QWidget** page, QHBoxLayout** bar);
    QTableView* listGrid(const char* name, QSqlQueryModel* model);
    void addFilterRows(QFormLayout* form, const Reg::FilterPair& p, int which, const char* itemName,
                       const char* typeName, QButtonGroup** item, QButtonGroup** type);
    QList<int> numberColumns() const;
    int gridIndex(const char* column) const;
    void alignStringGrid();
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool byDay() const { return m_decl.key == Reg::DateSeq && !m_decl.dayList.table.isEmpty(); }
    void copyListRow(int row);
    bool rowCapAllows();
    bool isRequired(int field) const;
    bool requiredFilled() const;
    Strict::NumberRule numberRule(int field) const;
    QString proposedNumber() const;
    QVariant fieldValue(int field, bool* ok) const;
    QString keyWhere() const;
    bool isKeyEdit(QLineEdit* e) const;
    void locate(const QString& prefix);
    QString lookupValue(const QString& code, const char* column) const;
    void queryGridDblClick(const QModelIndex& index);
    void keyFromList(const QAbstractItemModel* list, int row);

    RegistrationDecl m_decl;
    QHash<QString, int> m_widths;
    QList<QLineEdit*> m_edits;
    QList<QHBoxLayout*> m_fieldRows;
    QList<QHBoxLayout*> m_barRows;
    QTabWidget* m_pages = nullptr;
    QWidget* m_inputPanel = nullptr;
    QHBoxLayout* m_band = nullptr;
    QList<QWidget*> m_titleBars;
    QGroupBox* m_printGroup = nullptr;
    QFormLayout* m_filterForms[2] = {};
    QWidget* m_queryPanel = nullptr;
    ShownListView* m_stringGrid = nullptr;
    QButtonGroup* m_align = nullptr;
    QLabel* m_count = nullptr;
    QToolButton* m_mode[3] = {};
    QPushButton* m_save = nullptr;
    QPushButton* m_excel = nullptr;
    QLabel* m_stId = nullptr;
    QLabel* m_stDt = nullptr;
    QTimer* m_timer = nullptr;
    QTableView* m_grid1 = nullptr;
    QTableView* m_grid2 = nullptr;
    QSqlQueryModel* m_list = nullptr;
    QSqlQueryModel* m_queryModel = nullptr;
    QSqlQueryModel* m_printModel = nullptr;
    QButtonGroup* m_sortItem = nullptr;
    QButtonGroup* m_sortType = nullptr;
    QButtonGroup* m_printItem = nullptr;
    QButtonGroup* m_printType = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    Look::WheelAsArrows m_wheel;
    bool m_shown = false;
};
