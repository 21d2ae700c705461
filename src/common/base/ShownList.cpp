/*
 * Presents a source model's fields as titled text columns while its rows may still be arriving.
 * ShownListModel reads the remaining rows in short timer slices, and each slice also feeds a
 * per-row callback and announces the new rows. ShownListView marks the model as painting while it
 * draws, so rows far beyond those read stay blank instead of holding up the window, and a notice
 * appears when that lasts. Set the columns before starting a row walk, because changing them drops
 * it.
 */
#include "common/base/ShownList.h"
#include "common/base/ExportCell.h"
#include "common/base/ListModel.h"
#include "common/base/Look.h"
#include "common/base/WaitNotice.h"
#include "core/DM.h"
#include "core/FetchedFigures.h"
#include "platform/ExcelRows.h"
#include "platform/NumberFormat.h"
#include "platform/Termination.h"

#include <QButtonGroup>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QSqlField>
#include <QSqlQueryModel>
#include <QSqlRecord>

#include <algorithm>
#include <utility>

namespace {
// How long one slice of the reading beside the window may hold it.
constexpr int SliceMs = 12;
// How often the rows a list reads beside the window are looked for.
constexpr int FollowMs = 20;
} // namespace

ShownListModel::ShownListModel(QAbstractItemModel* rows, const QStringList& titles, QObject* parent)
    : QAbstractTableModel(parent), m_titles(titles) {
    m_reader.setInterval(0);
    connect(&m_reader, &QTimer::timeout, this, &ShownListModel::readSlice);
    attach(rows);
    takeShape();
    startReading();
}

// The old source is disconnected, else its later resets and inserts would still reshape this
// model. Lines kept from it are not carried over, as the floor returns to the least count.
void ShownListModel::setRows(QAbstractItemModel* rows) {
    if (rows == m_rows)
        return;
    beginResetModel();
    if (m_rows)
        disconnect(m_rows, nullptr, this, nullptr);
    attach(rows);
    m_floor = m_least;
    takeShape();
    endResetModel();
    startReading();
}

void ShownListModel::attach(QAbstractItemModel* rows) {
    m_rows = rows;
    if (!rows)
        return;
    // The floor is taken while rowCount() still gives the old count. With lines kept and 30 rows
    // shown it becomes 30: a new list of 0 rows then shows 30 blank lines, but one of 12 shows 12,
    // since takeShape() sets the floor to 0.
    connect(rows, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // A list that finds nothing leaves the grid's lines in place, emptied.
        m_floor = m_keepLines ? std::max(m_least, rowCount()) : m_least;
        // The list may open beside the window, which paints meanwhile: nothing is read till it is open.
        m_reader.stop();
        beginResetModel();
    });
    connect(rows, &QAbstractItemModel::modelReset, this, [this] {
        takeShape();
        endResetModel();
        startReading();
    });
    // Rows that came after the count, or a count the statement fell short of.
    const auto reshaped = [this] {
        beginResetModel();
        // The marks are cut to the rows still held: with 60 walked and 58 left, both end at 58 at
        // most, so rows that come later are announced and walked too.
        m_shownHeld = std::min(m_shownHeld, heldRows());
        m_walked = std::min(m_walked, heldRows());
        endResetModel();
        startReading();
    };
    if (auto* list = qobject_cast<ListModel*>(rows)) {
        connect(list, &ListModel::readEnded, this, [this] {
            // The last rows shown, walked and told without waiting for the next look.
            if (m_reader.isActive())
                readSlice();
        }, Qt::QueuedConnection);
        // A pending walk is dropped here without its done callback; settle() hears the signal and
        // answers false.
        connect(list, &ListModel::released, this, [this] {
            beginResetModel();
            m_floor = m_least;
            m_each = {};
            m_done = {};
            endResetModel();
            emit released();
        });
    }
    connect(rows, &QAbstractItemModel::rowsInserted, this, reshaped);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, reshaped);
    // A source field may feed a column at another position, so the whole width of the changed rows
    // is reported.
    connect(rows, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        if (columnCount() > 0 && from.isValid() && to.isValid())
            emit dataChanged(index(from.row(), 0), index(to.row(), columnCount() - 1));
    });
}

void ShownListModel::setColumns(const QList<ShownColumn>& columns) {
    beginResetModel();
    m_columns = columns;
    takeShape();
    endResetModel();
    startReading();
}

