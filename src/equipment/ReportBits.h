#pragma once
// Pieces of the equipment screens' own reports.
#include "platform/Report.h"

#include <QList>
#include <QSqlRecord>

namespace ReportBits {

// The rows of a select read whole, for a report to run over.
class RecordRows : public Report::DataSource {
public:
    explicit RecordRows(QList<QSqlRecord> rows) : m_rows(std::move(rows)) {}
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, const QString& field) const override { return m_rows.at(row).value(field); }

private:
    QList<QSqlRecord> m_rows;
};

// A column of the list: its heading, its field, its width in millimetres (0: the rest of the
// page), its number format and where its values stand.
struct Column {
    QString caption;
    const char* field;
    qreal width;
    QString format;
    Qt::Alignment align;
};

// The column header band and the detail band of these columns, side by side from the left;
// the header band, for the caller's rules and colour.
Report::Band& addColumns(Report::Document& doc, const QList<Column>& columns, qreal headHeight, qreal rowHeight,
                         int headPoints, int rowPoints);

} // namespace ReportBits
