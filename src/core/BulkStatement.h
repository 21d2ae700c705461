#pragma once
// One statement run for many rows (an upload) inside the caller's transaction: prepared once,
// then executed with each row's values, a run of rows at a time beside the GUI thread (as every
// write runs), waiting for rows other connections hold no longer than ExecQuery does. The values
// go to the client library as they are (texts, whole numbers, decimal texts, dates), each
// converted by the engine to its column's type; a value that does not fit its column fails the
// row. Both return false with DM's lastError(), with no message; a caller whose row failed rolls
// its transaction back.
#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>

class BulkStatement {
public:
    BulkStatement();
    ~BulkStatement();
    BulkStatement(const BulkStatement&) = delete;
    BulkStatement& operator=(const BulkStatement&) = delete;

    bool prepare(const QString& sql);
    // Rows [from, to) of `rows`, each the values of the statement's marks in order; *failedAt
    // names the row that failed.
    bool exec(const QList<QVariantList>& rows, qsizetype from, qsizetype to, qsizetype* failedAt);

private:
    struct Prepared;
    std::unique_ptr<Prepared> d;
};
