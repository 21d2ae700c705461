#include "core/Schema.h"
#include "core/DM.h"

#include <QCryptographicHash>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

const ColumnDef* TableDef::column(const QString& columnName) const {
    for (const ColumnDef& c : columns)
        if (c.name.compare(columnName.trimmed(), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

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
    return rows;
}

QString insertSql(const SeedRow& row) {
    QStringList marks;
    for (qsizetype i = 0; i < row.columns.size(); ++i)
        marks << u"?"_s;
    return u"INSERT INTO "_s + row.table + u" ("_s + row.columns.join(u", "_s) + u") VALUES ("_s +
           marks.join(u", "_s) + u')';
}

bool ensureSchema(TDM& dm) {
    QSqlQuery q = dm.newQuery();
    if (!dm.OpenQuery(q, u"SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"_s))
        return false;
    const bool hasTables = q.next() && q.value(0).toInt() > 0;
    q.finish();
    if (hasTables)
        return true;

    // Tables first: the engine makes new tables usable only once their definitions are committed.
    const QList<const TableDef*> defs = tables();
    if (!dm.beginTransaction())
        return false;
    for (const TableDef* t : defs) {
        if (!dm.ExecQuery(q, createTableSql(*t))) {
            const QString error = t->name + u": "_s + dm.lastError();
            dm.rollback();
            dm.setLastError(error);
            return false;
        }
    }
    if (!dm.commit())
        return false;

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
    return dm.commit();
}

QString fingerprint() {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const TableDef* t : tables())
        hash.addData(createTableSql(*t).toUtf8());
    for (const SeedRow& row : seedRows()) {
        hash.addData(insertSql(row).toUtf8());
        for (const QVariant& v : row.values)
            hash.addData(v.toString().toUtf8() + '\x1f');
    }
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace Schema
