#pragma once
// One statement run for many rows (an upload) inside the caller's transaction: prepared once,
// then executed with each row's values, a run of rows at a time beside the GUI thread (as every
// write runs), waiting for rows other connections hold no longer than ExecQuery does. The values
// are laid out in their column's own form where that form holds them exactly (a text that fits
// its column, a decimal text of no more places than its column keeps, a whole number in range);
// any other goes as it is (texts, whole numbers, decimal texts, dates) for the engine to convert
// to its column's type, so a value that does not fit its column fails the row. prepare and exec
// return false with DM's lastError(), with no message; a caller whose row failed rolls its
// transaction back.
#include <QList>
#include <QString>
#include <QVariantList>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class BulkStatement {
public:
    BulkStatement();
    ~BulkStatement();
    BulkStatement(const BulkStatement&) = delete;
    BulkStatement& operator=(const BulkStatement&) = delete;

    // Rows laid out for the prepared statement, ready to run.
    struct Laid {
        struct Slot {
            quint32 at; // where the value starts in bytes; NoValue for a null
            short type, len, scale, subtype;
        };
        static constexpr quint32 NoValue = 0xffffffffu;
        std::vector<char> bytes;
        std::vector<Slot> marks; // the statement's marks, row after row
        qsizetype rows = 0;
        qsizetype unsupportedAt = -1; // the first row holding a kind of value no write binds
    };

    bool prepare(const QString& sql);
    // Lays out `rows`, each the values of the statement's marks in order. Only reads what prepare
    // learnt, so it may run on any thread while exec runs rows laid before.
    Laid layOut(const QList<QVariantList>& rows) const;
    // Runs the rows laid out; *failedAt names the row of `laid` that failed.
    bool exec(const Laid& laid, qsizetype* failedAt);
    // Runs laid rows one run after another in one hand-over beside the window's thread, each run
    // taken from `next` (null when none is left), until `most` rows have run or none is left: the
    // statements go on from run to run without waiting for the window. *ran gets the rows run,
    // *finished whether `next` had none left; on a failure *ran names the row that failed,
    // counted over the runs. *done follows the rows run so far (read from any thread: a gauge).
    bool execRuns(const std::function<const Laid*()>& next, qsizetype most, qsizetype* ran, bool* finished,
                  std::atomic<qsizetype>* done = nullptr);

private:
    struct Prepared;
    std::unique_ptr<Prepared> d;
};
