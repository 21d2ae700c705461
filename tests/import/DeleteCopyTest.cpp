// 삭제 keeps the rows it removes in a workbook; loading that workbook through the same member puts
// back the same table (the change stamps are the load's own, as every import's are).
#include "UploadFixture.h"
#include "core/DM.h"
#include "core/Schema.h"
#include "import/ScheduledUploadDecl.h"
#include "import/ScheduledUploader.h"
#include "core/SupportLog.h"
#include "platform/SettingsFile.h"
#include "support/SmallDisk.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// Every member's screen, with the Calc workbook that fills its table first (empty: readings
// inserted by the test).
struct CopiedMember {
    QString screen;
    QString seed;
};
const CopiedMember kCopiedMembers[] = {
    {u"TRsuItem_F"_s, u"items.xlsx"_s},       {u"TPrice_F"_s, u"prices.xlsx"_s},
    {u"TRsuInt_F"_s, u"movements.xlsx"_s},    {u"TStock_F"_s, u"stock.xlsx"_s},
    {u"TEqmStd_F"_s, u"equipment.xlsx"_s},    {u"TEquip_Up_F"_s, u"history.xlsx"_s},
    {u"TWork_Up_F"_s, u"workorders.xlsx"_s},  {u"TPosZip_F"_s, u"postcodes.xlsx"_s},
    {u"TDoroMnu_F"_s, u"roadnames.xlsx"_s},   {u"TEneryUp_F"_s, {}},
    {u"THroper_F"_s, {}},
};

class DeleteCopy : public UploadFixture {
protected:
    // Every row of a table, in key order, but the change stamps.
    QStringList table(const QString& name) {
        const TableDef* def = Schema::table(name);
        EXPECT_TRUE(def);
        if (!def)
            return {};
        QStringList columns;
        for (const ColumnDef& c : def->columns)
            if (c.name != u"CHN_DT"_s && c.name != u"CHN_ID"_s)
                columns << c.name;
        QSqlQuery q = DM->newQuery();
        EXPECT_TRUE(DM->OpenQuery(q, u"SELECT "_s + columns.join(u", "_s) + u" FROM "_s + name + u" ORDER BY "_s +
                                         def->primaryKey.join(u", "_s)));
        QStringList out;
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < columns.size(); ++i)
                row << columns.at(i) + u'=' + (q.value(i).isNull() ? u"<null>"_s : q.value(i).toString());
            out << row.join(u'|');
        }
        return out;
    }
    // The readings of two uploads each, numbered by their places in their own sheets, so that
    // neither date and code nor the key orders them as their numbers do; every column as an
    // upload fills it.
    void readings(const QString& table, const QString& prefix, bool energy) {
        const QString fields = energy ? u"MT_DATE, SEQ_NO, ENG_CODE, PART_CD, PVSD_QTY, TOD_QTY, OPS_PRE, EPM_QTY, "
                                        u"ETC_USE, ENG_YEAR, ENG_YRMH, ENG_MONTH, ENG_DAY, ENG_TIME, BRAN_CD"_s
                                      : u"MT_DATE, SEQ_NO, EOP_CODE, EPM_QTY, ETC_USE, EOP_YEAR, EOP_YRMH, EOP_MONTH, "
                                        u"EOP_DAY, EOP_TIME, BRAN_CD"_s;
        const struct {
            int seq;
            const char* code;
            const char* time;
        } rows[] = {{1, "Z-9", "09:00"}, {2, "A-1", "09:00"}, {3, "M-5", "09:00"},
                    {1, "A-1", "10:00"}, {2, "Z-9", "10:00"}, {3, "B-2", "10:00"}};
        for (const auto& r : rows) {
            QVariantList values{QDate(2024, 3, 5), r.seq, prefix + QString::fromLatin1(r.code)};
            if (energy)
                values << u"PART-5"_s << 100 << 101.5 << 0.95;
            values << 1.5 << (r.seq == 2 ? u"비고"_s : u""_s) << u"2024"_s << u"2024-03"_s << u"03"_s << u"05"_s << QString::fromLatin1(r.time)
                   << prefix.left(3);
            QStringList marks;
            for (int i = 0; i < values.size(); ++i)
                marks << u"?"_s;
            exec(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table, fields, marks.join(u", "_s)), values);
        }
    }
    // Fills a member's table: its Calc workbook loaded through it, or the readings above.
    void fill(UploaderScreen* s, const QString& seed) {
        const QString name = s->decl().table;
        exec(u"DELETE FROM "_s + name);
        if (seed.isEmpty())
            readings(name, name == u"TF_ENG_USE"_s ? u"ELC"_s : u"AHU"_s, name == u"TF_ENG_USE"_s);
        else
            ASSERT_TRUE(load(s, fixture(seed))) << dialogs().texts().join(u'|').toStdString();
    }
    // A member's 삭제 answered 예: its screen, its table and the table's rows before.
    struct Deleted {
        UploaderScreen* screen = nullptr;
        QString table;
        QStringList before;
    };
    // Opens a member, fills its table and answers 예 to its 삭제.
    void fillAndDelete(const CopiedMember& m, Deleted* d) {
        auto* s = qobject_cast<UploaderScreen*>(Screens::showOrCreate(m.screen));
        ASSERT_TRUE(s);
        d->screen = s;
        d->table = s->decl().table;
        ASSERT_NO_FATAL_FAILURE(fill(s, m.seed));
        d->before = table(d->table);
        ASSERT_GE(d->before.size(), 2);
        dialogs().clear();
        answer({Dialogs::Yes, Dialogs::Ok});
        s->BtnDllClick();
    }
};

