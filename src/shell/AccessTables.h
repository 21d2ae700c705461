#pragma once
#include <QStringList>
#include <vector>

// Who may use what, as data: the operator rights, the grades and the module switches.
namespace AccessTables {

// An operator right: its flag column of TF_LOGINFIX, the right's caption on the operator screen
// and the actions and menus it enables ("N" in the column denies it).
struct Right {
    int number; // YES_CHK<number>
    const char16_t* caption;
    QStringList actions;
    QStringList menus;
};

// What a grade enables beyond the rights: actions, menus and the login panel's buttons.
struct Grade {
    QString grade; // "1" to "5"
    QStringList actions;
    QStringList menus;
    QStringList buttons;
};

// A module switch (column MNU<number> of TF_FMSMNU, ModuleSwitches) and what it hides when off.
struct Switch {
    int number;
    QStringList menus;
    QStringList actions;
    int page;        // tool-button page hidden with it (-1: none)
    bool treePanel;  // the tree panel
};

const std::vector<Right>& rights();
const std::vector<Grade>& grades();
const std::vector<Switch>& switches();
// The main menu's top entries that stay locked until a login.
const QStringList& lockedMenus();
// The flag columns a login reads, YES_CHK1 to YES_CHK24 as numbers.
QList<int> rightNumbers();

const Grade* grade(const QString& grade);

} // namespace AccessTables
