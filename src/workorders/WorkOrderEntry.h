#pragma once
// The entry screens of work orders (reception, inspection plans) share one base: the "입력" tab
// that adds, updates and deletes the orders of a day under the day's next number, the "조회"
// tab that lists a period into a string grid with its Excel list, and the "인쇄" tab that
// prints the period's list report. A screen is a declaration of what it does differently:
//
//   const WorkOrderEntryDecl& receptionDecl() {
//       static const WorkOrderEntryDecl d{.title = u"작업 접수등록"_s, .word = u"접수"_s,
//                                         .extra = {"FEQ_CODE", "CB_FEQ_CODE"}, ... .lookupSlots = {2, 3, 4}, ...};
//       return d; }
//   const WorkOrderEntry::Registrar<TFWK2031_F> registrar(receptionDecl()); // the screen and its lookup slots
//   TFWK2031_F::TFWK2031_F() : WorkOrderEntry(receptionDecl()) {}
//
// Texts that only swap 접수 for 점검 are made from `word`; the controls keep the names both
// screens give them (ME_ACCP_DATE, ED_RPI_CODE, StringGrid1 ...), so tests and the lookups
// reach them by name.
#include "common/base/ScreenWidgets.h"
#include "common/output/ListOutput.h"
#include "common/base/Look.h"
#include "common/base/Screens.h"
#include "workorders/WorkOrderParts.h"

#include <QDate>
#include <array>
#include <QList>
#include <QMarginsF>
#include <QPair>
#include <QWidget>
#include <memory>

// The list report of an entry screen: every order of the print tab's selection under the
// columns' usual titles, with the received, completed and pending counts at the end.
struct WorkOrderReport {
    struct Column {
        const char* column; // of the work-order list
        int chars;          // width in characters
    };
    QString title;
    QString word;      // the titles' word ("접수일자" ...)
    QString dateLabel; // the period's condition: "접수일자: "
    QList<Column> columns;

    ListSpec spec(const QSqlQueryModel* rows, const QStringList& conditions) const;
    bool print(const QSqlQueryModel* rows, const QStringList& conditions, ListOutputMode mode,
               const QString& pdfPath = {}) const;
};

struct WorkOrderEntryDecl {
    // "작업 접수등록": the "입력" tab's panel; the window adds " 프로그램", the "조회" and
    // "인쇄" tabs " 조회" and " 인쇄".
    QString title = {};
    QString word = {}; // "접수" or "점검": labels, titles and messages
    // The input between the category and the note, and the column it alone writes.
    WorkOrder::Binding extra = {};
    QStringList extraItems = {}; // its fixed list
    QString extraHint = {};
    bool korean = false; // Hangul input in the extra input
    // The extra input and the query and print tabs' equipment filters list the equipment
    // register; the tabs filter by the equipment code and sort by it.
    bool equipment = false;
    bool telEditable = true;
    QStringList categories = {}; // built-in items of the three category combos
    // The day list of the "입력" tab and the query grid (with its widths).
    QList<WorkOrder::Shown> columns = {};
    // The department lookup's caller slots on the three tabs.
    std::array<int, 3> lookupSlots = {};
    // Typing into the query tab's category before a mode is chosen is refused too.
    bool refuseQueryCategory = false;

    // The Excel list: further cells of its title block, and its page: fixed widths of columns
    // (0-based), margins (points: left, top, right, bottom) and zoom.
    enum class Cell { Period, Equipment, Today, Department, Category, Count };
    struct SheetCell {
        int row, col;
        QString before;
        Cell shows;
        QString after = {};
    };
    QList<SheetCell> sheetCells = {};
    struct SheetPage {
        QList<QPair<int, double>> widths;
        QMarginsF margins;
        int zoom = 100;
    } sheetPage = {};

    const WorkOrderReport* report = nullptr;
};

class ShownListView;

class WorkOrderEntry : public QWidget {
    Q_OBJECT
public:
    explicit WorkOrderEntry(const WorkOrderEntryDecl& decl);
    ~WorkOrderEntry() override;

