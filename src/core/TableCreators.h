#pragma once
#include "core/Schema.h"

#include <QString>

// The table creators of the database menu: each drops its table after a confirmation and creates
// it again, empty, from its definition. The boxes go through Dialogs.

enum class CreatorOutcome {
    Declined, // the operator said No: nothing changed
    Created,  // the table was (re)created, empty
    InUse,    // the table exists but the database refused to drop it: it keeps its rows
    Failed,   // the CREATE failed: the table is missing
};

struct CreatorResult {
    CreatorOutcome outcome = CreatorOutcome::Declined;
    bool tableExists = false; // whether the table exists afterwards

    // Whether the menu item (and "전체 테이블 생성") is to be disabled after the run: only when
    // the table now exists; a declined or failed run leaves the item as it was.
    bool disablesItem() const { return outcome == CreatorOutcome::Created || outcome == CreatorOutcome::InUse; }
};

// Runs the creator of one item.
CreatorResult RunTableCreator(const Schema::CreatorItem& item);
// Runs the creator of a menu item, named by the item ("Mtr_Table") or by its table ("TF_ENG_LOCA").
// True when the table exists afterwards. Unknown names run nothing and give false.
bool CreateTableByMenu(const QString& itemOrTable);
// "전체 테이블 생성": every creator in turn, each with its own questions (a No skips that table).
// True when every created table exists afterwards.
bool CreateAllTables();
