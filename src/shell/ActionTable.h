#pragma once
#include <QString>
#include <vector>

// The main window's menus, tool buttons and tree menu as data. Every entry is one action: its
// menu item, its tool buttons and its tree node are the same QAction, so an enabled state, a
// right or a module switch reaches all three at once.
namespace ActionTable {

enum Flag : unsigned {
    NoFlag = 0,
    Hidden = 1,        // never shown (kept for the screens that call it by name)
    BeforeLogin = 2,   // usable while the window is locked
    TreeDirect = 4,    // its tree node acts even while the action is disabled
    TreeLast = 8,      // its tree node goes after all its siblings
    NeverByLogin = 16, // locked at show and enabled by no login
    Creator = 32,      // a table-creation item: usable while its table is missing
};

// A menu or sub-menu; parent empty for the main menu's top entries (in order).
struct Menu {
    const char* id;
    const char* parent;
    const char16_t* caption;
};

struct Action {
    const char* id;          // object name of the action and its menu item
    const char* menu;        // menu that holds the item; empty: no menu item (buttons only), "-": the menu bar
    const char16_t* caption;
    const char* screen;      // screen class opened by show-or-create; empty: a handler
    const char16_t* tree;    // "/"-separated path of its tree node; empty: none
    int treeSwitch;          // the module switch whose "N" leaves the tree node out (0: none)
    int page;                // page of the opened screen's page control to select (-1: none)
    const char* shortcut;
    unsigned flags;
    const char* table;       // table of a creator item
};

// Where a tool button sits: a tool-button page 0..11, the two short bars beside the pages, the
// bottom of the window.
enum Bar { UpperBar = 100, LowerBar = 101, BottomBar = 102 };

struct Button {
    const char* name;
    int bar;
    const char16_t* caption;
    const char* action;
};

struct Page {
    const char* name;
    const char16_t* caption;
};

// A tree group node that a module switch leaves out with everything below it.
struct TreeGroup {
    const char16_t* path;
    int treeSwitch;
};

const std::vector<Menu>& menus();
const std::vector<Action>& actions();
const std::vector<Button>& buttons();
const std::vector<Page>& pages();
const std::vector<TreeGroup>& treeGroups();

const Action* find(const QString& id);
// The status-bar hint of an action or button caption.
QString hint(const QString& id, const QString& caption);

} // namespace ActionTable
