#pragma once
// The construction daily log: for one date and one construction work with its contractor, the
// weather, the author and thirteen rich-text sections (today's results, tomorrow's plan, remarks,
// the supplied materials, the manpower and the equipment). Page "입력" adds, changes and deletes
// logs of a day, page "조회" finds them, page "전자결재인쇄" stamps them on the shared approval
// page, prints them and their Excel form.
#include "common/base/Look.h"
#include "platform/Report.h"

#include <QDate>
#include <QList>
#include <QWidget>
#include <memory>

class ApprovalPage;
class DayRows;
class MaskEdit;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QSqlQueryModel;
class QSqlRecord;
class QTabWidget;
class QTableView;
class QTextEdit;
class QTimer;
class QToolButton;

namespace ConstructionLog {
// A rich-text section: its editor and its column of TF_CST_DIALY, in the table's order.
struct Section {
    const char* control;
    const char* column;
    QString title;
};
const QList<Section>& sections();
// The columns both lists read, their titles (the entry grid hides the author).
QString listColumns();
const QStringList& listTitles();
// The day a date edit's text names, also with a one-digit month or day left in the mask
// ("2009-01-5 "); invalid when it names none.
QDate typedDate(const QString& text);
} // namespace ConstructionLog

class TFCT3022_F : public QWidget {
    Q_OBJECT
public:
    TFCT3022_F();
    ~TFCT3022_F() override;

    // 0 none, 1 add, 2 update, 3 delete; a save keeps it.
    quint8 EditMode = 0;

    // Page "입력".
    void spAPPENDClick(int mode); // "추가", "수정", "삭제"
    void ME_CST_DATEChange(QObject* changed);
    void DBGrid1DblClick();
    void DBGrid2DblClick();
    void BtnSAVEClick();
    void BtnINITClick();
    void BtnCLOSE1Click();
    void BTN_NEXTClick();
    void Btn_FontClick(int button); // Btn_Font1..3: 1..3
    void SP_CST_DATEClick();
    void SP_CST_CODEClick();
    void ClearInputs();
    void Timer1Timer();

    // Page "조회".
    void btnOkClick();
    void SP_QCST_DATEEClick();
    void SP_QCUST_CDClick();
    QString querySql() const { return m_querySql; }
    // "엑셀": the query list's current log into the chosen template.
    bool Btn_ExcelClick();

    // Page "전자결재인쇄".
    void SP_PCST_DATEClick();
    void SP_PCUST_CDClick();
    void BTN_CST_NEXTClick();
    // "인쇄" and "미리보기": the print conditions' logs into the query list, one page each;
    // false when nothing was printed.
    bool BtnPRINT1Click(bool preview);
    void BtnSETUP1Click();
    // The pages of the query list's logs as the print lays them out (tests read it).
    Report::Layout printLayout() const;
    ApprovalPage* approvalPage() const { return m_approval; }

    DayRows* entryList() const { return m_entryList; }        // QR_CST_DIALY
    QSqlQueryModel* queryList() const { return m_queryList; } // QR_CST_DIALY1
    QTabWidget* pages() const { return m_pages; }
    QTextEdit* section(int i) const { return m_sections.value(i); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildEntryPage();
    QWidget* buildEntryInputs();
    QWidget* buildSections();
    QWidget* buildQueryPage();
    QWidget* buildApprovalPage();
    void connectInputs();
    void hideListColumns();
    void proposeSeq();
    void showWeekday();
    void showWork(QLineEdit* code, QLineEdit* cust, QLabel* custName, QComboBox* name);
    // The checks of a save, each with its box.
    bool checkSave(QDate* day, int* seq);
    bool textsFit();
    bool writeLog(const QDate& day, int seq);
    // The query list by the filters and a sort; false after a database refusal.
    bool openQuery(const QString& dateText, const QString& code, const QString& cust, const QString& name,
                   int sortItem, int sortType);
    // The approval page on the query's first log: its record located and its stamp files written.
    void queryHit();
    // The approval page's contractor: its name, a work name of its approval records and an
    // author of its logs.
    void printCustChanged();
    void fillNameLists();

    QTabWidget* m_pages = nullptr;
    QWidget* m_entry = nullptr;
    QToolButton* m_mode[3] = {};
    QToolButton* m_save = nullptr;
    QToolButton* m_excel = nullptr;
    MaskEdit* m_date = nullptr;
    QLineEdit* m_seq = nullptr;
    QLineEdit* m_week = nullptr;
    QLineEdit* m_weather = nullptr;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_cust = nullptr;
    QLabel* m_custName = nullptr;
    QComboBox* m_name = nullptr;
    QLineEdit* m_author = nullptr;
    QList<QTextEdit*> m_sections;
    QTableView* m_grid = nullptr;      // DBGrid1
    QTableView* m_queryGrid = nullptr; // DBGrid2
    MaskEdit* m_queryDate = nullptr;
    QLineEdit* m_queryCode = nullptr;
    QLineEdit* m_queryCust = nullptr;
    QLabel* m_queryCustName = nullptr;
    QComboBox* m_queryName = nullptr;
    QButtonGroup* m_sortItem = nullptr;
    QButtonGroup* m_sortType = nullptr;
    MaskEdit* m_printDate = nullptr;
    QLineEdit* m_printCust = nullptr;
    QLabel* m_printCustName = nullptr;
    QComboBox* m_printName = nullptr;
    QLineEdit* m_printAuthor = nullptr;
    QButtonGroup* m_printSortItem = nullptr;
    QButtonGroup* m_printSortType = nullptr;
    QLabel* m_stDt = nullptr;
    QLabel* m_stId = nullptr;
    QTimer* m_timer = nullptr;
    DayRows* m_entryList = nullptr;
    QSqlQueryModel* m_queryList = nullptr;
    ApprovalPage* m_approval = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    QString m_querySql;
    int m_quiet = 0; // while inputs are filled by code, the change handling waits
    Look::WheelAsArrows m_wheel;
};
