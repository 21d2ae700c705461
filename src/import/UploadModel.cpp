#include "import/UploadModel.h"

#include "common/base/Look.h"

#include <QBrush>

void UploadModel::reset(const QStringList& titles, int columns) {
    setRows(titles, columns, {});
}

void UploadModel::setRows(const QStringList& titles, int columns, QList<QStringList> rows) {
    beginResetModel();
    m_titles = titles;
    m_columns = columns;
    m_rows = std::move(rows);
    endResetModel();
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
