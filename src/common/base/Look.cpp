/*
 * Dresses screens, inputs and grids in the shared look and changes how they answer focus, Enter
 * and the wheel. The input habits run through event filters: applyInputHabits() puts one filter
 * object per root on the inputs below it, RoundControlCorners() gives a control its own keeper,
 * and WheelAsArrows puts one on the application while a holder lives. The first two are owned by
 * the widget they serve; the wheel's is created and deleted by a count of holders. Grids work
 * through their delegate instead: setupGrid() installs a BandDelegate, which takes its colours
 * from band() and its number text from formatThousands() cell by cell.
 */
#include "common/base/Look.h"
#include "common/base/ColumnFit.h"
#include "common/base/TypingLimit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFont>
#include <QStyle>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainterPath>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRegion>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <QValidator>
#include <QWheelEvent>
#include <cmath>

namespace Look {

QColor hotLight() { return QApplication::palette().color(QPalette::Link); }

QColor band(int column, Bands order) {
    static const QColor bands[4] = {QColor(255, 255, 225), QColor(240, 251, 255), QColor(240, 202, 166),
                                    QColor(192, 220, 192)};
    // The remainder keeps the sign of a negative column, so 4 is added and the remainder taken
    // again: -1 becomes 3. Column 5 gives band 1, which FirstTwoSwapped turns into band 0; bands 2
    // and 3 stay.
    int n = ((column % 4) + 4) % 4;
    if (order == Bands::FirstTwoSwapped && n < 2)
        n = 1 - n;
    return bands[n];
}

namespace {

void applyCorners(QWidget* control, int radius) {
    QPainterPath path;
    // The corner arc gets half the given radius: 12 rounds each corner with an arc of 6 pixels.
    path.addRoundedRect(QRectF(control->rect()), radius / 2.0, radius / 2.0);
    control->setMask(QRegion(path.toFillPolygon().toPolygon()));
    control->update();
}

// Keeps a control's rounded mask on its current size: a mask taken before the layout gave the
// control its final size would cut off the right and lower part (and the children there).
class CornerKeeper : public QObject {
public:
    CornerKeeper(QWidget* control, int radius) : QObject(control), m_radius(radius) {
        setObjectName(QStringLiteral("RoundCorners"));
        control->installEventFilter(this);
    }
    void setRadius(int radius) { m_radius = radius; }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // By the time a resize event arrives the control already has its new geometry, so rect()
        // gives the size to mask. Returning false lets the control handle the event itself.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            applyCorners(static_cast<QWidget*>(watched), m_radius);
        return false;
    }

private:
    int m_radius;
};

} // namespace

QTabWidget* ScreenPages(QWidget* screen, const QString& caption) {
    screen->setWindowTitle(caption);
    screen->setMinimumSize(MinWidth, MinHeight);
    // A child widget does not fill its own background unless told to, and the ScreenBack set below
    // would not show.
    screen->setAutoFillBackground(true);
    QPalette pal = screen->palette();
    pal.setColor(QPalette::Window, ScreenBack);
    screen->setPalette(pal);
    auto* pages = new QTabWidget(screen);
    pages->setObjectName(QStringLiteral("PageControl1"));
    pages->setTabPosition(QTabWidget::South);
    // The layout installs itself on the screen, so the screen must come here without a layout of
    // its own.
    auto* v = new QVBoxLayout(screen);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(pages);
    return pages;
}

void RoundControlCorners(QWidget* control, int radius) {
    if (!control)
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setTextMargins(4, 0, 4, 0);
    // Only the keeper carries this name among a control's direct children.
    if (QObject* keeper = control->findChild<QObject*>(QStringLiteral("RoundCorners"), Qt::FindDirectChildrenOnly))
        static_cast<CornerKeeper*>(keeper)->setRadius(radius);
    else
        new CornerKeeper(control, radius);
    // A keeper acts only at the next resize or show; a control already on screen gets its new mask
    // here.
    applyCorners(control, radius);
}

QString CountText(qint64 n) { return QStringLiteral(" 총 [") + QString::number(n) + QStringLiteral("] 건."); }

