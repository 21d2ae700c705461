#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QMenu;
class QSystemTrayIcon;
class QWidget;

// A window's icon in the desktop's notification area, shared by the main window and the
// scheduled uploaders: "트레이로 숨기기" hides the window behind the icon, a double click on
// the icon shows it again and the icon's menu holds the window's own items. Where the desktop
// has no notification area the window is minimised instead, so it can always be found again.
class WindowTray : public QObject {
    Q_OBJECT
public:
    struct Item {
        QString text;
        QString objectName;
        std::function<void()> handler;
    };

    // The icon carries the window's icon; `restore` runs on a double click.
    WindowTray(QWidget* window, const QString& menuName, const QList<Item>& items, std::function<void()> restore);
    ~WindowTray() override;

    QSystemTrayIcon* icon() const { return m_icon; }
    QMenu* menu() const { return m_menu; }
    void setToolTip(const QString& tip);

    // Hides the window behind the tray icon; true when it went into the tray, false when the
    // desktop has none and the window was minimised.
    bool hideToTray();
    // Removes the icon (the window is closing).
    void removeIcon();

    // A short notice beside the icon (shown only where there is a notification area); the last
    // one is kept for whoever looks.
    void notify(const QString& title, const QString& text);
    QString lastNotice() const { return m_lastNotice; }

    // Whether the desktop has a notification area (tests may pretend either way).
    static bool available();
    static void setAvailableForTests(int available); // -1: ask the desktop

private:
    QPointer<QWidget> m_window;
    QSystemTrayIcon* m_icon = nullptr;
    QMenu* m_menu = nullptr;
    QString m_lastNotice;
};
