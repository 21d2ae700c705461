// The database menu's work: the table creators and the SQL script runners of the schema.
#include "core/Schema.h"
#include "core/SqlScript.h"
#include "shell/MainWindowHooks.h"
#include "shell/TableCreatorGuard.h"
#include "shell/UZOVEK.h"

namespace {

// After a creator the items follow the tables that now exist.
void recheckItems() {
    if (TZOVEK_F* w = TZOVEK_F::instance())
        w->UpdateCreatorItems();
}

const bool registered = [] {
    for (const Schema::CreatorItem& c : Schema::creatorItems()) {
        const QString item = c.item;
        MainWindowHooks::setActionHandler(item, [item] {
            GuardedTableCreator(item); // an administrator's item runs only after its login
            recheckItems();
        });
    }
    MainWindowHooks::setActionHandler(QStringLiteral("All_Table"), [] {
        GuardedCreateAllTables(); // drops existing tables only after the database administrator's login
        recheckItems();
    });
    for (const ScriptItem& s : scriptItems()) {
        const QString prefix = s.prefix;
        MainWindowHooks::setActionHandler(s.item, [prefix] { RunSqlScript(prefix); });
    }
    MainWindowHooks::setActionHandler(QStringLiteral("Table_vit"), [] {
        if (TZOVEK_F* w = TZOVEK_F::instance())
            w->Table_vitClick();
    });
    return true;
}();

} // namespace
