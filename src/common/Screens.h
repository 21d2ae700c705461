#pragma once
#include <QPointer>
#include <QString>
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
};

using Factory = std::function<QWidget*()>;

void registerScreen(const QString& className, Factory factory, WindowKind kind = WindowKind::MdiChild);
bool isRegistered(const QString& className);
WindowKind kindOf(const QString& className);

// The MDI area that MdiChild screens open in (set by the main window; none in some tests,
// where MdiChild screens open as plain windows).
void setMdiArea(QMdiArea* area);
QMdiArea* mdiArea();

// Opens the screen; returns its instance (for Modal: nullptr after the dialog closed).
QWidget* showOrCreate(const QString& className);
// The open instance of a class, or nullptr.
QWidget* find(const QString& className);

template <class T> T* find() { return qobject_cast<T*>(find(QString::fromLatin1(T::staticMetaObject.className()))); }
template <class T> T* showOrCreate() {
    return qobject_cast<T*>(showOrCreate(QString::fromLatin1(T::staticMetaObject.className())));
}
template <class T> void registerScreen(WindowKind kind = WindowKind::MdiChild) {
    registerScreen(QString::fromLatin1(T::staticMetaObject.className()), [] { return new T(); }, kind);
}

// Closes every open screen (tests, logout).
void closeAll();

} // namespace Screens

// Registers a screen class when the program starts: place one in the screen's .cpp,
//   static const Screens::Registrar<TFWK2032_F> registrar;
// (module libraries are linked whole, so these objects are always kept).
namespace Screens {
template <class T> struct Registrar {
    explicit Registrar(WindowKind kind = WindowKind::MdiChild) { registerScreen<T>(kind); }
};
} // namespace Screens
