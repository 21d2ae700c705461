#pragma once
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QString>
#include <QVariantList>

#include <cstdint>
#include <memory>
#include <vector>

// A list model that reads its statement forward as the view (or a walk over its rows) needs the
// rows, and keeps what it has read as packed bytes instead of one QVariant per cell: a list of a
// million rows opens at its first page and stays within a few dozen bytes a row.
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

    // Rows read from the engine and held so far.
    int heldRows() const { return int(m_rowAt.size()); }
    // Bytes the held rows take (their packed cells and the row index).
    std::size_t heldBytes() const;
    // Rows read at the open and by each step after it.
    static constexpr int PageRows = 512;

private:
    // Reads on until `rows` rows are held or the statement ends; false when it ended first.
    bool readTo(int rows) const;
    void appendRow(const QSqlQuery& q) const;
    const char* rowStart(int row) const;
    void releaseRows();
    void settleCount();

    mutable QSqlQuery m_cursor;
    mutable std::vector<std::unique_ptr<char[]>> m_chunks;
    mutable std::size_t m_chunkUsed = 0;
    mutable std::size_t m_chunkSize = 0;
    mutable std::vector<std::uint64_t> m_rowAt; // chunk << 40 | offset
    mutable std::vector<char> m_scratch;
    mutable bool m_ended = true;        // the statement has given its last row
    mutable bool m_settlePending = false;
    int m_rows = 0;                     // what rowCount() says
    int m_columns = 0;
    bool m_opening = false;
};
