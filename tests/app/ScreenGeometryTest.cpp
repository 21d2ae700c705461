// Every registered screen opens whole: opened through its opener in the real main window, at the
// window's first size and at a small one, each button and input on every page is shown, inside
// the screen and not cut off by a rounded-corner mask taken before the layout settled.
#include "ScreenOpening.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

bool isControl(QWidget* w) {
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
           qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
}

// Parts that Qt places itself (the tab bar's scroll arrows, a grid's corner button).
bool placedByQt(QWidget* w, QWidget* screen) {
    for (QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget())
        if (qobject_cast<QTabBar*>(p) || qobject_cast<QAbstractItemView*>(p) || qobject_cast<QScrollBar*>(p) ||
            qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p))
            return true;
    return false;
}

// What a control must lie inside: the screen, or the contents of the scroll area that holds it
// (a panel taller than a small window scrolls).
QWidget* frameOf(QWidget* w, QWidget* screen) {
    for (QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr);
            area && area->widget() == p)
            return p;
    return screen;
}

QString nameOf(QWidget* w) {
    QString text;
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        text = b->text();
    return QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName() + u" \""_s + text + u'"';
}

// What is wrong with the controls shown now, one line each.
QStringList faultsShown(QWidget* screen) {
    QStringList faults;
    const QList<QWidget*> all = screen->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!isControl(w) || !w->isVisibleTo(screen) || placedByQt(w, screen))
            continue;
        QWidget* frame = frameOf(w, screen);
        const QRect r(w->mapTo(frame, QPoint(0, 0)), w->size());
        if (!w->isVisible() || r.isEmpty())
            faults << nameOf(w) + u": not shown"_s;
        else if (!frame->rect().contains(r))
            faults << nameOf(w) + u": outside the screen"_s;
        for (QWidget* a = w; a; a = a == screen ? nullptr : a->parentWidget()) {
            const QRegion mask = a->mask();
            if (mask.isEmpty())
                continue;
            const QPoint centre = w->mapTo(a, w->rect().center());
            if (mask.boundingRect() != a->rect() || !mask.contains(centre)) {
                faults << nameOf(w) + u": masked off by "_s + nameOf(a);
                break;
            }
        }
    }
    return faults;
}

// Every page of every page control in turn.
QStringList faultsOnEveryPage(QWidget* screen) {
    QStringList faults = faultsShown(screen);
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
        TestSupport::processEvents(20);
        if (!screen)
            return {u"closed itself"_s};
        faults = faultsOnEveryPage(screen);
        Screens::closeAll();
        TestSupport::processEvents();
        return faults;
    }
};

TEST_F(ScreenGeometryTest, EveryRegisteredScreenOpensWhole) {
    const QStringList classes = Screens::registeredClasses();
    ASSERT_GT(classes.size(), 30);

    struct Size {
        const char* what;
        QSize size; // invalid: the window's first (maximised) size
    };
    const Size sizes[] = {{"first size", QSize()}, {"small window", QSize(800, 500)}};
    for (const Size& s : sizes) {
        if (s.size.isValid()) {
            m_window->showNormal();
            m_window->resize(s.size);
            TestSupport::processEvents(20);
        }
        for (const QString& c : classes) {
            const QStringList faults = open(c);
            EXPECT_TRUE(faults.isEmpty()) << s.what << ": " << c.toStdString() << "\n  "
                                          << faults.join(u"\n  "_s).toStdString();
        }
    }
}

} // namespace
