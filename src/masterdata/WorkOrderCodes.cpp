/*
 * Decides whether a master code may be deleted, first against a fixed list of placeholder codes
 * and then against the stored work orders. Either refusal shows its own box, so a caller only has
 * to stop on false.
 */
#include "masterdata/WorkOrderCodes.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace WorkOrderCodes {

bool isPlaceholder(const QString& column, const QString& code) {
    struct Placeholder {
        const char* column;
        const char* code;
    };
    static const Placeholder placeholders[] = {
        {"PART_CD", "PART-0"}, {"EQJOB_CD", "EQJOB-0"}, {"DLY_CODE", "DLY-0"}, {"DLY_CODE", "0"}};
    // The column matches in any letter case, the code exactly: part_cd with PART-0 is a
    // placeholder, PART_CD with part-0 is not.
    for (const Placeholder& p : placeholders)
        if (column.compare(QLatin1String(p.column), Qt::CaseInsensitive) == 0 && code == QLatin1String(p.code))
            return true;
    return false;
}

bool mayDelete(const QString& column, const QString& code) {
    if (isPlaceholder(column, code)) {
        Dialogs::message(u"새 작업 접수에 쓰이는 기본 코드이므로 삭제할 수 없습니다."_s, u"알림"_s,
                         Dialogs::Icon::Information);
        return false;
    }
    if (!DM->tableExists(u"TF_WK_INOUT"_s))
        return true;
    QSqlQuery q = DM->newQuery();
    // A column name cannot be bound as a parameter, so it passes CheckIdentifier before joining
    // the text.
    const QString sql = u"SELECT FIRST 1 1 FROM TF_WK_INOUT WHERE "_s + CheckIdentifier(column) + u" = ?"_s;
    if (DM->OpenQuery(q, sql, {code}) && q.next()) {
        Dialogs::message(u"작업 접수/처리 내역에서 사용하는 코드이므로 삭제할 수 없습니다."_s, u"알림"_s,
                         Dialogs::Icon::Information);
        return false;
    }
    return true;
}

} // namespace WorkOrderCodes
