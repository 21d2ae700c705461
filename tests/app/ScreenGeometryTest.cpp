// Every registered screen opens whole: opened through its opener in the real main window at the
// program's design size (1280 x 1024) and at 800 x 600, each button, input, grid and caption on
// every page is shown whole where the user sees it (or in a scroll area that scrolls to it), its
// text not cut, no button over another, and nothing cut off by a rounded-corner mask taken before
// the layout settled.
#include "ScreenOpening.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QScreen>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

bool isControl(QWidget* w) {
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
           qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
           qobject_cast<QAbstractItemView*>(w);
}

// A caption a user reads: a label or a group's title with text.
bool isCaption(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w))
        return !l->text().trimmed().isEmpty() && l->pixmap().isNull();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return !g->title().trimmed().isEmpty();
    return false;
}

// Parts that Qt places itself (the tab bar's scroll arrows, a grid's corner button, the title
// bar of an MDI sub-window).
bool placedByQt(QWidget* w, QWidget* screen) {
    for (QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget())
        if (qobject_cast<QTabBar*>(p) || qobject_cast<QAbstractItemView*>(p) || qobject_cast<QScrollBar*>(p) ||
            qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QTextEdit*>(p) ||
            qobject_cast<QPlainTextEdit*>(p))
            return true;
    return false;
}

QString widgetName(QWidget* w) {
    QString text;
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        text = b->text();
    else if (auto* l = qobject_cast<QLabel*>(w))
        text = l->text().left(30);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        text = g->title();
    return QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName() + u" \""_s + text + u'"';
}

// The scroll area whose viewport `a` is, if any.
QAbstractScrollArea* scrollAreaOf(QWidget* a) {
    auto* area = qobject_cast<QAbstractScrollArea*>(a->parentWidget());
    return area && area->viewport() == a ? area : nullptr;
}

// A scroll bar the user can move to reach what lies beyond the viewport.
bool scrolls(QScrollBar* bar) { return bar->isVisible() && bar->maximum() > bar->minimum(); }

// Where the control is cut off on its way up to its window: by an ancestor that clips it and
// does not scroll in that direction. Empty when the user sees it whole or can scroll to it.
QString cutBy(QWidget* w) {
    QRect r = w->rect();
    QWidget* child = w;
    for (QWidget* a = w->parentWidget(); a && !child->isWindow(); child = a, a = a->parentWidget()) {
        r.translate(child->pos());
        if (a->rect().contains(r))
            continue;
        QAbstractScrollArea* area = scrollAreaOf(a);
        const bool cutAcross = r.left() < 0 || r.right() > a->rect().right();
        const bool cutAlong = r.top() < 0 || r.bottom() > a->rect().bottom();
        const bool reachable = area && (!cutAcross || scrolls(area->horizontalScrollBar())) &&
                               (!cutAlong || scrolls(area->verticalScrollBar()));
        if (!reachable)
            return widgetName(a) + QStringLiteral(" (%1x%2 at %3,%4 in %5x%6)")
                                   .arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y())
                                   .arg(a->width()).arg(a->height());
        r = r.intersected(a->rect());
        if (r.isEmpty()) // wholly scrolled out of sight, and reachable
            return {};
    }
    return {};
}

// The width a control needs to show its whole text.
int textWidth(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->sizeHint().width();
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) || qobject_cast<QGroupBox*>(w))
        return w->minimumSizeHint().width();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text().isEmpty() ? 0 : b->fontMetrics().horizontalAdvance(b->text()) + 4;
    return 0;
}

bool wraps(QWidget* w) {
    auto* l = qobject_cast<QLabel*>(w);
    return l && l->wordWrap();
}

// A caption narrower than its text (the user reads "데이터" for "데이터 백업"), or a wrapped one
// lower than its lines.
bool textCut(QWidget* w) {
    if (wraps(w))
        return w->height() < w->heightForWidth(w->width()) - 2;
    return w->width() < textWidth(w) - 2;
}

// A list shows a few rows, and a title over every column it shows.
QStringList gridFaults(QTableView* grid) {
    QStringList faults;
    const int row = grid->verticalHeader()->defaultSectionSize();
    if (grid->viewport()->height() < 2 * row)
        faults << widgetName(grid) + QStringLiteral(": shows less than two rows (%1 pixels)").arg(grid->viewport()->height());
    if (!grid->horizontalHeader()->isVisible() || !grid->model())
        return faults;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c) && grid->columnWidth(c) > 20 &&
            grid->model()->headerData(c, Qt::Horizontal).toString().trimmed().isEmpty())
            faults << widgetName(grid) + QStringLiteral(": column %1 has no title").arg(c);
    return faults;
}

