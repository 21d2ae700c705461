#pragma once
#include "common/Look.h"
#include "common/StatGrid.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

class MaskEdit;
class QButtonGroup;
class QComboBox;
class QTabWidget;
class QToolButton;

// One grouping of the work counts: the rows are the groups of `key` (a column of the work
// order), labelled by `labels` read after the counts are grouped (X.K is the key itself), with
// `join` bringing in the label columns; the drill-down selects a row's orders by `drillKey`
// over `drillSource`.
struct WorkGrouping {
    QString item;          // caption of its sort item
    QString key;           // "A.ACCP_MONTH"
    QStringList labels;    // "X.K", or "B.RPI_CODE", "B.RPI_NM", "B.TEL_NO"
    QString join;          // "LEFT OUTER JOIN TF_REPIPT B ON B.RPI_CODE = X.K", or none
    QString order;         // the sort column
    QString drillKey;      // "A.ACCP_MONTH", "B.RPI_CODE"
    QString drillSource;   // "TF_WK_INOUT A" with the same join on A
};

// A screen counting the work orders of a date range across the eighteen work types, one row
// per group; its differences are declared.
struct WorkCountDecl {
    QString className;
    QString caption;        // window caption
    QString title;          // title panel Panel20, also the Excel title
    const char* okButton;   // "확인"
    const char* closeButton;
    QStringList labelTitles; // titles of the label columns
    QList<int> labelWidths;
    int countWidth = 50, totalWidth = 65;
    QList<WorkGrouping> groupings; // one per sort item
    QString drillHeading;   // "DB정보[작업내용]"
    StatExcelSpec excel;    // its title, date cell, widths and margins (the rest comes from the query)
};

class WorkCountScreen : public QWidget {
    Q_OBJECT
public:
    explicit WorkCountScreen(WorkCountDecl decl);
    ~WorkCountScreen() override;

    void btnOkClick();             // "확인"
    void StringGrid1MouseDown();   // a press on the grid
    void Btn_ExcelClick();         // "엑셀"
    void BtnCLOSEClick();          // "종료"
    // The Excel copy as "엑셀" writes it.
    StatExcelSpec excelSpec() const;

    StatGrid* grid() const { return m_grid; }
    const WorkCountDecl& decl() const { return m_decl; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* buildQueryTab();
    void initGrid(const QStringList& titles);
    // The statement of the checked grouping and its values; false after the box when a date
    // is incomplete or no day.
    bool statement(QString* sql, QVariantList* binds);
    StatFilter& saved() const;

    WorkCountDecl m_decl;
    StatColumns m_columns;
    QTabWidget* m_pages = nullptr;
    MaskEdit* m_from = nullptr;
    MaskEdit* m_to = nullptr;
    QComboBox* m_category = nullptr;
    QComboBox* m_state = nullptr;
    QButtonGroup* m_sortItem = nullptr;
    QButtonGroup* m_sortType = nullptr;
    QToolButton* m_excel = nullptr;
    StatGrid* m_grid = nullptr;
    // The keys of the rows on show (grid row 2 on), as the database grouped them.
    QList<QVariant> m_rowKeys;
    Look::WheelAsArrows m_wheel;
};
