#pragma once
#include "common/base/ScreenWidgets.h"
#include "common/registration/DayList.h"
#include "common/output/ListOutput.h"
#include "common/base/Look.h"
#include "common/registration/LookupDialog.h"
#include "metering/MeterSide.h"

#include <QDate>
#include <QMarginsF>
#include <QWidget>
#include <memory>

// A column of the day grid or the query grid: the list's column (with its table alias in the
// day list's select), its title and width; a number shows as "#,##0" in the query grid.
struct EntryColumn {
    const char* column;
    QString title;
    int width;
    bool number = false;
};

// A sort item of the query and print tabs and the order each tab gives it.
struct EntrySort {
    QString caption;
    const char* queryOrder;
    const char* printOrder;
};

// A printed column of the reading report: title, the list's column, its place from the left
// edge (millimetres) and alignment.
struct ReportPlace {
    QString title;
    const char* column;
    double left;
    Qt::Alignment align = Qt::AlignLeft;
};

// The reading entry of one side (TFEG1021_F, TEOP1021_F) beyond what the side names: the
// grids, the sort items, the Excel list and the report, and the lookup slots.
struct EntrySide {
    const Metering::Side& side;
    const char* screenClass; // "TFEG1021_F"
    QString dateMessage;     // a complete date that is no day
    bool dateGuarded;        // the date takes no typing before a mode either
    QList<EntryColumn> dayColumns;
    QList<EntryColumn> queryColumns; // the side's own; the change stamp and the remark follow them
    QList<EntrySort> sorts;
    int callerSlots[3]; // the register lookup's caller slots: entry, query, print
    // Excel list of the query grid.
    struct Sheet {
        bool listSuffix;  // row 1 ends in " LIST"
        double textSize;  // the period, date and total cells
        int secondColumn; // the column of the date and total cells (1 = A)
        double headerHeight;
        QList<QPair<int, double>> widths; // sheet column (1 = A) and its fixed width
        QMarginsF margins;                // left, top, right, bottom (points)
        int zoom;
    } sheet;
    // The report: the side's printed columns (the change stamp and the remark follow them), the
    // total's caption and where the total ends.
    struct Printed {
        QList<ReportPlace> columns;
        double totalCaptionLeft;
        double totalRight;
    } report;
    // The report form that prints the list (TFEG10211_F::print ...).
    bool (*print)(const QSqlQueryModel* rows, const QStringList& conditions, ListOutputMode mode,
                  const QString& pdfPath);
};

// The day list of a side's readings: the rows of one date whose meter (and department) exist.
DayListDecl ReadingDayList(const EntrySide& e);
// The caller slots of the register lookup and of the department lookup for an entry screen.
QList<CallerSlots::Slot> ReadingEntryCallers(const EntrySide& e);
// The report of the printed readings (TFEG10211_F, TEOP10211_F).
Report::Document ReadingReport(const EntrySide& e, const QSqlQueryModel* rows, const QStringList& conditions,
                               const QString& company, const QDateTime& printedAt);
bool PrintReadingReport(const EntrySide& e, const QSqlQueryModel* rows, const QStringList& conditions,
                        ListOutputMode mode, const QString& pdfPath);
// The query grid's columns of a side: its own, then the change stamp and the remark.
QList<EntryColumn> ReadingQueryColumns(const EntrySide& e);

// The report form of a side's readings (TFEG10211_F, TEOP10211_F).
template <const EntrySide& (*side)()> struct ReadingReportForm {
    static bool print(const QSqlQueryModel* rows, const QStringList& conditions, ListOutputMode mode,
                      const QString& pdfPath = {}) {
        return PrintReadingReport(side(), rows, conditions, mode, pdfPath);
    }
};

// The department lookup's caller slots of the energy entry: entry, query, print.
inline constexpr int EntryDepartmentSlots[3] = {22, 23, 24};

// Reading entry: the readings (or operating hours) of a date, one row per meter and time with
// the day's sequence number; the previous reading is the meter's own of the day before and the
// usage today's reading less it. The tabs "조회" and "인쇄" list, export and print a period.
class ShownListView;

class ReadingEntry : public QWidget {
    Q_OBJECT
public:
    explicit ReadingEntry(const EntrySide& side);
    ~ReadingEntry() override;

