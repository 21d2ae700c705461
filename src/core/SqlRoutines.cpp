/*
 * Turns lookup conditions into one SELECT with bound values, runs it, and converts rows, cells and
 * typed text into the plain strings that screens work with. Both public lookups go through
 * runLookup, which settles requests that cannot match before any query, then lets LookupSql build
 * the text and its values side by side, and runs them on a query of its own from the shared DM.
 * There, names must pass CheckIdentifier while values travel as "?" parameters. Failures are
 * thrown as DbError, whereas finding nothing is an ordinary result.
 */
#include "core/SqlRoutines.h"
#include "core/LikeFilter.h"
#include "core/DM.h"
#include "core/Schema.h"
#include "platform/Dialogs.h"
#include "platform/ExcelRows.h"
#include "platform/NumberFormat.h"
#include "platform/StrictReading.h"

#include <QDate>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

// Returns its own argument, so it can stand inside an expression; the reference lives only as long
// as the string passed in. An empty name throws too, because the pattern needs at least one
// character. "--" is tested separately since it would start an SQL comment.
const QString& CheckIdentifier(const QString& name) {
    static const QRegularExpression ok(QStringLiteral("^[A-Za-z0-9_$(),*+ .|]+$"));
    if (!ok.match(name).hasMatch() || name.contains(QStringLiteral("--")))
        throw DbError(QStringLiteral("잘못된 이름입니다: ") + name);
    return name;
}

// Values are appended to binds in the order their "?" markers appear, and binds is not cleared
// first, so pass an empty list. It must not be null when mode 1 has conditions.
QString LookupSql(const QString& table, int mode, const QList<SqlCond>& conds, const QString& field,
                  QVariantList* binds) {
    QString sql = QStringLiteral("Select ") + CheckIdentifier(field) + QStringLiteral(" from ") + CheckIdentifier(table);
    if (mode != 1)
        return sql;
    QStringList items;
    for (const SqlCond& c : conds) {
        const QString& n = CheckIdentifier(c.name);
        switch (c.kind) {
        case SqlText:
            items << n + QStringLiteral(" = ?");
            binds->append(c.value);
            break;
        case SqlNumber: {
            // The value as it stands: a text that is no number finds nothing, never another number.
            const Strict::Number number = Strict::readNumber(c.value, {30, 30});
            if (!number.ok())
                throw DbError(QStringLiteral("'") + c.value + QStringLiteral("'은(는) 숫자가 아닙니다."));
            items << n + QStringLiteral(" = ?");
            binds->append(number.text);
            break;
        }
        case SqlDate: {
            const QDate d = Strict::readDate(c.value.trimmed());
            if (!d.isValid())
                throw DbError(QStringLiteral("'") + c.value + QStringLiteral("'은(는) 날짜가 아닙니다."));
            // One condition takes three values here, in the order year, month, day. Comparing the
            // parts ignores any time of day stored in the column.
            items << QStringLiteral("((Extract (Year From %1) = ?) and (Extract (Month From %1) = ?) and "
                                    "(Extract (Day From %1) = ?))").arg(n);
            *binds << d.year() << d.month() << d.day();
            break;
        }
        default:
            break;
        }
    }
    if (!items.isEmpty())
        sql += QStringLiteral(" Where ") + items.join(QStringLiteral(" and "));
    return sql;
}

bool LongerThanColumn(const QString& table, const QString& column, QStringView value) {
    const int width = Schema::columnWidth(table, column.trimmed().toUpper());
    if (width <= 0)
        return false;
    // Only trailing blanks go: for a width of 2, "AB  " still fits, but " AB" counts as 3 and is
    // too long.
    while (!value.isEmpty() && value.back() == u' ')
        value.chop(1); // blanks past the end are no part of a stored value
    return Strict::characters(value) > width;
}

// Runs of "%" shrink to one, which matches the same rows: "a%%%b" is bound as "a%b". The
// always-false condition has no marker, so it leaves binds untouched and the two stay in step.
QString LikeCondition(const QString& column, QStringView pattern, QVariantList* binds) {
    QString bound;
    bound.reserve(pattern.size());
    for (const QChar c : pattern)
        if (c != u'%' || !bound.endsWith(u'%'))
            bound.append(c);
    // Past 8,000 characters the pattern asks for over 4,000 besides "%": more than any column holds.
    if (Strict::characters(bound) > 8000)
        return QStringLiteral("1 = 0");
    binds->append(bound);
    // The cast gives the parameter a width of its own, so a pattern longer than the column is not
    // refused.
    return column + QStringLiteral(" LIKE CAST(? AS VARCHAR(8000))");
}

