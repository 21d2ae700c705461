#pragma once
// The rows of an import as the grid StringGrid1 shows them: texts only, one list per sheet row,
// no item per cell, so that hundreds of thousands of rows stay light.
#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

class UploadModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Titles and column count; the rows are emptied (one empty row is shown, as an empty grid).
    void reset(const QStringList& titles, int columns);
    // Replaces every row (an import).
    void setRows(const QStringList& titles, int columns, QList<QStringList> rows);

    // Data rows, row 0 being the first below the titles; cells past a row's end are empty.
    int dataRows() const { return int(m_rows.size()); }
    QString cell(int row, int col) const {
        return row < m_rows.size() ? m_rows.at(row).value(col) : QString();
    }
    const QList<QStringList>& rows() const { return m_rows; }
    QString title(int col) const { return m_titles.value(col); }
    void setAlignment(Qt::Alignment a);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_titles;
    int m_columns = 0;
    QList<QStringList> m_rows;
    Qt::Alignment m_align = Qt::AlignCenter;
};
