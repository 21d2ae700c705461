#pragma once
#include "common/output/ListOutput.h"
#include "workstats/GraphScreen.h"

#include <QString>
#include <QVariant>

class MaskEdit;
class QAbstractItemModel;
class QButtonGroup;
class QComboBox;
class QLabel;
class QTabWidget;
class QToolButton;
class StatGrid;

// The A/S history inquiry: every A/S row (pending or done) of a period of plan dates with its
// equipment and work type, optionally of one name, class and work type, with the total A/S
// amount; its Excel list and its printed list (report form TFEM50341_F).
class TFEM5034_F : public GraphScreen {
    Q_OBJECT
public:
    TFEM5034_F();
    ~TFEM5034_F() override;

    // The conditions of one tab: the plan dates (null: every date), the exact name, class and
    // work-type name (empty: any), the sort item and direction.
    struct Conditions {
        QVariant from, to;
        QString name, kind, job;
        int sortItem = 0, sortType = 0;
    };
    // The statement of the rows with its bound values.
    static QString statement(const Conditions& c, QVariantList* binds);

    void btnOk2Click();   // "확인"
    void Btn_ExcelClick(); // "엑셀"
    // "인쇄" and "미리보기", or into a PDF file; false when nothing was printed.
    bool BtnPRINTClick(ListOutputMode mode, const QString& pdfPath = {});
    // The Excel list of the grid on show, and the printed list.
    ListSpec excelSpec() const;
    ListSpec reportSpec() const;

    StatGrid* grid() const { return m_grid; }
    QLabel* total() const { return m_total; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* buildQueryTab();
    QWidget* buildPrintTab();
    // Both dates of the query tab are days; else the box, and false.
    bool queryDatesValid();

    QTabWidget* m_pages = nullptr;
    MaskEdit* m_from = nullptr;
    MaskEdit* m_to = nullptr;
    QComboBox* m_name = nullptr;
    QComboBox* m_kind = nullptr;
    QComboBox* m_job = nullptr;
    QButtonGroup* m_sortItem = nullptr;
    QButtonGroup* m_sortType = nullptr;
    QToolButton* m_excel = nullptr;
    StatGrid* m_grid = nullptr;
    QLabel* m_total = nullptr;
    // Print tab.
    MaskEdit* m_pfrom = nullptr;
    MaskEdit* m_pto = nullptr;
    QComboBox* m_pname = nullptr;
    QComboBox* m_pkind = nullptr;
    QComboBox* m_pjob = nullptr;
    QButtonGroup* m_psortItem = nullptr;
    QButtonGroup* m_psortType = nullptr;
};
