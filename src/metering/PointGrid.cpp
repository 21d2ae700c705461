/*
 * Shows a table whose title row and code column are ordinary cells that stay in view. Three child
 * views, over the top, the left and their corner, show the grid's own model, delegate and
 * selection, so only widths, heights and scroll positions have to be kept equal. Header and scroll
 * bar signals carry these from the grid to the views; wheel turns and column drags on the views go
 * to the grid, whose signals bring the result back. placeFrozen() fits the views to the viewport
 * again after a resize or a geometry update.
 */
#include "metering/PointGrid.h"
#include "common/Look.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

using namespace Qt::StringLiterals;

namespace Metering {

namespace {

// Reads the text size, alignment and red cells from the grid at each paint, so a change to them
// needs a repaint and nothing else. The grid is its parent and deletes it.
class CellLook : public QStyledItemDelegate {
public:
    explicit CellLook(PointGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        p->save();
        const QColor band = Look::band(index.column());
        p->fillRect(option.rect, (option.state & QStyle::State_Selected) ? band.darker(115) : band);
        QFont f = option.font;
        f.setPointSize(m_grid->textSize());
        f.setBold(true);
        p->setFont(f);
        p->setPen(m_grid->isRed(index.column(), index.row()) ? Qt::red : Qt::black);
        const QString text = index.data().toString();
        const QFontMetrics fm(f);
        // The text is drawn unshortened, so the clip keeps a value wider than its column out of
        // the neighbouring cells.
        p->setClipRect(option.rect);
        p->drawText(PointGrid::textX(option.rect, fm.horizontalAdvance(text), m_grid->alignment()),
                    option.rect.top() + 2 + fm.ascent(), text);
        if (option.state & QStyle::State_HasFocus) {
            p->setPen(QPen(Qt::black, 1, Qt::DotLine));
            // With a 1-pixel pen drawRect() reaches one pixel past the right and bottom of its
            // rectangle, hence the smaller frame.
            p->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        p->restore();
    }

private:
    PointGrid* m_grid;
};

// A view over the grid's own model that shows its title row, code column or their corner cell
// above the scrolling cells; it follows the grid's scrolling and never scrolls by itself.
class FrozenView : public QTableView {
public:
    explicit FrozenView(PointGrid* grid) : QTableView(grid) {
        setModel(grid->model());
        setItemDelegate(grid->itemDelegate());
        // setModel() gives the view a selection model of its own, so the shared one has to be set
        // after it.
        setSelectionModel(grid->selectionModel());
        setSelectionMode(grid->selectionMode());
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        horizontalHeader()->hide();
        verticalHeader()->hide();
        verticalHeader()->setMinimumSectionSize(10);
        verticalHeader()->setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize());
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A scroll bar counts pixels or items depending on the mode, so both modes must match the
        // grid's for its values to mean the same position here.
        setHorizontalScrollMode(grid->horizontalScrollMode());
        setVerticalScrollMode(grid->verticalScrollMode());
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setAutoScroll(false);
        setWordWrap(false);
        setPalette(grid->palette());
        // Moves have to arrive without a pressed button for Frozen::eventFilter() to change the
        // cursor over a column boundary.
        viewport()->setMouseTracking(true);
    }
    // The shared selection model reports a new current cell to this view too; scrolling to it here
    // would pull the titles out of step with the grid.
    void scrollTo(const QModelIndex&, ScrollHint) override {}
};

} // namespace

// The title row, the code column and their corner over the grid. Column boundaries in the
// title row can be dragged to widen a column, as in the grid's own title cells.
class PointGrid::Frozen : public QObject {
public:
    explicit Frozen(PointGrid* g) : QObject(g), grid(g), top(new FrozenView(g)), left(new FrozenView(g)), corner(new FrozenView(g)) {
        connect(g->horizontalScrollBar(), &QScrollBar::valueChanged, top->horizontalScrollBar(), &QScrollBar::setValue);
        connect(g->verticalScrollBar(), &QScrollBar::valueChanged, left->verticalScrollBar(), &QScrollBar::setValue);
        // Catches the widths of setWidths() as well as drags, since both pass through the grid's
        // header. Column 0 also decides how wide the left and corner views are, hence the new
        // placement.
        connect(g->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int i, int, int w) {
            for (QTableView* v : views())
                v->setColumnWidth(i, w);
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

    bool eventFilter(QObject* watched, QEvent* event) override {
        QTableView* view = watched == top->viewport() ? top : watched == corner->viewport() ? corner : left;
        switch (event->type()) {
        // The grid scrolls and its scroll bars then move the top and left views; returning true
        // keeps this view from handling the wheel as well.
        case QEvent::Wheel:
            QApplication::sendEvent(grid->viewport(), event);
            return true;
        case QEvent::MouseMove: {
            const auto* m = static_cast<QMouseEvent*>(event);
            const int x = m->position().toPoint().x();
            if (m_dragged >= 0) {
                // Measured from the press, not from the last move, so the lower limit causes no
                // drift. A column 60 wide pressed at x = 100 becomes 90 at x = 130, and 8 at x =
                // 20.
                grid->setColumnWidth(m_dragged, std::max(8, m_startWidth + x - m_startX));
                return true;
            }
            if (view != left && boundary(view, x) >= 0)
                view->viewport()->setCursor(Qt::SplitHCursor);
            else
                view->viewport()->unsetCursor();
            return false;
        }
        case QEvent::MouseButtonPress: {
            const auto* m = static_cast<QMouseEvent*>(event);
            const int x = m->position().toPoint().x();
            const int col = view == left ? -1 : boundary(view, x);
            // Other presses pass through and select cells as usual.
            if (m->button() != Qt::LeftButton || col < 0)
                return false;
            m_dragged = col;
            m_startX = x;
            m_startWidth = grid->columnWidth(col);
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (m_dragged < 0)
                return false;
            m_dragged = -1;
            return true;
        default:
            return false;
        }
    }

    PointGrid* grid;
    FrozenView* top;
    FrozenView* left;
    FrozenView* corner;

private:
    // The column whose right edge lies within 3 pixels of x, or -1.
    static int boundary(const QTableView* view, int x) {
        // A boundary can be approached from both sides, so the neighbours are tried too. If column
        // 2 ends at 150, x = 148 finds it as the column under the mouse and x = 152 as the one
        // before.
        for (int c = view->columnAt(x) - 1; c <= view->columnAt(x) + 1; ++c) {
            if (c < 0 || c >= view->model()->columnCount())
                continue;
            const int right = view->columnViewportPosition(c) + view->columnWidth(c);
            if (std::abs(right - x) <= 3)
                return c;
        }
        return -1;
    }
    // -1 while nothing is dragged; the two start values below count only during a drag.
    int m_dragged = -1;
    int m_startX = 0;
    int m_startWidth = 0;
};

PointGrid::PointGrid(QWidget* parent) : QTableWidget(parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(10);
    verticalHeader()->setDefaultSectionSize(20);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setItemDelegate(new CellLook(this));
    setWordWrap(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    setPalette(pal);
    // Comes last because the frozen views copy the delegate, selection mode, row height, scroll
    // modes and palette once; later changes to these on the grid would not reach them.
    m_frozen = new Frozen(this);
}

// Takes the column first, while item() takes the row first. A cell never written has no item and
// reads as an empty text.
QString PointGrid::cell(int col, int row) const {
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

// Positions outside the grid are ignored, so the row and column counts have to be set before the
// cells.
void PointGrid::setCell(int col, int row, const QString& text) {
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return;
    if (QTableWidgetItem* it = item(row, col))
        it->setText(text);
    else
        setItem(row, col, new QTableWidgetItem(text));
}

void PointGrid::setWidths(const QList<int>& widths) {
    for (int c = 0; c < widths.size() && c < columnCount(); ++c)
        setColumnWidth(c, widths[c]);
}

void PointGrid::setTextSize(int points) {
    m_textSize = points;
    viewport()->update();
}

void PointGrid::setAlignment(int choice) {
    // Keeps the value within the three choices: 5 becomes 2, -1 becomes 0.
    m_alignment = qBound(0, choice, 2);
    viewport()->update();
    // The frozen views paint with this alignment too, but are widgets of their own and need their
    // own repaint.
    for (QTableView* v : m_frozen->views())
        v->viewport()->update();
}

int PointGrid::textX(const QRect& cell, int textWidth, int choice) {
    // One past the last pixel, unlike QRect::right(). For a cell at 10, 50 wide, and a text of 20,
    // the start is 12 at the left, 38 at the right and 25 centred. A text of 80 is centred from
    // -5, and the clip in paint() cuts both its ends.
    const int right = cell.left() + cell.width();
    switch (choice) {
    case 0:
        return cell.left() + 2;
    case 2:
        return right - textWidth - 2;
    default:
        return (cell.left() + right - textWidth) / 2;
    }
}

std::unique_ptr<QStandardItemModel> PointGrid::body() const {
    // Grid row r becomes model row r - 1; a grid without rows gives 0 here, not -1.
    const int rows = std::max(0, rowCount() - 1);
    auto m = std::make_unique<QStandardItemModel>(rows, columnCount());
    for (int c = 0; c < columnCount(); ++c) {
        m->setHeaderData(c, Qt::Horizontal, cell(c, 0));
        for (int r = 1; r < rowCount(); ++r)
            m->setItem(r - 1, c, new QStandardItem(cell(c, r)));
    }
    return m;
}

QButtonGroup* PointGrid::alignmentRadios(QWidget* parent, const QList<PointGrid*>& grids) {
    auto* row = new QHBoxLayout(parent);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(u"셀정열:"_s);
    label->setObjectName(u"StaticText6"_s);
    row->addWidget(label);
    auto* group = new QButtonGroup(parent);
    const char* const names[3] = {"RB1_Left", "RB1_Center", "RB1_Right"};
    const QString captions[3] = {u"왼쪽"_s, u"중앙"_s, u"오른쪽"_s};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(captions[i]);
        r->setObjectName(QString::fromLatin1(names[i]));
        // The button's id is the alignment value itself, which the click handler hands straight to
        // setAlignment().
        group->addButton(r, i);
        row->addWidget(r);
    }
    row->addStretch();
    // Matches the grid's initial alignment. idClicked comes from clicks only, so this changes no
    // grid.
    group->button(1)->setChecked(true);
    QObject::connect(group, &QButtonGroup::idClicked, parent, [grids](int id) {
        for (PointGrid* g : grids)
            g->setAlignment(id);
    });
    return group;
}

void PointGrid::placeFrozen() {
    // Geometry updates can arrive while the constructor is still running, before m_frozen is set.
    if (!m_frozen)
        return;
    const QRect vp = viewport()->geometry();
    const bool shown = rowCount() > 0 && columnCount() > 0;
    const int h = shown ? std::min(rowHeight(0), vp.height()) : 0;
    const int w = shown ? std::min(columnWidth(0), vp.width()) : 0;
    // The top view is as wide as the viewport and the left one as high, so that their scroll
    // ranges match the grid's.
    m_frozen->top->setGeometry(vp.x(), vp.y(), vp.width(), h);
    m_frozen->left->setGeometry(vp.x(), vp.y(), w, vp.height());
    m_frozen->corner->setGeometry(vp.x(), vp.y(), w, h);
    for (QTableView* v : m_frozen->views())
        v->setVisible(shown);
    m_frozen->corner->raise();
    // A scroll bar clamps a value to the range it has at that moment, so the positions are copied
    // again once the views have their new sizes.
    m_frozen->top->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    m_frozen->left->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void PointGrid::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    placeFrozen();
}

void PointGrid::updateGeometries() {
    // The base class settles the viewport and scroll bars first, as placeFrozen() reads both.
    QTableWidget::updateGeometries();
    placeFrozen();
}

} // namespace Metering