QString formatThousands(const QVariant& value) {
    bool ok = false;
    // The number is read in the C locale without group separators, so a text such as "1,234" does
    // not parse and comes back unchanged, as does an empty or null value.
    const double d = value.toString().trimmed().toDouble(&ok);
    if (!ok)
        return value.toString();
    const long long n = std::llround(d); // halves away from zero
    // The sign is left out while grouping, or -123 would become "-,123". 1234567.5 rounds to
    // 1234568; commas go in at 4 and then 1, from the right so that earlier positions stay valid,
    // giving "1,234,568". -0.4 rounds to 0 and shows no minus.
    QString digits = QString::number(std::llabs(n));
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

void paintFocus(QWidget* input, bool focused, const QColor& left) {
    QPalette pal = input->palette();
    const QColor c = focused ? Focused : left;
    // Edits paint their field from Base, while buttons and check boxes draw on Button and Window,
    // so one colour goes to the three roles. Only a check box also needs its background filled.
    pal.setColor(QPalette::Base, c);
    pal.setColor(QPalette::Button, c);
    pal.setColor(QPalette::Window, c);
    input->setPalette(pal);
    input->setAutoFillBackground(qobject_cast<QCheckBox*>(input) != nullptr);
}

namespace {

bool isInput(QObject* o) {
    return qobject_cast<QLineEdit*>(o) || qobject_cast<QComboBox*>(o) || qobject_cast<QCheckBox*>(o);
}

// One object serves every input wired under its root and keeps only the colour for left inputs, so
// nothing in it depends on which input is being handled.
class InputHabits : public QObject {
public:
    InputHabits(QObject* parent, const QColor& left) : QObject(parent), m_left(left) {}
    const QColor& left() const { return m_left; }
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::FocusIn:
            paintFocus(w, true, m_left);
            selectProposal(qobject_cast<QLineEdit*>(w));
            break;
        case QEvent::FocusOut:
            paintFocus(w, false, m_left);
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The focus moves on, and the control still sees the key.
                QWidget* next = w->nextInFocusChain();
                // The focus chain is a ring, so the walk ends at the latest back at this control,
                // and then the focus stays. Labels, disabled inputs and controls on hidden pages
                // are passed over: from an edit followed by a label, a disabled edit and a check
                // box, Enter goes to the check box.
                while (next && next != w && (!(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled() ||
                                             !next->isVisibleTo(w->window())))
                    next = next->nextInFocusChain();
                if (next && next != w)
                    next->setFocus(Qt::TabFocusReason);
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    // A text the program put into the edit (a proposed "0", a code loaded with a row) and not
    // typed over since is selected when the edit is entered, however it is entered, so that
    // typing replaces it instead of being added to it ("010", "JOB-0JOB-3"). After the mouse
    // press has placed the cursor.
    static void selectProposal(QLineEdit* e) {
        // setText() clears the modified flag and typing sets it, which tells a proposed text from
        // a typed one. Combo and check boxes arrive here as null.
        if (!e || e->isReadOnly() || !e->inputMask().isEmpty() || e->isModified() || e->text().isEmpty())
            return;
        // The state is tested again because the focus may have moved or a key arrived meanwhile;
        // with the edit as context, the call is dropped if the edit is destroyed first.
        QTimer::singleShot(0, e, [e] {
            if (e->hasFocus() && !e->isModified())
                e->selectAll();
        });
    }

    QColor m_left;
};

class WheelFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Window objects see a wheel event before the widget does; letting it pass there leaves
        // the conversion to the widget's turn.
        if (event->type() != QEvent::Wheel || !watched->isWidgetType())
            return false;
        const auto* wheel = static_cast<QWheelEvent*>(event);
        QWidget* target = QApplication::focusWidget();
        if (!target)
            target = static_cast<QWidget*>(watched);
        const int key = wheel->angleDelta().y() > 0 ? Qt::Key_Up : Qt::Key_Down;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // sendEvent() delivers before it returns, so the key event can live on the stack. The
        // wheel event itself is then swallowed, or the view would scroll as well.
        QApplication::sendEvent(target, &press);
        return true;
    }
};

int& wheelHolders() {
    static int n = 0;
    return n;
}
WheelFilter*& wheelFilter() {
    static WheelFilter* f = nullptr;
    return f;
}

} // namespace

