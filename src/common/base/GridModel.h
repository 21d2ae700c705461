#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QAbstractItemModel;
class QButtonGroup;
class QGroupBox;
class QSqlQueryModel;
class QSqlRecord;
class QTableView;
class QTableWidget;
class QTableWidgetItem;
class QVariant;

// Opens a select with its bound values into a list model through the data module (each screen
// and dialog keeps its own model) and sets the column titles. False when it fails (DM's
// lastError() holds the database's text); the model is then empty.
// A ListModel reads its count, rows and totals in one snapshot, its first page at once and the
// rest beside the window, its row count exact from the start; any other query model reads the
// whole list at once (a read that is no save ends its transaction with its last row): wholeList
// is no longer needed and kept for the callers.
bool OpenListModel(QSqlQueryModel* model, const QString& sql, const QVariantList& binds, const QStringList& titles,
                   bool wholeList = true);

// Opens a list the caller walks whole straight away (a print of it): a list of our own is read
// whole at the open, the window painting meanwhile, and not counted first.
bool OpenListToWalk(QSqlQueryModel* model, const QString& sql, const QVariantList& binds);

// Runs the list's last statement again with its bound values, keeping its titles. False when
// the list is closed (it never opened, or its last statement failed) or the database refuses.
bool ReopenListModel(QSqlQueryModel* model);

// The declared widths (characters) of a table's text columns, upper-case names; empty when the
// table is missing.
QHash<QString, int> TableColumnWidths(const QString& table);

// "을" or "를" after a Korean word, by whether its last syllable ends in a consonant.
QString ObjectParticle(const QString& word);

// Moves a grid's cursor to the first row whose column starts with the text; false when none.
bool LocateRow(QTableView* grid, int column, const QString& prefix);

// A string grid shows rows as texts: its cells are emptied, then cell (r, c) gets the text of the
// list's column columns[c], and the value itself for the grid's exports (StoredValueRole), so a
// figure the screen then shows in its format is exported as stored. No rows leave the grid's row
// count (empty cells), as string grids do.
void FillStringGrid(QTableWidget* grid, const QAbstractItemModel* rows, const QList<int>& columns);
// A string grid's cell showing `shown` for the value it stands for (a figure in the screen's
// format): the grid's exports write the value (StoredValueRole).
QTableWidgetItem* ShownValueItem(const QString& shown, const QVariant& stored);
// The kind of each grid column c, from the type of the list's field fields[c], on its title
// (CellKindRole), for the exports of the grid. FillStringGrid does it for its list.
void DeclareColumnKinds(QTableWidget* grid, const QSqlRecord& record, const QList<int>& fields);

// A titled row of radio buttons (a sort item, a sort direction) in a group box named `name`,
// the buttons named name_0, name_1 ...; the first checked. The group lives with the box.
QButtonGroup* RadioChoice(const QString& name, const QString& title, const QStringList& items, QGroupBox** box);
