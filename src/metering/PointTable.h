#pragma once
#include "common/base/Look.h"
#include "metering/MeterSide.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

class MaskEdit;
class QAbstractItemModel;
class StatGrid;
class QStandardItemModel;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;
struct FillDescription;
struct ListSheetText;
struct ListSpec;

namespace Metering {

// The per-point tables: the readings of a date range summed per point (a row each) and per
// month, day of the month or hour of the day (a column each), with a total column and a total
// row. A table is declared by its period, its side and what belongs to the screen alone.

// What depends on the period.
struct TablePeriod {
    const char* bucket;   // the readings' column that places a reading: "MONTH" -> ENG_MONTH
    const char* field;    // the result's field stem: "MT" -> MT1 ... MTSUM
    QStringList values;   // the bucket texts in column order; a reading with another text reaches
                          // only the total column
    QStringList titles;   // the value columns' titles, the total's ("합계") last
    QList<int> widths;    // every grid column's width
    int textSize;         // the cells' point size
    // Its Excel export: a new workbook, or the stored template of the daily tables (the values
    // of two days in one cell).
    bool templateFill;
    double headingSize;   // the new workbook's heading row
    double dataSize;      // the data block
    int dateColumn;       // the query date's cell in row 2 (8 = H)
};

// What depends on the side beyond its tables and names.
struct TableSide {
    const Side& side;
    QStringList leadTitles; // the titles of the code, name and place columns
    QStringList sortItems;  // code, name
};

// One screen of the family.
struct PointTableDecl {
    const char* screenClass; // "TFEG1034_F"
    const TablePeriod& period;
    const TableSide& side;
    QString caption;         // the window's
    QString title;           // the band's, also the sheet's title
    int bandHeight;
    int departmentSlot;      // the department lookup's caller slot; 0 = no department filter
    bool roundInputs;        // the inputs get rounded corners, not only the panels
    QStringList leadTitles;  // empty: the side's
    QString dateCaption;     // empty: the side's
    // The new workbook's widths after the fit (sheet column, 1 = A) and side margins (points).
    QMap<int, double> sheetWidths;
    double marginLeft = 53.2, marginRight = 53.2;
};

// The screen of a per-point table; every member is this class given its declaration.
class PointTableScreen : public QWidget {
    Q_OBJECT
public:
    explicit PointTableScreen(const PointTableDecl& decl);

    const PointTableDecl& decl() const { return m_d; }
    StatGrid* grid() const { return m_grid; }

    void btnOkClick();      // "확인": the table of the range and filters
    void Btn_ExcelClick();  // "엑셀"
    void BtnCLOSEClick();   // "종료"
    void SP_PART_CDClick(); // the department lookup
    void ME_MT_DATE1Change(); // the department code: its name beside it
    // Empties the grid below its titles and sets its titles, widths and total label.
    void STRINGGRID_INIT1(StatGrid* grid);

    // The statement of the current inputs and its bound values; false after the box when a
    // date is incomplete or no day.
    bool statement(QString* sql, QVariantList* binds);
    // The two exports of what the grid shows: a new workbook (monthly and hourly tables), or the
    // stored template of the daily tables, which holds two days in each cell of rows of a
    // sheet's width. The rows the template gets come from twoDayRows().
    ListSpec sheetSpec(const QDate& today) const;
    std::unique_ptr<QStandardItemModel> twoDayRows() const;
    FillDescription templateFill(const QDate& today, const QAbstractItemModel* rows) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildFilters();
    QString nameText() const;
    // Rows 1 to 3 of both exports: title, period, query date, name (and department).
    QList<ListSheetText> titleCells(const QDate& today) const;
    bool exportWorkbook();
    bool exportTemplate();

    const PointTableDecl& m_d;
    const Side& m_s;
    QTabWidget* m_pages = nullptr;
    MaskEdit* m_from = nullptr;
    MaskEdit* m_to = nullptr;
    QComboBox* m_name = nullptr;
    QLineEdit* m_part = nullptr;
    QLabel* m_partName = nullptr;
    QButtonGroup* m_sortItem = nullptr;
    QButtonGroup* m_sortType = nullptr;
    QToolButton* m_excel = nullptr;
    StatGrid* m_grid = nullptr;
    QList<QWidget*> m_panels;
    Look::WheelAsArrows m_wheel;
};

} // namespace Metering
