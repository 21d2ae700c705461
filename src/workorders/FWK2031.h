#pragma once
#include "common/DayList.h"
#include "common/Look.h"

#include <QDate>
#include <QWidget>

class MaskEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QSqlQueryModel;
class QTabWidget;
class QTableView;
class QTimer;
class QToolButton;

// Work reception: work requests become work orders of the day, "미처리" with the placeholder
// department, work type and reason codes until the processing screen takes them over.
class TFWK2031_F : public QWidget {
    Q_OBJECT
public:
    TFWK2031_F();
    ~TFWK2031_F() override;

    // 0 none, 1 add, 2 update, 3 delete.
    quint8 EditMode = 0;

    void spAPPENDClick(int mode);
    void ME_ACCP_DATEChange(QObject* changed);
    void DBGrid1DblClick();
    void BtnSAVEClick();
    void BtnINITClick();
    void SB_RPI_CODEClick();
    void BTN_NEXTClick();
    void BtnCLOSE1Click();
    void Timer1Timer();
    void DS_WK_INOUTDataChange();

    void ClearInputs();
    // The day's next number and its rows; false when the date gave none.
    bool LoadNextSeqNo();

    QSqlQueryModel* dayRows() const { return m_rows; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* buildInputTab();
    QWidget* buildFilterTab(bool print);
    void fillLists();
    bool checkSave(QDate* day, int* seq);
    QString rowText(int row, const char* column) const;

    QTabWidget* m_pages = nullptr;
    QToolButton* m_mode[3] = {};
    QToolButton* m_save = nullptr;
    MaskEdit* m_date = nullptr;
    QLineEdit* m_seq = nullptr;
    MaskEdit* m_time = nullptr;
    QLineEdit* m_rpi = nullptr;
    QLabel* m_rpiName = nullptr;
    QLineEdit* m_tel = nullptr;
    QComboBox* m_category = nullptr;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_memo = nullptr;
    QComboBox* m_equipment = nullptr;
    QLineEdit* m_partCd = nullptr;
    QLineEdit* m_eqjobCd = nullptr;
    QLineEdit* m_procId = nullptr;
    QComboBox* m_procMemo = nullptr;
    QLineEdit* m_dlyCode = nullptr;
    MaskEdit* m_endDt = nullptr;
    QLineEdit* m_reqDt = nullptr;
    QComboBox* m_procNm = nullptr;
    QLabel* m_stDt = nullptr;
    QLabel* m_stId = nullptr;
    QLabel* m_count = nullptr;
    QTableView* m_grid = nullptr;
    QSqlQueryModel* m_rows = nullptr;
    QTimer* m_timer = nullptr;
    QWidget* m_inputTab = nullptr;
    // The row a double click loaded: an update or delete addresses it and nothing else.
    QDate m_loadedDay;
    int m_loadedSeq = 0;
    Look::WheelAsArrows m_wheel;
};
