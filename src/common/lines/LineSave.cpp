/*
 * Writes a grid's lines to one table under one owner key, all inside a single transaction.
 * SaveGridLines() copies the line numbers, lets attempt() build its statements from the LineTable
 * and run them line by line, and has Conflicts::Retry repeat the whole try when the error is a
 * lost race. Numbers changed on the way stay in the copy and reach the caller's lines only after a
 * commit. ExecSaveSql() stands apart and runs one statement with its binds.
 */
#include "common/lines/LineSave.h"
#include "core/Conflicts.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "core/Stock.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// Needs at least one scope column, since attempt() appends " AND " and the number's condition to
// the result. Columns OWNER and DAY give "OWNER = ? AND DAY = ?", so the scope values must be
// bound in that same order.
QString where(const LineTable& t) {
    QStringList parts;
    for (const QString& c : t.scopeColumns)
        parts << CheckIdentifier(c) + u" = ?"_s;
    return parts.join(u" AND "_s);
}

// One try inside its own transaction; numbers changed by it land in `numbers`.
LineSaveResult attempt(const LineTable& t, const QVariantList& scope, int mode, const QList<GridLine>& lines,
                       QList<int>* numbers) {
    LineSaveResult res;
    Transaction tx;
    if (!tx.active())
        return {false, -1, DM->lastError()};
    const QString number = CheckIdentifier(t.numberColumn);
    const QString scopeWhere = where(t);
    QStringList columns = t.scopeColumns;
    columns << t.numberColumn << t.valueColumns;
    for (const QString& c : columns)
        CheckIdentifier(c);
    // One mark per column: two scope columns, the number and three values make six columns, so one
    // "?" and five repeats of ", ?".
    const QString insert = u"INSERT INTO "_s + CheckIdentifier(t.table) + u" ("_s + columns.join(u", "_s) +
                           u") VALUES (?"_s + u", ?"_s.repeated(columns.size() - 1) + u")"_s;
    QStringList sets;
    for (const QString& c : t.valueColumns)
        sets << c + u" = ?"_s;
    const QString update = u"UPDATE "_s + t.table + u" SET "_s + sets.join(u", "_s) + u" WHERE "_s + scopeWhere +
                           u" AND "_s + number + u" = ?"_s;
    const QString exists = u"SELECT 1 FROM "_s + t.table + u" WHERE "_s + scopeWhere + u" AND "_s + number + u" = ?"_s;
    const QString next = u"SELECT MAX("_s + number + u") FROM "_s + t.table + u" WHERE "_s + scopeWhere;
    auto fail = [&res](int row) {
        res.ok = false;
        res.failedRow = row;
        res.error = DM->lastError();
        return res;
    };
    QSqlQuery q = DM->newQuery();
    for (int i = 0; i < lines.size(); ++i) {
        const GridLine& line = lines.at(i);
        int n = (*numbers)[i];
        if (mode == 1) {
            if (!DM->OpenQuery(q, exists, scope + QVariantList{n}))
                return fail(line.gridRow);
            // The row found may be one this same try inserted: of two new lines both numbered 3,
            // the second finds the first and moves on to MAX + 1.
            if (q.next()) {
                if (line.stored) {
                    if (t.updateStored && !DM->ExecQuery(q, update, line.values + scope + QVariantList{n}))
                        return fail(line.gridRow);
                    continue;
                }
                // Taken meanwhile: the owner's next number.
                if (!DM->OpenQuery(q, next, scope) || !q.next())
                    return fail(line.gridRow);
                n = q.value(0).toInt() + 1;
                (*numbers)[i] = n;
            }
            if (!DM->ExecQuery(q, insert, scope + QVariantList{n} + line.values))
                return fail(line.gridRow);
        } else if (mode == 2) {
            if (!DM->ExecQuery(q, update, line.values + scope + QVariantList{n}))
                return fail(line.gridRow);
        }
    }
    if (!tx.commit())
        return {false, -1, DM->lastError()};
    return res;
}

} // namespace

bool ExecSaveSql(const QString& sql, const QVariantList& binds, QString* error, qint64* affected) {
    QSqlQuery q = DM->newQuery();
    if (DM->ExecQuery(q, sql, binds)) {
        if (affected)
            *affected = q.numRowsAffected();
        return true;
    }
    if (error)
        *error = DM->lastError();
    return false;
}

LineSaveResult SaveGridLines(const LineTable& t, const QVariantList& scope, int mode, QList<GridLine>* lines) {
    LineSaveResult res;
    QList<int> numbers;
    Conflicts::Retry(
        [&] {
            // Every try starts again from the numbers the grid sent, because a number picked in a
            // rolled-back try may no longer be the owner's next one.
            numbers.clear();
            for (const GridLine& l : std::as_const(*lines))
                numbers << l.number;
            return (res = attempt(t, scope, mode, *lines, &numbers)).ok;
        },
        [&] { return Conflicts::IsLostRace(res.error); });
    if (res.ok)
        for (int i = 0; i < lines->size(); ++i)
            (*lines)[i].number = numbers.at(i);
    return res;
}
