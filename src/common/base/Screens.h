#pragma once
// common/base: the pieces every screen is built of (look, masks, grid model, mode keys, the
// screen registry and the interfaces screens drive each other by, session). Uses core and platform only.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QMdiArea;

// The screen openers: every screen class is registered once by its class name with a factory
// and the kind of window it opens as. showOrCreate() keeps at most one instance per class:
// an open one is brought forward, else one is created and shown. A module opens a screen of a
// module built later by its class name, without including it.
namespace Screens {

enum class WindowKind {
    MdiChild,  // a maximised child of the main window's MDI area
    OwnWindow, // a window of its own above the main window
    Modal,     // created for one modal use and destroyed after it
    StayOnTop, // a window of its own that stays above the other windows
};

// What closing a screen does: most are destroyed (the next opening creates a new one); lookup
// dialogs and the scheduled uploaders only hide and are shown again by the next opening.
enum class Closing { Destroy, Hide };

using Factory = std::function<QWidget*()>;

void registerScreen(const QString& className, Factory factory, WindowKind kind = WindowKind::MdiChild,
                    Closing closing = Closing::Destroy);
bool isRegistered(const QString& className);
// Every registered class name, sorted.
QStringList registeredClasses();
WindowKind kindOf(const QString& className);

// The MDI area that MdiChild screens open in (set by the main window; none in some tests,
// where MdiChild screens open as plain windows).
void setMdiArea(QMdiArea* area);
QMdiArea* mdiArea();

// Opens the screen; returns its instance (for Modal: nullptr after the dialog closed).
QWidget* showOrCreate(const QString& className);
// Makes a new instance of a registered class without showing it or keeping it as the class's
// open instance, for a caller that fills it and shows it itself (a modal store filled before
// it opens); the caller owns it. nullptr when the class is not registered.
QWidget* create(const QString& className);
// The open instance of a class, or nullptr.
QWidget* find(const QString& className);

// The approval openers: open the screen, then select page `index` of its page control
// (the QTabWidget named PageControl1, in any letter case), whether it was open already or not.
// nullptr, and no page selected, when the screen could not be opened.
QWidget* showPage(const QString& className, int index);
// Selects a page of a screen's page control; false when it has none or the index is out of range.
bool selectPage(QWidget* screen, int index);

template <class T> T* find() { return qobject_cast<T*>(find(QString::fromLatin1(T::staticMetaObject.className()))); }
template <class T> T* showOrCreate() {
    return qobject_cast<T*>(showOrCreate(QString::fromLatin1(T::staticMetaObject.className())));
}
template <class T> void registerScreen(WindowKind kind = WindowKind::MdiChild, Closing closing = Closing::Destroy) {
    registerScreen(QString::fromLatin1(T::staticMetaObject.className()), [] { return new T(); }, kind, closing);
}

// Closes every open screen (tests, logout).
void closeAll();
// Closes one screen: its MDI sub-window when it has one (the "종료" buttons).
void closeScreen(QWidget* screen);
// Frees a screen at once, without closing it first (no question, nothing saved): what a driving
// screen does with the screen it has just driven. Its class's next opening creates a new one.
void destroyNow(QWidget* screen);

} // namespace Screens

// Registers a screen class when the program starts: place one in the screen's .cpp,
//   static const Screens::Registrar<TFWK2032_F> registrar;
// (module libraries are linked whole, so these objects are always kept).
namespace Screens {
template <class T> struct Registrar {
    explicit Registrar(WindowKind kind = WindowKind::MdiChild, Closing closing = Closing::Destroy) {
        registerScreen<T>(kind, closing);
    }
};
} // namespace Screens
