#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// Reaching the main window ("ZOVEK_F") from the screens it opens, by object names only, so that
// they need not include it: its menu items, submenus and tool buttons are found by name.
namespace MainWindowLink {

// The main window among the top-level widgets, or nullptr.
QWidget* mainWindow();
// Enables or shows the named items (menu items, submenus, tool buttons); missing names are skipped.
void setItemsEnabled(const QStringList& names, bool enabled);
void setItemsVisible(const QStringList& names, bool visible);
// Calls a slot of the main window by name (queued=false: at once). False when there is no
// main window or no such slot.
bool invoke(const char* slot);

} // namespace MainWindowLink