void keepReadable(QWidget* input) {
    QPalette readable = input->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        readable.setColor(QPalette::Disabled, role, Qt::black);
    input->setPalette(readable);
    // An editable combo box shows its value in an inner edit, which needs the same colours.
    if (auto* combo = qobject_cast<QComboBox*>(input); combo && combo->lineEdit())
        keepReadable(combo->lineEdit());
}

void applyInputHabits(QWidget* root, const QColor& left) {
    static const QString name = QStringLiteral("zovekInputHabits");
    // The filter class has no Q_OBJECT, so it is found by name and cast. A later call for the same
    // root reuses it, with the colour the first call gave.
    auto* habits = static_cast<InputHabits*>(root->findChild<QObject*>(name, Qt::FindDirectChildrenOnly));
    if (!habits) {
        habits = new InputHabits(root, left);
        habits->setObjectName(name);
    }
    const QList<QWidget*> all = root->findChildren<QWidget*>();
    for (QWidget* w : all) {
        // The mark makes repeated calls harmless: after controls are added, a second call wires
        // only the new ones. An input already wired through a nested root keeps that root's
        // filter.
        if (!isInput(w) || w->property("zovekHabits").toBool())
            continue;
        w->setProperty("zovekHabits", true);
        w->installEventFilter(habits);
        keepReadable(w);
        paintFocus(w, false, habits->left());
    }
}

namespace {
// Turns typed text to upper case before the edit takes it, so its change handler sees it once.
class UpperCase : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        // Any text is accepted, so this validator changes letters but blocks no typing.
        return Acceptable;
    }
};
} // namespace

void typeUpperCase(QLineEdit* edit) {
    TypingLimit::addValidator(edit, new UpperCase(edit));
}

WheelAsArrows::WheelAsArrows() {
    // Only the step from 0 to 1 installs the filter. With two holders the count goes to 2, and the
    // first to go leaves it in place.
    if (wheelHolders()++ == 0 && qApp) {
        wheelFilter() = new WheelFilter;
        qApp->installEventFilter(wheelFilter());
    }
}

WheelAsArrows::~WheelAsArrows() {
    // The application may already be gone when the last holder dies, but the filter still has to
    // be deleted.
    if (--wheelHolders() == 0 && wheelFilter()) {
        if (qApp)
            qApp->removeEventFilter(wheelFilter());
        delete wheelFilter();
        wheelFilter() = nullptr;
    }
}

// The base call comes first because it fills the text and alignment replaced below. fitColumns()
// keeps sizes by column and value, so the text must not depend on anything else, such as the row.
// Strings outside the number columns are measured there from displayText(), so a change to their
// text here has to be made there too.
void BandDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->backgroundBrush = band(index.column(), m_bands);
    // Dates read as everywhere in the program, whatever the desktop's locale.
    if (const QVariant v = index.data(); v.typeId() == QMetaType::QDate)
        option->text = v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (m_numbers.contains(index.column())) {
        option->text = formatThousands(index.data());
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    } else if (m_centred.contains(index.column())) {
        option->displayAlignment = Qt::AlignCenter;
    }
}

void setupGrid(QAbstractItemView* grid, const QList<int>& numberColumns, Bands bands) {
    // A view does not own its delegate, so the grid is made its parent.
    grid->setItemDelegate(new BandDelegate(numberColumns, grid, bands));
    KeepCodesWhole(grid);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette pal = grid->palette();
    pal.setColor(QPalette::Base, ScreenBack);
    grid->setPalette(pal);
    if (auto* table = qobject_cast<QTableView*>(grid)) {
        table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
        table->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background: rgb(166,202,240); }"));
        table->verticalHeader()->setDefaultSectionSize(22);
        // A list squeezed by the inputs around it still shows a few rows.
        // (The title row is not sized yet before the grid has a list: counted as one more row.)
        table->setMinimumHeight(4 * 22 + 2 * table->frameWidth() +
                                std::max(0, table->horizontalHeader()->sizeHint().height() - 22));
    }
}

} // namespace Look
