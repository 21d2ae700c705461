/*
 * Runs the tray class over a plain window twice, first with a tray forced present, then with none.
 * Each pass hides the window, reads the state of window and icon, then fires the icon's signal and
 * the menu's actions from code, so nobody has to click a desktop tray.
 */
#include "common/alarms/WindowTray.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>
#include <gtest/gtest.h>

// The tray class of the main window and the scheduled uploaders: into the tray where the
// desktop has one, minimised where it has none; the icon's menu and double click reach the window.
TEST(WindowTrayTest, HidesIntoTheTrayOrMinimisesWithoutOne) {
    for (const bool hasTray : {true, false}) {
        SCOPED_TRACE(hasTray);
        WindowTray::setAvailableForTests(hasTray ? 1 : 0);
        QWidget window;
        window.setWindowTitle(QStringLiteral("에너지 사용량 업로드 등록 프로그램"));
        int restored = 0, closed = 0;
        auto* tray = new WindowTray(&window, QStringLiteral("Popupmenu1"),
                                    {{QStringLiteral("프로그램 열기"), QStringLiteral("Hr_Setup"), [&] { ++restored; }},
                                     {QStringLiteral("프로그램 닫기"), QStringLiteral("Hr_Close"), [&] { ++closed; }}},
                                    [&] { window.show(); });
        window.show();
        // Qt still counts a minimised window as visible, so without a tray both window checks
        // below hold together.
        EXPECT_EQ(tray->hideToTray(), hasTray);
        EXPECT_EQ(window.isVisible(), !hasTray);
        EXPECT_EQ(window.isMinimized(), !hasTray);
        EXPECT_EQ(tray->icon()->isVisible(), hasTray);
        EXPECT_EQ(tray->icon()->toolTip(), window.windowTitle());

        // In the tray pass the window is hidden at this point, so seeing it again shows that the
        // callback ran.
        emit tray->icon()->activated(QSystemTrayIcon::DoubleClick);
        EXPECT_TRUE(window.isVisible());
        QMenu* menu = window.findChild<QMenu*>(QStringLiteral("Popupmenu1"));
        ASSERT_TRUE(menu);
        menu->findChild<QAction*>(QStringLiteral("Hr_Setup"))->trigger();
        menu->findChild<QAction*>(QStringLiteral("Hr_Close"))->trigger();
        EXPECT_EQ(restored, 1);
        EXPECT_EQ(closed, 1);

        tray->notify(QStringLiteral("업로드"), QStringLiteral("총 3 건 저장"));
        EXPECT_EQ(tray->lastNotice(), QStringLiteral("총 3 건 저장"));
    }
    // The setting is static and outlives the loop; without this the 0 of the last pass would reach
    // later tests in the same process.
    WindowTray::setAvailableForTests(-1);
}
