#pragma once
#include <QDate>
#include <QList>
#include <QWidget>

class HistoryCard;
class MaskEdit;
class PendingAlarm;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QSqlRecord;
class QTabWidget;
class QTableView;

// The A/S results of the equipment inspection plans: the shown day's pending and completed
// plans; a row taken from either list gets its result (processor, work type, state, content,
// amount, remark) written back into the same row of TF_EQM_CAD by one update. The pending
// plans of the watched division ring the alarm while the screen is open; the lists are re-read
// every ten minutes and move to the new day after midnight. "상세일지" opens the job's
// detailed log.
class TFEM5022_F : public QWidget {
    Q_OBJECT
public:
    TFEM5022_F();
    ~TFEM5022_F() override;

    // The screen only ever updates rows.
    quint8 EditMode = 2;

    // Handlers.
    void ME_AS_DATEChange();
    void DBGrid1DblClick(); // a pending row
    void DBGrid2DblClick(); // a completed row
    void BtnSAVEClick();
    void BtnINITClick(); // "업데이트": inputs cleared, lists re-read, one alarm check
    void Btn_CLOSE1Click();
    void SP_FEQ_CODEClick();
    void Sp_JOB_CODEClick();
    void BTN_NEXTClick();
    void BTN_DLYSCHClick();
    void SGEDIT_INClick(); // "상세일지"

    void ClearInputs();
    // Both lists of the shown date; a complete text that is no day gets its box, once.
    void LoadDayRows();

    QSqlQueryModel* pendingRows() const { return m_pending; }
    QSqlQueryModel* completedRows() const { return m_completed; }
    QTableView* pendingGrid() const { return m_pendingGrid; }
    QTableView* completedGrid() const { return m_completedGrid; }
    PendingAlarm* alarm() const { return m_alarm; }
    HistoryCard* historyCard() const { return m_card; }
    // The day the lists show, and the row taken into the inputs (invalid day: none).
    QDate shownDay() const { return m_shownDay; }
    QDate takenDay() const { return m_takenDay; }
    int takenSeq() const { return m_takenSeq; }

private:
    QWidget* buildInputTab();
    QWidget* buildInputs();
    void take(const QSqlRecord& row, bool completed);
    bool checkSave(QString* amount);
    void reloadLists();
    void rollTo(const QDate& day);
    void updateSave();

    QTabWidget* m_pages = nullptr;
    MaskEdit* m_date = nullptr;
    MaskEdit* m_asDate = nullptr;
    QList<QLineEdit*> m_cleared; // the edits ClearInputs empties
    QComboBox* m_state = nullptr;
    QComboBox* m_content = nullptr;
    QLabel* m_workType = nullptr;
    QLabel* m_operator = nullptr;
    QPushButton* m_save = nullptr;
    QSqlQueryModel* m_pending = nullptr;
    QSqlQueryModel* m_completed = nullptr;
    QTableView* m_pendingGrid = nullptr;
    QTableView* m_completedGrid = nullptr;
    PendingAlarm* m_alarm = nullptr;
    HistoryCard* m_card = nullptr;
    QDate m_shownDay;
    QDate m_takenDay;
    int m_takenSeq = 0;
    bool m_rolling = false;
};
