#include "common/base/GridModel.h"
#include "common/base/ExportCell.h"
#include "common/base/ListModel.h"
#include "common/base/Look.h"
#include "core/DM.h"
#include "core/FetchedFigures.h"
#include "platform/FetchAll.h"
#include "platform/NumberFormat.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRadioButton>

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlField>
#include <QSqlRecord>
#include <QTableView>
#include <QTableWidget>

namespace {
// Before the connection closes (backup, restore, a new target), every list lets its result set
// go: a list is empty until its screen queries again, and its screen shows it empty (no lines kept,
// no count or total of the rows it had).
[[maybe_unused]] const bool listsRelease = [] {
    TDM::onClosing([] {
        for (QWidget* w : QApplication::topLevelWidgets())
            for (QSqlQueryModel* m : w->findChildren<QSqlQueryModel*>()) {
                if (auto* list = qobject_cast<ListModel*>(m))
                    list->release();
                else
                    m->clear();
            }
    });
    return true;
}();
} // namespace

bool OpenListModel(QSqlQueryModel* model, const QString& sql, const QVariantList& binds, const QStringList& titles,
                   bool /*wholeList: every list is read whole now, beside the window or at once*/) {
    // Without a data module (no database open yet) the list stays closed.
    QSqlQuery q = DM ? DM->newQuery() : QSqlQuery();
    // A list of our own reads forward as it is shown, except inside a transaction, whose end would
    // close its cursor half-way: there it is read whole at once.
    auto* list = qobject_cast<ListModel*>(model);
    q.setForwardOnly(list != nullptr);
    if (list)
        list->stopReadingBeforeReopen();
    // A list's count, rows and totals agree: it reads in one snapshot, which ends with its last row.
    const bool opened = DM && (list && !DM->inTransaction() ? DM->OpenSnapshot(q, sql, binds) : DM->OpenQuery(q, sql, binds));
    if (!opened) {
        model->clear();
        return false;
    }
    if (list) {
        list->openForward(std::move(q), binds, DM->inTransaction());
    } else {
        // Read whole at once: a read that is no save ends its transaction with its last row.
        model->setQuery(std::move(q));
        FetchAllRows(model);
    }
    for (int i = 0; i < titles.size() && i < model->columnCount(); ++i)
        model->setHeaderData(i, Qt::Horizontal, titles.at(i));
    return true;
}

bool OpenListToWalk(QSqlQueryModel* model, const QString& sql, const QVariantList& binds) {
    if (auto* list = qobject_cast<ListModel*>(model))
        list->readWholeAtNextOpen();
    return OpenListModel(model, sql, binds, {});
}

bool ReopenListModel(QSqlQueryModel* model) {
    const QSqlQuery last = model->query();
    const QString sql = last.lastQuery();
    if (sql.isEmpty())
        return false;
    const QVariantList binds = last.boundValues();
    QStringList titles;
    for (int i = 0; i < model->columnCount(); ++i)
        titles << model->headerData(i, Qt::Horizontal).toString();
    return OpenListModel(model, sql, binds, titles);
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
    if (c >= 0xAC00 && c <= 0xD7A3)
        return (c - 0xAC00) % 28 ? QStringLiteral("을") : QStringLiteral("를");
    return QStringLiteral("를");
}

bool LocateRow(QTableView* grid, int column, const QString& prefix) {
    const QAbstractItemModel* m = grid->model();
    if (!m || prefix.isEmpty())
        return false;
    // A list read as it is shown reads on to the row (and past its count, should rows have come
    // since it was counted).
    auto* rows = const_cast<QAbstractItemModel*>(m);
    for (int r = 0;; ++r) {
        if (r >= rows->rowCount()) {
            if (!rows->canFetchMore(QModelIndex()))
                return false;
            FetchRest(rows);
            if (r >= rows->rowCount())
                return false;
        }
        if (rows->index(r, column).data().toString().startsWith(prefix)) {
            grid->setCurrentIndex(rows->index(r, column));
            return true;
        }
    }
}

void FillStringGrid(QTableWidget* grid, const QAbstractItemModel* rows, const QList<int>& columns) {
    grid->clearContents();
    const int n = rows->rowCount();
    if (n > 0)
        grid->setRowCount(n);
    const auto* query = qobject_cast<const QSqlQueryModel*>(rows);
    const QSqlRecord shape = query ? query->record() : QSqlRecord();
    if (query)
        DeclareColumnKinds(grid, shape, columns);
    for (int c = 0; c < columns.size(); ++c) {
        // A number column's values written whole, however the driver hands them over.
        const int at = columns.at(c);
        const bool number = at >= 0 && at < shape.count() && FetchedFigures::IsFigureField(shape.field(at));
        for (int r = 0; r < n; ++r) {
            const QVariant v = rows->index(r, at).data();
            grid->setItem(r, c, ShownValueItem(number ? NumberFormat::plain(v) : v.toString(), v));
        }
    }
}

QTableWidgetItem* ShownValueItem(const QString& shown, const QVariant& stored) {
    auto* item = new QTableWidgetItem(shown);
    if (!stored.isNull())
        item->setData(StoredValueRole, stored);
    return item;
}

void DeclareColumnKinds(QTableWidget* grid, const QSqlRecord& record, const QList<int>& fields) {
    for (int c = 0; c < fields.size() && c < grid->columnCount(); ++c) {
        QTableWidgetItem* title = grid->horizontalHeaderItem(c);
        if (!title)
            continue;
        const int at = fields.at(c);
        const CellKind kind = at >= 0 && at < record.count() ? KindOfField(record.fieldName(at), FetchedFigures::FieldType(record.field(at))) : CellKind::Auto;
        title->setData(CellKindRole, int(kind == CellKind::Auto ? CellKind::Text : kind));
    }
}

QButtonGroup* RadioChoice(const QString& name, const QString& title, const QStringList& items, QGroupBox** box) {
    *box = new QGroupBox(title);
    (*box)->setObjectName(name);
    auto* row = new QHBoxLayout(*box);
    auto* group = new QButtonGroup(*box);
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items.at(i));
        r->setObjectName(name + QLatin1Char('_') + QString::number(i));
        group->addButton(r, i);
        row->addWidget(r);
    }
    if (!items.isEmpty())
        group->button(0)->setChecked(true);
    return group;
}
