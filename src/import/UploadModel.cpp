#include "import/UploadModel.h"

#include "common/base/Look.h"

#include <QBrush>

void TextRows::append(const QStringList& cells) {
    for (const QString& c : cells) {
        m_text += c;
        m_cellEnds.push_back(quint32(m_text.size()));
    }
    m_rowEnds.push_back(quint32(m_cellEnds.size()));
}

QStringView TextRows::cell(qsizetype row, int col) const {
    const quint32 first = rowStart(row);
    if (col < 0 || first + quint32(col) >= m_rowEnds[size_t(row)])
        return {};
    const size_t at = first + size_t(col);
    const quint32 from = at == 0 ? 0 : m_cellEnds[at - 1];
    return QStringView(m_text).sliced(from, m_cellEnds[at] - from);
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
    m_text.squeeze();
    m_cellEnds.shrink_to_fit();
    m_rowEnds.shrink_to_fit();
}

void UploadModel::reset(const QStringList& titles, int columns) {
    setRows(titles, columns, TextRows());
}

void UploadModel::setRows(const QStringList& titles, int columns, TextRows rows) {
    beginResetModel();
    m_titles = titles;
    m_columns = columns;
    m_rows = std::move(rows);
    endResetModel();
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
