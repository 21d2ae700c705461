/*
 * Exercises the data module against a Firebird database: creating and registering the database on
 * a first start, running queries and lookups, checking grid rows, and opening transactions. The
 * first-start tests build their own TDM and look at what its constructor leaves on disk and in the
 * registry. The later ones work through the shared DM on a small table made anew in SetUp. Plain
 * queries report failure by their return value and lastError, while the lookup functions throw
 * DbError. The last two tests fix the transaction rules: a scope left without commit keeps
 * nothing, and a save begun by an event during another is refused.
 */
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "core/Stock.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "support/ZovekFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QEventLoop>
#include <QStandardItemModel>
#include <QTimer>

class FirstStart : public ZovekFixture {
protected:
    // Both flags go down before the base SetUp runs, so that it prepares neither a database nor a
    // data module and each test's own TDM is the first to start.
    void SetUp() override {
        m_withDatabase = false;
        m_createDM = false;
        ZovekFixture::SetUp();
    }
};

TEST_F(FirstStart, CreatesDatabaseFileAndDataSource) {
    TDM dm;
    EXPECT_TRUE(dm.createdDatabase()) << dm.lastError().toStdString();
    EXPECT_TRUE(QFile::exists(Paths::databaseFile()));
    // The live file is its owner's alone, as the backups are.
    EXPECT_EQ(QFile::permissions(Paths::databaseFile()) &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_TRUE(QFileInfo(Paths::inProgramDir("DB")).isDir());
    EXPECT_EQ(Registry::value(TDM::DsnKey, "Dbname"), Paths::databaseFile());
    EXPECT_EQ(Registry::value(TDM::DsnKey, "Dialect"), "3");
    EXPECT_EQ(Registry::value(TDM::DsnKey, "Password"), "");
    EXPECT_EQ(Registry::value(TDM::DsnListKey, "ZOVEK"), "Firebird/InterBase(r) driver");
    ASSERT_TRUE(dm.ensureConnected()) << dm.lastError().toStdString();
    QSqlQuery q = dm.newQuery();
    // Both tables hold a single row, so the cross join gives one row with all four values. The
    // character set name is a padded CHAR column, hence the trim before it is compared.
    ASSERT_TRUE(dm.OpenQuery(q, "select MON$PAGE_SIZE, MON$SQL_DIALECT, MON$FORCED_WRITES, "
                                "trim(RDB$CHARACTER_SET_NAME) from MON$DATABASE cross join RDB$DATABASE"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 8192);
    EXPECT_EQ(q.value(1).toInt(), 3);
    // Built with forced writes off, the file takes user data with them on.
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(q.value(3).toString(), "UTF8");
}

// The first TDM is gone before the file time is read, so the time is that of a closed database.
// The changed Dbname serves as a marker: a second start that registered again would overwrite it
// with the real path.
TEST_F(FirstStart, SecondStartChangesNothing) {
    { TDM dm; }
    const QDateTime dbTime = QFileInfo(Paths::databaseFile()).lastModified();
    Registry::setValue(TDM::DsnKey, "Dbname", "/elsewhere/X.FDB");
    TDM dm;
    EXPECT_FALSE(dm.createdDatabase());
    EXPECT_EQ(QFileInfo(Paths::databaseFile()).lastModified(), dbTime);
    EXPECT_EQ(Registry::value(TDM::DsnKey, "Dbname"), "/elsewhere/X.FDB");
}

// The file and the registry key are judged separately: with the file present and the key missing,
// the key is written again and createdDatabase stays false.
TEST_F(FirstStart, FileWithoutKeyOnlyRegisters) {
    { TDM dm; }
    Registry::removeKey(TDM::DsnKey);
    TDM dm;
    EXPECT_FALSE(dm.createdDatabase());
    EXPECT_TRUE(Registry::keyExists(TDM::DsnKey));
}

class DataModule : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        exec("create table T_LOOK (CODE VARCHAR(20) NOT NULL, NM VARCHAR(40), NUM INTEGER, DT DATE, "
             "PRIMARY KEY (CODE))");
    }
};

