/*
 * Compares the Schema definitions with what the engine's own catalogue (the RDB$ tables) says
 * about a new database, and tries writes that the keys and widths must accept or refuse. The
 * fixture supplies the connected database; listed, keyColumns and indexes read the catalogue,
 * while tryExec reports whether a statement was taken. Several tests damage the database by
 * dropping an index or deleting fixed rows, then disconnect and connect again, because the repair
 * happens on connecting. Their steps build on one another, so the order inside a test matters. The
 * last test needs no database and looks at the definitions alone.
 */
#include "core/Schema.h"
#include "core/DM.h"
#include "core/TableCreators.h"
#include "platform/PasswordHash.h"
#include "support/ZovekFixture.h"

using namespace Qt::StringLiterals;

class SchemaTest : public ZovekFixture {
protected:
    // The first column of a select about one table.
    QStringList listed(const QString& sql, const QString& table) {
        // The SQL must hold exactly one placeholder, for the table name. The catalogue stores
        // unquoted names in capitals, so the name has to be given that way.
        QSqlQuery q = DM->newQuery();
        EXPECT_TRUE(DM->OpenQuery(q, sql, {table}));
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // Primary-key columns of a table as the database holds them, in key order.
    QStringList keyColumns(const QString& table) {
        // The way leads from the constraint to its index and on to the index's segments. Sorting
        // by segment position gives the key order, which matters because the callers compare whole
        // lists: the same columns in another order count as a different key.
        return listed("select trim(s.RDB$FIELD_NAME) from RDB$RELATION_CONSTRAINTS c "
                      "join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                      "where c.RDB$RELATION_NAME = ? and c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                      "order by s.RDB$FIELD_POSITION",
                      table);
    }
    // Secondary indexes of a table, by name.
    QStringList indexes(const QString& table) {
        // Names starting with RDB$ are those the engine gives to indexes behind unnamed
        // constraints, so they are left out and only declared ones remain. The trim removes the
        // padding of the catalogue's fixed-width names.
        return listed("select trim(RDB$INDEX_NAME) from RDB$INDICES where RDB$RELATION_NAME = ? "
                      "and RDB$INDEX_NAME not starting with 'RDB$' order by 1",
                      table);
    }
    // Hands the result back instead of failing the test, as some statements are meant to be
    // refused.
    bool tryExec(const QString& sql, const QVariantList& binds = {}) {
        QSqlQuery q = DM->newQuery();
        return DM->ExecQuery(q, sql, binds);
    }
};

TEST_F(SchemaTest, NewDatabaseHasEveryTableAsDeclared) {
    EXPECT_EQ(Schema::tables().size(), 63);
    // Checked in both places, so a table that is defined but not created, or created but not
    // defined, shows up. The flag may be null for user tables, hence the coalesce.
    EXPECT_EQ(scalar("select count(*) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0").toInt(), 63);

    // Every column with the declared type width and nullability, every key as declared.
    QSqlQuery q = DM->newQuery();
    for (const TableDef* t : Schema::tables()) {
        // The catalogue keeps a scale as a negative number: two decimals are stored as -2, and the
        // minus sign turns that into the declared 2. The character length counts characters, not
        // the bytes they take in UTF-8. Rows come in column position, so they can be paired with
        // the definitions one by one.
        ASSERT_TRUE(DM->OpenQuery(q,
                                  "select trim(r.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, f.RDB$CHARACTER_LENGTH, "
                                  "f.RDB$FIELD_PRECISION, -f.RDB$FIELD_SCALE, coalesce(r.RDB$NULL_FLAG, 0) "
                                  "from RDB$RELATION_FIELDS r join RDB$FIELDS f on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
                                  "where r.RDB$RELATION_NAME = ? order by r.RDB$FIELD_POSITION",
                                  {t->name}));
        int i = 0;
        while (q.next()) {
            // Stops before a column that the definition lacks would index past its list; the count
            // after the loop catches the opposite, a declared column that the database lacks.
            ASSERT_LT(i, t->columns.size()) << t->name.toStdString();
            const ColumnDef& c = t->columns[i++];
            const std::string where = (t->name + u'.' + c.name).toStdString();
            EXPECT_EQ(q.value(0).toString(), c.name) << where;
            if (c.type == ColumnType::Varchar) {
                EXPECT_EQ(q.value(2).toInt(), c.width) << where;
            }
            if (c.type == ColumnType::Numeric) {
                EXPECT_EQ(q.value(3).toInt(), c.width) << where;
                EXPECT_EQ(q.value(4).toInt(), c.scale) << where;
            }
            // A primary-key column refuses null even where its definition does not say so,
            // therefore either condition makes the flag expected.
            EXPECT_EQ(q.value(5).toInt() == 1, c.notNull || t->primaryKey.contains(c.name)) << where;
        }
        EXPECT_EQ(i, t->columns.size()) << t->name.toStdString();
        EXPECT_EQ(keyColumns(t->name), t->primaryKey) << t->name.toStdString();
    }
}

// The declared secondary indexes: a new database has them, an existing one that lacks one gets it
// on its next connection, and a table creator makes them with its table.
TEST_F(SchemaTest, DeclaredIndexesExistInEveryDatabase) {
    const TableDef* road = Schema::table(u"TF_DORO_ZIP"_s);
    ASSERT_TRUE(road);
    QStringList declared;
    for (const IndexDef& i : road->indexes) {
        declared << i.name;
        EXPECT_LE(i.name.size(), 31) << "identifier length";
    }
    // The catalogue query returns the names sorted, so the declared ones must be sorted before the
    // lists can be equal.
    declared.sort();
    EXPECT_EQ(declared.size(), 11); // the road name, its suffixes from positions 2 to 10, its length
    EXPECT_EQ(indexes(u"TF_DORO_ZIP"_s), declared);

    exec("drop index TF_DORO_ZIP_DORO_S3");
    exec("drop index TF_DORO_ZIP_DORO_LEN");
    // The missing indexes are looked for on connecting, so the connection has to be closed and
    // opened again.
    DM->disconnect();
    ASSERT_TRUE(DM->ensureConnected());
    EXPECT_EQ(indexes(u"TF_DORO_ZIP"_s), declared);

    exec("drop table TF_DORO_ZIP");
    DM->disconnect();
    ASSERT_TRUE(DM->ensureConnected()) << "a table not yet created leaves its indexes to its creator";
    // The connection must succeed without the table and must not try to index it. The indexes come
    // back only with the table, through CreateTableByMenu below.
    EXPECT_TRUE(indexes(u"TF_DORO_ZIP"_s).isEmpty());
    dialogs().answers.enqueue(Dialogs::Yes);
    dialogs().answers.enqueue(Dialogs::Yes);
    EXPECT_TRUE(CreateTableByMenu(u"TF_DORO_ZIP"_s));
    EXPECT_EQ(indexes(u"TF_DORO_ZIP"_s), declared);
}

TEST_F(SchemaTest, KeysOfTheMendedAndAddedTables) {
    // Columns stand in key order. RES_KIND in the key of TF_RESEPM lets two lines share a date,
    // number and line as long as their kinds differ, which MendedFaultsKeepTheData tries with real
    // rows.
    const struct {
        const char* table;
        QStringList key;
    } cases[] = {
        {"TF_PART", {"PART_CD"}},
        {"TF_TITLE", {"TITLE_CD"}},
        {"TF_LOGINFIX", {"USE_ID"}},
        {"TF_RSU_ITEM", {"ITEM_CD"}},
        {"TF_EQM_CAD", {"AS_DATE", "AS_SEQ"}},
        {"TF_ASDET_DB", {"ASDET_CD"}},
        {"TF_RESEPM", {"ACCP_DATE", "ACCP_SEQ", "RES_KIND", "RES_SEQ"}},
        {"TF_POS_ZIP", {"ZIPCODE", "DONG"}},
        {"TF_PRICE", {"ITEM_CD", "CUST_CD"}},
        {"TF_MOTICE", {"MOTICE_CD"}},
        {"TF_FMSMNU", {"MNU_CD"}},
        {"TF_NETWORK", {"NET_CODE"}},
        {"TF_OFFSL_IMG", {"OFFSL_CD"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keyColumns(QString::fromLatin1(c.table)), c.key) << c.table;
}

TEST_F(SchemaTest, ColumnWidthForEdits) {
    // Table and column names match in any letter case. The width is 0 for QTY and also for an
    // unknown column or table, so a caller cannot tell these cases apart by the result.
    const struct {
        const char* table;
        const char* column;
        int width;
    } cases[] = {
        {"TF_PART", "PART_NM", 20},  {"tf_loginfix", "use_pass", 100}, {"TF_INOUT", "ITEM_CD", 20},
        {"TF_FmsMnu", "Mnu_Cd", 20}, {"TF_STOCK", "QTY", 0},           {"TF_PART", "NOPE", 0},
        {"TF_NOPE", "PART_CD", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Schema::columnWidth(c.table, c.column), c.width) << c.table << "." << c.column;
}

TEST_F(SchemaTest, FixedRowsOfANewDatabase) {
    EXPECT_EQ(rowCount("select * from TF_TITLE"), 6);
    // Joining a null with || gives null in SQL, so without the coalesce a null TIT1 would hide any
    // text in TIT5.
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(scalar("select coalesce(TIT1, '') || coalesce(TIT5, '') from TF_TITLE where TITLE_CD = ?",
                         {u"TIT-%1"_s.arg(i)})
                      .toString(),
                  QString());
    EXPECT_EQ(rowCount("select * from TF_FmsMnu"), 1);
    QSqlQuery q = DM->newQuery();
    ASSERT_TRUE(DM->OpenQuery(q, "select * from TF_FmsMnu"));
    ASSERT_TRUE(q.next());
    for (int i = 1; i <= 15; ++i)
        EXPECT_EQ(q.value(u"MNU%1"_s.arg(i)).toString(), u"Y"_s) << i;
    // The switch is stored as the text FALSE, not as a boolean.
    EXPECT_EQ(scalar("select ONOFF from TF_MOTICE where MOTICE_CD = 'MOT001'").toString(), u"FALSE"_s);

    // A database that has its tables is left as it is.
    exec("delete from TF_TITLE where TITLE_CD = 'TIT-6'");
    // The deleted title stays deleted: 6 rows less 1 leaves 5. The placeholder rows in the next
    // test behave differently and do come back.
    EXPECT_TRUE(Schema::ensureSchema(*DM));
    EXPECT_EQ(rowCount("select * from TF_TITLE"), 5);
}

// The placeholder codes every new work order refers to: a database that lacks one gets it back
// at its next start, in one go, and nothing else changes.
TEST_F(SchemaTest, PlaceholderRowsComeBackAtTheNextStart) {
    // Puts all the codes into one text, for example PART-0/EQJOB-0/0,DLY-0. LIST over no rows
    // gives null, and null joined with || makes the whole text null, so one missing part is enough
    // to fail the comparison. The inner select sorts the delay codes, with 0 before DLY-0.
    const QString codes = u"SELECT (SELECT LIST(PART_CD) FROM TF_PART WHERE PART_CD = 'PART-0') || '/' || "
                          "(SELECT LIST(EQJOB_CD) FROM TF_EQUIP_JOB WHERE EQJOB_CD = 'EQJOB-0') || '/' || "
                          "(SELECT LIST(DLY_CODE, ',') FROM (SELECT DLY_CODE FROM TF_DELBY ORDER BY DLY_CODE)) "
                          "FROM RDB$DATABASE"_s;
    // The ASSERT leaves only this lambda when it fails; the test itself goes on with the checks
    // after the call.
    auto restart = [] {
        DM->disconnect();
        ASSERT_TRUE(DM->ensureConnected()) << DM->lastError().toStdString();
    };
    EXPECT_EQ(scalar(codes).toString(), u"PART-0/EQJOB-0/0,DLY-0"_s);
    // Three changes with different expectations: the renamed placeholder keeps its new name, the
    // added row stays, and the deleted placeholder returns with its first name.
    exec("update TF_PART set PART_NM = '현장' where PART_CD = 'PART-0'");
    exec("insert into TF_DELBY (DLY_CODE, DLY_NM) values ('DLY-1', '자재대기')");
    exec("delete from TF_DELBY where DLY_CODE = 'DLY-0'");
    restart();
    EXPECT_EQ(scalar("select DLY_NM from TF_DELBY where DLY_CODE = 'DLY-0'").toString(), u"미처리"_s);
    EXPECT_EQ(scalar("select PART_NM from TF_PART where PART_CD = 'PART-0'").toString(), u"현장"_s);
    // The rows are 0, DLY-0 and the added DLY-1; a second copy of a placeholder would raise the
    // count.
    EXPECT_EQ(rowCount("select * from TF_DELBY"), 3);

    // A row that cannot be written (here the last of the four) leaves all four out.
    exec("delete from TF_PART");
    exec("delete from TF_EQUIP_JOB");
    // Takes away both delay placeholders but keeps DLY-1, which must come through the failed start
    // unchanged.
    exec("delete from TF_DELBY where DLY_CODE in ('DLY-0', '0')");
    exec("create exception E_NO_SEED 'refused'");
    // Refuses the code 0 alone. The other three rows could be written, so their absence after the
    // restart shows that the four are stored together or not at all.
    exec("create trigger T_NO_SEED for TF_DELBY before insert as begin "
         "if (new.DLY_CODE = '0') then exception E_NO_SEED; end");
    // The connection itself must still succeed although the placeholder rows are refused.
    restart();
    EXPECT_EQ(rowCount("select * from TF_PART"), 0);
    EXPECT_EQ(rowCount("select * from TF_EQUIP_JOB"), 0);
    EXPECT_EQ(scalar("select LIST(DLY_CODE) from TF_DELBY").toString(), u"DLY-1"_s);
    exec("drop trigger T_NO_SEED");
    // With the trigger gone, the next start writes all four, so the earlier failure leaves nothing
    // that blocks a later try.
    restart();
    EXPECT_EQ(scalar(codes).toString(), u"PART-0/EQJOB-0/0,DLY-0,DLY-1"_s);
}

TEST_F(SchemaTest, KoreanTextOfTheFullWidthIsKept) {
    // A Hangul syllable takes 3 bytes in UTF-8, so these 40 characters are 120 bytes. A width
    // counted in bytes would refuse them or cut them off.
    const QString name = QString(40, QChar(0xAC00 + 7)); // 40 syllables: CUST_NM holds 40 characters
    exec("insert into TF_CUSTOM (CUST_CD, CUST_NM) values (?, ?)", {u"CST0001"_s, name});
    EXPECT_EQ(scalar("select CUST_NM from TF_CUSTOM where CUST_CD = 'CST0001'").toString(), name);
    // One character more, 41 in all, must be refused rather than shortened without notice; the row
    // count after it confirms that nothing was stored.
    EXPECT_FALSE(tryExec("insert into TF_CUSTOM (CUST_CD, CUST_NM) values (?, ?)", {u"CST0002"_s, name + u'가'}));
    EXPECT_EQ(rowCount("select * from TF_CUSTOM"), 1);
}

TEST_F(SchemaTest, MendedFaultsKeepTheData) {
    // Ten letters and ten digits, exactly the 20 characters that the item code columns have to
    // hold.
    const QString code20 = u"ABCDEFGHIJ0123456789"_s;
    const QString hash = PasswordHash::make(u"비밀번호 1234"_s);
    // The cases run in this order on one database, and the refused ones depend on it: each repeats
    // the key of a row that an earlier case stored. Moved ahead of that case, the same statement
    // would be accepted.
    const struct {
        const char* what;
        QString sql;
        QVariantList binds;
        bool accepted;
    } cases[] = {
        {"movement of a 20-character item and supplier",
         u"insert into TF_INOUT (IOT_DATE, SEQ_NO, CUST_CD, ITEM_CD) values ('2024-01-02', 1, ?, ?)"_s,
         {code20, code20}, true},
        {"material line with master-wide codes and unit",
         u"insert into TF_RESEPM (ACCP_DATE, ACCP_SEQ, RES_SEQ, RES_CODE, RES_NM, UNIT, PART_CD, EQJOB_CD) "
         "values ('2024-01-02', 1, 1, ?, '볼트', ?, ?, ?)"_s,
         {code20, u"12345678901234567890"_s, code20, code20}, true},
        {"diary line with the same date, number and line",
         u"insert into TF_RESEPM (ACCP_DATE, ACCP_SEQ, RES_SEQ, RES_CODE, RES_NM, UNIT, PART_CD, EQJOB_CD, RES_KIND) "
         "values ('2024-01-02', 1, 1, 'A', '볼트', 'EA', 'P', 'E', ?)"_s,
         {QString::fromLatin1(Schema::MaterialLineOfDiary)}, true},
        {"second work-order line with the same key",
         u"insert into TF_RESEPM (ACCP_DATE, ACCP_SEQ, RES_SEQ, RES_CODE, RES_NM, UNIT, PART_CD, EQJOB_CD) "
         "values ('2024-01-02', 1, 1, 'A', '볼트', 'EA', 'P', 'E')"_s,
         {}, false},
        {"operator with a password hash",
         u"insert into TF_LOGINFIX (USE_ID, USE_PASS, USE_NO) values ('admin', ?, '1')"_s, {hash}, true},
        {"second operator of the same ID", u"insert into TF_LOGINFIX (USE_ID, USE_PASS, USE_NO) values ('admin', 'x', '1')"_s,
         {}, false},
        {"department",
         u"insert into TF_PART (PART_CD, PART_NM) values ('PART-1', '설비')"_s, {}, true},
        {"same department code, another name", u"insert into TF_PART (PART_CD, PART_NM) values ('PART-1', '전기')"_s,
         {}, false},
        {"usage as large as a reading",
         u"insert into TF_ENG_USE (MT_DATE, SEQ_NO, ENG_CODE, PART_CD, PVSD_QTY, TOD_QTY, EPM_QTY, ENG_TIME) "
         "values ('2024-01-02', 1, 'ELC-1', 'PART-1', 0, 9999999999.99, 9999999999.99, '09:00')"_s,
         {}, true},
        {"history-card row",
         u"insert into TF_EQM_CAD (AS_DATE, AS_SEQ, INSP_MEMO, PART_CD, FEQ_CODE, JOB_CODE) "
         "values ('2024-01-02', 1, '점검', 'P', 'F', 'J')"_s,
         {}, true},
        {"second history-card row of that date and number", u"insert into TF_EQM_CAD (AS_DATE, AS_SEQ, INSP_MEMO, PART_CD, FEQ_CODE, JOB_CODE) "
             "values ('2024-01-02', 1, '다른 점검', 'P', 'F', 'J')"_s,
         {}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tryExec(c.sql, c.binds), c.accepted) << c.what << ": " << DM->lastError().toStdString();

    // The accepted work-order line did not name RES_KIND, so finding it here shows that the
    // column's default is the work-order kind. The diary line has the other kind and the refused
    // line was never stored, which leaves 1.
    EXPECT_EQ(scalar("select count(*) from TF_RESEPM where RES_KIND = ?", {QString::fromLatin1(Schema::MaterialLineOfWorkOrder)}).toInt(), 1);
    // Checks the hash as read back from the table, since one shortened by the column would no
    // longer match the password.
    EXPECT_TRUE(PasswordHash::verify(u"비밀번호 1234"_s, scalar("select USE_PASS from TF_LOGINFIX where USE_ID = 'admin'").toString()));
    // The operator edits a name: the row keeps its key.
    exec("update TF_PART set PART_NM = '전기' where PART_CD = 'PART-1'");
    EXPECT_EQ(rowCount("select * from TF_PART where PART_CD = 'PART-1'"), 1);
}

TEST(SchemaDefinitions, FingerprintFollowsTheDefinitions) {
    const QString f = Schema::fingerprint();
    EXPECT_EQ(f.size(), 40);
    // A second call must give the same value, or unchanged definitions would look changed.
    EXPECT_EQ(Schema::fingerprint(), f);
    // Every created table has one item; the four settings and seal tables have none.
    EXPECT_EQ(Schema::creatorItems().size(), 59);
    // These four account for the difference between the 63 tables and the 59 items.
    for (const char* t : {"TF_MOTICE", "TF_FMSMNU", "TF_NETWORK", "TF_OFFSL_IMG"})
        EXPECT_EQ(Schema::creatorItemForTable(t), nullptr) << t;
    // The other direction: an item naming a table without a definition would have nothing to
    // create.
    for (const Schema::CreatorItem& c : Schema::creatorItems())
        EXPECT_NE(Schema::table(c.table), nullptr) << c.table.toStdString();
}