    const WorkOrderEntryDecl& decl() const { return m_decl; }

    // Registers an entry screen when the program starts, with its department lookup slots:
    //   static const WorkOrderEntry::Registrar<TFWK2031_F> registrar(receptionDecl());
    template <class T> struct Registrar {
        explicit Registrar(const WorkOrderEntryDecl& decl) {
            Screens::registerScreen<T>();
            addCallers(QString::fromLatin1(T::staticMetaObject.className()), decl);
        }
    };
    // 0 none, 1 add, 2 update, 3 delete.
    quint8 EditMode = 0;

    // "입력" tab.
    void spAPPENDClick(int mode); // the three mode buttons
    void ME_ACCP_DATEChange(QObject* changed); // every input of the three tabs
    void DBGrid1DblClick();
    void BtnSAVEClick();
    void BtnINITClick();
    void SB_RPI_CODEClick();
    void BTN_NEXTClick();
    void BtnCLOSE1Click();
    void Timer1Timer();
    void DS_WK_INOUTDataChange();
    // "조회" and "인쇄" tabs.
    void btnOkClick();
    void SB_QRPI_CDClick();   // the department lookups of the query
    void SB_PRPI_CODEClick(); // and print tabs
    void Btn_ExcelClick();
    void BtnPRINT1Click(bool preview = false); // "인쇄" and "미리보기"
    void BtnSETUP1Click();
    // The print tab's list as "인쇄" prints it, or into a PDF file; false when nothing printed.
    bool printList(ListOutputMode mode, const QString& pdfPath = {});
    // The Excel list of the query grid as "엑셀" writes it.
    ListSpec excelSpec() const;

    void ClearInputs();
    // The day's next number and its rows; false when the date gave none.
    bool LoadNextSeqNo();

    QSqlQueryModel* dayRows() const { return m_rows; }
    QSqlQueryModel* queryRows() const { return m_queryRows; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void addCallers(const QString& screen, const WorkOrderEntryDecl& decl);
    QWidget* buildInputTab();
    QWidget* buildFilterTab(bool print);
    void connectInputs();
    void fillLists();
    bool checkSave(QDate* day, int* seq);
    // After an insert that failed: true (with its box) when the number was taken meanwhile.
    bool numberTaken(const QDate& day, int seq);
    // The list statement of the query (print false) or print tab; false after the date box.
    bool listStatement(bool print, QString* sql, QVariantList* binds);
    QString text(const char* control) const;
    QList<WorkOrder::Binding> bindings() const;
    // The sort items of the query and print tabs and their ORDER BY columns.
    QList<QPair<QString, QString>> sortItems() const;

    WorkOrderEntryDecl m_decl;
    DayListDecl m_dayList;
    QTabWidget* m_pages = nullptr;
    QWidget* m_inputTab = nullptr;
    QToolButton* m_mode[3] = {};
    QToolButton* m_save = nullptr;
    MaskEdit* m_date = nullptr;
    QLineEdit* m_seq = nullptr;
    MaskEdit* m_time = nullptr;
    QLineEdit* m_rpi = nullptr;
    QLabel* m_rpiName = nullptr;
    QLineEdit* m_tel = nullptr;
    QLabel* m_stDt = nullptr;
    QLabel* m_stId = nullptr;
    QLabel* m_count = nullptr;
    QTableView* m_grid = nullptr;
    QSqlQueryModel* m_rows = nullptr;
    QTimer* m_timer = nullptr;
    QSqlQueryModel* m_queryRows = nullptr;
    ShownListView* m_stringGrid = nullptr;
    QButtonGroup* m_align = nullptr;
    QButtonGroup* m_sortItem[2] = {};
    QButtonGroup* m_sortType[2] = {};
    QToolButton* m_excel = nullptr;
    QLabel* m_queryCount = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    // The row a double click loaded: an update or delete addresses it and nothing else.
    QDate m_loadedDay;
    int m_loadedSeq = 0;
    Look::WheelAsArrows m_wheel;
};
