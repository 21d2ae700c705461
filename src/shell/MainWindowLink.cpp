/*
 * Finds the main window by its object name and acts on its named items or slots through Qt's
 * meta-object system. Without a main window the setters do nothing and invoke() returns false.
 */
#include "shell/MainWindowLink.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMetaObject>
#include <QWidget>

namespace MainWindowLink {

namespace {
template <class Apply> void forEachItem(const QStringList& names, Apply apply) {
    QWidget* main = mainWindow();
    if (!main)
        return;
    for (const QString& name : names) {
        // Menus are tried first: a QMenu is also a QWidget, but its entry in the parent menu is
        // controlled through menuAction().
        if (auto* menu = main->findChild<QMenu*>(name)) {
            apply(menu->menuAction());
        } else if (auto* action = main->findChild<QAction*>(name)) {
            apply(action);
        } else if (auto* widget = main->findChild<QWidget*>(name)) {
            apply(widget);
        }
    }
}
} // namespace

QWidget* mainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("ZOVEK_F"))
            return w;
    return nullptr;
}

void setItemsEnabled(const QStringList& names, bool enabled) {
    forEachItem(names, [enabled](auto* item) { item->setEnabled(enabled); });
    // The main window keeps its actions' states itself and would otherwise undo this.
    QWidget* main = mainWindow();
    // The slot is looked up first because invokeMethod() prints a warning for a missing one.
    // AllowItems() skips names that are not actions, so submenu names may be passed too.
    if (main && main->metaObject()->indexOfSlot("AllowItems(QStringList,bool)") >= 0)
        QMetaObject::invokeMethod(main, "AllowItems", Qt::DirectConnection, Q_ARG(QStringList, names),
                                  Q_ARG(bool, enabled));
}

void setItemsVisible(const QStringList& names, bool visible) {
    forEachItem(names, [visible](auto* item) { item->setVisible(visible); });
}

bool invoke(const char* slot) {
    QWidget* main = mainWindow();
    return main && QMetaObject::invokeMethod(main, slot, Qt::DirectConnection);
}

} // namespace MainWindowLink
