#pragma once
// The construction works as every construction screen reads them: the works listed with their
// contractor, a work by its code, the distinct work names for the name lists, and the SQL of an
// amount taken to whole won the way the query totals take it.
#include <QString>
#include <QStringList>

class QSqlQuery;

namespace Works {

// The works with their contractor (A the work, B the contractor); a work whose contractor is
// missing is not listed.
QString joinFrom();
// The same rows for a read of all of them (a total): the contractors are matched in memory, the
// code joined as an expression keeping their key out, instead of a key lookup for each work.
QString wholeJoinFrom();

// One work with its contractor's name; found is false when the code names none.
struct Work {
    bool found = false;
    QString code, name, custCd, custNm, mngCode, inDate, outDate, rsAmt;
};
Work find(const QString& code);
// The columns find() reads (A the work, B the contractor), first in a select of a screen's own,
// and the work read from them.
QString workColumns();
Work readWork(const QSqlQuery& row);

// The distinct names of the listed works, in the list's order.
QStringList names();

// The sum over the rows of an amount column of at most two places, each amount taken to whole won
// with halves to the even neighbour and NULL as 0: an aggregate giving a whole number (column
// names come from code only).
QString wholeWonSumSql(const QString& column);

// "#,##0" of a whole number of any size a 64-bit total holds.
QString groupedWhole(qint64 value);

} // namespace Works
