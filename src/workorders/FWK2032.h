#pragma once
// Work processing: the staff complete each day's pending work orders (department, work type,
// processor, note, end time and elapsed hours) or keep them pending with a reason. Page "입력"
// shows the day's pending list above the fields of one order and the processed list below; it
// rings for pending orders of a chosen category, refreshes itself every ten minutes and moves
// to the new day after midnight (PendingAlarm). The screen never inserts or deletes an order:
// it updates the processing columns of the order loaded from one of the lists, under that
// order's own date and number. Pages "조회" and "전자결재/인쇄" hold the work ledger.
#include "common/base/Look.h"
#include "common/base/WorkOrderHandOver.h"
#include "workorders/WorkOrderParts.h"

#include <QDate>
#include <QVariant>
#include <QWidget>

class ApprovalPage;
class MaskEdit;
class PendingAlarm;
class QButtonGroup;
class ShownListView;
class QComboBox;
class QLabel;
class QLineEdit;
class QSqlQueryModel;
class QTabWidget;
class QTableView;
class QToolButton;

class TFWK2032_F : public QWidget, public WorkOrderSource {
    Q_OBJECT
public:
    TFWK2032_F();
    ~TFWK2032_F() override;

    // Always 2 (update) once created; the approval page's buttons run spAPPENDClick too.
    quint8 EditMode = 0;
    // 1 once a field was entered or a key pressed; the approval page sets 2 while it fills.
    quint8 ApprovalLoadFlag = 0;

    // The shared change handler of the page's inputs (and the alarm's category and sound).
    void ME_ACCP_DATEChange(QObject* changed);
    void DBGrid1DblClick(); // loads the pending list's current order
    void DBGrid2DblClick(); // loads the processed list's current order
    void BtnSAVEClick();
    void BtnINITClick(); // "업데이트"
    void BtnCLOSE1Click();
    void SP_PART_CDClick();
    void SP_EQJOB_CDClick();
    void BTN_DLYSCHClick();
    void SGEDIT_INClick() override;
    void spAPPENDClick(int mode);
    void ClearInputs();
    // The alarm and the timers.
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void CB_ArmTimeChange();

    LoadedWorkOrder loadedOrder() const override;

    // The work ledger: page "조회" queries it with its counts and hours and fills the Excel
    // form; page "전자결재/인쇄" prints it with the stamps of its approval record.
    void btnOkClick();
    void SP_QPART_CDClick();
    void SP_PPART_CDClick();
    void BTN_EXCELClick();
    bool Sp_ImgSaveClick();
    // "인쇄" and "미리보기"; with a PDF path the report is written there instead.
    bool BtnPRINT1Click(bool preview, const QString& pdfPath = {});
    void BtnSETUP1Click();

    ApprovalPage* approvalPage() const { return m_approval; }
    ShownListView* ledgerGrid() const { return m_ledgerGrid; }

    PendingAlarm* alarm() const { return m_alarm; }
    QSqlQueryModel* pendingRows() const { return m_pending; }     // QR_WK_INOUT3
    QSqlQueryModel* processedRows() const { return m_processed; } // QR_WK_INOUT
    QTabWidget* pages() const { return m_pages; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildInputPage();
    QWidget* buildQueryPage();
    QWidget* buildApprovalPage();
    // The ledger's statement and values for the query page's (print false) or the approval
    // page's conditions; false after the box of a date that is no day.
    bool ledgerStatement(bool print, QString* sql, QVariantList* binds);
    void showCounts(const QString& from, const QString& to, const QString& part, const QString& category);
    void clearLedger();
    QWidget* receptionBox();
    QWidget* processingBox();
    void connectInputs();
    void fillLists();
    // The day's lists: pending and processed on the entry page, every order of the day in the
    // processed list on another page. An order being edited stays when keepOrder is set.
    void loadDay(bool keepOrder = false);
    // The lists' last statements again (the refresh).
    void reopenLists();
    void loadOrder(QTableView* grid, QSqlQueryModel* rows, bool pending);
    // The elapsed time of the loaded order's reception to the end typed; false when a full
    // date or time is no time (nothing is changed then).
    enum class Elapsed { NotFilled, Shown, NoTime };
    Elapsed showElapsed();
    void applyStateRules();
    void lookUpName(QObject* changed);
    bool checkSave();
    // The loaded order's reception day (the shown day while none is loaded).
    QString receptionDay() const;
    QString text(const char* control) const;

    QTabWidget* m_pages = nullptr;
    QToolButton* m_save = nullptr;
    QToolButton* m_usage = nullptr;
    MaskEdit* m_date = nullptr;
    QLineEdit* m_seq = nullptr;
    MaskEdit* m_acceptTime = nullptr;
    QLineEdit* m_rpi = nullptr;
    QLineEdit* m_part = nullptr;
    QLineEdit* m_eqjob = nullptr;
    QLineEdit* m_procId = nullptr;
    QComboBox* m_memo = nullptr;
    QLineEdit* m_dly = nullptr;
    MaskEdit* m_endDate = nullptr;
    MaskEdit* m_endTime = nullptr;
    QLineEdit* m_hours = nullptr;
    QLineEdit* m_kyng = nullptr;
    QComboBox* m_state = nullptr;
    QLabel* m_rpiName = nullptr;
    QLabel* m_partName = nullptr;
    QLabel* m_eqjobName = nullptr;
    QLabel* m_operator = nullptr;
    QLabel* m_pendingCount = nullptr;
    QLabel* m_processedCount = nullptr;
    QTableView* m_pendingGrid = nullptr;
    QTableView* m_processedGrid = nullptr;
    QSqlQueryModel* m_pending = nullptr;
    QSqlQueryModel* m_processed = nullptr;
    PendingAlarm* m_alarm = nullptr;
    // The order a double click loaded: the save addresses it and nothing else.
    QDate m_loadedDay;
    int m_loadedSeq = 0;
    // While fields are filled by code as a whole (loading, clearing), the handler waits.
    int m_quiet = 0;
    bool m_keepOrder = false;
    Look::WheelAsArrows m_wheel;

    // The ledger.
    ShownListView* m_ledgerGrid = nullptr;
    QSqlQueryModel* m_ledgerRows = nullptr; // QR_WK_INOUT1
    QButtonGroup* m_sortItem[2] = {};
    QButtonGroup* m_sortType[2] = {};
    QButtonGroup* m_align = nullptr;
    QLabel* m_sum = nullptr;
    QLabel* m_comp = nullptr;
    QLabel* m_unfi = nullptr;
    QLabel* m_hoursTotal = nullptr; // LB_REQ_DT
    QToolButton* m_excel = nullptr;
    ApprovalPage* m_approval = nullptr;
};
