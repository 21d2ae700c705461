#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QSqlQueryModel;
class QTableView;

// Opens a select with its bound values into a list model through the data module (each screen
// and dialog keeps its own model) and sets the column titles. False when it fails (DM's
// lastError() holds the database's text); the model is then empty.
// With wholeList false only the first page is read; the rest follows as a view scrolls.
bool OpenListModel(QSqlQueryModel* model, const QString& sql, const QVariantList& binds, const QStringList& titles,
                   bool wholeList = true);

// The declared widths (characters) of a table's text columns, upper-case names; empty when the
// table is missing.
QHash<QString, int> TableColumnWidths(const QString& table);

// "을" or "를" after a Korean word, by whether its last syllable ends in a consonant.
QString ObjectParticle(const QString& word);

// Moves a grid's cursor to the first row whose column starts with the text; false when none.
bool LocateRow(QTableView* grid, int column, const QString& prefix);
