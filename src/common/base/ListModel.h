#pragma once
#include <QPointer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlQueryModel>
#include <QString>
#include <QVariantList>
#include "common/base/PackedRows.h"

#include <atomic>
#include <climits>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// A list model that reads its statement forward as the view (or a walk over its rows) needs the
// rows, and keeps what it has read as packed bytes instead of one QVariant per cell. Only a window
// of recently used pages stays in memory, the rest going to a private scratch file (PackedRows):
// a list of a million rows opens at its first page and, scrolled to its end, keeps a few megabytes
// and its row index, every row still there to be shown, walked or exported exactly as it was read.
//
// rowCount() is the list's whole count from the start, so a count label, a total over the rows or
// a loop to rowCount() stays exact: the count, the rows and so every total over them come from one
// read-only snapshot of the engine. The first page is read at the open; the rest is read beside
// the window into the scratch file, and the snapshot ends with the last row. A view drawing a row
// not read yet shows it once it is there; a walk over the rows (a total, an export, a print) that
// reaches one waits for it, the window painting meanwhile and a notice shown after a second.
// It is a QSqlQueryModel, so record(), record(row), query(), the titles and every caller that
// takes one keep working; a value comes back as the driver gave it (type, nulls, every digit).
class ListModel : public QSqlQueryModel {
    Q_OBJECT
public:
    explicit ListModel(QObject* parent = nullptr);
    ~ListModel() override;

    // Takes an executed forward-only select (its statement and bound values kept for a reopen),
    // reads its first page and, when more rows follow, has the engine count the statement's rows
    // through the data module. Without a count (a statement that is no plain select, or one the
    // engine refused to count) or with `whole` the whole list is read at once.
    void openForward(QSqlQuery&& query, const QVariantList& binds, bool whole = false);
    // An executed select's shape (columns, types, sizes, decimals), asked of the driver once per
    // statement text on the connection: the driver asks the engine's tables about every scaled
    // column for it, a statement each. Forgotten when the connection closes.
    static QSqlRecord shapeOf(const QSqlQuery& query);
    // The statement that counts the rows of a select of `columns` columns; empty when it is none.
    static QString countStatement(const QString& sql, int columns);
    // For the next open only: the statement that counts its rows (the same rows, read as the
    // engine walks them fastest) and reads `totals` whole-number totals over them in the same
    // pass, after the count. The totals come back through totals() when the open counted with
    // it; a list of one page or read whole counts nothing, and then has none.
    void setCountStatement(const QString& sql, int totals);
    // For the next open only: the caller walks every row straight away (a print of the list), so
    // the open reads the list to its end, beside the window, which paints meanwhile, and nothing
    // counts its rows first (the count would walk them once more before they are read).
    void readWholeAtNextOpen() { m_nextWhole = true; }
    const QList<qint64>& totals() const { return m_totals; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& item, int role = Qt::DisplayRole) const override;
    // While rows are still being read beside the window, fetchMore() returns at once (a view
    // scrolled to its last row shows the rows as they come); readRest() waits for the rest, the
    // window painting meanwhile (a walk that first reads the list to its end). Rows beyond the
    // count come in through either once every counted row is read.
    bool canFetchMore(const QModelIndex& parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex& parent = QModelIndex()) override;
    Q_INVOKABLE void readRest();
    void clear() override;

    // Rows read from the engine so far (in memory or in the list's scratch file).
    int heldRows() const;
    // True while rows are read beside the window; waitForRows() waits (window live, notice after
    // a second) until `rows` rows are held or the reading ended, false when it ended short.
    bool reading() const { return m_reader.joinable(); }
    bool waitForRows(int rows) const;
    // A held row's cells, copied under one lock (a walk over every cell of many rows, such as a
    // column fit, takes the lock the reading beside the window packs its rows under once a row);
    // false for a row not held or whose page could not be read back.
    bool copyRow(int row, PackedRows::Row& out) const;
    // Rows and bytes (packed cells, page buffers and the row index) the list keeps in memory.
    int memoryRows() const;
    std::size_t heldBytes() const;
    // Rows also written to the scratch file.
    int spilledRows() const;
    // Rows read at the open and by each step after it, and pages of them kept in memory.
    static constexpr int PageRows = 512;
    static constexpr int WindowPages = 64;
    // Another page size, window or scratch folder (empty: the temp folder) for the next open.
    void setWindow(int pageRows, int windowPages, const QString& spillFolder = {});
    // Rows every later open reads before it shows the list, when more than its first page: a
    // screen that fits its columns to the first rows has them at once, and a list no longer than
    // those is read whole at the open, with no count.
    void setOpeningRows(int rows) { m_openingRows = rows; }

    // Stops every list's reading beside the window (the connection closes).
    static void stopAllReading();
    // Stops this list's reading beside the window before its next statement opens: its rows are
    // about to go, and reading them on would only keep the engine from the new ones. The rows
    // held show until then, those not read show empty.
    void stopReadingBeforeReopen();
    // Lets the list's result set go because the connection closes (a backup, a restore): the list
    // is empty until its screen queries again, and says so (released).
    void release();

    // Tests: runs on the reading thread before each row read beside the window, told whether the
    // reading is being stopped and whether the window waits for a row; the row waits for it to
    // return (a machine so busy that the window gets far ahead of the reading). Taken by the
    // readings that start after it. Empty ends it.
    using ReadGate = std::function<void(const std::atomic<bool>& stopping, const std::atomic<bool>& waitedFor)>;
    static void gateReadingForTests(ReadGate gate);

signals:
    // The connection's close emptied the list (release): what a screen shows of it (the lines
    // kept, its count, its totals) goes with it.
    void released();
    // The reading beside the window has ended and its thread is joined: every row it read is held.
    void readEnded();

private:
    // Reads on (in place) until `rows` rows are held or the statement ends; false when it ended first.
    bool readTo(int rows) const;
    void readBeside();
    void readerLoop(const ReadGate& gate);
    void readingEnded();
    void showArrived();
    void stopReading();
    void releaseRows();
    void settleCount();

    mutable QSqlQuery m_cursor;
    mutable PackedRows m_store;
    mutable std::mutex m_mutex;         // the store, while the reader appends to it
    mutable std::condition_variable m_arrived;
    std::thread m_reader;
    std::atomic<bool> m_stop{false};
    mutable std::atomic<bool> m_waitedFor{false}; // the window waits for a row not read yet
    mutable std::atomic<int> m_waitingFor{INT_MAX}; // the rows it waits for now
    std::atomic<int> m_held{0};         // rows in the store
    std::atomic<bool> m_ended{true};    // the statement has given its last row
    mutable bool m_settlePending = false;
    mutable int m_wantedFrom = -1;      // rows a view drew before they were read
    mutable int m_wantedTo = -1;
    mutable qint64 m_wantedSince = -1; // when a view first drew a row not read yet (ms of m_clock)
    bool m_noticeShown = false;
    QString m_nextCount;                // setCountStatement() for the next open
    int m_nextTotals = 0;
    bool m_nextWhole = false;           // readWholeAtNextOpen()
    QList<qint64> m_totals;             // read with the count, in the list's snapshot
    int m_openingRows = 0;
    int m_rows = 0;                     // what rowCount() says
    int m_columns = 0;
    bool m_opening = false;
};
