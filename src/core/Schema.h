#pragma once
#include "core/TableDefs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

class TDM;

namespace Schema {

// Called on every new connection: a database without tables gets the whole schema and its fixed
// rows, in one go; a database that has tables keeps its tables and rows and only gets the
// declared indexes and the restored fixed rows it lacks (a schema that gained an index, a
// placeholder code deleted by hand). False with DM's lastError() when
// creating the tables failed (nothing is left half made), when the database holds tables but
// none of this program's (another program's database: nothing is added to it), and when the
// connection's user may not read the program's tables; a missing index or fixed row of a
// database that has tables is tried again on the next connection and never fails it.
bool ensureSchema(TDM& dm);
// Makes every table with its indexes, then the fixed rows, in a database without tables: two
// transactions, as the engine takes rows only into tables already committed. False with DM's
// lastError() when it failed; the tables made are removed again.
bool createSchema(TDM& dm);
// A text that changes whenever a table definition or a fixed row changes (test database cache key).
QString fingerprint();

// Every table of the database, in declaration order.
QList<const TableDef*> tables();
// The table of that name (case-insensitive), or nullptr.
const TableDef* table(const QString& name);
// CREATE TABLE text of a table.
QString createTableSql(const TableDef& table);
// CREATE INDEX texts of a table's secondary indexes.
QStringList createIndexSql(const TableDef& table);
// Creates the declared indexes of one table (a table creator has just made it). False with
// DM's lastError() when one failed; the others are still made.
bool createIndexes(TDM& dm, const TableDef& table);

// A containing search served by the indexes of a ContainingSearch column: a condition that every
// row whose column contains the text meets and that reads only those rows and the rows long
// enough to hold the text past the indexed positions. The caller still tests LIKE '%text%'.
struct ContainingCandidates {
    QString condition;
    QVariantList binds;
    int longRowLength = 0; // rows at least this many characters long are among the candidates
};
// Empty when the column has no such indexes or the text is blank or holds a LIKE wildcard
// ("%" or "_"), for which a suffix test would not be the same search.
std::optional<ContainingCandidates> containingCandidates(const QString& table, const QString& column,
                                                         const QString& text);
// Characters a text column holds; 0 for an unknown table or column or one that is not text.
// Screens limit an edit's length with it.
int columnWidth(const QString& table, const QString& column);

// A row that a new database holds from the start.
struct SeedRow {
    QString table;
    QStringList columns;
    QVariantList values;
    // Put back at the next start when a database lacks a row of its key (the first column):
    // the placeholder codes that every new work order refers to.
    bool restored = false;
};
QList<SeedRow> seedRows();
// Puts back, in one transaction, the restored rows whose tables exist but lack them; other rows
// are not touched. False with DM's lastError() when that failed (nothing is added then).
bool restoreSeedRows(TDM& dm);
// INSERT text of a fixed row (values bound in order).
QString insertSql(const SeedRow& row);

// Material lines of TF_RESEPM by the document they belong to (column RES_KIND).
inline constexpr const char* MaterialLineOfWorkOrder = "W";
inline constexpr const char* MaterialLineOfDiary = "D";

// A table-creation item of the main window's database menu.
struct CreatorItem {
    QString item;          // object name of the menu item, e.g. "Mtr_Table"
    QString group;         // the sub-menu it sits in, e.g. "에너지관리"
    QString caption;       // menu text
    QString table;         // the table it creates
    QString stem;          // message stem (ends with a space)
    QString questionStem;  // stem of the table-missing question
    QString failureStem;   // stem of the failure box
    bool masterItem;       // one of the items only the database-administrator login enables
    bool gatesAllTables;   // its table existing disables "전체 테이블 생성"
    bool visible;          // shown in the menu (one item runs only within "전체 테이블 생성")
};
// Items in menu order (group by group).
const QList<CreatorItem>& creatorItems();
const CreatorItem* creatorItem(const QString& item);
// The item of a table (case-insensitive), or nullptr for the tables no item creates.
const CreatorItem* creatorItemForTable(const QString& table);
// Item names in the order "전체 테이블 생성" runs them.
QStringList allTablesOrder();

} // namespace Schema
