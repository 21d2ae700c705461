#pragma once
// What an exported cell holds. A spreadsheet sums and sorts a number or a date only when the
// cell is one, so every exported column says what it is (its declaration or its field's type),
// and the value the screen holds is read into that kind; nothing is guessed from the text.
#include <QAbstractItemModel>
#include <QMetaType>
#include <QString>
#include <QVariant>

enum class CellKind {
    Auto,   // what the value's own type is (numbers, dates and times), else text
    Text,   // codes, names, remarks: the text as it stands, leading zeros and all
    Number, // amounts, quantities, counts
    Date,   // "yyyy-mm-dd", with a time of day after a blank when the column has one
    Time    // "hh:mm" or "hh:mm:ss"
};

// A string grid holds texts only: the kind of each of its columns rides on its column title,
// as this role of the horizontal header data (an int of CellKind), so an export of the grid
// knows which texts are figures and dates. FillStringGrid sets it from the list's field types.
inline constexpr int CellKindRole = Qt::UserRole + 77;

// A grid shows a figure as the screen formats it ("1,235"); the value it stands for (1234.5 as
// the database holds it) rides on the cell under this role, so that an export writes the value
// itself in the screen's format: the sheet shows what the screen shows and sums what the
// database holds. A cell without it is exported as it shows.
inline constexpr int StoredValueRole = Qt::UserRole + 78;

// The kind a model's column declares under CellKindRole; Auto when it declares none.
CellKind DeclaredKind(const QAbstractItemModel* model, int column);

struct ExportedCell {
    QVariant value;       // null: an empty cell; a double, a QDate, QDateTime or QTime, or a text
    QString numberFormat; // how the sheet shows it; empty for a text
    bool isNumber() const { return value.typeId() == QMetaType::Double; }
};

// The kind a field's or value's type is: numbers, dates, date-times and times; anything else Auto.
CellKind KindOfType(QMetaType type);

// The kind a listed field is: its type's, and a date for the change time every table keeps as
// text (CHN_DT, written "yyyy-mm-dd hh:mm:ss" by every save); anything else Auto.
CellKind KindOfField(const QString& name, QMetaType type);

// The number format a shown number has: its grouping and its decimals ("1,234.50" -> "#,##0.00",
// "12" -> "0"); with `grouped` the thousands are grouped whatever its size ("12" -> "#,##0"), as
// in a column of "#,##0" figures.
QString ShownNumberFormat(const QString& shown, bool grouped = false);

// The cell of a value in a column of `kind`. A number column takes a number value, or a text
// read strictly (grouping commas allowed), with `format` or else the format its text shows; a
// date column a date or a "yyyy-mm-dd" text (a "hh:mm[:ss]" after a blank makes it a date and
// time); a time column a time or a "hh:mm[:ss]" text. A value its column cannot read stays the
// text as shown (a "-" or a note in an amount column); an empty text is an empty cell.
ExportedCell ExportCell(const QVariant& value, CellKind kind, const QString& format = {});

// The cell of a value a screen shows as `shown` in a column of `kind`: a figure, date or time read
// from `stored`, the value it stands for, when there is one, in `format` or else in the format
// the shown text has (ShownNumberFormat, `grouped`); otherwise what it shows, read as ExportCell
// reads it. A value shown as no figure (a blank, a note) stays as shown.
ExportedCell ExportShownValue(const QVariant& shown, const QVariant& stored, CellKind kind,
                              const QString& format = {}, bool grouped = false);
// The same for a model's cell, the value it stands for under StoredValueRole.
ExportedCell ExportShownCell(const QModelIndex& index, CellKind kind, const QString& format = {},
                             bool grouped = false);
