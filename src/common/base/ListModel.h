#pragma once
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QString>
#include <QVariantList>
#include "common/base/PackedRows.h"

// A list model that reads its statement forward as the view (or a walk over its rows) needs the
// rows, and keeps what it has read as packed bytes instead of one QVariant per cell. Only a window
// of recently used pages stays in memory, the rest going to a private scratch file (PackedRows):
// a list of a million rows opens at its first page and, scrolled to its end, keeps a few megabytes
// and its row index, every row still there to be shown, walked or exported exactly as it was read.
//
// rowCount() is the list's whole count from the start, so a count label, a total over the rows or
// a loop to rowCount() stays exact: when the list is longer than its first page the count comes
// from the engine (the same statement counted), and data() of a row not read yet reads on to it.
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
    // The statement that counts the rows of a select of `columns` columns; empty when it is none.
    static QString countStatement(const QString& sql, int columns);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& item, int role = Qt::DisplayRole) const override;
    // Rows beyond the counted ones (added after the count) come in through these.
    bool canFetchMore(const QModelIndex& parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex& parent = QModelIndex()) override;
    void clear() override;

    // Rows read from the engine so far (in memory or in the list's scratch file).
    int heldRows() const { return m_store.rows(); }
    // Rows and bytes (packed cells, page buffers and the row index) the list keeps in memory.
    int memoryRows() const { return m_store.memoryRows(); }
    std::size_t heldBytes() const { return m_store.memoryBytes(); }
    // Rows also written to the scratch file.
    int spilledRows() const { return m_store.spilledRows(); }
    // Rows read at the open and by each step after it, and pages of them kept in memory.
    static constexpr int PageRows = 512;
    static constexpr int WindowPages = 64;
    // Another page size, window or scratch folder (empty: the temp folder) for the next open.
    void setWindow(int pageRows, int windowPages, const QString& spillFolder = {});

private:
    // Reads on until `rows` rows are held or the statement ends; false when it ended first.
    bool readTo(int rows) const;
    void releaseRows();
    void settleCount();

    mutable QSqlQuery m_cursor;
    mutable PackedRows m_store;
    mutable bool m_ended = true;        // the statement has given its last row
    mutable bool m_settlePending = false;
    int m_rows = 0;                     // what rowCount() says
    int m_columns = 0;
    bool m_opening = false;
};
