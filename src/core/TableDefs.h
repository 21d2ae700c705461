#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The schema as data: every table of the database is declared once here, and its CREATE TABLE
// text, column widths and key lookups are derived from the declaration (see Schema.h).

enum class ColumnType { Varchar, Integer, Numeric, Date, Blob };

struct ColumnDef {
    QString name;
    ColumnType type = ColumnType::Varchar;
    int width = 0; // VARCHAR length in characters, NUMERIC precision, BLOB segment size (0 = engine default)
    int scale = 0; // NUMERIC scale
    bool notNull = false;
    QString defaultValue = {}; // SQL literal written after DEFAULT; empty = none
};

// A secondary index: a column list, or "COMPUTED BY (expression)"; a unique one refuses a
// second row with the same key.
struct IndexDef {
    QString name;
    QString key;
    bool unique = false;
};

// A text column searched for rows that contain a typed text. A containing search cannot use an
// index on the column itself, so the column's suffixes from each position up to `positions` and
// its length are indexed as well: a row contains the text exactly when one of its suffixes
// starts with it, and a match further in needs a row at least that long (Schema::containingCandidates).
struct ContainingSearch {
    QString column;
    int positions = 0;
};

struct TableDef {
    QString name;
    QList<ColumnDef> columns;
    QStringList primaryKey;
    QList<IndexDef> indexes = {};
    QList<ContainingSearch> containingSearches = {};

    // The column of that name (case-insensitive), or nullptr.
    const ColumnDef* column(const QString& columnName) const;
};

namespace TableDefs {

// Column builders used by the declarations.
inline ColumnDef Text(const char* name, int width, bool notNull = false) {
    return {QString::fromLatin1(name), ColumnType::Varchar, width, 0, notNull, QString()};
}
inline ColumnDef Int(const char* name, bool notNull = false) {
    return {QString::fromLatin1(name), ColumnType::Integer, 0, 0, notNull, QString()};
}
inline ColumnDef Num(const char* name, int precision, int scale, bool notNull = false) {
    return {QString::fromLatin1(name), ColumnType::Numeric, precision, scale, notNull, QString()};
}
inline ColumnDef Day(const char* name, bool notNull = false) {
    return {QString::fromLatin1(name), ColumnType::Date, 0, 0, notNull, QString()};
}
inline ColumnDef Bytes(const char* name, int segmentSize = 0) {
    return {QString::fromLatin1(name), ColumnType::Blob, segmentSize, 0, false, QString()};
}
constexpr bool Required = true;

// The audit pair written by every insert and update of the tables that carry it.
inline QList<ColumnDef> Audit() { return {Text("CHN_DT", 20), Text("CHN_ID", 20)}; }

// Makes a text column of the table fast to search for a contained text (see ContainingSearch).
void AddContainingSearch(TableDef& table, const char* column, int positions);

// Declarations by area, in one list each.
void addSharedMasters(QList<TableDef>& out);
void addWorkOrderAndEnergyTables(QList<TableDef>& out);
void addMaterialsTables(QList<TableDef>& out);
void addEquipmentTables(QList<TableDef>& out);
void addConstructionAndReportTables(QList<TableDef>& out);
void addApprovalAndAnalysisTables(QList<TableDef>& out);

} // namespace TableDefs