// The temporary folder for the test's life.
class TempFolder {
public:
    explicit TempFolder(const QString& path) : m_old(qgetenv("TMPDIR")), m_had(qEnvironmentVariableIsSet("TMPDIR")) {
        qputenv("TMPDIR", QFile::encodeName(path));
    }
    ~TempFolder() {
        if (m_had)
            qputenv("TMPDIR", m_old);
        else
            qunsetenv("TMPDIR");
    }

private:
    QByteArray m_old;
    bool m_had;
};

TEST_F(DeleteCopy, EveryMembersCopyLoadsBackTheSameTable) {
    SettingsFile::writeLine(ScheduledUploads::operatingHours().dailyFile(), u"23:50:00"_s);
    SettingsFile::writeLine(ScheduledUploads::energy().dailyFile(), u"23:50:00"_s);
    // With the temporary folder on a full disk (where a root user can make one) the copies are
    // whole all the same: they are written beside themselves.
    SmallDisk temp(programDir() + u"/tmp"_s);
    ASSERT_TRUE(!temp.available() || temp.fill());
    const TempFolder tmp(temp.available() ? programDir() + u"/tmp"_s : QDir::tempPath());
    for (const CopiedMember& m : kCopiedMembers) {
        SCOPED_TRACE(m.screen.toStdString());
        Deleted d;
        ASSERT_NO_FATAL_FAILURE(fillAndDelete(m, &d));
        UploaderScreen* s = d.screen;
        const QString& name = d.table;
        const QStringList& before = d.before;
        ASSERT_EQ(rowCount(u"SELECT * FROM "_s + name), 0) << dialogs().texts().join(u'|').toStdString();
        const QString copy = dialogs().texts().value(1).section(u'\n', -1);
        ASSERT_TRUE(QFile::exists(copy)) << copy.toStdString();

        dialogs().clear();
        ASSERT_TRUE(load(s, copy)) << dialogs().texts().join(u'|').toStdString();
        EXPECT_EQ(table(name).join(u'\n').toStdString(), before.join(u'\n').toStdString())
            << copy.toStdString() << "\n" << dialogs().texts().join(u'|').toStdString();
        Screens::closeAll();
    }
    ScheduledUploads::destroyAll();
}

// A copy that cannot be written whole deletes nothing, leaves no file and says why in one box:
// the work folder on a full disk (where a root user can make one), or a file in its place.
TEST_F(DeleteCopy, EveryMemberKeepsItsRowsWhenItsCopyCannotBeWritten) {
    SettingsFile::writeLine(ScheduledUploads::operatingHours().dailyFile(), u"23:50:00"_s);
    SettingsFile::writeLine(ScheduledUploads::energy().dailyFile(), u"23:50:00"_s);
    const QString folder = programDir() + u"/ZkExcel"_s;
    ForEachUnwritableFolder(folder, [&](bool fullDisk, const UnwritableFolder& blocked) {
        for (const CopiedMember& m : kCopiedMembers) {
            SCOPED_TRACE(m.screen.toStdString());
            Deleted d;
            ASSERT_NO_FATAL_FAILURE(fillAndDelete(m, &d));
            EXPECT_EQ(table(d.table), d.before);
            const QStringList boxes = dialogs().texts();
            ASSERT_EQ(boxes.size(), 2) << boxes.join(u'|').toStdString();
            EXPECT_TRUE(boxes[1].contains(u"보관하지 못해 삭제하지 않았습니다"_s)) << boxes[1].toStdString();
            EXPECT_TRUE(boxes[1].contains(fullDisk ? u"디스크 공간이 부족하여"_s : u"같은 이름의 파일이 있어"_s))
                << boxes[1].toStdString();
            EXPECT_EQ(blocked.files(), QStringList());
            Screens::closeAll();
        }
        if (fullDisk) {
            // The library's own words went to the log.
            QFile log(SupportLog::path());
            ASSERT_TRUE(log.open(QIODevice::ReadOnly));
            EXPECT_TRUE(log.readAll().contains("before emptying it"));
        }
    });
    ScheduledUploads::destroyAll();
}

} // namespace
