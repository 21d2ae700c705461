#include "common/base/Screens.h"
#include "common/base/Driven.h"

#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

namespace Screens {

namespace {
struct Entry {
    Factory factory;
    WindowKind kind = WindowKind::MdiChild;
    Closing closing = Closing::Destroy;
    QPointer<QWidget> instance;
};

QHash<QString, Entry>& registry() {
    static QHash<QString, Entry> r;
    return r;
}

QPointer<QMdiArea>& area() {
    static QPointer<QMdiArea> a;
    return a;
}

// Keeps a screen at least as large as its layout needs, and never below the least size it was
// made with: squeezed smaller, its inputs and captions would be cut (a screen larger than the MDI
// area scrolls there). A wrapped note is as tall as its lines at the width it gets, which layouts
// do not work out by themselves.
class WholeScreen : public QObject {
public:
    explicit WholeScreen(QWidget* screen) : QObject(screen), m_screen(screen), m_least(screen->minimumSize()) {
        screen->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_screen) {
            if (event->type() == QEvent::Resize)
                fitLines(static_cast<QLabel*>(watched));
            return false;
        }
        const bool sized = event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show;
        if (sized && !m_notesWatched) {
            m_notesWatched = true;
            const QList<QLabel*> labels = m_screen->findChildren<QLabel*>();
            for (QLabel* l : labels)
                if (l->wordWrap()) {
                    l->installEventFilter(this);
                    fitLines(l);
                }
        }
        if (sized)
            fit();
        return false;
    }

private:
    static void fitLines(QLabel* l) {
        const int h = l->heightForWidth(l->width());
        if (h > 0 && h != l->minimumHeight())
            l->setMinimumHeight(h);
    }
    void fit() {
        QLayout* l = m_screen->layout();
        if (!l)
            return;
        const QSize need = m_least.expandedTo(l->totalMinimumSize());
        if (need != m_screen->minimumSize())
            m_screen->setMinimumSize(need);
        // A maximised sub-window follows its screen only when the area is resized.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(m_screen->parentWidget()))
            if (const QSize grown = sub->size().expandedTo(sub->minimumSizeHint()); grown != sub->size())
                sub->resize(grown);
    }

    QWidget* m_screen;
    QSize m_least;
    bool m_notesWatched = false;
};

// Closes or frees a screen's sub-window. The screens of the main window are maximized: when the
// maximized one goes, the one that comes forward is maximized too (the MDI area itself would show
// it at its normal size, and every screen after it).
void removeKeepingMaximized(QMdiSubWindow* sub, bool free) {
    const QPointer<QMdiArea> area = sub->mdiArea();
    const bool maximized = area && sub->isMaximized();
    if (free)
        delete sub; // takes the screen with it
    else
        sub->close();
    if (!maximized || !area)
        return;
    if (QMdiSubWindow* next = area->activeSubWindow(); next && !next->isMaximized())
        next->showMaximized();
}
} // namespace

void registerScreen(const QString& className, Factory factory, WindowKind kind, Closing closing) {
    Entry& e = registry()[className];
    e.factory = std::move(factory);
    e.kind = kind;
    e.closing = closing;
}

bool isRegistered(const QString& className) { return registry().contains(className); }

QStringList registeredClasses() {
    QStringList names = registry().keys();
    names.sort();
    return names;
}

WindowKind kindOf(const QString& className) {
    return registry().value(className).kind;
}

void setMdiArea(QMdiArea* a) { area() = a; }
QMdiArea* mdiArea() { return area(); }

QWidget* find(const QString& className) {
    auto it = registry().find(className);
    return it == registry().end() ? nullptr : it->instance.data();
}

QWidget* showOrCreate(const QString& className) {
    auto it = registry().find(className);
    if (it == registry().end() || !it->factory)
        return nullptr;
    Entry& e = *it;
    if (e.instance) {
        QWidget* top = e.instance->parentWidget() && qobject_cast<QMdiSubWindow*>(e.instance->parentWidget())
                           ? e.instance->parentWidget()
                           : e.instance.data();
        top->show();
        top->raise();
        top->activateWindow();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(top); sub && area())
            area()->setActiveSubWindow(sub);
        return e.instance;
    }
    QWidget* w = e.factory();
    if (!w)
        return nullptr;
    w->setAttribute(Qt::WA_DeleteOnClose, e.closing == Closing::Destroy);
    if (w->objectName().isEmpty())
        w->setObjectName(className);
    if (!w->property("zovekWhole").toBool()) { // a kept instance comes back with its keeper
        w->setProperty("zovekWhole", true);
        new WholeScreen(w);
    }
    switch (e.kind) {
    case WindowKind::Modal:
        if (auto* d = qobject_cast<QDialog*>(w)) {
            e.instance = w;
            const QPointer<QDialog> alive(d);
            d->exec();
            // Ended by Escape (hidden, not closed): freed all the same, the next use makes a new one.
            if (alive && e.closing == Closing::Destroy)
                alive->deleteLater();
            return nullptr;
        }
        w->setWindowModality(Qt::ApplicationModal);
        e.instance = w;
        w->show();
        return w;
    case WindowKind::MdiChild:
        e.instance = w;
        if (area()) {
            QMdiSubWindow* sub = area()->addSubWindow(w);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->showMaximized();
        } else {
            w->show();
        }
        return w;
    case WindowKind::OwnWindow:
    case WindowKind::StayOnTop:
        e.instance = w;
        // Owned by the program's window: above it, not above other programs or hidden behind it.
        if (area() && !w->parentWidget())
            w->setParent(area()->window(), w->windowFlags() | Qt::Window);
        w->setWindowFlag(Qt::Window, true);
        w->setWindowFlag(Qt::WindowStaysOnTopHint, e.kind == WindowKind::StayOnTop);
        // A dialog closed by Escape is hidden only: closed, so that it is freed as its "종료" does.
        if (auto* d = qobject_cast<QDialog*>(w); d && e.closing == Closing::Destroy)
            QObject::connect(d, &QDialog::finished, d, &QWidget::close);
        w->show();
        w->raise();
        w->activateWindow();
        return w;
    }
    return w;
}

QWidget* create(const QString& className) {
    const auto it = registry().constFind(className);
    if (it == registry().constEnd() || !it->factory)
        return nullptr;
    QWidget* w = it->factory();
    if (w && w->objectName().isEmpty())
        w->setObjectName(className);
    return w;
}

bool selectPage(QWidget* screen, int index) {
    if (!screen)
        return false;
    const QList<QTabWidget*> tabs = screen->findChildren<QTabWidget*>();
    for (QTabWidget* t : tabs) {
        if (t->objectName().compare(QLatin1String("PageControl1"), Qt::CaseInsensitive) != 0)
            continue;
        if (index < 0 || index >= t->count())
            return false;
        t->setCurrentIndex(index);
        return true;
    }
    return false;
}

QWidget* showPage(const QString& className, int index) {
    QWidget* w = showOrCreate(className);
    selectPage(w, index);
    return w;
}

void closeAll() {
    for (Entry& e : registry()) {
        if (e.instance) {
            QWidget* w = e.instance;
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
                sub->close();
            w->close();
            delete e.instance.data();
        }
    }
}

void closeScreen(QWidget* screen) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget()))
        removeKeepingMaximized(sub, false);
    else
        screen->close();
}

void destroyNow(QWidget* screen) {
    if (!screen)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget()))
        removeKeepingMaximized(sub, true);
    else
        delete screen;
}

} // namespace Screens

DrivenScreen* Driven::of(QWidget* screen) { return dynamic_cast<DrivenScreen*>(screen); }
