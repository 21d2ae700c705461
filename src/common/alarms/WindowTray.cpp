/*
 * Keeps a window reachable through a tray icon while it is hidden. Construction prepares the icon
 * and menu but shows nothing; hideToTray and notify show the icon, removeIcon and the destructor
 * hide it. Both showing paths ask available() first, which the test override can decide.
 */
#include "common/alarms/WindowTray.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

namespace {
// -1 leaves the answer to the desktop, 0 forces no and any other value from 0 up forces yes.
int& availableOverride() {
    static int value = -1;
    return value;
}
} // namespace

WindowTray::WindowTray(QWidget* window, const QString& menuName, const QList<Item>& items,
                       std::function<void()> restore)
    : QObject(window), m_window(window) {
    const QIcon icon = window->windowIcon().isNull() ? QApplication::windowIcon() : window->windowIcon();
    m_icon = new QSystemTrayIcon(icon, this);
    m_icon->setToolTip(window->windowTitle());
    // The menu belongs to the window so that it is found (and destroyed) with it.
    m_menu = new QMenu(window);
    m_menu->setObjectName(menuName);
    for (const Item& item : items)
        m_menu->addAction(item.text, this, item.handler)->setObjectName(item.objectName);
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this, [restore](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::DoubleClick && restore)
            restore();
    });
}

// The icon is a child of this object, so it still exists here and is deleted only afterwards.
WindowTray::~WindowTray() { m_icon->hide(); }

// Longer tips are cut to their first 63 characters.
void WindowTray::setToolTip(const QString& tip) { m_icon->setToolTip(tip.left(63)); }

bool WindowTray::available() {
    return availableOverride() >= 0 ? availableOverride() != 0 : QSystemTrayIcon::isSystemTrayAvailable();
}

void WindowTray::setAvailableForTests(int isAvailable) { availableOverride() = isAvailable; }

bool WindowTray::hideToTray() {
    if (!m_window)
        return false;
    if (!available()) {
        m_window->showMinimized();
        return false;
    }
    // The icon appears before the window goes, so there is something to double-click.
    m_icon->show();
    m_window->hide();
    return true;
}

void WindowTray::removeIcon() { m_icon->hide(); }

void WindowTray::notify(const QString& title, const QString& text) {
    m_lastNotice = text;
    if (available() && QSystemTrayIcon::supportsMessages()) {
        m_icon->show();
        m_icon->showMessage(title, text, QSystemTrayIcon::Information, 10000);
    }
}
