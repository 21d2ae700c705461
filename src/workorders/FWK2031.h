#pragma once
#include "common/DayList.h"
#include "common/ListOutput.h"
#include "common/Look.h"

#include <QDate>
#include <QWidget>
#include <memory>

class MaskEdit;
class QComboBox;
class QLabel;
class QButtonGroup;
class QLineEdit;
class QPrinter;
class QSqlQueryModel;
class QTabWidget;
class QTableView;
class QTableWidget;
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
    // The "조회" and "인쇄" tabs.
    void btnOkClick();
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
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* buildInputTab();
    QWidget* buildFilterTab(bool print);
    // The list statement of the query (print false) or print tab's filters and sort; false after
    // the date box when the range names no days.
    bool listStatement(bool print, QString* sql, QVariantList* binds);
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
    QSqlQueryModel* m_queryRows = nullptr;
    QTableWidget* m_stringGrid = nullptr;
    QButtonGroup* m_align = nullptr;
    QButtonGroup* m_sortItem[2] = {};
    QButtonGroup* m_sortType[2] = {};
    QToolButton* m_excel = nullptr;
    QLabel* m_queryCount = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    QWidget* m_inputTab = nullptr;
    // The row a double click loaded: an update or delete addresses it and nothing else.
    QDate m_loadedDay;
    int m_loadedSeq = 0;
    Look::WheelAsArrows m_wheel;
};
