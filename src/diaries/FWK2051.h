#pragma once
// The work diary: one diary per date and day number of a department, with the day's work items
// (typed, or the linked work orders of the day), tomorrow's plan, instructions, remarks, the
// day's energy use and the materials used. Page "입력" enters, numbers, lists, loads, changes
// and deletes diaries; the diary row and its own material lines are saved together.
#include "common/base/Look.h"
#include "diaries/EnergyPanel.h"
#include "platform/Report.h"

#include <QDate>
#include <QSqlRecord>
#include <QWidget>
#include <memory>

struct FillDescription;
class ApprovalPage;
class LineGrid;
class QPrinter;
class MaskEdit;
class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QSqlQueryModel;
class QTabWidget;
class QTableView;
class QTableWidget;
class QTimer;
class QToolButton;

class TFWK2051_F : public QWidget {
    Q_OBJECT
public:
    TFWK2051_F();
    ~TFWK2051_F() override;

    // 0 none, 1 add, 2 update, 3 delete; a save keeps it.
    quint8 EditMode = 0;
    // Set while a diary is filled in by code; entering or typing into a field clears it.
    bool Loading = false;

    // Page "입력".
    void spAPPENDClick(int mode);     // "추가", "수정", "삭제"
    void AdvToolButton2Click();       // the same preparation, the mode kept
    void ME_ACCP_DATEChange(QObject* changed); // every entry field
    void DBGrid2DblClick();           // loads the diary list's current row
    void BtnSAVEClick();
    void BtnINITClick();
    void BtnCLOSEClick();
    void SP_PART_CDClick();
    void SP_ACCP_ATEClick();
    void ClearInputs();
    void LoadNextSeqNo();
    void Timer1Timer();

    // The links to the day's work orders and materials.
    void BtnOkClick();  // "링크"
    void BtnNoClick();  // "해제"
    void RESOKClick();  // the material lines into the grid
    void Mn001Click();  // the item finder
    void Sp_Bse_SeqClick();

    // The energy panel; false when the filling stopped (an unreadable catalogue or date).
    bool Btn_EnergyClick();

    // "엑셀": the diary into a stored template picked in the template store; false when nothing
    // was filled (no variant chosen, no template picked, or after the fill's box).
    bool BTN_EXCELClick();
    // What the Excel form writes, from the inputs as they stand.
    FillDescription excelDescription() const;

    // Page "전자결재/인쇄": the diary's approval record.
    void Cursor_NextClick();
    void SP_PIACCP_DATEClick();
    void Sp_PIPART_CDClick();
    void BtnSETUP1Click();
    // "인쇄" and "미리보기": the print's rows into the entry page's list (the work orders, or the
    // diaries for the memo print), then the day's page printed or previewed. False when nothing
    // was printed.
    bool BtnPRINT1Click(bool preview);
    // The pages of the print, from the rows the last print listed and the inputs as they stand.
    Report::Layout printLayout() const;
    ApprovalPage* approvalPage() const { return m_approval; }

    LineGrid* materials() const { return m_lines; }
    EnergyPanel* energy() const { return m_energy; }
    QSqlQueryModel* diaries() const { return m_diaries; } // QR_BSE_DY
    QSqlQueryModel* orders() const { return m_orders; }   // QR_WK_INOUT
    QTabWidget* pages() const { return m_pages; }
    // The diary loaded for a change or a delete (no date when none).
    QDate loadedDay() const { return m_loadedDay; }
    int loadedSeq() const { return m_loadedSeq; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildEntryPage();
    QWidget* buildInputs();
    QWidget* buildWorkItems();
    QWidget* buildMaterials();
    QWidget* buildDiaryList();
    void connectInputs();
    // Lists the diary database's tables; false after the box when it cannot be opened.
    bool listSourceTables(bool* diaries, bool* readings);
    void prepare(int mode, bool modeButton);
    void updateSaveState();
    void showWeekday();
    void loadRow(const QSqlRecord& row);
    // The checks of a save, each with its box; the date and day number to write.
    bool checkSave(QDate* day, int* seq);
    bool textsFit();
    bool saveQuestions();
    bool writeDiary(const QDate& day, int seq);
    QVariantList diaryValues(const QDate& day) const;
    QString text(const char* control) const;
    QPlainTextEdit* memo(const char* name) const;
    // The plan (0), instructions (1) or remarks (2) held from the loaded diary.
    QString heldText(int copy) const;
    void setLinked(bool linked);
    QWidget* buildApprovalPage();
    // The entry page's change reloads the approval list only when the code changed.
    void approvalCodeChanged();
    // Puts the loaded diary's date, department and category on the approval page and moves to
    // its record; true when it has one.
    bool alignApproval(const QSqlRecord& row);
    // The print's statement into its list; false when it lists nothing (after a box when the
    // database refused).
    bool listPrintRows(int kind);
    // The diary row whose weather and person the print's title shows.
    QSqlRecord printedDiary() const;
    void openApprovalRecord();

    QTabWidget* m_pages = nullptr;
    QWidget* m_entry = nullptr;
    QToolButton* m_mode[3] = {};
    QToolButton* m_save = nullptr;
    QLabel* m_saveHint = nullptr; // what a grey "저장" waits for
    QToolButton* m_excel = nullptr;
    MaskEdit* m_date = nullptr;
    MaskEdit* m_previousDay = nullptr; // ME_PRE_DAY
    QLineEdit* m_month = nullptr;      // Me_Eng_Yrth
    QLineEdit* m_seq = nullptr;
    QLineEdit* m_week = nullptr;
    QLineEdit* m_weather = nullptr;
    QLineEdit* m_charge = nullptr;
    QLineEdit* m_part = nullptr;
    QLabel* m_partName = nullptr;
    QComboBox* m_category = nullptr;
    QComboBox* m_state = nullptr;
    QButtonGroup* m_sortItem = nullptr;
    QButtonGroup* m_sortType = nullptr;
    QButtonGroup* m_linkExcel = nullptr; // LEK_EXCEL
    QButtonGroup* m_source = nullptr;    // ENG_USAGE
    QButtonGroup* m_align = nullptr;
    QWidget* m_memoPanel = nullptr;      // Panel6
    QTableView* m_orderGrid = nullptr;   // DBGrid1
    QLabel* m_orderCount = nullptr;      // Lb_DnKunSu
    QTableView* m_diaryGrid = nullptr;   // DBGrid2
    QList<QTableWidget*> m_copies;       // StringGrId2..4
    LineGrid* m_lines = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_finder = nullptr;
    EnergyPanel* m_energy = nullptr;
    QLabel* m_stDt = nullptr;
    QLabel* m_stId = nullptr;
    QTimer* m_timer = nullptr;
    QSqlQueryModel* m_diaries = nullptr;
    QSqlQueryModel* m_orders = nullptr;
    ApprovalPage* m_approval = nullptr;
    QButtonGroup* m_printLink = nullptr; // LEK_PRT
    QButtonGroup* m_printSortItem = nullptr;
    QButtonGroup* m_printSortType = nullptr;
    QString m_listedCode; // the approval code the list was last loaded for
    std::unique_ptr<QPrinter> m_printer;
    QDate m_loadedDay;
    int m_loadedSeq = 0;
    int m_quiet = 0; // while the inputs are cleared, the change handling waits
    bool m_shown = false;
    Look::WheelAsArrows m_wheel;
};
