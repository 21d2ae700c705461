/*
 * Turns grouped database rows into a statistics table, paints it and copies it out for export.
 * StatColumns fixes the order of the pivot codes, and StatPivot uses that order to spread amounts
 * into one slot per code plus a row total. StatGrid keeps the finished texts in its cells, with
 * the underlying value next to a text under StoredValueRole where one was given. The delegate
 * reads colours, text size and alignment from the grid at each paint, so the setters for size and
 * alignment repaint.
 */
#include "common/statistics/StatGrid.h"
#include "common/base/ExportCell.h"
#include "common/base/ColumnFit.h"
#include "common/base/Look.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

// ---- columns ------------------------------------------------------------------------------

QString StatColumns::aggregate() const {
    // A column name cannot be bound as a "?" value, so it goes into the statement text through
    // CheckIdentifier.
    return measure.isEmpty() ? u"COUNT(*)"_s : u"SUM("_s + CheckIdentifier(measure) + u")"_s;
}

QStringList StatColumns::titles() const {
    if (titleTable.isEmpty())
        return fixedTitles;
    // Sized before the query, so that a missing DM or a failed statement still gives one empty
    // title per code and the indexes stay in line with codes.
    QStringList out(codes.size());
    if (!DM || codes.isEmpty())
        return out;
    // The master of the titles is a short list (the work types): read whole, it costs the engine
    // less than a statement naming every code, which every query of a screen runs again.
    const QString sql = u"SELECT "_s + CheckIdentifier(titleKey) + u", "_s + CheckIdentifier(titleColumn) +
                        u" FROM "_s + CheckIdentifier(titleTable);
    QSqlQuery q = DM->newQuery();
    q.setForwardOnly(true); // read once, in order
    if (!DM->OpenQuery(q, sql))
        return out;
    while (q.next()) {
        const int i = indexOf(q.value(0));
        // If the master repeats a code, the first title that is not empty stays. Master rows whose
        // code is not in the list are skipped.
        if (i >= 0 && out[i].isEmpty())
            out[i] = q.value(1).toString();
    }
    return out;
}

// Codes are compared as whole texts, so "1" does not find "01". Null is turned away first because
// its text is empty and could match an empty code.
int StatColumns::indexOf(const QVariant& code) const {
    if (code.isNull())
        return -1;
    return int(codes.indexOf(code.toString()));
}

// The alias is put in front as it stands and must bring its own dot: "A." gives "A.EQJOB_CD".
StatColumns StatColumns::WorkTypes(const QString& alias, const QString& measure) {
    StatColumns c;
    c.pivot = alias + u"EQJOB_CD"_s;
    for (int n = 1; n <= 18; ++n)
        c.codes << u"EQJOB-"_s + QString::number(n);
    c.measure = measure;
    c.titleTable = u"TF_EQUIP_JOB"_s;
    c.titleKey = u"EQJOB_CD"_s;
    c.titleColumn = u"EQJOB_TY"_s;
    return c;
}

StatColumns StatColumns::Months(const QString& monthColumn, const QString& measure) {
    StatColumns c;
    c.pivot = monthColumn;
    for (int m = 1; m <= 12; ++m) {
        // Padded to two digits, 3 becomes "03" and 12 stays "12"; the month column has to deliver
        // the same form to be found by indexOf.
        const QString mm = QString::number(m).rightJustified(2, u'0');
        c.codes << mm;
        c.fixedTitles << mm + u"월"_s;
    }
    c.measure = measure;
    return c;
}

// ---- pivot --------------------------------------------------------------------------------

void StatPivot::add(const QVariantList& key, const QStringList& labels, const QVariant& code, const QVariant& amount) {
    // A null key and an empty text are different groups, as the database grouped them.
    auto sameKey = [&key](const QVariantList& other) {
        if (other.size() != key.size())
            return false;
        for (int i = 0; i < key.size(); ++i)
            if (other[i].isNull() != key[i].isNull() || other[i].toString() != key[i].toString())
                return false;
        return true;
    };
    // Only the last row is compared, so keys arriving as A, A, B, A would make three rows, the
    // second A apart from the first. The labels are taken from the first record of a key.
    if (m_rows.isEmpty() || !sameKey(m_rows.back().key)) {
        StatRow row;
        row.key = key;
        row.labels = labels;
        row.values = QList<StatAmount>(m_columns.size());
        m_rows << row;
    }
    // Taken after the append, which may move the rows in memory.
    StatRow& row = m_rows.back();
    const StatAmount a = StatAmount::of(amount);
    const int i = m_columns.indexOf(code);
    if (i >= 0)
        row.values[i] += a;
    // Added even when the code has no column, so a row's total can exceed the sum of its values: 3
    // under a known code and 2 under a null code give a total of 5.
    row.total += a;
}

