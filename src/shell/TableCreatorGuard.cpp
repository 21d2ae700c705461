/*
 * Puts a login check before RunTableCreator, which may drop an existing table. The single-item
 * functions ask allowed() about their item, while the run over all tables asks once, for
 * All_Table, before its loop. No state is kept here between calls.
 */
#include "shell/TableCreatorGuard.h"
#include "core/DM.h"
#include "shell/AdminLogin.h"

namespace {
// Creating a missing table drops nothing; dropping an administrator's table needs the login.
bool allowed(const Schema::CreatorItem& item) {
    return !item.masterItem || !DM->tableExists(item.table) || AdminLogin::mayRunTableCreator(item.item);
}
} // namespace

CreatorResult GuardedRunTableCreator(const Schema::CreatorItem& item) {
    if (!allowed(item)) {
        CreatorResult refused; // nothing asked, nothing dropped
        refused.tableExists = DM->tableExists(item.table);
        return refused;
    }
    return RunTableCreator(item);
}

bool GuardedTableCreator(const QString& itemOrTable) {
    const Schema::CreatorItem* item = Schema::creatorItem(itemOrTable);
    if (!item)
        item = Schema::creatorItemForTable(itemOrTable);
    return item && allowed(*item) && RunTableCreator(*item).tableExists;
}

bool GuardedCreateAllTables() {
    const bool mayDrop = AdminLogin::mayRunTableCreator(QStringLiteral("All_Table"));
    bool all = true;
    // The creator call stands left of && so that it still runs after an earlier failure. A skipped
    // existing table leaves the result true.
    for (const QString& name : Schema::allTablesOrder()) {
        const Schema::CreatorItem* item = Schema::creatorItem(name);
        if (!item)
            all = false;
        else if (mayDrop || !DM->tableExists(item->table))
            all = RunTableCreator(*item).tableExists && all;
    }
    return all;
}