namespace {

// Runs the lookup on a query of its own, so that a list kept open on qryOpen is not disturbed.
bool runLookup(const QString& table, int mode, const QList<SqlCond>& conds, const QString& field, QString* value) {
    if (mode == 1 && (conds.isEmpty() || conds.first().name.trimmed().isEmpty() ||
                      conds.first().value.trimmed().isEmpty()))
        return false;
    // Other modes must stop here, as LookupSql would treat them like mode 0 and read the whole
    // table.
    if (mode != 0 && mode != 1)
        return false;
    // A text longer than its column names no row: it finds nothing without being bound, as the
    // engine refuses a parameter its column cannot hold.
    if (mode == 1)
        for (const SqlCond& c : conds)
            if (c.kind == SqlText && LongerThanColumn(table, c.name, c.value))
                return false;
    QVariantList binds;
    const QString sql = LookupSql(table, mode, conds, field, &binds);
    QSqlQuery q = DM->newQuery();
    q.setForwardOnly(true);
    if (!DM->OpenQuery(q, sql, binds))
        throw DbError(DM->lastError());
    if (!q.next())
        return false;
    if (value) {
        // A number is written whole, whatever form the driver hands it over in; a text as it is.
        const QVariant v = q.value(0);
        *value = v.typeId() == QMetaType::QString && !Excel::isNumberType(q.record().field(0).metaType().id())
                     ? v.toString()
                     : NumberFormat::plain(v);
    }
    return true;
}
} // namespace

// No row leaves the text empty, just as a row with an empty text does; use RecordExists to tell
// the two apart.
QString LookupValue(const QString& table, int mode, const QList<SqlCond>& conds, const QString& field) {
    QString v;
    runLookup(table, mode, conds, field, &v);
    return v;
}

bool RecordExists(const QString& table, int mode, const QList<SqlCond>& conds, const QString& field) {
    return runLookup(table, mode, conds, field, nullptr);
}

// Checking goes on after a blank cell, so a row with two gaps shows two boxes. Rows with a blank
// key column are skipped; with no key columns given, every row is checked. No grid counts as
// passed.
bool CheckGridRows(const QAbstractItemModel* grid, const QList<int>& keyCols, const QList<int>& requiredCols) {
    bool result = true;
    if (!grid)
        return result;
    auto cell = [grid](int r, int c) { return grid->index(r, c).data(Qt::DisplayRole).toString().trimmed(); };
    for (int r = 0; r < grid->rowCount(); ++r) {
        bool keyed = true;
        for (int k : keyCols)
            if (cell(r, k).isEmpty()) {
                keyed = false;
                break;
            }
        if (!keyed)
            continue;
        for (int c : requiredCols) {
            if (!cell(r, c).isEmpty())
                continue;
            const QString title = grid->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            Dialogs::message(QString::number(r + 1) + QStringLiteral("번째 줄의 ") + title +
                                 QStringLiteral(" 항목이 잘못 입력되었습니다."),
                             QStringLiteral("오류"), Dialogs::Icon::Error, Dialogs::Ok);
            result = false;
        }
    }
    return result;
}

// Characters are dropped, not judged: "1,250" becomes "1250", but "1-2" stays as it is and is left
// for IsDecimalText to reject.
QString NumericText(const QString& text) {
    QString kept;
    for (const QChar c : text)
        if (c == QLatin1Char('-') || c == QLatin1Char('.') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            kept.append(c);
    const QString t = kept.trimmed();
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("."))
        return QStringLiteral("0");
    return kept;
}

// A sign may only lead and at least one digit is needed: "12." and ".5" pass, while "", "-" and
// "1.2.3" fail.
bool IsDecimalText(const QString& cleaned) {
    static const QRegularExpression re(QStringLiteral("^-?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    return re.match(cleaned).hasMatch();
}

QString FieldText(const QSqlRecord& record, int field) {
    const QSqlField f = record.field(field);
    const QVariant v = f.value();
    if (v.isNull())
        return {};
    // Either the column's declared type or the value's own type is enough, as a driver may deliver
    // a decimal column as text.
    return Excel::isNumberType(f.metaType().id()) || Excel::isNumberType(v.typeId()) ? NumberFormat::plain(v)
                                                                                      : v.toString();
}

// An unknown name gives index -1, for which Qt returns an empty field, so the result is an empty
// text.
QString FieldText(const QSqlRecord& record, const QString& name) { return FieldText(record, record.indexOf(name)); }

RowRecords::RowRecords(const QSqlQuery& query) : m_shape(query.record()) {}

// Fills a copy of the stored shape by column position, so the query must be the one the shape was
// read from and must stand on a row.
QSqlRecord RowRecords::current(const QSqlQuery& query) const {
    QSqlRecord row = m_shape;
    for (int i = 0; i < row.count(); ++i)
        row.setValue(i, query.value(i));
    return row;
}

// The query must already have been run, since its shape is read first. Reading starts after the
// current row and leaves the query past its last one.
QList<QSqlRecord> ReadRecords(QSqlQuery& query) {
    const RowRecords records(query);
    QList<QSqlRecord> rows;
    while (query.next())
        rows << records.current(query);
    return rows;
}
