#pragma once
// The rows of an import as the grid StringGrid1 shows them: texts only, held in one buffer with
// no object per cell, so that hundreds of thousands of rows stay light.
#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <vector>

// Four-byte numbers kept in pieces of a fixed size: growing never copies what is held, nor
// holds twice its size for a while.
class PiecedEnds {
public:
    void push_back(quint32 v) {
        if (m_size % Piece == 0)
            m_pieces.emplace_back(new quint32[Piece]);
        m_pieces.back()[m_size % Piece] = v;
        ++m_size;
    }
    quint32 operator[](size_t i) const { return m_pieces[i / Piece][i % Piece]; }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

private:
    static constexpr size_t Piece = size_t(1) << 15;
    std::vector<std::unique_ptr<quint32[]>> m_pieces;
    size_t m_size = 0;
};

// Rows of texts one after another in large blocks: a cell costs its characters and four bytes,
// and growing never copies what is held.
class TextRows {
public:
    void append(const QStringList& cells);
    void append(const QStringView* cells, qsizetype count);
    qsizetype size() const { return qsizetype(m_rowEnds.size()); }
    bool isEmpty() const { return m_rowEnds.empty(); }
    int cellCount(qsizetype row) const { return int(m_rowEnds[size_t(row)] - rowStart(row)); }
    // Cells past a row's end are empty.
    QStringView cell(qsizetype row, int col) const;
    QStringList row(qsizetype row) const;
    // Gives back what the lists hold beyond their rows.
    void squeeze();

    // Cells that held an error value in the sheet ("#N/A", "#DIV/0!"): their text is the error's.
    void markError(qsizetype row, int col) { m_errors.insert(quint64(row) << 16 | quint64(col)); }
    bool isError(qsizetype row, int col) const {
        return !m_errors.isEmpty() && m_errors.contains(quint64(row) << 16 | quint64(col));
    }
    // Cells that held a formula the file keeps no result for: empty here, but not in the sheet.
    void markUncomputed(qsizetype row, int col) { m_uncomputed.insert(quint64(row) << 16 | quint64(col)); }
    bool isUncomputed(qsizetype row, int col) const {
        return !m_uncomputed.isEmpty() && m_uncomputed.contains(quint64(row) << 16 | quint64(col));
    }
    // Cells that held a number of a date or time format where a number is written: their text is
    // what the sheet shows, never a number.
    void markDated(qsizetype row, int col) { m_dated.insert(quint64(row) << 16 | quint64(col)); }
    bool isDated(qsizetype row, int col) const {
        return !m_dated.isEmpty() && m_dated.contains(quint64(row) << 16 | quint64(col));
    }
    // Takes over the marks of other rows of the same places.
    void takeMarks(TextRows& from) {
        m_errors = std::exchange(from.m_errors, {});
        m_uncomputed = std::exchange(from.m_uncomputed, {});
        m_dated = std::exchange(from.m_dated, {});
    }

private:
    // Where a block's characters stand among the cells' offsets, and what a block holds.
    static constexpr quint32 Span = 1u << 20;
    static constexpr qsizetype BlockChars = 1 << 18;

    quint32 rowStart(qsizetype row) const { return row == 0 ? 0 : m_rowEnds[size_t(row) - 1]; }

    std::vector<QString> m_blocks;
    PiecedEnds m_cellEnds; // where each cell ends: its block times Span, plus its end there
    PiecedEnds m_rowEnds;  // where each row's cells end in m_cellEnds
    QSet<quint64> m_errors; // row << 16 | column
    QSet<quint64> m_uncomputed; // row << 16 | column
    QSet<quint64> m_dated; // row << 16 | column
};

class UploadModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Titles and column count; the rows are emptied (one empty row is shown, as an empty grid).
    void reset(const QStringList& titles, int columns);
    // Replaces every row (an import).
    void setRows(const QStringList& titles, int columns, TextRows rows);
    void setRows(const QStringList& titles, int columns, const QList<QStringList>& rows);

    // Data rows, row 0 being the first below the titles; cells past a row's end are empty.
    int dataRows() const { return int(m_rows.size()); }
    QString cell(int row, int col) const {
        const QStringView v = cellView(row, col);
        return v.isEmpty() ? QString() : v.toString();
    }
    QStringView cellView(int row, int col) const {
        return row >= 0 && row < m_rows.size() ? m_rows.cell(row, col) : QStringView();
    }
    const TextRows& textRows() const { return m_rows; }
    QString title(int col) const { return m_titles.value(col); }
    // Changes whenever the rows are replaced, so that what was worked out from them can tell
    // whether it still holds.
    quint64 generation() const { return m_generation; }
    void setAlignment(Qt::Alignment a);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // Replaced rows at least this many are given back on a thread of their own.
    static constexpr qsizetype LetGoBeside = 10000;

    QStringList m_titles;
    int m_columns = 0;
    TextRows m_rows;
    Qt::Alignment m_align = Qt::AlignCenter;
    quint64 m_generation = 0;
};
