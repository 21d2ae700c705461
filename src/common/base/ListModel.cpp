#include "common/base/ListModel.h"
#include "common/base/ClientCursor.h"
#include "common/base/WaitNotice.h"
#include "core/DM.h"
#include "core/FbSession.h"
#include "platform/EventPump.h"
#include "platform/Termination.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QSqlResult>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <functional>
#include <utility>
#include <vector>


namespace {

const QString kReading = QStringLiteral("목록을 읽는 중입니다. 잠시만 기다리세요.");

// The lists alive, so that a close of the connection stops every reading beside the window first.
// Never destroyed: a data module kept in a static made before the first list closes after this
// set's own static would have gone, and stops every list's reading on its way.
QSet<ListModel*>& lists() {
    static auto* all = new QSet<ListModel*>;
    return *all;
}

// The shape (column names, types, sizes, decimals) of each statement a list has opened on the
// connection. The driver builds a statement's shape with a catalogue statement of its own for
// every scaled number column; a list opened again (a day's list after every save) asks it once.
// Forgotten when the connection closes (another database may have other columns) and when a
// table is created, changed or dropped.
QHash<QString, QSqlRecord>& shapes() {
    static QHash<QString, QSqlRecord> known;
    return known;
}
std::mutex& shapesMutex() {
    static std::mutex m;
    return m;
}

[[maybe_unused]] const bool stopBeforeClosing = [] {
    TDM::onClosing([] {
        ListModel::stopAllReading();
        const std::lock_guard<std::mutex> lock(shapesMutex());
        shapes().clear();
    });
    return true;
}();

// What the base model keeps of a list's statement: its text, bound values and shape, no rows
// (the list reads them through its own handle on the statement). query(), record() and a reopen
// see the statement as it was run.
class KeptStatement final : public QSqlResult {
public:
    KeptStatement(const QSqlQuery& run, const QSqlRecord& shape) : QSqlResult(run.driver()), m_shape(shape) {
        setQuery(run.lastQuery());
        const QVariantList bound = run.boundValues();
        for (const QVariant& v : bound)
            addBindValue(v, QSql::In);
        setSelect(true);
        setForwardOnly(true);
        setActive(true);
    }
    QSqlRecord record() const override { return m_shape; }

protected:
    QVariant data(int) override { return {}; }
    bool isNull(int) override { return true; }
    bool reset(const QString&) override { return false; }
    bool fetch(int) override { return false; }
    bool fetchFirst() override { return false; }
    bool fetchLast() override { return false; }
    int size() override { return -1; }
    int numRowsAffected() override { return -1; }

private:
    QSqlRecord m_shape;
};

} // namespace

QSqlRecord ListModel::shapeOf(const QSqlQuery& query) {
    const QSqlDriver* driver = query.driver();
    if (!driver)
        return query.record();
    const std::lock_guard<std::mutex> lock(shapesMutex());
    // A table changed since (created again, a column added) forgets every shape kept.
    static quint64 changesSeen = 0;
    if (FbSession::schemaChanges() != changesSeen) {
        changesSeen = FbSession::schemaChanges();
        shapes().clear();
    }
    const QString key = QString::number(quintptr(driver)) + QLatin1Char('\n') + query.lastQuery();
    auto known = shapes().constFind(key);
    if (known != shapes().constEnd())
        return *known;
    const QSqlRecord shape = query.record();
    if (!shape.isEmpty())
        shapes().insert(key, shape);
    return shape;
}

namespace {

ListModel::ReadGate& readGate() {
    static ListModel::ReadGate gate;
    return gate;
}

QElapsedTimer& readingClock() {
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock;
}

// True while a widget is being painted: a view drawing its rows may not wait for one.
bool painting() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QWidgetList all = QApplication::allWidgets();
    for (const QWidget* w : all)
        if (w->paintingActive())
            return true;
    return false;
}

} // namespace

ListModel::ListModel(QObject* parent) : QSqlQueryModel(parent) {
    m_store.setWindow(PageRows, WindowPages, {});
    lists().insert(this);
}

ListModel::~ListModel() {
    lists().remove(this);
    stopReading();
}

void ListModel::gateReadingForTests(ReadGate gate) { readGate() = std::move(gate); }

void ListModel::stopAllReading() {
    for (ListModel* list : lists())
        list->stopReading();
}

void ListModel::stopReadingBeforeReopen() {
    if (!m_reader.joinable())
        return;
    stopReading();
    m_ended = true; // nothing more is read in place either
}