// Rows are joined without merging, so equal keys on both sides remain two rows. With before set,
// the row list of other is moved from, and the caller should not read it afterwards.
void StatPivot::place(StatPivot&& other, bool before) {
    if (before) {
        other.m_rows += m_rows;
        m_rows = std::move(other.m_rows);
    } else {
        m_rows += other.m_rows;
    }
}

// The result has no key or labels. Its total adds up the row totals rather than the columns, so
// amounts without a column are included. m_columns is a reference, so the columns object must
// outlive the pivot.
StatRow StatPivot::totals() const {
    StatRow t;
    t.values = QList<StatAmount>(m_columns.size());
    for (const StatRow& r : m_rows) {
        for (int i = 0; i < r.values.size(); ++i)
            t.values[i] += r.values[i];
        t.total += r.total;
    }
    return t;
}

// ---- the grid -----------------------------------------------------------------------------

namespace {

// Paints cells entirely by itself: a selected cell gets no highlight, and only the focused one is
// marked, by a dotted frame. The size hint uses the same bold font as the painting, so the two
// must be changed together.
class StatLook : public QStyledItemDelegate {
public:
    explicit StatLook(StatGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        p->save();
        p->fillRect(option.rect, Look::band(index.column() + m_grid->bandOffset()));
        QFont f = option.font;
        f.setPointSize(m_grid->textSize());
        f.setBold(true);
        p->setFont(f);
        p->setPen(m_grid->isRed(index.column(), index.row())    ? Qt::red
                 : m_grid->isBlue(index.column(), index.row()) ? Qt::blue
                                                               : Qt::black);
        const QString text = index.data().toString();
        const QFontMetrics fm(f);
        // Centred or right-aligned text wider than its cell starts left of it and would otherwise
        // run into the neighbour.
        p->setClipRect(option.rect);
        p->drawText(StatGrid::textX(option.rect, fm.horizontalAdvance(text), m_grid->alignment()),
                    option.rect.top() + 2 + fm.ascent(), text);
        if (option.state & QStyle::State_HasFocus) {
            QPen dotted(Qt::black, 1, Qt::DotLine);
            p->setPen(dotted);
            // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and
            // height, so the frame is shrunk to stay inside the cell.
            p->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        p->restore();
    }
    // The width the text takes as painted, with its margins on both sides.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QFont f = option.font;
        f.setPointSize(m_grid->textSize());
        f.setBold(true);
        const QFontMetrics fm(f);
        return {fm.horizontalAdvance(index.data().toString()) + 6, fm.height() + 4};
    }

private:
    StatGrid* m_grid;
};

} // namespace

StatGrid::StatGrid(QWidget* parent) : QTableWidget(parent) {
    // The headers are hidden because the titles are ordinary cells, but they still govern column
    // widths and row heights.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setDefaultSectionSize(100);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setMinimumSectionSize(10);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setItemDelegate(new StatLook(this));
    setWordWrap(false);
    QPalette pal = palette();
    // The Base colour fills the area that no cell covers.
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    setPalette(pal);
    // Codes, telephone numbers and figures are widened to be read whole, as in the other grids.
    KeepCodesWhole(this);
}

QString StatGrid::cell(int col, int row) const {
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

// The invalid QVariant makes the other overload drop any value stored earlier, so an export cannot
// pick up an old figure behind a new text.
void StatGrid::setCell(int col, int row, const QString& text) {
    setCell(col, row, text, QVariant());
}

void StatGrid::setCell(int col, int row, const QString& text, const QVariant& stored) {
    // Positions outside the table are ignored, so callers must set the row and column counts
    // first.
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return;
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem(text);
        setItem(row, col, it);
    } else {
        it->setText(text);
    }
    // A text of its own never stands for the value the cell held before.
    if (stored.isValid() || it->data(StoredValueRole).isValid())
        it->setData(StoredValueRole, stored);
}

// Remembers whether signals were already blocked, so a nested Filling leaves them blocked and the
// outermost one makes the announcement. Row and column counts should not change meanwhile, since
// the views would miss those signals too.
StatGrid::Filling::Filling(StatGrid* grid) : m_grid(grid), m_wasBlocked(grid->model()->blockSignals(true)) {}

StatGrid::Filling::~Filling() {
    QAbstractItemModel* model = m_grid->model();
    model->blockSignals(m_wasBlocked);
    // The changed cells are not tracked, so the whole table is announced. An empty table has no
    // corner indexes to name.
    if (!m_wasBlocked && model->rowCount() > 0 && model->columnCount() > 0)
        emit model->dataChanged(model->index(0, 0), model->index(model->rowCount() - 1, model->columnCount() - 1));
}

