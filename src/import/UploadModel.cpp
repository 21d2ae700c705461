/*
 * Stores the imported rows as text in large blocks and serves them to the grid as a table model.
 * TextRows appends each cell's characters to the last block and records where the cell and the row
 * end; reading a cell works its place out from these ends. UploadModel swaps whole row sets within
 * a model reset and counts each swap in its generation.
 */
#include "import/UploadModel.h"

#include "common/base/Look.h"
#include "platform/LetGo.h"

#include <QBrush>
#include <QVarLengthArray>

void TextRows::append(const QStringList& cells) {
    QVarLengthArray<QStringView, 32> views(cells.begin(), cells.end());
    append(views.constData(), views.size());
}

void TextRows::append(const QStringView* cells, qsizetype count) {
    for (qsizetype i = 0; i < count; ++i) {
        const QStringView c = cells[i];
        // A cell stays within one block (a cell is far shorter than a block's span).
        Q_ASSERT(c.size() < qsizetype(Span));
        // A new block starts before the current one would have to grow, so held text is never
        // moved. After squeeze() the last block has no room left, and the next cell opens another.
        if (m_blocks.empty() || m_blocks.back().size() + c.size() >= m_blocks.back().capacity()) {
            QString block;
            block.reserve(qMax(BlockChars, c.size() + 1));
            m_blocks.push_back(std::move(block));
        }
        QString& block = m_blocks.back();
        block += c;
        // Block number and end share one value: a cell ending at 5 in block 1 is stored as 1048576
        // + 5 = 1048581.
        m_cellEnds.push_back(quint32(m_blocks.size() - 1) * Span + quint32(block.size()));
    }
    m_rowEnds.push_back(quint32(m_cellEnds.size()));
}

QStringView TextRows::cell(qsizetype row, int col) const {
    const quint32 first = rowStart(row);
    if (col < 0 || first + quint32(col) >= m_rowEnds[size_t(row)])
        return {};
    const size_t at = first + size_t(col);
    const quint32 end = m_cellEnds[at];
    const quint32 block = end / Span;
    // A cell starts where the one before it ended, unless that one lies in an earlier block. With
    // ends 262100 and 1048581, the start moves to 1048576 and the cell has 5 characters.
    quint32 start = at == 0 ? 0 : m_cellEnds[at - 1];
    if (start / Span != block)
        start = block * Span; // the first cell of its block
    return QStringView(m_blocks[block]).sliced(start - block * Span, end - start);
}

QStringList TextRows::row(qsizetype row) const {
    QStringList out;
    const int n = cellCount(row);
    out.reserve(n);
    for (int c = 0; c < n; ++c)
        out << cell(row, c).toString();
    return out;
}

void TextRows::squeeze() {
    if (!m_blocks.empty())
        m_blocks.back().squeeze();
}

void UploadModel::reset(const QStringList& titles, int columns) {
    setRows(titles, columns, TextRows());
}

void UploadModel::setRows(const QStringList& titles, int columns, TextRows rows) {
    beginResetModel();
    m_titles = titles;
    m_columns = columns;
    // The old rows outlive the reset, so they are freed only after the views have been told.
    TextRows replaced = std::exchange(m_rows, std::move(rows));
    ++m_generation;
    endResetModel();
    // The rows of a large upload (the grid emptied after its save) go beside the window.
    if (replaced.size() >= LetGoBeside)
        letGoBeside(std::move(replaced));
}

void UploadModel::setRows(const QStringList& titles, int columns, const QList<QStringList>& rows) {
    TextRows kept;
    for (const QStringList& r : rows)
        kept.append(r);
    setRows(titles, columns, std::move(kept));
}

void UploadModel::setAlignment(Qt::Alignment a) {
    m_align = a;
    if (rowCount() > 0 && m_columns > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, m_columns - 1), {Qt::TextAlignmentRole});
}

int UploadModel::rowCount(const QModelIndex& parent) const {
    // With no rows, one is still reported; cell() answers it with empty text.
    return parent.isValid() ? 0 : qMax(1, int(m_rows.size()));
}

int UploadModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant UploadModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cell(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_align | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return QBrush(Look::band(index.column()));
    default:
        return {};
    }
}

QVariant UploadModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_titles.value(section);
    return section + 1;
}
