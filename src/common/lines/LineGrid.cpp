/*
 * Runs an item-line grid from typed key to checked values. An Enter, whether it reaches the grid
 * or an open cell editor, ends in enterKey, which moves the cursor and can then look up the code
 * in the row it lands on; a hit fills the item texts and renumbers the rows. Cell items carry
 * hidden data beside their text, namely the stored mark and the exact quantity, so clearing cells
 * drops both. The delegate paints from the grid's own settings, while the mode callback decides
 * about editing and appending. Before a save, ReadGridLine turns one row into trimmed texts and a
 * whole quantity, or into a refusal message.
 */
#include "common/lines/LineGrid.h"
#include "common/base/GridModel.h"
#include "common/base/Look.h"
#include "common/base/TypedInput.h"
#include "common/base/TypingLimit.h"
#include "core/DM.h"
#include "core/Schema.h"
#include "core/SqlRoutines.h"
#include "platform/NumberFormat.h"
#include "platform/StrictReading.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOption>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStyledItemDelegate>

using namespace Qt::StringLiterals;

namespace {
// Set on the item in column 0 of a row, beside the line number shown there.
constexpr int StoredRole = Qt::UserRole + 1;
// Set on the item in the quantity column, as the plain text of the number behind the formatted
// one.
constexpr int ExactRole = Qt::UserRole + 2;

bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }
} // namespace

