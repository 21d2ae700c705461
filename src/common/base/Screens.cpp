#include "common/base/Screens.h"
#include "common/base/Driven.h"

#include <QDialog>
#include <QHash>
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
    switch (e.kind) {
    case WindowKind::Modal:
        if (auto* d = qobject_cast<QDialog*>(w)) {
            e.instance = w;
            d->exec();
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
        w->setWindowFlag(Qt::Window, true);
        w->setWindowFlag(Qt::WindowStaysOnTopHint, e.kind == WindowKind::StayOnTop);
        w->show();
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
        sub->close();
    else
        screen->close();
}

void destroyNow(QWidget* screen) {
    if (!screen)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget()))
        delete sub; // takes the screen with it
    else
        delete screen;
}

} // namespace Screens

DrivenScreen* Driven::of(QWidget* screen) { return dynamic_cast<DrivenScreen*>(screen); }
