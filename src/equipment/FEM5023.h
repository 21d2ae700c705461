#pragma once
#include <QList>
#include <QVariantList>
#include <QWidget>

class MaskEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSqlQueryModel;
class QSqlRecord;
class QTabWidget;
class QTableView;
class QToolButton;

// The detailed log of one A/S job: one row of TF_ASDET_DB under its code ASDET_CD ("E" + the
// A/S date as yymmdd + the job's number), with the equipment, the department, the amount, the
// A/S content, the work done and the remarks. The A/S results screen opens it for the job it
// shows and fills its inputs; a code typed or picked in the lookup loads the stored log.
class TFEM5023_F : public QWidget {
    Q_OBJECT
public:
    TFEM5023_F();
    ~TFEM5023_F() override;

    // 0 none, 1 add, 2 update, 3 delete; the job's material buttons set the same mode.
    quint8 EditMode = 0;

    // Handlers.
    void spAPPENDClick(int mode); // the three mode buttons
    void ME_ASDET_CDChange();     // the code, typed, picked or written by the results screen
    void LoadDetailLog();
    void BtnSAVEClick();
    void DBGrid1DblClick();
    void BtnINITClick();
    void BtnCLOSEClick();
    void SP_ASDET_CDClick(); // the log lookup
    void SGEDIT_INClick();   // "첨부파일": the log's attachment store

    void ClearInputs();

    QSqlQueryModel* logList() const { return m_list; }
    QTableView* logGrid() const { return m_grid; }
    QPlainTextEdit* workMemo() const { return m_work; }
    QPlainTextEdit* remarkMemo() const { return m_remark; }

    // The texts the work and the remarks hold at the most.
    static constexpr int MemoLength = 500;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildInputTab();
    QWidget* buildInputs();
    void openList();
    // Fills the inputs from a log row (null: empties them); the memos too when asked.
    void fill(const QSqlRecord* row, bool memos);
    bool checkSave(int* seq, QString* amount);
    void setMode(int mode);

    QTabWidget* m_pages = nullptr;
    QLineEdit* m_code = nullptr;
    MaskEdit* m_date = nullptr;
    QLineEdit* m_seq = nullptr;
    QLineEdit* m_equipment = nullptr;
    QLineEdit* m_part = nullptr;
    QLineEdit* m_amount = nullptr;
    QLineEdit* m_memo = nullptr;
    QPlainTextEdit* m_work = nullptr;
    QPlainTextEdit* m_remark = nullptr;
    QLabel* m_stamp = nullptr;
    QLabel* m_operator = nullptr;
    QToolButton* m_mode[3] = {};
    QPushButton* m_save = nullptr;
    QPushButton* m_attach = nullptr;
    QSqlQueryModel* m_list = nullptr;
    QTableView* m_grid = nullptr;
    // The date and number the list shows, kept for listing again after a save.
    QVariantList m_listed;
    bool m_shown = false;
};
