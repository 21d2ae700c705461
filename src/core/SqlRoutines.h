#pragma once
#include <QAbstractItemModel>
#include <QList>
#include <QSqlRecord>
#include <QString>

// How an item of a lookup condition compares its column.
enum SqlKind : quint8 {
    SqlText = 1,   // column = 'text'
    SqlNumber = 2, // column = number
    SqlDate = 3,   // year, month and day of the column equal those of a "yyyy-mm-dd" value
};

struct SqlCond {
    quint8 kind;
    QString name;  // column name: always from code
    QString value; // typed value: always bound
};

// Mode 1: with condition (every screen passes it); mode 0: the whole table, its first row.
// In mode 1 a blank first name or value returns an empty result without asking the database.
// A database error or an invalid date throws DbError (shown by the program-wide error box).
// true when a text is longer than its column holds: such a text names no row, and the engine
// refuses it as a parameter, so a look-up for it finds nothing without being run.
bool LongerThanColumn(const QString& table, const QString& column, QStringView value);
QString LookupValue(const QString& table, int mode, const QList<SqlCond>& conds, const QString& field);
bool RecordExists(const QString& table, int mode, const QList<SqlCond>& conds, const QString& field);

// Builds the statement and its bound values as LookupValue runs them (tests read it).
QString LookupSql(const QString& table, int mode, const QList<SqlCond>& conds, const QString& field,
                  QVariantList* binds);

// For every row whose key columns are filled, every required column must be filled; each blank
// cell gets its own box (row number counted from 1, the column's header title). False when any.
bool CheckGridRows(const QAbstractItemModel* grid, const QList<int>& keyCols, const QList<int>& requiredCols);

// Keeps "-", "." and digits; an empty result, "-" or "." becomes "0".
QString NumericText(const QString& text);

// True when the text is a plain decimal number ("-12", "3.5"), after NumericText cleaning.
bool IsDecimalText(const QString& cleaned);

// An SQL identifier or a simple expression of code (a column, "COUNT(*)", "MAX(CODE)").
// Throws DbError for anything else, so that no outside text can reach the SQL as a name.
const QString& CheckIdentifier(const QString& name);

// A value of a row as the text of an input, a label or a cell: a number column's value (however
// the driver hands it over) by the one rule of NumberFormat::plain, any other value as its text.
QString FieldText(const QSqlRecord& record, int field);
QString FieldText(const QSqlRecord& record, const QString& name);

class QSqlQuery;

// The rows of an open query as records. The driver builds a record anew on every call, asking the
// catalog about each decimal column: the shape is read once per statement and filled per row.
class RowRecords {
public:
    explicit RowRecords(const QSqlQuery& query);
    // The row the query stands on.
    QSqlRecord current(const QSqlQuery& query) const;

private:
    QSqlRecord m_shape;
};

// Every row still to come of an open query, as records.
QList<QSqlRecord> ReadRecords(QSqlQuery& query);
