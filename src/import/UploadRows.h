#pragma once
// The check of a whole sheet before anything is written, and the values each row binds.
#include "import/UploaderDecl.h"

struct ColumnDef;

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

class TextRows;
class UploadModel;

namespace Upload {

// A refused cell: the grid row (counted from 1, as the grid numbers its rows) and column.
struct Fault {
    int row = 0;
    int column = 0;
    QString detail; // what is wrong, shown after the rule's sentence; empty for a blank cell
};

// A written column: where the grid holds it, how the uploader declares it, how the table does.
struct Target {
    int gridColumn;
    const Column* column;
    const ColumnDef* def;
};

// The rows to write: those whose columns 0 and 1 are filled. Their values are not kept: each run
// of rows is converted again from the grid as it is written, so that a long upload holds its
// texts once.
struct Prepared {
    QStringList fields;
    QList<int> gridRows; // the grid row (from 1) of each
    QList<Target> targets;
    // The values the i-th row to write binds to the INSERT, in the order of `fields`.
    QVariantList values(const UploadModel& rows, qsizetype i) const;
};

// The outcome of a check, kept with the grid it was made on (UploadModel::generation).
struct Checked {
    quint64 generation = 0;
    bool ok = false;
    Prepared prepared;
    QList<Fault> faults;
    int faultCount = 0;
};

// The check of prepareRows one row at a time, in grid order, so that an import can check its rows
// as they are read: the same faults, the same rows to write.
class RowCheck {
public:
    explicit RowCheck(const UploaderDecl& decl, int keep = 10);
    ~RowCheck();
    RowCheck(const RowCheck&) = delete;
    RowCheck& operator=(const RowCheck&) = delete;

    // Grid row `gridRow` (counted from 1), row gridRow - 1 of `rows`. The rows before it stay in
    // `rows` (the same object every time) while the check runs: the keys seen are kept as the
    // rows that hold them, not as texts of their own.
    void add(int gridRow, const TextRows& rows);
    void add(int gridRow, const UploadModel& rows);
    // What was found; true when nothing is wrong.
    bool finish(Prepared* out, QList<Fault>* faults, int* faultCount);

private:
    struct State;
    std::unique_ptr<State> d;
};

// Checks every row as the save needs it: a row with values needs its key (column 0), the set-up
// members' rule (a filled column 0 needs a filled column 1), no error value of the sheet, whole
// numbers, decimals and dates that parse and fit, texts that fit their columns, the key columns
// and required dates filled (an empty text elsewhere is the empty text, as the entry screens
// store an empty input), no key of the table (its primary key and unique indexes) twice in the
// sheet. Faults are kept up to `keep`; *faultCount counts them all. True when none.
bool prepareRows(const UploaderDecl& decl, const UploadModel& rows, Prepared* out, QList<Fault>* faults,
                 int* faultCount, int keep = 10);

// The one box text of the faults: each as "<row>번째 줄의 <title> 항목이 잘못 입력되었습니다."
// with its detail, and how many more there are.
QString faultText(const UploadModel& rows, const QList<Fault>& faults, int faultCount);

// Per grid column: whether its number cells are taken as their number format shows them (a
// column written as text: a code "03000", an amount "1,500.00" as the sheet shows them).
QList<bool> shownColumns(const UploaderDecl& decl);
// Per grid column: whether it is written as a number (a whole number or a decimal), where a date
// or time of the sheet is refused.
QList<bool> numberColumns(const UploaderDecl& decl);

// The INSERT of the member's written columns, one parameter each.
QString insertSql(const QString& table, const QStringList& fields);

// A date cell as the database takes it; invalid when it is no day.
QDate parseDay(const QString& text);

} // namespace Upload