    const EntrySide& entrySide() const { return m_e; }
    // 0 none, 1 add, 2 update, 3 delete.
    quint8 EditMode = 0;
    // 1 while the user types, 3 while the screen writes inputs itself (they fetch nothing).
    int EditOrigin = 0;

    // The entry tab.
    void spAPPENDClick(int mode);
    void ME_MT_DATEChange(QObject* changed); // the shared change handler
    void ED_CODEChange();                    // the meter (equipment) code
    void Btn_PVSDClick();                    // "전일▼"
    void Btn_TotalClick();                   // "계산▼"
    void BtnSAVEClick();
    void DBGrid1DblClick();
    void BTN_NEXTClick(); // "커셔이동"
    void BtnINITClick();
    void BtnCLOSE1Click();
    void Timer1Timer();
    void SP_CODEClick(int tab);    // the register lookup of the entry (0), query (1) or print (2) tab
    void SP_PART_CDClick(int tab); // the department lookup
    // The query and print tabs.
    void btnOkClick();
    void BTN_ExcelClick();
    void BtnPRINTClick(bool preview = false); // "인쇄" and "미리보기"
    void BtnSETUPClick();
    bool printList(ListOutputMode mode, const QString& pdfPath = {});
    ListSpec excelSpec() const;

    void ClearInputs();
    // The day's rows and its next number, in one statement; false when the date names no day.
    bool LoadNextSeqNo();

    DayRows* dayRows() const { return m_day; }
    QSqlQueryModel* queryRows() const { return m_queryRows; }
    QSqlQueryModel* printRows() const { return m_printRows; }
    ShownListView* stringGrid() const { return m_stringGrid; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The screen writes inputs: their change handling fetches nothing meanwhile.
    struct Writing {
        explicit Writing(ReadingEntry* s) : screen(s), before(s->EditOrigin) { s->EditOrigin = 3; }
        ~Writing() { screen->EditOrigin = before; }
        ReadingEntry* screen;
        int before;
    };
    QWidget* buildEntryTab();
    QWidget* buildListTab(bool print);
    QWidget* filterRows(bool print, class QFormLayout* form);
    void fillNameLists();
    QString text(const QString& name) const;
    QLineEdit* line(const QString& name) const;
    void updateSave();
    void fetchMeter(bool labels, bool previous);
    bool checkSave(QDate* day, qint32* seq, QVariantList* amounts);
    bool runSave(const QDate& day, qint32 seq, const QVariantList& amounts);
    void explainRefusal();
    bool listStatement(bool print, QString* sql, QVariantList* binds);
    void showList();

    const EntrySide& m_e;
    const Metering::Side& m_s;
    QTabWidget* m_pages = nullptr;
    QToolButton* m_mode[3] = {};
    QToolButton* m_save = nullptr;
    MaskEdit* m_date = nullptr;
    MaskEdit* m_time = nullptr;
    MaskEdit* m_prevDay = nullptr;
    QLineEdit* m_seq = nullptr;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_part = nullptr;
    QLineEdit* m_prev = nullptr;
    QLineEdit* m_today = nullptr;
    QLineEdit* m_amount = nullptr;
    QLineEdit* m_remark = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_place = nullptr;
    QLabel* m_partName = nullptr;
    QLabel* m_stDt = nullptr;
    QLabel* m_stId = nullptr;
    QTableView* m_grid = nullptr;
    DayRows* m_day = nullptr;
    DayListDecl m_dayDecl;
    QTimer* m_timer = nullptr;
    QList<QWidget*> m_guarded;
    // The row a double click loaded: an update or delete reaches it and nothing else.
    struct Loaded {
        QDate day;
        QString code;
        QString time;     // as stored
        QString timeMask; // as the time edit showed it
        qint32 seq = 0;
    } m_loaded;
    // The query and print tabs.
    QSqlQueryModel* m_queryRows = nullptr;
    QSqlQueryModel* m_printRows = nullptr;
    ShownListView* m_stringGrid = nullptr;
    QList<EntryColumn> m_queryColumns;
    QButtonGroup* m_align = nullptr;
    QButtonGroup* m_sortItem[2] = {};
    QButtonGroup* m_sortType[2] = {};
    QToolButton* m_excel = nullptr;
    QLabel* m_total = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    Look::WheelAsArrows m_wheel;
};