int ListModel::heldRows() const { return m_held.load(std::memory_order_acquire); }

int ListModel::memoryRows() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_store.memoryRows();
}

std::size_t ListModel::heldBytes() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_store.memoryBytes();
}

int ListModel::spilledRows() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_store.spilledRows();
}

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

void ListModel::setCountStatement(const QString& sql, int totals) {
    m_nextCount = sql;
    m_nextTotals = sql.isEmpty() ? 0 : std::max(totals, 0);
}

void ListModel::openForward(QSqlQuery&& query, const QVariantList& binds, bool whole) {
    const QString givenCount = std::exchange(m_nextCount, QString());
    const int givenTotals = std::exchange(m_nextTotals, 0);
    const bool walked = std::exchange(m_nextWhole, false);
    QSqlQueryModel::beginResetModel();
    releaseRows();
    // The model reads the statement through its own handle; the base keeps its text, bound values
    // and shape (query(), record(), a reopen).
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    m_cursor = query;
    QT_WARNING_POP
    m_ended = false;
    m_opening = true;
    // No rows while the opening reads: the engine may sort or join the whole list before its first
    // row, and counts every row, so both run beside the window, which paints meanwhile.
    m_rows = 0;
    // The base refuses to read a forward-only statement itself, which is what is wanted here, so
    // its complaint is not kept. The statement's shape is asked of the driver once per text on the
    // connection: the driver asks the engine's tables about every scaled column for it, a
    // statement each.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QSqlQueryModel::setQuery(QSqlQuery(new KeptStatement(query, shapeOf(query))));
    QT_WARNING_POP
    setLastError(QSqlError());
    m_columns = QSqlQueryModel::record().count();
    const auto beside = [](const std::function<bool()>& call) { return DM ? DM->runAlive(call) : call(); };
    // Opening rows given: one row past them tells whether the list is longer, else it is counted.
    beside([this, whole] { return readTo(whole ? INT_MAX : std::max(m_store.pageRows(), m_openingRows + 1)); });
    int rows = heldRows();
    bool readingBeside = false;
    if (!m_ended && walked) {
        // Walked whole straight away: the rest is read to its end now, beside the window, which
        // paints meanwhile; counting it first would only walk the rows once more.
        m_stop = false;
        m_waitedFor = false;
        m_reader = std::thread([this, gate = readGate()] { readerLoop(gate); });
        waitForRows(INT_MAX);
        if (m_reader.joinable()) {
            // Short of its end only when the program ends.
            if (!m_ended.load(std::memory_order_acquire))
                m_stop = true;
            m_reader.join();
        }
        rows = heldRows();
    } else if (!m_ended) {
        // Longer than a page: counted in the snapshot its rows are read in, so the count is exact
        // before they are read and agrees with them.
        // A count given with the list's totals is taken when the engine runs it; else the
        // list's own select is counted, and the list has no totals.
        std::vector<qint64> counted(size_t(1 + givenTotals), 0);
        const bool withTotals = !givenCount.isEmpty() && DM &&
                                DM->CountInSnapshot(m_cursor, givenCount, binds, counted.data(), int(counted.size()));
        const QString countSql = withTotals ? givenCount : countStatement(query.lastQuery(), m_columns);
        if (withTotals ||
            (!countSql.isEmpty() && DM && DM->CountInSnapshot(m_cursor, countSql, binds, counted.data()))) {
            rows = std::max(rows, int(std::min<qint64>(counted.front(), INT_MAX)));
            if (withTotals)
                m_totals = QList<qint64>(counted.begin() + 1, counted.end());
            readingBeside = true;
        } else {
            beside([this] { return readTo(INT_MAX); });
            rows = heldRows();
        }
    }
    m_rows = rows;
    m_opening = false;
    QSqlQueryModel::endResetModel();
    if (readingBeside)
        readBeside();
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
    if (row >= m_held.load(std::memory_order_acquire)) {
        if (!m_reader.joinable()) {
            if (!readTo(row + 1))
                return {};
        } else if (painting()) {
            // A view drawing a row not read yet: drawn again once it is there.
            if (m_wantedFrom < 0)
                m_wantedSince = readingClock().elapsed();
            m_wantedFrom = m_wantedFrom < 0 ? row : std::min(m_wantedFrom, row);
            m_wantedTo = std::max(m_wantedTo, row);
            return {};
        } else if (!waitForRows(row + 1)) {
            return {};
        }
    }
    // Once nothing reads beside the window any more (never started, joined, or past its last
    // row, which it appended before it said so), the store is the model's thread's alone.
    if (!m_reader.joinable() || m_ended.load(std::memory_order_acquire))
        return m_store.value(row, column);
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_store.value(row, column);
}

