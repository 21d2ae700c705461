// The title row and column of a statistics grid kept in view while the rest scrolls.
#include "common/statistics/StatGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// A view over the grid's own model that shows its title row, title column or their corner cell
// above the scrolling cells; it follows the grid's scrolling and never scrolls by itself.
class FrozenView : public QTableView {
public:
    // The model, delegate and selection model are the grid's own, so a cell looks the same and
    // shows the same selection in both places and no data is copied.
    explicit FrozenView(StatGrid* grid) : QTableView(grid) {
        setModel(grid->model());
        setItemDelegate(grid->itemDelegate());
        // Has to follow setModel(), which gives the view a new selection model of its own.
        setSelectionModel(grid->selectionModel());
        setSelectionMode(grid->selectionMode());
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        horizontalHeader()->hide();
        verticalHeader()->hide();
        verticalHeader()->setMinimumSectionSize(10);
        verticalHeader()->setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize());
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Scroll bar values are copied unchanged from the grid. They count pixels in one mode and
        // sections in the other, so both sides need the same mode.
        setHorizontalScrollMode(grid->horizontalScrollMode());
        setVerticalScrollMode(grid->verticalScrollMode());
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setAutoScroll(false);
        setWordWrap(false);
        setPalette(grid->palette());
        // Moves must arrive with no button held, or the filter could not show the split cursor
        // over a boundary.
        viewport()->setMouseTracking(true);
    }
    // Emptied because the shared selection model reports each change of the current cell here too,
    // and the view would otherwise scroll out of step with the grid.
    void scrollTo(const QModelIndex&, ScrollHint) override {}
};

} // namespace

// The three views over the grid. Title cells are not selected by a press (as on the grid
// itself); a press on a column boundary in the title row drags that column's width.
class StatGrid::Frozen : public QObject {
public:
    explicit Frozen(StatGrid* g)
        : QObject(g), grid(g), top(new FrozenView(g)), left(new FrozenView(g)), corner(new FrozenView(g)) {
        // The top view follows only sideways scrolling and the left view only vertical scrolling.
        // The corner is connected to neither and stays at cell (0, 0).
        connect(g->horizontalScrollBar(), &QScrollBar::valueChanged, top->horizontalScrollBar(), &QScrollBar::setValue);
        connect(g->verticalScrollBar(), &QScrollBar::valueChanged, left->verticalScrollBar(), &QScrollBar::setValue);
        connect(g->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int i, int, int w) {
            for (QTableView* v : views())
                v->setColumnWidth(i, w);
            // A new width of column 0 also changes how wide the left and corner views must be.
            grid->placeFrozen();
        });
        connect(g->verticalHeader(), &QHeaderView::sectionResized, this, [this](int i, int, int h) {
            for (QTableView* v : views())
                v->setRowHeight(i, h);
            grid->placeFrozen();
        });
        for (QTableView* v : views())
            v->viewport()->installEventFilter(this);
    }
    QList<QTableView*> views() const { return {top, left, corner}; }

    // Returning true keeps an event from the view, which is why a press never selects a title
    // cell. Painting and other events not listed pass through.
    bool eventFilter(QObject* watched, QEvent* event) override {
        QTableView* view = watched == top->viewport() ? top : watched == corner->viewport() ? corner : left;
        switch (event->type()) {
        case QEvent::Wheel:
            // The grid scrolls itself, and the scroll bar connections then bring the views along.
            QApplication::sendEvent(grid->viewport(), event);
            return true;
        case QEvent::MouseMove: {
            const auto* m = static_cast<QMouseEvent*>(event);
            const int x = m->position().toPoint().x();
            if (m_dragged >= 0) {
                // Measured from the press, not from the last move: width 50 pressed at x 120
                // becomes 65 at x 135, and at x 60 the result of -10 is held at 8. The grid's
                // sectionResized signal passes the width on to the views.
                grid->setColumnWidth(m_dragged, std::max(8, m_startWidth + x - m_startX));
                return true;
            }
            if (view != left && boundary(view, x) >= 0)
                view->viewport()->setCursor(Qt::SplitHCursor);
            else
                view->viewport()->unsetCursor();
            return true;
        }
        case QEvent::MouseButtonPress: {
            const auto* m = static_cast<QMouseEvent*>(event);
            const int x = m->position().toPoint().x();
            const int col = view == left ? -1 : boundary(view, x);
            if (m->button() == Qt::LeftButton && col >= 0) {
                m_dragged = col;
                m_startX = x;
                m_startWidth = grid->columnWidth(col);
            }
            // Sent for a press of any button, including one that starts a drag.
            emit grid->mouseDown();
            return true;
        }
        case QEvent::MouseButtonRelease:
            m_dragged = -1;
            return true;
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            return false;
        }
    }

    StatGrid* grid;
    FrozenView* top;
    FrozenView* left;
    FrozenView* corner;

private:
    // The column whose right edge lies within 3 pixels of x, or -1.
    static int boundary(const QTableView* view, int x) {
        // Neighbours are tried because a point just right of an edge already lies in the next
        // column: with column 2 ending at 150, x 152 is in column 3 but returns 2.
        for (int c = view->columnAt(x) - 1; c <= view->columnAt(x) + 1; ++c) {
            if (c < 0 || c >= view->model()->columnCount())
                continue;
            const int right = view->columnViewportPosition(c) + view->columnWidth(c);
            if (std::abs(right - x) <= 3)
                return c;
        }
        return -1;
    }
    int m_dragged = -1;
    int m_startX = 0;
    int m_startWidth = 0;
};

void StatGrid::freezeTitles() {
    if (m_frozen)
        return;
    // Set before the views are created, since they copy the grid's mode.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_frozen = new Frozen(this);
    for (QTableView* v : m_frozen->views())
        v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    placeFrozen();
}

void StatGrid::repaintCells() {
    viewport()->update();
    if (m_frozen)
        for (QTableView* v : m_frozen->views())
            v->viewport()->update();
}

// The views are children of the grid, not of its viewport, so they are placed by the viewport's
// geometry within the grid. Without rows or columns they are hidden.
void StatGrid::placeFrozen() {
    if (!m_frozen)
        return;
    const QRect vp = viewport()->geometry();
    const bool shown = rowCount() > 0 && columnCount() > 0;
    const int h = shown ? std::min(rowHeight(0), vp.height()) : 0;
    const int w = shown ? std::min(columnWidth(0), vp.width()) : 0;
    m_frozen->top->setGeometry(vp.x(), vp.y(), vp.width(), h);
    m_frozen->left->setGeometry(vp.x(), vp.y(), w, vp.height());
    m_frozen->corner->setGeometry(vp.x(), vp.y(), w, h);
    for (QTableView* v : m_frozen->views()) {
        v->setVisible(shown);
        // Sizes set before the views existed.
        for (int c = 0; c < columnCount(); ++c)
            if (v->columnWidth(c) != columnWidth(c))
                v->setColumnWidth(c, columnWidth(c));
    }
    // All three views cover cell (0, 0), and only the corner does not scroll, so it must lie on
    // top.
    m_frozen->corner->raise();
    // A scroll bar limits a value to its range, which depends on the view's size and column
    // widths, so the position is set again after those.
    m_frozen->top->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    m_frozen->left->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void StatGrid::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    placeFrozen();
}

// The base class runs first so that placeFrozen() sees the viewport's new geometry, for instance
// after a scroll bar appears.
void StatGrid::updateGeometries() {
    QTableWidget::updateGeometries();
    placeFrozen();
}
