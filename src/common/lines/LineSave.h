#pragma once
// The save of a grid of lines: every line of one save in one transaction.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Runs one statement of a grid screen with its bound values; false with the database's text.
bool ExecSaveSql(const QString& sql, const QVariantList& binds, QString* error = nullptr,
                 qint64* affected = nullptr);

// Where a screen's lines are kept: the columns that all lines of one owner share (a date, a
// work order), the line number, the columns written from the line.
struct LineTable {
    QString table;
    QStringList scopeColumns;
    QString numberColumn;
    QStringList valueColumns;
    // Mode 1 also writes the changes of stored lines (an update by the line's number), in the
    // same transaction as the new ones.
    bool updateStored = false;
};

struct GridLine {
    int gridRow = 0;
    int number = 0;
    bool stored = false;    // read from the table: an add leaves it as it is
    QVariantList values;    // in valueColumns' order
};

struct LineSaveResult {
    bool ok = true;
    int failedRow = -1; // the grid row of the refused line
    QString error;      // the database's text
};

// Mode 1 inserts the lines that are not stored (and updates the stored ones with updateStored); a new line whose number another workstation
// took meanwhile gets the owner's next number (written back into *lines). Mode 2 updates the
// stored line of each number and creates none. A refused line rolls the whole save back. A
// save that meets another workstation's at the same moment is tried again whole.
LineSaveResult SaveGridLines(const LineTable& table, const QVariantList& scope, int mode, QList<GridLine>* lines);