bool ListModel::waitForRows(int rows) const {
    if (heldRows() >= rows)
        return true;
    // A program that is ending waits for nothing more: what asked gets what is there.
    if (Termination::ending())
        return false;
    if (!m_reader.joinable())
        return readTo(rows);
    // The reader ends on its own; the window paints meanwhile, and says why it waits after a second.
    m_waitedFor = true;
    // The reading says when these rows are there, besides every few rows.
    m_waitingFor.store(rows, std::memory_order_release);
    const WaitNotice::Saying saying(kReading);
    QElapsedTimer waited;
    waited.start();
    bool shown = false;
    while (heldRows() < rows && !m_ended.load(std::memory_order_acquire)) {
        {
            // The first pump comes at 30 ms, then one every 25 ms.
            const qint64 slice = shown ? 25 : std::clamp<qint64>(30 - waited.elapsed(), 1, 25);
            std::unique_lock<std::mutex> lock(m_mutex);
            m_arrived.wait_for(lock, std::chrono::milliseconds(slice), [this, rows] {
                return heldRows() >= rows || m_ended.load(std::memory_order_acquire);
            });
        }
        if (heldRows() >= rows || m_ended.load(std::memory_order_acquire))
            break;
        if (Termination::ending())
            break;
        if (waited.elapsed() >= 30) {
            shown = true;
            TDM::showWaiting(waited.elapsed());
            EventPump::run();
            if (!m_reader.joinable() || Termination::ending())
                break; // the list was closed meanwhile, or the program is ending
        }
    }
    m_waitingFor.store(INT_MAX, std::memory_order_release);
    if (shown) {
        // The notice goes, and the window paints once more before the caller's own work on the
        // rows (a report laid out, a sheet written) holds it again.
        TDM::showWaiting(-1);
        if (!Termination::ending())
            EventPump::run();
    }
    return heldRows() >= rows;
}

bool ListModel::copyRow(int row, PackedRows::Row& out) const {
    if (row < 0 || row >= heldRows())
        return false;
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_store.copyRow(row, out);
}

bool ListModel::canFetchMore(const QModelIndex& parent) const {
    // While the reader reads, the rest is fetched by waiting for it; after it, only rows the count
    // did not know of (a statement whose rows differ from read to read).
    return !parent.isValid() && !m_opening && (m_reader.joinable() || (!m_ended && heldRows() >= m_rows));
}

void ListModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || m_opening || !canFetchMore(parent))
        return;
    // The rows up to the count are the list's already: a view that reaches its end (Ctrl+End, the
    // scroll bar at its foot) shows them as they come and keeps taking the user's keys. Only rows
    // past the count, which a statement whose rows differ from read to read may give, wait.
    if (m_reader.joinable() && heldRows() < m_rows)
        return;
    readRest();
}

void ListModel::readRest() {
    if (m_opening || !canFetchMore(QModelIndex()))
        return;
    if (m_reader.joinable()) {
        waitForRows(INT_MAX);
        if (m_reader.joinable() && m_ended)
            readingEnded();
        return;
    }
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

void ListModel::release() {
    clear();
    emit released();
}

void ListModel::setWindow(int pageRows, int windowPages, const QString& spillFolder) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_store.setWindow(pageRows, windowPages, spillFolder);
}

bool ListModel::readTo(int rows) const {
    auto* self = const_cast<ListModel*>(this);
    while (heldRows() < rows && !m_ended) {
        if (m_cursor.next()) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_store.append(m_cursor, m_columns);
            self->m_held.store(m_store.rows(), std::memory_order_release);
            continue;
        }
        self->m_ended = true;
        // The statement ended short of its count (rows deleted after it): the count follows once
        // the current read is over, as a model may not change shape while a view asks it.
        if (heldRows() < m_rows && !m_settlePending) {
            m_settlePending = true;
            QMetaObject::invokeMethod(self, &ListModel::settleCount, Qt::QueuedConnection);
        }
    }
    return heldRows() >= rows;
}

void ListModel::readBeside() {
    m_stop = false;
    m_waitedFor = false;
    m_reader = std::thread([this, gate = readGate()] { readerLoop(gate); });
    // What a view drew before its rows were there is drawn again as they come.
    auto* timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("ListReading"));
    connect(timer, &QTimer::timeout, this, [this, timer] {
        showArrived();
        if (m_reader.joinable() && m_ended)
            readingEnded();
        if (!m_reader.joinable())
            timer->deleteLater();
    });
    timer->start(50);
}

