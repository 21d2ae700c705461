/*
 * Writes one supply line to its table as an insert, an update or a delete. SaveSupplyLine runs
 * attempt, which opens a transaction, builds the statement for the request's mode and commits. A
 * failure comes back as the database's text, and that text decides whether the whole attempt runs
 * again.
 */
#include "materials/SupplySave.h"
#include "core/Conflicts.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "core/Stock.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// The line's key condition: its date, its number and the key columns of the loaded line.
QString keyCondition(const SupplyTable& t, const SupplyRequest& r, QVariantList* binds) {
    // Adds to binds rather than filling it, so a caller must already have bound whatever stands
    // before WHERE.
    QString where = u" WHERE "_s + CheckIdentifier(t.dateColumn) + u" = ? AND SEQ_NO = ?"_s;
    *binds << r.date << r.seq;
    for (int i = 0; i < t.keyColumns.size(); ++i) {
        where += u" AND "_s + CheckIdentifier(t.keyColumns.at(i)) + u" = ?"_s;
        *binds << r.key.value(i);
    }
    return where;
}

SupplyResult attempt(const SupplyTable& t, const SupplyRequest& r) {
    SupplyResult res;
    Transaction tx;
    if (!tx.active()) {
        res.error = DM->lastError();
        return res;
    }
    QSqlQuery q = DM->newQuery();
    QString sql;
    QVariantList binds;
    if (r.mode == 1) {
        if (!DM->OpenQuery(q, u"SELECT MAX(SEQ_NO) FROM "_s + CheckIdentifier(t.table) + u" WHERE "_s +
                                  CheckIdentifier(t.dateColumn) + u" = ?"_s,
                           {r.date})) {
            res.error = DM->lastError();
            return res;
        }
        // MAX over a date without lines still returns a row, holding NULL, so numbering starts at
        // 1; a highest number of 7 gives 8.
        res.seq = q.next() && !q.value(0).isNull() ? q.value(0).toInt() + 1 : 1;
        QStringList marks, names;
        for (const QString& c : t.columns)
            names << CheckIdentifier(c);
        // The two extra marks are for the date and SEQ_NO: nine columns need eleven.
        for (qsizetype i = 0; i < t.columns.size() + 2; ++i)
            marks << u"?"_s;
        sql = u"INSERT INTO "_s + CheckIdentifier(t.table) + u" ("_s + CheckIdentifier(t.dateColumn) +
              u", SEQ_NO, "_s + names.join(u", "_s) + u") VALUES ("_s + marks.join(u", "_s) + u")"_s;
        binds << r.date << res.seq << r.values;
    } else if (r.mode == 2) {
        QStringList sets;
        for (const QString& c : t.columns)
            sets << CheckIdentifier(c) + u" = ?"_s;
        // The SET values go in first; keyCondition then appends the key's, matching the order of
        // the marks.
        binds = r.values;
        sql = u"UPDATE "_s + CheckIdentifier(t.table) + u" SET "_s + sets.join(u", "_s) + keyCondition(t, r, &binds);
        res.seq = r.seq;
    } else {
        // Any mode other than 1 or 2 ends here.
        sql = u"DELETE FROM "_s + CheckIdentifier(t.table) + keyCondition(t, r, &binds);
        res.seq = r.seq;
    }
    if (!DM->ExecQuery(q, sql, binds) || !tx.commit()) {
        res.error = DM->lastError();
        return res;
    }
    res.ok = true;
    return res;
}

} // namespace

SupplyResult SaveSupplyLine(const SupplyTable& table, const SupplyRequest& request) {
    // Each attempt replaces res whole, so the retry test reads the latest error.
    SupplyResult res;
    // Another workstation's line took the number a moment ago: number again.
    Conflicts::Retry([&] { return (res = attempt(table, request)).ok; },
                     [&] { return Conflicts::IsLostRace(res.error); });
    return res;
}
