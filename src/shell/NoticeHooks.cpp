// Joins the notice to the main window: its show, its one-second clock and "공지로드".
#include "core/DM.h"
#include "shell/Notices.h"

#if __has_include("shell/MainWindowHooks.h")
#include "shell/MainWindowHooks.h"

namespace {
const bool registered = [] {
    Notices::setClock([] { return MainWindowHooks::now(); });
    MainWindowHooks::onShow().push_back([] {
        try {
            Notices::refreshSwitch();
        } catch (const DbError&) {
            // No notice table: the switch keeps its last value and the show goes on.
        }
        Notices::showIfDue(MainWindowHooks::now());
    });
    MainWindowHooks::onSecondTick().push_back([](const QDateTime& now) { Notices::tick(now); });
    MainWindowHooks::setActionHandler(QStringLiteral("ToolBtn99"),
                                      [] { Notices::showIfDue(MainWindowHooks::now()); });
    return true;
}();
} // namespace
#endif