void ListModel::readerLoop(const ReadGate& gate) {
    // The cursor is this thread's alone until the reading ends; the window reads the store. The
    // rows come straight from the client library where the statement's columns allow it (the
    // driver's own fetch otherwise), and each is packed before the store is locked: the lock
    // only hands it over.
    ClientCursor client(m_cursor, m_columns);
    PackedRows::NewRow row;
    int sinceNotice = 0;
    while (!m_stop.load(std::memory_order_relaxed)) {
        if (gate)
            gate(m_stop, m_waitedFor);
        row.clear();
        if (client.ready()) {
            if (client.next(row) != ClientCursor::GotRow)
                break; // its last row (the snapshot ended with it), or the read failed
        } else {
            if (!m_cursor.next())
                break;
            row.addCurrent(m_cursor, m_columns);
        }
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_store.append(row, m_columns);
            m_held.store(m_store.rows(), std::memory_order_release);
        }
        // A window waiting for a row count hears of it as that row comes; besides, now and then, so
        // that a wait whose count a wait inside it took over (the window painting meanwhile) hears
        // of the rows too. A window waiting for the last row hears of it at the end: woken every
        // few rows, it would only take the lock from the reading to find it was not there yet.
        if (++sinceNotice == 4096 || heldRows() == m_waitingFor.load(std::memory_order_acquire)) {
            sinceNotice = 0;
            m_arrived.notify_all();
        }
    }
    {
        // Set with the store locked, after the last row: a window that sees it reads the store
        // without the lock from here on, the reading touching it no more.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_ended.store(true, std::memory_order_release);
    }
    m_arrived.notify_all();
    // The window hears of the end at once rather than at its next look: the last rows are what
    // the user waits for. A list gone by then takes the call with it; an open that reads the list
    // to its end (the window painting meanwhile) joins the reading itself.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_opening && m_reader.joinable() && m_ended)
                readingEnded();
        },
        Qt::QueuedConnection);
}

void ListModel::showArrived() {
    if (m_wantedFrom < 0) {
        if (m_noticeShown)
            TDM::showWaiting(-1);
        m_noticeShown = false;
        return;
    }
    const int upTo = std::min(m_wantedTo, heldRows() - 1);
    if (upTo < m_wantedFrom) {
        // The rows a view shows are still on their way: after a second the window says why.
        const WaitNotice::Saying saying(kReading);
        TDM::showWaiting(readingClock().elapsed() - m_wantedSince);
        m_noticeShown = true;
        return;
    }
    const int from = m_wantedFrom;
    if (upTo >= m_wantedTo) {
        m_wantedFrom = m_wantedTo = -1;
        if (m_noticeShown)
            TDM::showWaiting(-1);
        m_noticeShown = false;
    } else {
        m_wantedFrom = upTo + 1;
    }
    emit dataChanged(index(from, 0), index(upTo, std::max(0, m_columns - 1)));
}

void ListModel::readingEnded() {
    if (m_reader.joinable())
        m_reader.join();
    showArrived();
    m_wantedFrom = m_wantedTo = -1;
    if (m_noticeShown)
        TDM::showWaiting(-1);
    m_noticeShown = false;
    // A statement whose rows differ from read to read ended off its count: the count follows it.
    if (heldRows() < m_rows) {
        beginRemoveRows(QModelIndex(), heldRows(), m_rows - 1);
        m_rows = heldRows();
        endRemoveRows();
    } else if (heldRows() > m_rows) {
        beginInsertRows(QModelIndex(), m_rows, heldRows() - 1);
        m_rows = heldRows();
        endInsertRows();
    }
    emit readEnded();
}

void ListModel::stopReading() {
    if (m_noticeShown)
        TDM::showWaiting(-1);
    m_noticeShown = false;
    if (!m_reader.joinable())
        return;
    m_stop = true;
    m_reader.join();
    m_wantedFrom = m_wantedTo = -1;
}

void ListModel::releaseRows() {
    stopReading();
    m_cursor = QSqlQuery();
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_store.clear();
    m_held = 0;
    m_ended = true;
    m_totals.clear();
}

void ListModel::settleCount() {
    m_settlePending = false;
    if (!m_ended || m_reader.joinable() || heldRows() >= m_rows)
        return;
    beginRemoveRows(QModelIndex(), heldRows(), m_rows - 1);
    m_rows = heldRows();
    endRemoveRows();
}