TEST_F(DataModule, OpenQueryAndExecQuery) {
    QSqlQuery q = DM->newQuery();
    EXPECT_FALSE(DM->OpenQuery(q, "select * from NO_SUCH_TABLE"));
    EXPECT_FALSE(q.isActive());
    EXPECT_FALSE(DM->lastError().isEmpty());
    // A failed statement is left to the caller to report; the module itself shows no box.
    EXPECT_TRUE(dialogs().records.isEmpty());

    ASSERT_TRUE(DM->OpenQuery(q, "select CODE from T_LOOK"));
    EXPECT_FALSE(q.next());

    EXPECT_TRUE(DM->ExecQuery("insert into T_LOOK (CODE) values (?)", {"A"}));
    // The same CODE again breaks the primary key, so the insert returns false.
    EXPECT_FALSE(DM->ExecQuery("insert into T_LOOK (CODE) values (?)", {"A"}));
    EXPECT_TRUE(dialogs().records.isEmpty());
}

TEST_F(DataModule, LookupValuesRoundTripWhateverTheyHold) {
    // Quotes, Hangul, a percent sign and a piece of SQL must all be compared as plain data. Row n
    // holds the value as CODE, the value with "!" as NM, n as NUM and the n-th of March 2024 as
    // DT, so 2024-03-02 below finds the second value.
    const QStringList values = {"O'Brien", "한글 이름", "100%", "a' or '1'='1", "끝'"};
    int n = 0;
    for (const QString& v : values) {
        exec("insert into T_LOOK (CODE, NM, NUM, DT) values (?, ?, ?, ?)",
             {v, v + "!", ++n, QDate(2024, 3, n)});
        EXPECT_EQ(LookupValue("T_LOOK", 1, {{SqlText, "CODE", v}}, "NM"), v + "!") << v.toStdString();
        EXPECT_TRUE(RecordExists("T_LOOK", 1, {{SqlText, "NM", v + "!"}}, "CODE"));
        EXPECT_EQ(LookupValue("T_LOOK", 1, {{SqlNumber, "NUM", QString::number(n)}, {SqlText, "CODE", v}}, "NM"),
                  v + "!");
    }
    EXPECT_EQ(LookupValue("T_LOOK", 1, {{SqlDate, "DT", "2024-03-02"}}, "CODE"), "한글 이름");
    // One stored code begins with "a", but a text condition matches only the whole value.
    EXPECT_FALSE(RecordExists("T_LOOK", 1, {{SqlText, "CODE", "a"}}, "CODE"));
}

TEST_F(DataModule, LookupEdgeCases) {
    exec("insert into T_LOOK (CODE, NM) values ('K', NULL)");
    const quint64 before = DM->statementCount();
    // The blank first value decides alone, though the second condition is filled in; spaces count
    // as blank.
    EXPECT_EQ(LookupValue("T_LOOK", 1, {{SqlText, "CODE", "  "}, {SqlText, "NM", "x"}}, "NM"), "");
    EXPECT_FALSE(RecordExists("T_LOOK", 1, {{SqlText, "CODE", ""}}, "CODE"));
    EXPECT_EQ(DM->statementCount(), before); // a blank first value asks nothing
    EXPECT_EQ(LookupValue("T_LOOK", 1, {{SqlText, "CODE", "K"}}, "NM"), "");     // null
    EXPECT_EQ(LookupValue("T_LOOK", 1, {{SqlText, "CODE", "ZZ"}}, "NM"), "");    // no row
    EXPECT_EQ(LookupValue("T_LOOK", 0, {}, "CODE"), "K");                        // whole table
    // A statement that fails throws, which sets it apart from the empty text returned for a null
    // or a missing row.
    EXPECT_THROW(LookupValue("NO_TABLE", 1, {{SqlText, "CODE", "K"}}, "NM"), DbError);
    EXPECT_THROW(LookupValue("T_LOOK", 1, {{SqlDate, "DT", "2024-13-45"}}, "NM"), DbError);
    EXPECT_THROW(LookupValue("T_LOOK", 1, {{SqlText, "CODE; drop table T_LOOK", "K"}}, "NM"), DbError);
}

TEST_F(DataModule, DateKindComparesYearMonthDay) {
    QVariantList binds;
    // The date text is split into three integer binds, so "03" and "07" arrive as 3 and 7.
    const QString sql = LookupSql("T_LOOK", 1, {{SqlDate, "DT", "2024-03-07"}}, "CODE", &binds);
    EXPECT_TRUE(sql.contains("Extract (Year From DT)"));
    EXPECT_EQ(binds, (QVariantList{2024, 3, 7}));
}