void ShownListModel::setLeastRows(int rows, bool keepLines) {
    beginResetModel();
    m_least = rows;
    m_keepLines = keepLines;
    if (!m_rows || m_rows->rowCount() == 0)
        m_floor = rows;
    endResetModel();
}

// Drops any walk without finishing it and rebuilds m_number and m_kinds in step with m_columns. A
// source that is no QSqlQueryModel gives an empty record, so its columns count as text. Held rows
// are marked as shown because the reset around this call redraws them.
void ShownListModel::takeShape() {
    m_each = {};
    m_done = {};
    m_walked = 0;
    m_shownHeld = 0;
    const auto* query = qobject_cast<const QSqlQueryModel*>(m_rows.data());
    const QSqlRecord shape = query ? query->record() : QSqlRecord();
    m_number.clear();
    m_kinds.clear();
    for (const ShownColumn& c : std::as_const(m_columns)) {
        const bool known = c.field >= 0 && c.field < shape.count();
        // A stored decimal comes as its digits' text: its field still says it holds figures.
        m_number << (known && FetchedFigures::IsFigureField(shape.field(c.field)));
        const CellKind kind =
            known ? KindOfField(shape.fieldName(c.field), FetchedFigures::FieldType(shape.field(c.field))) : CellKind::Auto;
        m_kinds << int(kind == CellKind::Auto ? CellKind::Text : kind);
    }
    if (m_rows && m_rows->rowCount() > 0)
        m_floor = 0;
    m_shownHeld = heldRows();
}

void ShownListModel::startReading() {
    if (wholeRead()) {
        m_reader.stop();
    } else {
        m_reader.start();
    }
}

void ShownListModel::setAlignmentChoice(int choice, bool bold) {
    m_align = choice;
    m_bold = bold;
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::TextAlignmentRole, Qt::FontRole});
}

// A ListModel's count may run ahead of its reading: with 500 counted and 100 read this gives 100.
// For other models each counted row is taken as held.
int ShownListModel::heldRows() const {
    if (!m_rows)
        return 0;
    const int count = m_rows->rowCount();
    if (const auto* list = qobject_cast<const ListModel*>(m_rows.data()))
        return std::min(list->heldRows(), count);
    return count;
}

bool ShownListModel::wholeRead() const {
    return !m_rows || (heldRows() >= m_rows->rowCount() && !m_rows->canFetchMore(QModelIndex()));
}

// Waits in a nested event loop until the rows are read and the walk's done callback has run. False
// when the list is released meanwhile, there is no source, or the program is ending, so check the
// answer before using the rows.
bool ShownListModel::settle() {
    const auto settled = [this] { return m_rows && wholeRead() && !m_reader.isActive() && !m_done; };
    if (settled())
        return !Termination::ending();
    QEventLoop loop;
    QTimer look;
    QElapsedTimer waited;
    waited.start();
    bool told = false;
    connect(&look, &QTimer::timeout, &loop, [&] {
        if (settled() || !m_rows || Termination::ending()) {
            loop.quit();
            return;
        }
        const WaitNotice::Saying saying(QStringLiteral("목록을 읽는 중입니다. 잠시만 기다리세요."));
        TDM::showWaiting(waited.elapsed());
        told = true;
    });
    bool gone = false;
    connect(this, &ShownListModel::rowsRead, &loop, &QEventLoop::quit);
    connect(this, &ShownListModel::released, &loop, [&] {
        gone = true;
        loop.quit();
    });
    look.start(25);
    // The reading and the walk go on by their own timers; what the user does waits.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (told)
        TDM::showWaiting(-1);
    // A released list with no rows left would count as wholly read, so its release is remembered
    // separately.
    return !gone && settled() && !Termination::ending();
}

// Applies to drawing only; other reads go through to the source however far the row is. With 100
// rows held and a page of 50, say, row 149 is still read but row 150 stays blank, so a long scroll
// does not fetch everything between.
bool ShownListModel::isFar(int row) const {
    return m_painting && qobject_cast<const ListModel*>(m_rows.data()) && row >= heldRows() + ListModel::PageRows;
}

