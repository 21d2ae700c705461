#include "common/base/ColumnFit.h"

#include <QAbstractItemDelegate>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <algorithm>

namespace {

// The longest value read whole: a date and time ("2026-12-14 15:00:00") and a little more.
constexpr int kLongestValue = 20;
// Rows looked at: what a screen shows and well beyond; codes of one list have one form.
constexpr int kRowsChecked = 200;

bool isWholeValue(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        if (s.isEmpty() || s.size() > kLongestValue)
            return false;
        return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
    }
    default:
        return false;
    }
}

// Widens the grid's columns after every change of its rows. The check runs from the event
// loop, so the widths its owner declares when a list opens are set before it.
class ColumnFitter : public QObject {
public:
    explicit ColumnFitter(QTableView* grid) : QObject(grid), m_grid(grid) {
        m_timer.setSingleShot(true);
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, &ColumnFitter::fit);
        grid->installEventFilter(this);
        // A model set later arrives with its columns.
        connect(grid->horizontalHeader(), &QHeaderView::sectionCountChanged, this, &ColumnFitter::schedule);
        schedule();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_grid && event->type() == QEvent::Show)
            schedule();
        return false;
    }

private:
    void schedule() {
        watchModel();
        m_timer.start();
    }

    void watchModel() {
        QAbstractItemModel* model = m_grid->model();
        if (model == m_model)
            return;
        if (m_model)
            disconnect(m_model, nullptr, this, nullptr);
        m_model = model;
        if (!model)
            return;
        auto again = [this] { m_timer.start(); };
        connect(model, &QAbstractItemModel::modelReset, this, again);
        connect(model, &QAbstractItemModel::layoutChanged, this, again);
        // Only the rows looked at decide the widths: a long list read on (its rows shown and
        // told changed as they come) is not measured again for rows past them.
        connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int) {
            if (!parent.isValid() && first < kRowsChecked)
                m_timer.start();
        });
        connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex&) {
            if (!from.isValid() || from.row() < kRowsChecked)
                m_timer.start();
        });
    }

    void fit() {
        watchModel();
        if (!m_model)
            return;
        QHeaderView* header = m_grid->horizontalHeader();
        const int rows = std::min(m_model->rowCount(), kRowsChecked);
        for (int c = 0; c < m_model->columnCount(); ++c) {
            if (m_grid->isColumnHidden(c))
                continue;
            int need = 0;
            for (int r = 0; r < rows; ++r)
                need = std::max(need, WholeValueWidth(m_grid, m_model->index(r, c)));
            if (need > header->sectionSize(c))
                header->resizeSection(c, need);
        }
    }

    QTableView* m_grid;
    QPointer<QAbstractItemModel> m_model;
    QTimer m_timer;
};

} // namespace

void KeepCodesWhole(QAbstractItemView* grid) {
    auto* table = qobject_cast<QTableView*>(grid);
    if (!table || table->property("zovekCodesWhole").toBool())
        return;
    table->setProperty("zovekCodesWhole", true);
    new ColumnFitter(table);
}

int WholeValueWidth(const QAbstractItemView* grid, const QModelIndex& index) {
    if (!isWholeValue(index.data()))
        return 0;
    QAbstractItemDelegate* delegate = grid->itemDelegateForIndex(index);
    if (!delegate)
        return 0;
    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.font = grid->font(); // not taken by initFrom
    option.fontMetrics = QFontMetrics(option.font);
    option.widget = grid;
    int width = delegate->sizeHint(option, index).width();
    // A table's cell leaves one pixel of its column to the grid line.
    if (auto* table = qobject_cast<const QTableView*>(grid); table && table->showGrid())
        ++width;
    return width;
}