// Commas, spaces and a leading plus are dropped, and text without a digit becomes "0". Several
// points are passed through as they are.
TEST(NumericTextTest, Cases) {
    const std::pair<const char*, const char*> cases[] = {
        {"1,234.5", "1234.5"}, {"1 000 000", "1000000"}, {"abc", "0"}, {"", "0"},
        {"-", "0"},            {".", "0"},               {"-3.5", "-3.5"}, {"+7", "7"}, {"1.2.3", "1.2.3"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(NumericText(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST_F(DataModule, CheckGridRowsReportsEveryBlankRequiredCell) {
    QStandardItemModel grid(3, 5);
    grid.setHorizontalHeaderLabels({"A", "코드", "품명", "C", "수량"});
    auto set = [&](int r, int c, const char* v) { grid.setItem(r, c, new QStandardItem(QString::fromUtf8(v))); };
    set(0, 1, "K1"); set(0, 2, "x"); set(0, 4, "1");
    set(1, 1, "K2");
    set(2, 2, "");
    // Column 1 is the key and columns 2 and 4 are required. Row index 1 has a key and neither
    // required cell, giving two messages that count the row from 1 and name the column by its
    // header. Row index 2 has no key, so its blank cells are not reported.
    EXPECT_FALSE(CheckGridRows(&grid, {1}, {2, 4}));
    EXPECT_EQ(dialogs().texts(), (QStringList{"2번째 줄의 품명 항목이 잘못 입력되었습니다.",
                                              "2번째 줄의 수량 항목이 잘못 입력되었습니다."}));
    EXPECT_EQ(dialogs().messages().first().caption, "오류");
    dialogs().clear();
    set(1, 2, "y"); set(1, 4, "2");
    EXPECT_TRUE(CheckGridRows(&grid, {1}, {2, 4}));
    EXPECT_TRUE(dialogs().records.isEmpty());
}

TEST_F(DataModule, TransactionRollsBackUnlessCommitted) {
    {
        // No commit before the scope ends, so the destructor rolls the insert back; the same key
        // can then be inserted again below.
        Transaction t;
        ASSERT_TRUE(DM->ExecQuery("insert into T_LOOK (CODE) values ('T1')"));
    }
    EXPECT_EQ(rowCount("select CODE from T_LOOK"), 0);
    {
        Transaction t;
        ASSERT_TRUE(DM->ExecQuery("insert into T_LOOK (CODE) values ('T1')"));
        EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(rowCount("select CODE from T_LOOK"), 1);
}

// One save at a time: a transaction or a write begun by an event that runs while another save's
// transaction is open (here a timer in a nested event loop, as during a save's progress or a
// box) is refused and counted, never joined to that save; the save's own nested transaction
// (a routine it calls) joins it as before, and the save is stored whole.
TEST_F(DataModule, ASaveBegunByAnEventDuringAnotherSaveIsRefused) {
    Transaction save;
    ASSERT_TRUE(DM->ExecQuery("insert into T_LOOK (CODE) values ('SAVE1')"));
    {
        Transaction same; // a routine of the same save
        EXPECT_TRUE(same.active());
        EXPECT_TRUE(DM->ExecQuery("insert into T_LOOK (CODE) values ('SAVE2')"));
        // The inner commit does not end the outer save: SAVE3 is still written under it
        // afterwards, and only save.commit() stores all three rows.
        EXPECT_TRUE(same.commit());
    }
    bool ran = false;
    QEventLoop loop;
    // The timer fires inside loop.exec(), on the same thread and with save still open, so the
    // thread alone cannot tell this write from the save's own.
    QTimer::singleShot(0, [&] {
        Transaction other;
        EXPECT_FALSE(other.active());
        EXPECT_FALSE(DM->ExecQuery("insert into T_LOOK (CODE) values ('TIMER')"));
        EXPECT_FALSE(DM->lastError().isEmpty());
        EXPECT_TRUE(DM->busy());
        QSqlQuery q = DM->newQuery();
        EXPECT_TRUE(DM->OpenQuery(q, "select count(*) from T_LOOK")); // a read does no harm
        ran = true;
        loop.quit();
    });
    loop.exec();
    // Without this, a timer that never ran its checks would go unnoticed.
    EXPECT_TRUE(ran);
    // The refused Transaction and the refused ExecQuery count one each; the read is not counted.
    EXPECT_EQ(DM->refusedForeignSaves(), 2);
    ASSERT_TRUE(DM->ExecQuery("insert into T_LOOK (CODE) values ('SAVE3')"));
    EXPECT_TRUE(save.commit());
    EXPECT_EQ(rowCount("select CODE from T_LOOK"), 3);
    EXPECT_EQ(rowCount("select CODE from T_LOOK where CODE = 'TIMER'"), 0);
    // With no save open, the same event writes.
    EXPECT_TRUE(DM->ExecQuery("insert into T_LOOK (CODE) values ('LATER')"));
}