// Paints the cells in the grid's look and opens editors only where and when the grid allows; an
// Enter typed into an editor stores the text first and then acts as Enter on the grid.
class LineGridDelegate : public QStyledItemDelegate {
public:
    explicit LineGridDelegate(LineGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    // Returning no editor keeps a cell read-only whatever trigger asked for it. A grid without a
    // mode callback is not held back here; only a callback that returns 0 is.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int c = index.column();
        if (c < 0 || c >= m_grid->m_d.columns.size() || !m_grid->m_d.columns.at(c).editable ||
            (m_grid->mode && m_grid->mode() == 0))
            return nullptr;
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // m_limits.value gives 0 for a column that has no entry, which leaves typing there
        // unlimited.
        if (auto* e = qobject_cast<QLineEdit*>(editor); e && m_grid->m_limits.value(c) > 0)
            TypingLimit::set(e, m_grid->m_limits.value(c));
        return editor;
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect r = option.rect;
        p->save();
        p->fillRect(r, Look::band(index.column()));
        // Only the current cell gets the tint, translucent so that the column's band colour stays
        // visible beneath it.
        if (option.state & QStyle::State_Selected && index == m_grid->currentIndex())
            p->fillRect(r, QColor(0, 0, 128, 60));
        QFont f = m_grid->font();
        f.setBold(true);
        f.setPointSize(m_grid->m_d.pointSize);
        p->setFont(f);
        p->setPen(Qt::black);
        // The button is only drawn, not a widget, so many rows cost nothing extra and clicks have
        // to be recognised in mouseReleaseEvent.
        if (!m_grid->m_postLabel.isEmpty() && index.column() == m_grid->m_d.postColumn) {
            QStyleOptionButton b;
            b.rect = r.adjusted(1, 1, -1, -1);
            b.text = m_grid->m_postLabel;
            b.state = QStyle::State_Enabled | QStyle::State_Raised;
            b.palette = m_grid->palette();
            m_grid->style()->drawControl(QStyle::CE_PushButton, &b, p, m_grid);
        } else {
            const QString text = index.data().toString();
            const Qt::Alignment a = m_grid->m_alignment == 2   ? Qt::AlignRight
                                    : m_grid->m_alignment == 1 ? Qt::AlignHCenter
                                                               : Qt::AlignLeft;
            p->drawText(r.adjusted(2, 2, -2, 0), int(a | Qt::AlignTop), text);
        }
        p->restore();
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
            if (auto* editor = qobject_cast<QWidget*>(object)) {
                // The order matters: the text must be in the cell before enterKey runs, because
                // the lookup reads the code from the cell and not from the editor. Returning true
                // afterwards keeps the base delegate from handling the same Enter again.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                m_grid->setFocus();
                m_grid->enterKey();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    LineGrid* m_grid;
};

// The declaration is kept by reference, not copied, so it must outlive the grid; a temporary must
// not be passed.
LineGrid::LineGrid(const LineGridDecl& decl, QWidget* parent) : QTableWidget(parent), m_d(decl) {
    setObjectName(u"StringGrid1"_s);
    setColumnCount(int(m_d.columns.size()));
    QStringList titles;
    for (int c = 0; c < m_d.columns.size(); ++c) {
        titles << m_d.columns.at(c).title;
        setColumnWidth(c, m_d.columns.at(c).width);
    }
    setHorizontalHeaderLabels(titles);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(22);
    // A view does not take ownership of its delegate; the grid is passed as parent so that the
    // delegate is deleted with it.
    setItemDelegate(new LineGridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::DoubleClicked);
    setTabKeyNavigation(true);
    setRowCount(1);
}

// A column whose width the schema gives as 0 or less gets no entry and so no limit. Editors read
// the limits when they open, so one already open keeps its old limit.
void LineGrid::limitTyping(const QString& table, const QList<LineTextColumn>& texts) {
    for (const LineTextColumn& t : texts)
        if (const int width = Schema::columnWidth(table, t.field); width > 0)
            m_limits.insert(t.gridColumn, width);
}

QString LineGrid::cell(int row, int col) const {
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

// Grows the grid when the row lies past the end. An existing item is reused, not replaced, so its
// hidden data survives a new text: renumbering a line keeps its stored mark.
void LineGrid::setCell(int row, int col, const QString& text) {
    if (row >= rowCount())
        setRowCount(row + 1);
    if (QTableWidgetItem* it = item(row, col))
        it->setText(text);
    else
        setItem(row, col, new QTableWidgetItem(text));
}

// Unlike setCell this adds no rows, so the row must already exist.
void LineGrid::setStored(int row, bool stored) {
    if (!item(row, 0))
        setItem(row, 0, new QTableWidgetItem);
    item(row, 0)->setData(StoredRole, stored);
}

bool LineGrid::isStored(int row) const {
    const QTableWidgetItem* it = item(row, 0);
    return it && it->data(StoredRole).toBool();
}

// setCell comes first because it creates the item that the exact value is then attached to.
void LineGrid::setQuantity(int row, const QVariant& value) {
    const QString exact = NumberFormat::plain(value);
    setCell(row, m_d.quantityColumn, NumberFormat::format(u"#,##0"_s, exact));
    item(row, m_d.quantityColumn)->setData(ExactRole, exact);
}

QString LineGrid::quantity(int row) const {
    const QTableWidgetItem* it = item(row, m_d.quantityColumn);
    QString text = it ? it->text().trimmed() : QString();
    // The exact value counts only while the cell still shows its formatted form. With 1234567
    // stored and "1,234,567" shown, the exact text is used; once the user types 1200 the two
    // differ and the typed text wins, although the old exact value is still on the item.
    const QString exact = it ? it->data(ExactRole).toString() : QString();
    if (!exact.isEmpty() && NumberFormat::format(u"#,##0"_s, exact) == text)
        text = exact;
    // Read as it stands (a shown "#,##0" reads back, blank is 0); a text that is no number is
    // handed on as typed, for the save to refuse, never cleaned into one.
    const Strict::Number n = Strict::readNumber(text.isEmpty() ? u"0"_s : text, {15, 6});
    return n.ok() ? n.text : text;
}

// takeItem hands the item over to the caller, hence the delete. The rows themselves stay, but
// their stored marks and exact quantities go with the items.
void LineGrid::clearCells() {
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            delete takeItem(r, c);
}

void LineGrid::cutToOneRow() {
    setRowCount(1);
    clearCells();
}

// At least one row is kept, so there is a line to type into even for a count of 0.
void LineGrid::setLineCount(int rows) { setRowCount(qMax(1, rows)); }

int LineGrid::appendLine() {
    setRowCount(rowCount() + 1);
    return rowCount() - 1;
}

// With no current cell the row and column start from 0. The lookup at the end works on the row
// moved to: after a scan into the code column that is still the same row, while after a step down
// it is the next one.
void LineGrid::enterKey() {
    int r = qMax(0, currentRow());
    int c = qMax(0, currentColumn());
    // The column table 0→1 … 5→6, 6→1; Enter in the posting column acts as in the last input column.
    if (c >= m_d.enterDownColumn) {
        // With appendRows at 2 and five rows, Enter in the last columns of rows 0 to 2 goes down
        // one row, while on row 3 or 4 it appends row 5 and goes there. Outside modes 1 and 2
        // nothing is appended and the cursor returns to the code column of the same row.
        if (r < rowCount() - m_d.appendRows) {
            ++r;
        } else {
            const int m = mode ? mode() : 0;
            if (m == 1 || m == 2)
                r = appendLine();
        }
        c = m_d.codeColumn;
    } else {
        ++c;
    }
    setCurrentCell(r, c);
    if (m_d.lookUpOnEnter)
        lookUpItem();
}

// Leaves the row untouched when the code is blank, the query fails or no item matches.
void LineGrid::lookUpItem() {
    const int r = currentRow();
    if (r < 0)
        return;
    const QString code = cell(r, m_d.codeColumn).trimmed();
    if (code.isEmpty())
        return;
    QSqlQuery q = DM->newQuery();
    // Column names cannot be bound as parameters, so each passes CheckIdentifier before it is
    // joined into the statement; the code itself is bound.
    QString fields;
    for (const QString& f : m_d.itemFields)
        fields += u", "_s + CheckIdentifier(f);
    if (!DM->OpenQuery(q, u"SELECT ITEM_CD"_s + fields + u" FROM TF_RSU_ITEM WHERE ITEM_CD = ?"_s, {code}))
        return;
    bool found = false;
    while (q.next()) {
        // Compared again here because a database may treat codes as equal that differ in case, for
        // instance; only an exact match after trimming fills the row.
        if (q.value(0).toString().trimmed() != code)
            continue;
        // Value 0 is the code, so field i is value i + 1. With the default declaration ITEM_NM,
        // STD_GUE and UNIT go to columns 2, 3 and 4, just before the quantity in 5.
        for (int i = 0; i < m_d.itemFields.size(); ++i)
            setCell(r, m_d.codeColumn + 1 + i, q.value(i + 1).toString());
        number();
        found = true;
    }
    if (found && m_d.scanGoesToQuantity)
        setCurrentCell(r, m_d.quantityColumn);
}

void LineGrid::number() {
    // A row without an item code gets no number, so that the save's check does not stop at an
    // empty row left after the last scan.
    const auto hasCode = [this](int r) { return !cell(r, m_d.codeColumn).trimmed().isEmpty(); };
    if (m_d.numbering == LineNumbering::Sequential) {
        // Earlier numbers are overwritten: rows with a code, no code and a code become 1, blank
        // and 2.
        int n = 0;
        for (int r = 0; r < rowCount(); ++r)
            setCell(r, 0, hasCode(r) ? QString::number(++n) : QString());
        return;
    }
    // A missing, blank, non-numeric or negative proposal leaves all numbers as they are.
    bool ok = false;
    int next = proposal ? proposal().trimmed().toInt(&ok) : 0;
    if (!ok || next < 0)
        return;
    // Goes from top to bottom, keeping numbers already there and lifting the next one past those
    // it meets. With a proposal of 3 and rows 5, blank, blank, the blank rows that have a code get
    // 6 and 7.
    for (int r = 0; r < rowCount(); ++r) {
        const QString text = cell(r, 0).trimmed();
        bool numbered = false;
        const int n = text.toInt(&numbered);
        if (numbered) {
            if (n >= next)
                next = n + 1;
        } else if (hasCode(r)) {
            setCell(r, 0, QString::number(next++));
        }
    }
}

// Overwrites the code and item fields from the current row down, adding rows as needed. Quantities
// are not touched, and the cursor does not move.
void LineGrid::fillItems(const QList<QSqlRecord>& items) {
    int r = qMax(0, currentRow());
    for (const QSqlRecord& rec : items) {
        if (r >= rowCount())
            appendLine();
        setCell(r, m_d.codeColumn, rec.value(u"ITEM_CD"_s).toString());
        for (int i = 0; i < m_d.itemFields.size(); ++i)
            setCell(r, m_d.codeColumn + 1 + i, rec.value(m_d.itemFields.at(i)).toString());
        number();
        ++r;
    }
}

// The label is no cell data, so the view would not notice the change; the repaint has to be
// requested.
void LineGrid::setPostLabel(const QString& label) {
    m_postLabel = label;
    viewport()->update();
}

void LineGrid::setAlignment(int choice) {
    m_alignment = choice;
    viewport()->update();
}

// Keys that carry no text, such as the arrows, still pass, so the lines can be browsed. Here a
// missing mode callback counts as mode 0.
bool LineGrid::refuseKeyInModeZero(QKeyEvent* event) {
    if ((mode && mode() != 0) || (event->text().isEmpty() && !isEnter(event)))
        return false;
    emit keyRefused();
    return true;
}

void LineGrid::keyPressEvent(QKeyEvent* event) {
    if (refuseKeyInModeZero(event)) {
        event->accept();
        return;
    }
    // While an editor is open, its Enter belongs to the delegate's event filter, which stores the
    // text first.
    if (isEnter(event) && state() != QAbstractItemView::EditingState) {
        enterKey();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void LineGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableWidget::mouseReleaseEvent(event);
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && at.column() == m_d.postColumn)
        emit postPressed(at.row());
}

// The mode may have changed while the focus was elsewhere without the current cell moving, so the
// cursor shape is worked out again here as well as in currentChanged.
void LineGrid::focusInEvent(QFocusEvent* event) {
    QTableWidget::focusInEvent(event);
    applyEditing();
}

void LineGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableWidget::currentChanged(current, previous);
    applyEditing();
}

void LineGrid::applyEditing() {
    // The item finder is offered in the code column while lines may be added or changed.
    const int m = mode ? mode() : 0;
    const bool finder = (m == 1 || m == 2) && currentColumn() == m_d.codeColumn;
    viewport()->setCursor(finder ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// The button group belongs to the returned box and is handed back through `group`, which must not
// be null. The box has no parent until the caller places it.
QGroupBox* LineAlignmentChoice(const QList<LineGrid*>& grids, QButtonGroup** group) {
    auto* box = new QGroupBox(u"셀정열:"_s);
    auto* h = new QHBoxLayout(box);
    *group = new QButtonGroup(box);
    const char* names[] = {"RB1_Left", "RB1_Center", "RB1_Right"};
    const QString captions[] = {u"오른쪽"_s, u"중앙"_s, u"왼쪽"_s};
    // The button ids 0 to 2 are the values setAlignment takes; button 1 is checked below to match
    // the grid's initial alignment.
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(captions[i]);
        r->setObjectName(QString::fromLatin1(names[i]));
        h->addWidget(r);
        (*group)->addButton(r, i);
    }
    (*group)->button(1)->setChecked(true);
    // The list is copied into the handler but the grids are only pointed to, so they must exist as
    // long as the radios can be clicked.
    QObject::connect(*group, &QButtonGroup::idClicked, box, [grids](int id) {
        for (LineGrid* g : grids)
            g->setAlignment(id);
    });
    return box;
}

// Texts are checked before the quantity and the first failure ends the reading, so one refusal is
// reported at a time. Callers should test ok() before using the values.
LineReading ReadGridLine(const LineGrid& grid, int row, const QList<LineTextColumn>& texts, const QString& table,
                         const QString& quantityField) {
    LineReading out;
    // "2번째 줄의 품명은 ", "2번째 줄의 자재코드는 "
    const auto subject = [&grid, row](int column) {
        const QString title = grid.decl().columns.at(column).title.simplified().remove(u' ');
        return QString::number(row + 1) + u"번째 줄의 "_s + title +
               (ObjectParticle(title) == u"을"_s ? u"은 "_s : u"는 "_s);
    };
    // A field without a known width reads as 0 here and is taken at any length.
    const QHash<QString, int> widths = TableColumnWidths(table);
    for (const LineTextColumn& c : texts) {
        const QString text = grid.cell(row, c.gridColumn).trimmed();
        const int width = widths.value(c.field.toUpper());
        if (width > 0 && Strict::characters(text) > width) {
            out.refusal = subject(c.gridColumn) + QString::number(width) + u"자 이내로 입력하시요..."_s;
            out.caption = u"입력 점검"_s;
            return out;
        }
        out.texts << text;
    }
    // The digit limit comes from the quantity column, but decimals are set to none and rounding is
    // switched off, so 2.5 is refused instead of being saved as a rounded number.
    Strict::NumberRule rule = TypedInput::columnRule(table, quantityField);
    rule.decimals = 0;
    rule.round = false;
    const Strict::Number n = Strict::readNumber(grid.quantity(row), rule);
    if (!n.ok()) {
        out.texts.clear();
        // A number with more digits than the column holds is told its limit.
        out.refusal =
            subject(grid.decl().quantityColumn) +
            (n.fault == Strict::Fault::TooLarge ? QString::number(rule.wholeDigits) + u"자리 이내의 "_s
                                                : QString()) +
            u"정수로 입력하시요..."_s;
        out.caption = u"수량 점검"_s;
        return out;
    }
    out.quantity = n.whole();
    return out;
}