// Calls each once per row, in order: held rows now, the others as readSlice() brings them. If
// everything is read, done runs before this returns. A new walk replaces a pending one, whose done
// is not called.
void ShownListModel::walkRows(std::function<void(int)> each, std::function<void()> done) {
    m_each = std::move(each);
    m_done = std::move(done);
    m_walked = 0;
    walkTo(heldRows());
    if (wholeRead()) {
        if (auto finish = std::exchange(m_done, {}))
            finish();
        m_each = {};
    } else {
        m_reader.start();
    }
}

void ShownListModel::walkTo(int held) {
    if (m_each)
        for (; m_walked < held; ++m_walked)
            m_each(m_walked);
    m_walked = std::max(m_walked, held);
}

// One timer turn. The time limit is tested between pages, so a slow page can overrun it; the walk
// and the announcement follow once the reading pauses.
void ShownListModel::readSlice() {
    if (!m_rows) {
        m_reader.stop();
        return;
    }
    const auto* list = qobject_cast<const ListModel*>(m_rows.data());
    // A list that reads itself beside the window is only followed: asking it for a row it has not
    // read yet would wait for it here.
    const bool following = list && list->reading();
    m_reader.setInterval(following ? FollowMs : 0);
    QElapsedTimer clock;
    clock.start();
    while (!following && clock.elapsed() < SliceMs) {
        const int held = heldRows();
        if (held < m_rows->rowCount()) {
            // Asking for the first row not read reads the next page of the list.
            m_rows->index(held, 0).data();
            if (heldRows() == held)
                break; // the statement ended short of its count: the list settles it
        } else if (m_rows->canFetchMore(QModelIndex())) {
            m_rows->fetchMore(QModelIndex());
            if (heldRows() == held)
                break;
        } else {
            break;
        }
    }
    const int held = heldRows();
    walkTo(held);
    // Only rows new since the last turn are redrawn: with 100 shown and 180 held, rows 100 to 179.
    if (held > m_shownHeld && columnCount() > 0) {
        emit dataChanged(index(m_shownHeld, 0), index(held - 1, columnCount() - 1));
        m_shownHeld = held;
    }
    if (wholeRead()) {
        m_reader.stop();
        // Both callbacks are cleared before finish() runs, so it may start another walk without
        // losing that one's callbacks. rowsRead() comes last, so a waiting settle() finds done
        // already called.
        m_each = {};
        if (auto finish = std::exchange(m_done, {}))
            finish();
        emit rowsRead();
    }
}

int ShownListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return std::max(m_rows ? m_rows->rowCount() : 0, m_floor);
}

int ShownListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_titles.size());
}

QString ShownListModel::textOf(int column, const QVariant& value) const {
    if (column < 0 || column >= m_columns.size())
        return {};
    const ShownColumn& c = m_columns.at(column);
    if (c.text)
        return c.text(value);
    if (!c.format.isEmpty())
        return NumberFormat::format(c.format, value);
    // A number column's values written whole, however the driver hands them over.
    return m_number.value(column) ? NumberFormat::plain(value) : value.toString();
}

QString ShownListModel::shownText(int row, int column) const {
    return data(index(row, column)).toString();
}