// What is wrong with the controls shown now, one line each.
QStringList faultsShown(QWidget* screen) {
    QStringList faults;
    const QList<QWidget*> all = screen->findChildren<QWidget*>();
    QList<QWidget*> buttons;
    for (QWidget* w : all) {
        if (!(isControl(w) || isCaption(w)) || !w->isVisibleTo(screen) || placedByQt(w, screen))
            continue;
        if (!w->isVisible() || w->rect().isEmpty()) {
            faults << widgetName(w) + u": not shown"_s;
            continue;
        }
        if (const QString by = cutBy(w); !by.isEmpty())
            faults << widgetName(w) + u": cut off by "_s + by;
        else if (textCut(w))
            faults << widgetName(w) + QStringLiteral(": text cut (%1x%2, needs %3)")
                                      .arg(w->width())
                                      .arg(w->height())
                                      .arg(wraps(w) ? QStringLiteral("height %1").arg(w->heightForWidth(w->width()))
                                                    : QStringLiteral("width %1").arg(textWidth(w)));
        if (qobject_cast<QAbstractButton*>(w))
            buttons << w;
        if (auto* grid = qobject_cast<QTableView*>(w))
            faults << gridFaults(grid);
        for (QWidget* a = w; a; a = a == screen ? nullptr : a->parentWidget()) {
            const QRegion mask = a->mask();
            if (mask.isEmpty())
                continue;
            const QPoint centre = w->mapTo(a, w->rect().center());
            if (mask.boundingRect() != a->rect() || !mask.contains(centre)) {
                faults << widgetName(w) + u": masked off by "_s + widgetName(a);
                break;
            }
        }
    }
    // Buttons of one row never lie over each other.
    for (int i = 0; i < buttons.size(); ++i)
        for (int j = i + 1; j < buttons.size(); ++j)
            if (buttons[i]->parentWidget() == buttons[j]->parentWidget() &&
                buttons[i]->geometry().intersects(buttons[j]->geometry()))
                faults << widgetName(buttons[i]) + u": lies over "_s + widgetName(buttons[j]);
    return faults;
}

// Every page of every page control in turn; a window of its own fits the screen (the test
// platform's screen is 800 x 600).
QStringList faultsOnEveryPage(QWidget* screen) {
    QStringList faults = faultsShown(screen);
    if (screen->isWindow()) {
        const QSize room = screen->screen()->availableSize();
        if (screen->minimumWidth() > room.width() || screen->minimumHeight() > room.height())
            faults << QStringLiteral("needs %1x%2, more than the screen's %3x%4")
                          .arg(screen->minimumWidth()).arg(screen->minimumHeight()).arg(room.width()).arg(room.height());
    }
    const QList<QTabWidget*> tabs = screen->findChildren<QTabWidget*>();
    for (QTabWidget* t : tabs) {
        const int was = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabEnabled(i) || !t->isTabVisible(i))
                continue;
            t->setCurrentIndex(i);
            TestSupport::processEvents();
            for (const QString& f : faultsShown(screen))
                if (!faults.contains(f))
                    faults << t->tabText(i) + u": "_s + f;
        }
        t->setCurrentIndex(was);
    }
    return faults;
}

class ScreenGeometryTest : public ScreenOpening::ProgramFixture {
protected:
    // Opens the class as the program does and returns what is wrong with it.
    QStringList open(const QString& className) {
        QStringList faults;
        if (Screens::kindOf(className) == Screens::WindowKind::Modal) {
            // A modal screen is looked at while it waits for its answer.
            QTimer::singleShot(0, [&faults] {
                if (QWidget* modal = QApplication::activeModalWidget()) {
                    faults = faultsOnEveryPage(modal);
                    modal->close();
                }
            });
            Screens::showOrCreate(className);
            return faults;
        }
        QPointer<QWidget> screen = ScreenOpening::open(*m_window, className);
        if (!screen)
            return {u"did not open"_s};
        TestSupport::settle(); // a screen that closes itself has done so
        if (!screen)
            return {u"closed itself"_s};
        faults = faultsOnEveryPage(screen);
        Screens::closeAll();
        TestSupport::processEvents();
        return faults;
    }
};

// The program's design width, and the smallest screen it is used on; each with half the screens,
// so that ctest spreads the four over the processors.
struct GeometryCase {
    int width, height;
    int part; // of Parts
};
constexpr int Parts = 2;
constexpr GeometryCase kGeometryCases[] = {{1280, 1024, 0}, {1280, 1024, 1}, {800, 600, 0}, {800, 600, 1}};

class EveryScreenGeometry : public ScreenGeometryTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(EveryScreenGeometry, OpensWhole) {
    const QStringList classes = Screens::registeredClasses();
    ASSERT_GT(classes.size(), 30);
    const GeometryCase size = GetParam();
    m_window->showNormal();
    m_window->resize(size.width, size.height);
    ASSERT_TRUE(TestSupport::settle());
    const std::string what = std::to_string(size.width) + "x" + std::to_string(size.height);
    for (qsizetype i = size.part; i < classes.size(); i += Parts) {
        const QString& c = classes.at(i);
        const QStringList faults = open(c);
        EXPECT_TRUE(faults.isEmpty()) << what << ": " << c.toStdString() << "\n  "
                                      << faults.join(u"\n  "_s).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRegisteredScreen, EveryScreenGeometry, ::testing::ValuesIn(kGeometryCases),
                         [](const ::testing::TestParamInfo<GeometryCase>& i) {
                             return std::to_string(i.param.width) + "x" + std::to_string(i.param.height) + "_" +
                                    std::to_string(i.param.part + 1);
                         });

} // namespace
