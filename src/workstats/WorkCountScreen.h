#pragma once
#include "common/base/Look.h"
#include "common/statistics/StatGrid.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

class MaskEdit;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QSqlQuery;
class QTabWidget;
class QToolButton;

// One grouping of the work counts: the rows are the groups of `key` (a column of the work
// order), labelled by `labels` read after the counts are grouped (X.K is the key itself) or
// read from a master table; the drill-down selects a row's orders by `drillKey` over
// `drillSource`.
struct WorkGrouping {
    QString item;          // caption of its sort item
    QString labelSuffix;   // after the first label ("월" after a month)
    QString key;           // "A.ACCP_MONTH"
    QStringList labels;    // "X.K"; with a master, its columns: "RPI_CODE", "RPI_NM", "TEL_NO"
    QString order;         // the sort column (with a master, the key orders)
    // Labels from a master row whose `masterKey` equals the group's key, as an outer join would
    // give them: the groups without a master row form one row with empty labels, first in
    // ascending order and last in descending order. The master's rows are read in the statement
    // of the counts, sorted in among them, rather than looked up for each grouped row.
    QString masterTable;   // "TF_REPIPT"
    QString masterKey;     // "RPI_CODE"
    QString drillKey;      // "A.ACCP_MONTH", "B.RPI_CODE"
    QString drillSource;   // "TF_WK_INOUT A" with the same join on A
    // The rows counted when they differ from the declaration's source: a grouping that reads no
    // joined column counts without the join.
    QString source;
    // A group of several columns: the further ones, read as X.K1, X.K2 ...; the drill-down
    // selects a row by moreDrillKeys[i] = its label i + 1.
    QStringList moreKeys;
    QStringList moreDrillKeys;

    // A grouping by one column of the rows of `source`, labelled and ordered by it.
    static WorkGrouping byColumn(const QString& item, const QString& column, const QString& source,
                                 const QString& suffix = {});
};

// A condition input of a count screen: a combo box of fixed items, or (with a lookup class) a
// code edit with its lookup button and the name of the code. A given text selects the rows
// whose column equals it.
struct CountFilter {
    QString label;             // "접수구분", "업체코드"
    const char* name = "";     // "CB_ACCP_NM", "ED_QCUST_CD"
    QString column;            // "A.ACCP_NM"
    QStringList items;         // a combo box's items
    QString initial;           // a combo box's text at creation
    QString lookupClass;       // "TCUST_CD_F"
    int slot = 0;
    const char* lookupButton = "";
    const char* nameLabel = "";
    QString nameTable, nameKey, nameColumn; // where the name of a code is read
    // The Excel copy's row 3 names the code's name at this column ("업체명 : " + name) when it
    // is given; without any such filter the row names the category, else the state.
    QString excelTitle;
    int excelColumn = 0;
    bool upperCase = true;    // letters typed into a combo box turn to upper case
    QString itemsStatement;   // its first column fills a combo box, each text once
};

// A screen counting the rows of a date range across the eighteen work types, one row per group;
// its differences are declared.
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

    // What is counted: the work orders by reception date unless declared otherwise.
    StatColumns columns = StatColumns::WorkTypes();
    QString source = QStringLiteral("TF_WK_INOUT A");
    QString dateColumn = QStringLiteral("A.ACCP_DATE");
    bool textDates = false;      // the dates are texts compared as typed, not checked days
    QString dateLabel = QStringLiteral("접수일자");
    // The box for a date that is incomplete or no day.
    QString dateMessage = QStringLiteral("접수 일자를 정확하게 지정후 작업하세요...");
    QString dateCaption = QStringLiteral("접수일자 점검");
    const char* fromName = "ME_ACCP_DATE1";
    const char* toName = "ME_ACCP_DATE2";
    QString drillNote = QStringLiteral("A.ACCP_MEMO");
    QList<CountFilter> filters = WorkOrderFilters();
    QString gridHint;
    bool emptyDisablesExcel = false; // a query without rows leaves nothing to export

    static QList<CountFilter> WorkOrderFilters();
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
    // A code edit's change: its name label.
    void codeChanged(QLineEdit* code);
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
    // The rows of the counts statement, spread over the table rows.
    void readCounts(QSqlQuery& q, const WorkGrouping& g, StatPivot* pivot) const;
    // The typed conditions, each "column = ?" with its value.
    void conditions(QStringList* where, QVariantList* binds) const;
    bool dates(const QString& from, const QString& to, QVariant* fromValue, QVariant* toValue) const;
    StatFilter& saved() const;

    WorkCountDecl m_decl;
    StatColumns m_columns;
    QTabWidget* m_pages = nullptr;
    MaskEdit* m_from = nullptr;
    MaskEdit* m_to = nullptr;
    QList<QWidget*> m_filterInputs; // one per declared filter
    QButtonGroup* m_sortItem = nullptr;
    QButtonGroup* m_sortType = nullptr;
    QToolButton* m_excel = nullptr;
    StatGrid* m_grid = nullptr;
    // The keys of the rows on show (grid row 2 on), as the database grouped them.
    QList<QVariantList> m_rowKeys;
    Look::WheelAsArrows m_wheel;
};
