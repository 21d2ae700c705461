#pragma once
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

// Small, stable hooks through which other parts of the shell join the main window without the
// main window knowing them: the notice, the daily backup and the actions of other screens.
// Register from a static object in your .cpp (the shell library is linked whole):
//   static const bool reg = [] { MainWindowHooks::onSecondTick().push_back(&CheckBackup); return true; }();
namespace MainWindowHooks {

using ShowHook = std::function<void()>;
using TickHook = std::function<void(const QDateTime& now)>;
using Clock = std::function<QDateTime()>;

// Run each time the main window is shown (after the logo screen, before the lock).
std::vector<ShowHook>& onShow();
// Run by the main window's one-second clock, with the clock's time, also while it is hidden.
std::vector<TickHook>& onSecondTick();

// The clock the one-second timer reads (tests install a fixed one); defaults to the system time.
void setClock(Clock clock);
QDateTime now();

// Actions of the main window whose work belongs to another part (backup "Databak", restore
// "DataRec", notice load "ToolBtn99", the table creators ...): the action is enabled only
// once a handler is registered for its id.
void setActionHandler(const QString& actionId, std::function<void()> handler);
std::function<void()> actionHandler(const QString& actionId);

} // namespace MainWindowHooks
