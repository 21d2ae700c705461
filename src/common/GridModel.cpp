/*
 * Helpers between the data module and the screens' grids: they fill a list model from a select,
 * read column widths from the database catalogue, choose a Korean particle and move a grid's
 * cursor. The two that query check DM first, so before a database is open they give an empty
 * result.
 */
#include "common/GridModel.h"
#include "core/DM.h"

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>

bool OpenListModel(QSqlQueryModel* model, const QString& sql, const QVariantList& binds, const QStringList& titles,
                   bool wholeList) {
    // Without a data module (no database open yet) the list stays closed.
    QSqlQuery q = DM ? DM->newQuery() : QSqlQuery();
    if (!DM || !DM->OpenQuery(q, sql, binds)) {
        model->clear();
        return false;
    }
    model->setQuery(std::move(q));
    // The model fetches in pages and rowCount() counts just the rows fetched so far, so callers
    // that scan all rows need this loop.
    while (wholeList && model->canFetchMore())
        model->fetchMore();
    for (int i = 0; i < titles.size() && i < model->columnCount(); ++i)
        model->setHeaderData(i, Qt::Horizontal, titles.at(i));
    return true;
}

QHash<QString, int> TableColumnWidths(const QString& table) {
    QHash<QString, int> out;
    if (!DM)
        return out;
    QSqlQuery q = DM->newQuery();
    const QString sql = QStringLiteral(
        "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF "
        "JOIN RDB$FIELDS F ON RF.RDB$FIELD_SOURCE = F.RDB$FIELD_NAME WHERE RF.RDB$RELATION_NAME = ?");
    if (!DM->OpenQuery(q, sql, {table.toUpper()}))
        return out;
    while (q.next())
        if (!q.value(1).isNull())
            out.insert(q.value(0).toString().toUpper(), q.value(1).toInt());
    return out;
}

QString ObjectParticle(const QString& word) {
    if (word.isEmpty())
        return QStringLiteral("를");
    const char16_t c = word.back().unicode();
    // Each run of 28 Hangul syllables starts with the one lacking a final consonant: 명 leaves
    // remainder 21 and takes 을, 드 leaves 0 and takes 를.
    if (c >= 0xAC00 && c <= 0xD7A3)
        return (c - 0xAC00) % 28 ? QStringLiteral("을") : QStringLiteral("를");
    return QStringLiteral("를");
}

bool LocateRow(QTableView* grid, int column, const QString& prefix) {
    const QAbstractItemModel* m = grid->model();
    if (!m || prefix.isEmpty())
        return false;
    for (int r = 0; r < m->rowCount(); ++r) {
        if (m->index(r, column).data().toString().startsWith(prefix)) {
            grid->setCurrentIndex(m->index(r, column));
            return true;
        }
    }
    return false;
}
