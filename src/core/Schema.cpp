#include "core/Schema.h"
#include "core/DM.h"
#include "platform/Paths.h"

#include <QCryptographicHash>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

const ColumnDef* TableDef::column(const QString& columnName) const {
    for (const ColumnDef& c : columns)
        if (c.name.compare(columnName.trimmed(), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

namespace {

// The indexed forms of a ContainingSearch column: its suffix from a position (1 is the column
// itself) and its length. Queries must use the same expressions for the indexes to serve them.
QString suffixExpression(const QString& column, int position) {
    return position == 1 ? column : u"SUBSTRING(%1 FROM %2)"_s.arg(column).arg(position);
}
QString lengthExpression(const QString& column) {
    return u"CHAR_LENGTH("_s + column + u')';
}

} // namespace

namespace TableDefs {

void AddContainingSearch(TableDef& table, const char* column, int positions) {
    const QString c = QString::fromLatin1(column);
    table.containingSearches << ContainingSearch{c, positions};
    const QString stem = table.name + u'_' + c;
    table.indexes << IndexDef{stem, u"("_s + c + u')'};
    for (int k = 2; k <= positions; ++k)
        table.indexes << IndexDef{stem + u"_S%1"_s.arg(k),
                                  u"COMPUTED BY ("_s + suffixExpression(c, k) + u')'};
    table.indexes << IndexDef{stem + u"_LEN"_s, u"COMPUTED BY ("_s + lengthExpression(c) + u')'};
}

} // namespace TableDefs

namespace Schema {

namespace {

const QList<TableDef>& definitions() {
    static const QList<TableDef> defs = [] {
        QList<TableDef> out;
        TableDefs::addSharedMasters(out);
        TableDefs::addWorkOrderAndEnergyTables(out);
        TableDefs::addMaterialsTables(out);
        TableDefs::addEquipmentTables(out);
        TableDefs::addConstructionAndReportTables(out);
        TableDefs::addApprovalAndAnalysisTables(out);
        return out;
    }();
    return defs;
}

QString typeSql(const ColumnDef& c) {
    switch (c.type) {
    case ColumnType::Varchar:
        return u"VARCHAR(%1)"_s.arg(c.width);
    case ColumnType::Integer:
        return u"INTEGER"_s;
    case ColumnType::Numeric:
        return u"NUMERIC(%1,%2)"_s.arg(c.width).arg(c.scale);
    case ColumnType::Date:
        return u"DATE"_s;
    case ColumnType::Blob:
        return c.width > 0 ? u"BLOB SUB_TYPE 0 SEGMENT SIZE %1"_s.arg(c.width) : u"BLOB SUB_TYPE 0"_s;
    }
    return {};
}

// Removes the given tables again (a new database whose fixed rows could not be written).
void dropTables(TDM& dm, const QList<const TableDef*>& defs) {
    QSqlQuery q = dm.newQuery();
    for (const TableDef* t : defs)
        dm.ExecQuery(q, u"DROP TABLE "_s + t->name);
}

} // namespace

QList<const TableDef*> tables() {
    QList<const TableDef*> out;
    for (const TableDef& t : definitions())
        out << &t;
    return out;
}

const TableDef* table(const QString& name) {
    const QString n = name.trimmed();
    for (const TableDef& t : definitions())
        if (t.name.compare(n, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

int columnWidth(const QString& tableName, const QString& column) {
    const TableDef* t = table(tableName);
    const ColumnDef* c = t ? t->column(column) : nullptr;
    return c && c->type == ColumnType::Varchar ? c->width : 0;
}

QString createTableSql(const TableDef& t) {
    QStringList lines;
    for (const ColumnDef& c : t.columns) {
        QString line = u"    "_s + c.name + u' ' + typeSql(c);
        if (!c.defaultValue.isEmpty())
            line += u" DEFAULT "_s + c.defaultValue;
        if (c.notNull || t.primaryKey.contains(c.name))
            line += u" NOT NULL"_s;
        lines << line;
    }
    lines << u"    PRIMARY KEY ("_s + t.primaryKey.join(u", "_s) + u')';
    return u"CREATE TABLE "_s + t.name + u" (\n"_s + lines.join(u",\n"_s) + u"\n)"_s;
}

namespace {
QString indexSql(const TableDef& t, const IndexDef& i) {
    return (i.unique ? u"CREATE UNIQUE INDEX "_s : u"CREATE INDEX "_s) + i.name + u" ON "_s + t.name + u' ' + i.key;
}
} // namespace

QStringList createIndexSql(const TableDef& t) {
    QStringList out;
    for (const IndexDef& i : t.indexes)
        out << indexSql(t, i);
    return out;
}

bool createIndexes(TDM& dm, const TableDef& t) {
    QSqlQuery q = dm.newQuery();
    bool all = true;
    QString error;
    for (const QString& sql : createIndexSql(t)) {
        if (!dm.ExecQuery(q, sql)) {
            all = false;
            error = dm.lastError();
        }
    }
    dm.setLastError(error);
    return all;
}

std::optional<ContainingCandidates> containingCandidates(const QString& tableName, const QString& column,
                                                         const QString& text) {
    const TableDef* t = table(tableName);
    if (!t || text.isEmpty() || text.contains(u'%') || text.contains(u'_'))
        return std::nullopt;
    for (const ContainingSearch& s : t->containingSearches) {
        if (s.column.compare(column, Qt::CaseInsensitive) != 0)
            continue;
        ContainingCandidates out;
        QStringList tests;
        for (int k = 1; k <= s.positions; ++k) {
            tests << suffixExpression(s.column, k) + u" STARTING WITH ?"_s;
            out.binds << text;
        }
        // The database counts characters, not UTF-16 units.
        out.longRowLength = s.positions + int(text.toUcs4().size());
        tests << lengthExpression(s.column) + u" >= ?"_s;
        out.binds << out.longRowLength;
        out.condition = u"("_s + tests.join(u" OR "_s) + u')';
        return out;
    }
    return std::nullopt;
}

namespace {

// Creates the declared indexes that the existing tables lack (`present`: the indexes there, upper case).
void addMissingIndexes(TDM& dm, const QStringList& present) {
    QSqlQuery q = dm.newQuery();
    QStringList tables;
    for (const TableDef* t : Schema::tables()) {
        for (const IndexDef& i : t->indexes) {
            if (present.contains(i.name.toUpper()))
                continue;
            if (tables.isEmpty())
                tables = dm.tableNames();
            // A table not created yet gets its indexes from its creator.
            if (!tables.contains(t->name.toUpper()))
                break;
            dm.ExecQuery(q, indexSql(*t, i));
        }
    }
}

} // namespace

QList<SeedRow> seedRows() {
    QList<SeedRow> rows;
    // The six document kinds whose approval pages read their stamp captions by these codes; the
    // captions stay empty until the site names its approvers.
    const QStringList documents{u"공사일지"_s,         u"업무일지"_s,       u"주간업무보고"_s,
                                u"작업접수/처리대장"_s, u"자재입/출고대장"_s, u"자재신청서"_s};
    for (int i = 0; i < documents.size(); ++i)
        rows << SeedRow{u"TF_TITLE"_s,
                        {u"TITLE_CD"_s, u"TITLE_NM"_s},
                        {u"TIT-%1"_s.arg(i + 1), documents[i]}};

    // The module switches the main window applies: every module on.
    SeedRow menu{u"TF_FMSMNU"_s, {u"MNU_CD"_s, u"MNU_NM"_s}, {u"MNU001"_s, u"메뉴제어"_s}};
    for (int i = 1; i <= 15; ++i) {
        menu.columns << u"MNU%1"_s.arg(i);
        menu.values << u"Y"_s;
    }
    rows << menu;

    // The one notice, switched off until it is written and switched on.
    rows << SeedRow{u"TF_MOTICE"_s,
                    {u"MOTICE_CD"_s, u"ONOFF"_s, u"SAT_TIME"_s, u"END_TIME"_s},
                    {u"MOT001"_s, u"FALSE"_s, u"00:00:00"_s, u"23:59:59"_s}};

    // The codes a new work order carries until it is processed, and the reason code of a
    // completed one: every work-order list joins these masters, so an order is listed only
    // while they hold its codes.
    rows << SeedRow{u"TF_PART"_s, {u"PART_CD"_s, u"PART_NM"_s}, {u"PART-0"_s, u"미지정"_s}, true};
    rows << SeedRow{u"TF_EQUIP_JOB"_s, {u"EQJOB_CD"_s, u"EQJOB_TY"_s}, {u"EQJOB-0"_s, u"미지정"_s}, true};
    rows << SeedRow{u"TF_DELBY"_s, {u"DLY_CODE"_s, u"DLY_NM"_s}, {u"DLY-0"_s, u"미처리"_s}, true};
    rows << SeedRow{u"TF_DELBY"_s, {u"DLY_CODE"_s, u"DLY_NM"_s}, {u"0"_s, u"완료"_s}, true};
    return rows;
}

QString insertSql(const SeedRow& row) {
    QStringList marks;
    for (qsizetype i = 0; i < row.columns.size(); ++i)
        marks << u"?"_s;
    return u"INSERT INTO "_s + row.table + u" ("_s + row.columns.join(u", "_s) + u") VALUES ("_s +
           marks.join(u", "_s) + u')';
}

bool restoreSeedRows(TDM& dm) {
    QList<SeedRow> looked;
    QStringList tables;
    for (const SeedRow& row : seedRows()) {
        if (!row.restored)
            continue;
        if (tables.isEmpty())
            tables = dm.tableNames();
        if (tables.contains(row.table.toUpper()))
            looked << row; // otherwise its creator makes the table; the row follows at the next start
    }
    if (looked.isEmpty())
        return true;
    // Whether each row is there, asked in one statement (tables and columns from the fixed list).
    QStringList present;
    QVariantList keys;
    for (const SeedRow& row : looked) {
        present << u"IIF(EXISTS(SELECT 1 FROM "_s + row.table + u" WHERE "_s + row.columns.first() + u" = ?), 1, 0)"_s;
        keys << row.values.first();
    }
    QSqlQuery q = dm.newQuery();
    if (!dm.OpenQuery(q, u"SELECT "_s + present.join(u", "_s) + u" FROM RDB$DATABASE"_s, keys) || !q.next())
        return false;
    QList<SeedRow> missing;
    for (qsizetype i = 0; i < looked.size(); ++i)
        if (q.value(int(i)).toInt() == 0)
            missing << looked[i];
    q.finish();
    if (missing.isEmpty())
        return true;
    if (!dm.beginTransaction())
        return false;
    for (const SeedRow& row : missing) {
        if (!dm.ExecQuery(q, insertSql(row), row.values)) {
            const QString error = row.table + u": "_s + dm.lastError();
            dm.rollback();
            dm.setLastError(error);
            return false;
        }
    }
    return dm.commit();
}

bool ensureSchema(TDM& dm) {
    // The file this start has just built whole, on its first connection.
    if (dm.takeFreshlyBuilt() && dm.Database1.databaseName() == Paths::databaseFile())
        return true;
    QSqlQuery q = dm.newQuery();
    // A server database shut down (a restore holds it, or left it unfinished) takes nothing of this
    // workstation's: what a half-restored database holds is no one's to work in.
    if (dm.Database1.databaseName().indexOf(u':') > 1 && dm.OpenQuery(q, u"SELECT MON$SHUTDOWN_MODE FROM MON$DATABASE"_s) && q.next() &&
        q.value(0).toInt() > 0) {
        const int mode = q.value(0).toInt();
        q.finish();
        dm.refuseDatabase(EngineFailure::Kind::ShutDown, u"the database is shut down (mode %1)"_s.arg(mode));
        return false;
    }
    // The catalog in one read: the relations (whether each is a table, as the driver lists tables)
    // and the indexes.
    if (!dm.OpenQuery(q, u"SELECT TRIM(RDB$RELATION_NAME), 0, IIF(RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL, 1, 0) "
                         "FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                         "UNION ALL SELECT TRIM(RDB$INDEX_NAME), 1, 0 FROM RDB$INDICES "
                         "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"_s))
        return false;
    QStringList others;
    QStringList tableNames;
    QStringList indexes;
    const TableDef* ours = nullptr;
    const TableDef* login = table(u"TF_LOGINFIX"_s);
    bool hasTables = false;
    while (q.next()) {
        const QString name = q.value(0).toString();
        if (q.value(1).toInt() == 1) {
            indexes << name.toUpper();
            continue;
        }
        hasTables = true;
        if (q.value(2).toInt() == 1)
            tableNames << name.simplified().toUpper();
        if (const TableDef* t = table(name)) {
            if (!ours || t == login)
                ours = t;
        } else if (others.size() < 20) {
            others << name;
        }
    }
    q.finish();
    if (!hasTables)
        return createSchema(dm);
    // Another program's database: nothing is added to it, and nothing runs on it.
    if (!ours) {
        dm.refuseDatabase(EngineFailure::Kind::ForeignDatabase,
                          u"none of the program's tables is in the database; it holds "_s +
                              others.join(u", "_s));
        return false;
    }
    // The settings' user may read the program's tables (the login's first): a user the embedded
    // engine let in without rights would have every statement refused. The engine checks the
    // rights on the columns a statement reads, so the probe reads one; any other refusal of it is
    // left to the statements that meet it.
    if (!dm.OpenQuery(q, u"SELECT FIRST 1 "_s + ours->columns.first().name + u" FROM "_s + ours->name) &&
        dm.lastFailureKind() == EngineFailure::Kind::NoRights)
        return false;
    q.finish();
    dm.keepTableNames(tableNames);
    addMissingIndexes(dm, indexes);
    restoreSeedRows(dm);
    dm.setLastError({});
    return true;
}

bool createSchema(TDM& dm) {
    // Tables and their indexes in one transaction, the rows in a second: the engine makes new
    // tables usable only once their definitions are committed.
    const QList<const TableDef*> defs = tables();
    QSqlQuery q = dm.newQuery();
    if (!dm.beginTransaction())
        return false;
    for (const TableDef* t : defs) {
        QStringList statements{createTableSql(*t)};
        statements << createIndexSql(*t);
        for (const QString& sql : statements) {
            if (!dm.ExecQuery(q, sql)) {
                const QString error = t->name + u": "_s + dm.lastError();
                dm.rollback();
                dm.setLastError(error);
                return false;
            }
        }
    }
    if (!dm.commit())
        return false;
    TDM::buildStep("tables");

    if (!dm.beginTransaction()) {
        const QString error = dm.lastError();
        dropTables(dm, defs);
        dm.setLastError(error);
        return false;
    }
    for (const SeedRow& row : seedRows()) {
        if (!dm.ExecQuery(q, insertSql(row), row.values)) {
            const QString error = row.table + u": "_s + dm.lastError();
            dm.rollback();
            dropTables(dm, defs);
            dm.setLastError(error);
            return false;
        }
    }
    if (!dm.commit())
        return false;
    TDM::buildStep("rows");
    return true;
}

QString fingerprint() {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const TableDef* t : tables())
        hash.addData(createTableSql(*t).toUtf8());
    for (const TableDef* t : tables())
        hash.addData(createIndexSql(*t).join(u';').toUtf8());
    for (const SeedRow& row : seedRows()) {
        hash.addData(insertSql(row).toUtf8());
        for (const QVariant& v : row.values)
            hash.addData(v.toString().toUtf8() + '\x1f');
    }
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace Schema