void StatGrid::clearCells(int fromRow, int fromCol) {
    for (int r = fromRow; r < rowCount(); ++r)
        for (int c = fromCol; c < columnCount(); ++c)
            if (QTableWidgetItem* it = item(r, c)) {
                it->setText({});
                // The stored value goes with the text, or an export would still find the old
                // figure in an empty cell.
                if (it->data(StoredValueRole).isValid())
                    it->setData(StoredValueRole, QVariant());
            }
}

void StatGrid::setWidths(const QList<int>& widths) {
    for (int c = 0; c < widths.size() && c < columnCount(); ++c)
        setColumnWidth(c, widths[c]);
}

void StatGrid::setTextSize(int points) {
    // Must be above zero, as QFont::setPointSize requires.
    m_textSize = points;
    repaintCells();
}

void StatGrid::setAlignment(int choice) {
    // Out-of-range choices are clamped: -1 becomes 0 and 5 becomes 2.
    m_alignment = qBound(0, choice, 2);
    repaintCells();
}

int StatGrid::textX(const QRect& cell, int textWidth, int choice) {
    // One past the last pixel, unlike QRect::right(). For a cell at 100 of width 80 and a text of
    // width 30, the choices 0, 1 and 2 give 102, 125 and 148.
    const int right = cell.left() + cell.width();
    switch (choice) {
    case 2:
        return right - textWidth - 2;
    case 1:
        return (cell.left() + right - textWidth) / 2;
    default:
        return cell.left() + 2;
    }
}

std::unique_ptr<QStandardItemModel> StatGrid::body(bool plainNumbers) const {
    // A grid without any row would otherwise ask for -1 rows.
    const int rows = std::max(0, rowCount() - 1);
    auto m = std::make_unique<QStandardItemModel>(rows, columnCount());
    // Matches whole grouped integers such as "1,234" or "-12,345,678"; "1,23" and "1,234.5" keep
    // their commas.
    static const QRegularExpression grouped(u"^-?\\d{1,3}(,\\d{3})+$"_s);
    for (int c = 0; c < columnCount(); ++c) {
        m->setHeaderData(c, Qt::Horizontal, cell(c, 0));
        for (int r = 1; r < rowCount(); ++r) {
            QString text = cell(c, r);
            if (plainNumbers && grouped.match(text).hasMatch())
                text.remove(u',');
            auto* shown = new QStandardItem(text);
            if (const QTableWidgetItem* it = item(r, c); it && it->data(StoredValueRole).isValid())
                shown->setData(it->data(StoredValueRole), StoredValueRole);
            // Grid row 1 becomes model row 0, since the titles moved to the header. The model
            // takes ownership of the item.
            m->setItem(r - 1, c, shown);
        }
    }
    return m;
}

QButtonGroup* StatGrid::alignmentRadios(QWidget* parent, const QList<StatGrid*>& grids, bool oppositeCaptions) {
    auto* row = new QHBoxLayout(parent);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(u"셀정열:"_s);
    label->setObjectName(u"StaticText6"_s);
    row->addWidget(label);
    auto* group = new QButtonGroup(parent);
    const char* const names[3] = {"RB1_Left", "RB1_Center", "RB1_Right"};
    const QString opposite[3] = {u"오른쪽"_s, u"중앙"_s, u"왼쪽"_s};
    const QString same[3] = {u"왼쪽"_s, u"중앙"_s, u"오른쪽"_s};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(oppositeCaptions ? opposite[i] : same[i]);
        r->setObjectName(QString::fromLatin1(names[i]));
        // The button id is the alignment value itself, which lets the click handler pass it
        // straight to setAlignment; the captions have no part in it.
        group->addButton(r, i);
        row->addWidget(r);
    }
    row->addStretch();
    // Matches a new grid's default alignment of 1. Checking a button in code does not emit
    // idClicked, so a grid set otherwise keeps its own alignment until a click.
    group->button(1)->setChecked(true);
    // The list is copied but holds plain pointers, so the grids must live as long as parent, whose
    // destruction ends the connection.
    QObject::connect(group, &QButtonGroup::idClicked, parent, [grids](int id) {
        for (StatGrid* g : grids)
            g->setAlignment(id);
    });
    return group;
}

void StatGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && at.isValid() && at.row() > 0 && at.column() > 0)
        QTableWidget::mousePressEvent(event);
    else
        event->accept();
    // Emitted last, so that a handler reading the current cell sees the one just pressed.
    emit mouseDown();
}

// ---- saved filters ------------------------------------------------------------------------

StatFilter& StatFilters::of(const QString& screenClass) {
    // A screen asked for the first time gets a default filter. Adding another screen may move the
    // entries, so use the returned reference at once rather than keeping it.
    static QHash<QString, StatFilter> filters;
    return filters[screenClass];
}
