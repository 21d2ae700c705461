#include "common/base/ListModel.h"
#include "core/DM.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <QStringList>

#include <algorithm>
#include <climits>


ListModel::ListModel(QObject* parent) : QSqlQueryModel(parent) {
    m_store.setWindow(PageRows, WindowPages, {});
}

ListModel::~ListModel() = default;

namespace {
// The select without its closing ORDER BY, which changes no count but may cost the engine a sort
// or a walk along an index: only an ORDER BY outside every bracket and quote, followed by nothing
// but its sort keys; anything else leaves the statement as it is.
QString withoutClosingOrder(const QString& sql) {
    int depth = 0;
    QChar quote;
    qsizetype orderAt = -1;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar ch = sql.at(i);
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
            continue;
        }
        if (ch == u'\'' || ch == u'"')
            quote = ch;
        else if (ch == u'(')
            ++depth;
        else if (ch == u')')
            --depth;
        else if (depth == 0 && (i == 0 || sql.at(i - 1).isSpace()) &&
                 QStringView(sql).mid(i, 5).compare(u"ORDER", Qt::CaseInsensitive) == 0)
            orderAt = i;
    }
    if (orderAt < 0 || !quote.isNull())
        return sql;
    static const QRegularExpression keys(
        QStringLiteral(R"(^ORDER\s+BY\s+[\w$.]+(\s+(ASC|DESC|ASCENDING|DESCENDING))?(\s+NULLS\s+(FIRST|LAST))?)"
                       R"((\s*,\s*[\w$.]+(\s+(ASC|DESC|ASCENDING|DESCENDING))?(\s+NULLS\s+(FIRST|LAST))?)*\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    return keys.match(QStringView(sql).mid(orderAt)).hasMatch() ? sql.left(orderAt).trimmed() : sql;
}
} // namespace

QString ListModel::countStatement(const QString& sql, int columns) {
    QString body = sql.trimmed();
    while (body.endsWith(QLatin1Char(';')))
        body = body.chopped(1).trimmed();
    if (columns <= 0 || !body.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
        return {};
    body = withoutClosingOrder(body);
    // Named columns: a derived table refuses unnamed or repeated ones, which a list may have.
    QStringList names;
    for (int c = 1; c <= columns; ++c)
        names << QStringLiteral("C%1").arg(c);
    return QStringLiteral("SELECT COUNT(*) FROM (%1\n) AS LIST_ROWS (%2)").arg(body, names.join(QLatin1Char(',')));
}

void ListModel::openForward(QSqlQuery&& query, const QVariantList& binds, bool whole) {
    QSqlQueryModel::beginResetModel();
    releaseRows();
    // The model reads the statement through its own handle on the shared result; the base keeps
    // another (query(), record(), a reopen).
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    m_cursor = query;
    QT_WARNING_POP
    m_columns = query.record().count();
    m_ended = false;
    m_opening = true;
    readTo(whole ? INT_MAX : m_store.pageRows());
    m_rows = heldRows();
    if (!m_ended) {
        // Longer than a page: the engine counts it, so the count is exact before it is read.
        const QString countSql = countStatement(query.lastQuery(), m_columns);
        QSqlQuery count = DM ? DM->newQuery() : QSqlQuery();
        if (!countSql.isEmpty() && DM && DM->OpenQuery(count, countSql, binds) && count.next()) {
            m_rows = std::max(m_rows, int(std::min<qlonglong>(count.value(0).toLongLong(), INT_MAX)));
        } else {
            readTo(INT_MAX);
            m_rows = heldRows();
        }
    }
    // The base keeps the statement (query(), record(), a reopen); it refuses to read a forward-only
    // one itself, which is what is wanted here, so its complaint is not kept.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QSqlQueryModel::setQuery(query);
    QT_WARNING_POP
    setLastError(QSqlError());
    m_opening = false;
    QSqlQueryModel::endResetModel();
}

int ListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

QVariant ListModel::data(const QModelIndex& item, int role) const {
    if (!item.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const int row = item.row();
    const int column = item.column();
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return {};
    // A row not read yet: read on to it, a page at a time so a view scrolling down reads in steps.
    if (row >= heldRows() && !readTo(std::max(row + 1, std::min(heldRows() + m_store.pageRows(), m_rows))) &&
        row >= heldRows())
        return {};
    return m_store.value(row, column);
}

bool ListModel::canFetchMore(const QModelIndex& parent) const {
    // Only rows the count did not know of (added after it) are fetched the view's way.
    return !parent.isValid() && !m_ended && heldRows() >= m_rows;
}

void ListModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || m_opening || !canFetchMore(parent))
        return;
    readTo(heldRows() + m_store.pageRows());
    if (heldRows() > m_rows) {
        beginInsertRows(QModelIndex(), m_rows, heldRows() - 1);
        m_rows = heldRows();
        endInsertRows();
    }
}

void ListModel::clear() {
    QSqlQueryModel::beginResetModel();
    releaseRows();
    m_rows = 0;
    m_columns = 0;
    QSqlQueryModel::clear();
    QSqlQueryModel::endResetModel();
}

void ListModel::setWindow(int pageRows, int windowPages, const QString& spillFolder) {
    m_store.setWindow(pageRows, windowPages, spillFolder);
}

bool ListModel::readTo(int rows) const {
    while (heldRows() < rows && !m_ended) {
        if (m_cursor.next()) {
            m_store.append(m_cursor, m_columns);
            continue;
        }
        m_ended = true;
        // The statement ended short of its count (rows deleted after it): the count follows once
        // the current read is over, as a model may not change shape while a view asks it.
        if (heldRows() < m_rows && !m_settlePending) {
            m_settlePending = true;
            QMetaObject::invokeMethod(const_cast<ListModel*>(this), &ListModel::settleCount, Qt::QueuedConnection);
        }
    }
    return heldRows() >= rows;
}

void ListModel::releaseRows() {
    m_cursor = QSqlQuery();
    m_store.clear();
    m_ended = true;
}

void ListModel::settleCount() {
    m_settlePending = false;
    if (!m_ended || heldRows() >= m_rows)
        return;
    beginRemoveRows(QModelIndex(), heldRows(), m_rows - 1);
    m_rows = heldRows();
    endRemoveRows();
}
