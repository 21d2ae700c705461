#pragma once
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
// (checkInputs, afterSave, queryFilter, printFilter, listSpec), not a copied handler.
// Handlers are public and keep their names (BtnSAVEClick ...), so other screens can drive them.
#include "common/ListOutput.h"
#include "common/Look.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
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
class QSqlQueryModel;
class QTabWidget;
class QTableView;
class QTimer;
class QToolButton;

namespace Reg {
enum FieldFlag {
    Upper = 1,  // typed letters become upper case
    Korean = 2, // Korean input method
    Tall = 4,   // drawn as a taller box (remarks)
    Date = 8,   // a date mask edit ("    -  -  " when blank); stored NULL when blank
    Number = 16 // a decimal number; refused before the save when it does not parse
};
enum KeyKind { Code, DateSeq };

struct Field {
    const char* objectName = "";
    const char* column = "";
    QString label;
    int maxLength = 0;   // characters; never more than the column holds
    int flags = 0;
    QString checkName;   // non-empty: required, checked as "<checkName>를 지정후 작업하시요..."
};
struct GridColumn {
    QString title;
    const char* column = "";
    int width = 100;     // pixels on screen
    int chars = 12;      // characters in the Excel list
    bool number = false; // "#,##0"
};
struct SortField {
    QString caption;
    const char* column = "";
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
};
struct CodeRule {
    QString prefix;
    int first = 1;    // the code of an empty table
    int zeroFill = 0; // digits of the number part, 0 = as it is
};
struct ReportColumn {
    QString title;
    const char* column = "";
    int chars = 10;
};
struct Report {
    QString title;      // "접수부서 정보 등록 LIST"
    QList<ReportColumn> columns;
    bool landscape = false;
    QString excelTitle; // row 1 of the Excel list, " LIST" appended
    QString excelNote;  // row 3: note + "(" + name filter + ")"
};
} // namespace Reg

struct RegistrationDecl {
    QString caption;    // window title
    QString table;      // from code only
    QString tableLabel; // "접수부서정보": the error boxes name it
    Reg::KeyKind key = Reg::Code;
    Reg::CodeRule code;
    QList<Reg::Field> fields;
    bool stamps = true; // CHN_DT and CHN_ID written with every insert and update
    QString titles[3];  // title bars of the three tabs
    QString tabCaptions[3] = {QStringLiteral("등록"), QStringLiteral("조회"), QStringLiteral("인쇄")};
    QList<Reg::GridColumn> grid;
    Reg::FilterPair query;
    Reg::FilterPair print;
    QList<Reg::SortField> sort;
    QString lookupClass; // the lookup dialog the filter buttons open
    Reg::Report report;
    QString listName = QStringLiteral("QR_LIST"); // object names of the two list models
    QString queryName = QStringLiteral("QR_LIST1");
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
    void DBGrid1DblClick();                      // both grids
    void BtnSAVEClick();
    void BtnINITClick();
    void btnOk2Click();
    void BtnPRINT3Click(bool preview = false);   // "인쇄" and "미리보기"
    void BtnSETUPClick();
    void BTN_ExcelClick();
    void LookupClick(int which);                 // 0 query, 1 print lookup button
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

    // Controls and lists.
    QLineEdit* edit(int field) const { return m_edits.value(field); }
    QLineEdit* edit(const char* objectName) const;
    QSqlQueryModel* registerList() const { return m_list; }
    QSqlQueryModel* queryList() const { return m_queryModel; }
    QSqlQueryModel* printRows() const { return m_printModel; }
    QTabWidget* pages() const { return m_pages; }
    QWidget* registerPanel() const { return m_inputPanel; }
    QString fieldText(int field) const;
    // The widest text a column holds (from the database; the declaration's limit otherwise).
    int columnWidth(const QString& column) const { return m_widths.value(column, 0); }

protected:
    // Extra checks before a save (box shown, false stops it).
    virtual bool checkInputs() { return true; }
    virtual void afterSave(int /*mode*/) {}
    // The query tab's conditions (default: code and name LIKE '%value%').
    virtual void queryFilter(QStringList& where, QVariantList& binds) const;
    // The print tab's conditions (default: code and name equal).
    virtual void printFilter(QStringList& where, QVariantList& binds) const;

    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

    QString selectList() const;
    bool openModel(QSqlQueryModel* model, const QString& sql, const QVariantList& binds = {});
    QString sortClause(QButtonGroup* item, QButtonGroup* type) const;
    void openFiltered(QSqlQueryModel* model, const QStringList& where, const QVariantList& binds, QButtonGroup* item,
                      QButtonGroup* type);
    void roundCorners();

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
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool openRegisterList();
    bool requiredFilled() const;
    bool keyExists() const;
    QVariantList keyValues() const;
    QVariant fieldValue(int field, bool* ok) const;
    QString keyWhere() const;
    bool isKeyEdit(QLineEdit* e) const;
    void locate(const QString& prefix);
    QString lookupName(const QString& code) const;

    RegistrationDecl m_decl;
    QHash<QString, int> m_widths;
    QList<QLineEdit*> m_edits;
    QTabWidget* m_pages = nullptr;
    QWidget* m_inputPanel = nullptr;
    QList<QWidget*> m_titleBars;
    QGroupBox* m_printGroup = nullptr;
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
