#pragma once
// The weekly work report: one report per week code (yyyymmww), with its results and plans in five
// areas (facilities with a progress column, assigned duties, security, cleaning, special notes).
// Page "입력" adds, changes and deletes reports, page "조회" lists them, page "전자결재/인쇄"
// stamps them on the shared approval page.
#include "common/base/Look.h"
#include "platform/Report.h"

#include <memory>

#include <QWidget>

class ApprovalPage;
class QButtonGroup;
class QLabel;
class QPrinter;
class QLineEdit;
class QPlainTextEdit;
class QSqlQueryModel;
class QTabWidget;
class QTableView;
class QTimer;
class QToolButton;

namespace Weekly {
// An input of the report and the column it keeps.
struct Input {
    const char* control;
    const char* column;
    QString title;
};
// The eight period edits and the eleven memos, in the table's order.
const QList<Input>& periodInputs();
const QList<Input>& memoInputs();
// The 25 columns of the report table, in its order, with the grids' titles.
const QStringList& gridTitles();
} // namespace Weekly

class TFWK2052_F : public QWidget {
    Q_OBJECT
public:
    TFWK2052_F();
    ~TFWK2052_F() override;

    // 0 none, 1 add, 2 update, 3 delete; a save keeps it.
    quint8 EditMode = 0;

    // Page "입력".
    void spAPPENDClick(int mode); // "추가", "수정", "삭제"
    void ED_BES_CDChange(QObject* changed);
    void DBGrid1DblClick();
    void BtnSAVEClick();
    void BtnINITClick();
    void BtnCLOSEClick();
    void SP_BES_CDClick();
    void ClearInputs();
    void Timer1Timer();

    // Page "조회".
    void btnOkClick();
    void Sp_QBES_CDClick();
    // The statement the last query ran (tests read it).
    QString querySql() const { return m_querySql; }

    // Page "전자결재/인쇄".
    void Sp_PBES_CDClick();
    void Btn_Bes_NextClick();
    // "인쇄" and "미리보기": the print group's selection into the query list, its first report
    // printed; false when nothing was printed.
    bool BtnPRINTClick(bool preview);
    void BtnSETUPClick();
    // The page of the query list's first report, as the print lays it out (tests read it).
    Report::Layout printLayout() const;
    // "엑셀" of page "조회": the query list's current report into the chosen template.
    bool Btn_ExcelClick();
    ApprovalPage* approvalPage() const { return m_approval; }

    QSqlQueryModel* reports() const { return m_reports; }    // QR_DTSE_RP
    QSqlQueryModel* queryList() const { return m_queryList; } // QR_DTSE_RP1
    QTabWidget* pages() const { return m_pages; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildEntryPage();
    QWidget* buildCodePanel();
    QWidget* buildSheet();
    QWidget* buildQueryPage();
    QWidget* buildApprovalPage();
    void connectInputs();
    bool openList(bool ordered);
    void loadCurrentRow();
    bool textsFit();
    bool writeReport(const QString& code);
    // The approval page's fields from a report code; the approval list moved to its record.
    void alignApproval(const QString& code);
    // The query list's statement by code and year filters and a sort; false after the box.
    bool openQuery(const QString& code, const QString& year, int sortItem, int sortType);
    QString text(const char* control) const;
    QLineEdit* edit(const char* name) const;

    QTabWidget* m_pages = nullptr;
    QWidget* m_entry = nullptr;
    QToolButton* m_mode[3] = {};
    QToolButton* m_save = nullptr;
    QToolButton* m_queryExcel = nullptr;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_queryCode = nullptr;
    QLineEdit* m_queryYear = nullptr;
    QButtonGroup* m_sortItem = nullptr;
    QButtonGroup* m_sortType = nullptr;
    QButtonGroup* m_printSortItem = nullptr;
    QButtonGroup* m_printSortType = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    QTableView* m_grid = nullptr;      // DBGrid1
    QTableView* m_queryGrid = nullptr; // DBGrid2
    QLabel* m_stDt = nullptr;
    QLabel* m_stId = nullptr;
    QTimer* m_timer = nullptr;
    QSqlQueryModel* m_reports = nullptr;
    QSqlQueryModel* m_queryList = nullptr;
    ApprovalPage* m_approval = nullptr;
    QString m_querySql;
    int m_quiet = 0;
    Look::WheelAsArrows m_wheel;
};