QVariant ShownListModel::data(const QModelIndex& at, int role) const {
    if (!at.isValid() || !m_rows)
        return {};
    const int row = at.row();
    const int column = at.column();
    switch (role) {
    case Qt::TextAlignmentRole:
        if (m_align < 0)
            return {};
        return int((m_align == 2 ? Qt::AlignRight : m_align == 1 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::FontRole: {
        if (m_align < 0 || !m_bold)
            return {};
        QFont bold = boldFont;
        bold.setBold(true);
        return bold;
    }
    case Qt::DisplayRole:
    case Qt::EditRole:
    case StoredValueRole:
        break;
    default:
        return {};
    }
    // Tested before the cell is read, because that read would wait for the list to get there.
    if (isFar(row)) {
        m_waited = true;
        return {};
    }
    // Blank for the floor's extra lines, for titles without a column definition, and for columns
    // with a negative field, whose text function is not called.
    if (row >= m_rows->rowCount() || column >= m_columns.size() || m_columns.at(column).field < 0)
        return {};
    const QVariant value = m_rows->index(row, m_columns.at(column).field).data();
    // A null field becomes an invalid QVariant, so callers can test isValid().
    if (role == StoredValueRole)
        return value.isNull() ? QVariant() : value;
    return textOf(column, value);
}

QVariant ShownListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section >= 0 && section < m_titles.size()) {
        if (role == Qt::DisplayRole)
            return m_titles.at(section);
        if (role == CellKindRole)
            return m_kinds.value(section, int(CellKind::Text));
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ShownListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

ShownListView::ShownListView(QWidget* parent) : QTableView(parent) {}

// The first takeWaited() drops a mark left from before, so the second one answers for this drawing
// alone.
void ShownListView::paintEvent(QPaintEvent* event) {
    ShownListModel* shown = list();
    if (!shown) {
        QTableView::paintEvent(event);
        return;
    }
    shown->takeWaited();
    shown->setPainting(true);
    QTableView::paintEvent(event);
    shown->setPainting(false);
    noteWaiting(shown->takeWaited());
}

// A drawing without far rows clears the clock, so only unbroken waiting counts: a blank drawing at
// 0 ms starts it, one at 400 ms does nothing, one at 1100 ms brings the notice. Hiding, too, is
// put off until the drawing is over.
void ShownListView::noteWaiting(bool waiting) {
    if (!waiting) {
        m_waiting.invalidate();
        if (m_notice && m_notice->isVisible())
            QTimer::singleShot(0, m_notice, &QWidget::hide);
        return;
    }
    if (!m_waiting.isValid()) {
        m_waiting.start();
        // Looked at again when the second is up, should no row have come by then.
        QTimer::singleShot(1100, viewport(), qOverload<>(&QWidget::update));
        return;
    }
    if (m_waiting.elapsed() < 1000 || (m_notice && m_notice->isVisible()))
        return;
    if (!m_notice) {
        m_notice = new QLabel(QStringLiteral("자료를 읽는 중입니다. 잠시만 기다리세요."), viewport());
        m_notice->setObjectName(QStringLiteral("ListWaitNotice"));
        m_notice->setTextFormat(Qt::PlainText);
        m_notice->setMargin(12);
        m_notice->setStyleSheet(
            QStringLiteral("QLabel { background: %1; border: 1px solid gray; }").arg(Look::PanelBack.name()));
        m_notice->hide();
    }
    // Shown once this drawing is over.
    QTimer::singleShot(0, m_notice, [notice = m_notice, area = viewport()->rect()] {
        notice->adjustSize();
        notice->move(area.center() - notice->rect().center());
        notice->show();
    });
}

// The grid has no parent yet, so the caller must place or own it; the model belongs to the grid.
// Surplus widths are ignored, and an invalid ground leaves the palette alone.
ShownListView* NewShownList(const QString& name, QAbstractItemModel* rows, const QStringList& titles,
                            const QList<int>& widths, const QColor& ground) {
    auto* grid = new ShownListView;
    grid->setObjectName(name);
    auto* shown = new ShownListModel(rows, titles, grid);
    grid->setModel(shown);
    Look::setupGrid(grid);
    shown->boldFont = grid->font();
    for (int i = 0; i < widths.size() && i < titles.size(); ++i)
        grid->setColumnWidth(i, widths.at(i));
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (ground.isValid()) {
        QPalette pal = grid->palette();
        pal.setColor(QPalette::Base, ground);
        grid->setPalette(pal);
    }
    return grid;
}

// The button ids are the choices data() reads: 0 left, 1 centre, 2 right. The group belongs to the
// returned box, which the caller must place.
QGroupBox* ShownAlignmentChoice(ShownListView* grid, QButtonGroup** group) {
    // The captions name the side opposite to where the text goes.
    auto* box = new QGroupBox(QStringLiteral("셀정열:"));
    auto* row = new QHBoxLayout(box);
    *group = new QButtonGroup(box);
    const char* const names[3] = {"RB1_Left", "RB1_Center", "RB1_Right"};
    const QString texts[3] = {QStringLiteral("오른쪽"), QStringLiteral("중앙"), QStringLiteral("왼쪽")};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(texts[i]);
        r->setObjectName(QString::fromLatin1(names[i]));
        (*group)->addButton(r, i);
        row->addWidget(r);
    }
    (*group)->button(1)->setChecked(true);
    // The setChecked() above emits no idClicked, so the model keeps its alignment until the user
    // clicks. Destroying the grid ends the connection.
    QObject::connect(*group, &QButtonGroup::idClicked, grid, [grid](int id) {
        if (ShownListModel* shown = grid->list())
            shown->setAlignmentChoice(id);
    });
    return box;
}
