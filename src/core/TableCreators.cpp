/*
 * Drops and recreates tables from their Schema definitions, asking the operator on the way.
 * RunTableCreator does the work for one item; the other two functions look items up by name and
 * reduce its result to whether the table exists afterwards.
 */
#include "core/TableCreators.h"
#include "core/DM.h"
#include "core/RecreateTable.h"
#include "platform/Dialogs.h"

using namespace Qt::StringLiterals;

CreatorResult RunTableCreator(const Schema::CreatorItem& item) {
    CreatorResult result;
    const TableDef* def = Schema::table(item.table);
    if (!DM || !def)
        return result;

    if (!Dialogs::askYesNo(u"정말로 삭제 하시겠습니까? 데이타를 삭제하면 다시 복구할 수 없습니다.!!! "_s, u"삭제확인"_s)) {
        // The outcome stays Declined, but the caller still learns whether the table is there.
        result.tableExists = DM->tableExists(item.table);
        return result;
    }

    // Our own scratch queries must not keep the table open while it is dropped.
    DM->qryOpen.finish();
    DM->qryExec.finish();
    const bool dropped = DM->ExecQuery(DM->qryOpen, u"DROP TABLE "_s + def->name);
    // Taken at once, before further calls on DM could replace it.
    const QString dropError = DM->lastError();
    // Whether the table is still there decides, not what the DROP returned.
    if (DM->tableExists(def->name)) {
        // Open on another screen or another client: the engine keeps it, rows included.
        QString text = TableInUseText(item.stem);
        if (!dropError.isEmpty())
            text += u"\n"_s + dropError;
        Dialogs::info(text, u"알림"_s);
        result.outcome = CreatorOutcome::InUse;
        result.tableExists = true;
        return result;
    }
    // A failed DROP with no table left means there was none to drop, so creation is asked for
    // separately; after a successful DROP it follows without a second question.
    if (!dropped && !Dialogs::askYesNo(item.questionStem + u"테이블이 없습니다.!!! 생성할까요? "_s, u" 테이블생성 유무"_s))
        return result;

    if (!DM->ExecQuery(DM->qryExec, Schema::createTableSql(*def))) {
        Dialogs::info(item.failureStem + u"테이블 생성도중 에러발생!!!"_s, u"알림"_s);
        result.outcome = CreatorOutcome::Failed;
        result.tableExists = DM->tableExists(def->name);
        return result;
    }
    // A failed index only slows searches; the next connection makes it.
    Schema::createIndexes(*DM, *def);
    Dialogs::info(item.stem + u"테이블이 신규로 생성되었습니다.!!!"_s, u"테이블 신규 생성확인"_s);
    result.outcome = CreatorOutcome::Created;
    result.tableExists = true;
    return result;
}

bool CreateTableByMenu(const QString& itemOrTable) {
    const Schema::CreatorItem* item = Schema::creatorItem(itemOrTable);
    if (!item)
        item = Schema::creatorItemForTable(itemOrTable);
    return item && RunTableCreator(*item).tableExists;
}

bool CreateAllTables() {
    bool all = true;
    for (const QString& name : Schema::allTablesOrder()) {
        const Schema::CreatorItem* item = Schema::creatorItem(name);
        // The loop goes on after a failure, and a declined item whose table exists still counts as
        // success.
        if (!item || !RunTableCreator(*item).tableExists)
            all = false;
    }
    return all;
}
