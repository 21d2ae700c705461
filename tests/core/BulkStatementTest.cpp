// Rows written many at a time keep their values as given, each converted by the engine to its
// column's type; a value that does not fit its column fails its row by number.
#include "core/BulkStatement.h"
#include "core/DM.h"
#include "support/ZovekFixture.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>

#include <atomic>

using namespace Qt::StringLiterals;

class BulkRows : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        exec(u"create table T_BULK (ID INTEGER NOT NULL, NM VARCHAR(5), AMT NUMERIC(12,2), QTY BIGINT, DAY_ DATE, "
             "AT_ TIMESTAMP, RATE DOUBLE PRECISION, PRIMARY KEY (ID))"_s);
    }
    static constexpr const char* Insert = "INSERT INTO T_BULK (ID, NM, AMT, QTY, DAY_, AT_, RATE) VALUES (?, ?, ?, ?, ?, ?, ?)";
    QString row(int id) {
        return scalar(u"select NM || '|' || coalesce(AMT, 'null') || '|' || coalesce(QTY, 'null') || '|' || "
                      "coalesce(DAY_, 'null') || '|' || coalesce(AT_, 'null') || '|' || coalesce(RATE, 'null') "
                      "from T_BULK where ID = ?"_s,
                      {id})
            .toString();
    }
};

TEST_F(BulkRows, ValuesArriveAsGiven) {
    const QList<QVariantList> rows{
        {1, u"가나다라마"_s, u"1.15"_s, qlonglong(9007199254740993), QDate(2024, 2, 29),
         QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58, 500)), 0.5},
        {2, u""_s, u"-12345678.99"_s, qlonglong(-1), QDate(1858, 11, 17), QDateTime(QDate(2024, 1, 1), QTime(0, 0)), -2.25},
        // More places than the column keeps: rounded as the engine rounds (uploads refuse them first).
        {4, u"r"_s, u"1.155"_s, 0, QDate(2024, 1, 1), QDateTime(QDate(2024, 1, 1), QTime(12, 0)), 0.0},
        {3, u"x"_s, QVariant(QMetaType(QMetaType::QString)), QVariant(QMetaType(QMetaType::LongLong)),
         QVariant(QMetaType(QMetaType::QDate)), QVariant(QMetaType(QMetaType::QDateTime)), QVariant()},
    };
    Transaction t;
    BulkStatement insert;
    ASSERT_TRUE(insert.prepare(QString::fromLatin1(Insert))) << DM->lastError().toStdString();
    ASSERT_TRUE(insert.exec(insert.layOut(rows), nullptr)) << DM->lastError().toStdString();
    ASSERT_TRUE(t.commit());
    EXPECT_EQ(row(1).toStdString(), u"가나다라마|1.15|9007199254740993|2024-02-29|1999-12-31 23:59:58.5000|0.5000000000000000"_s.toStdString());
    EXPECT_EQ(row(2).toStdString(), u"|-12345678.99|-1|1858-11-17|2024-01-01 00:00:00.0000|-2.250000000000000"_s.toStdString());
    EXPECT_EQ(scalar(u"select AMT from T_BULK where ID = 4"_s).toString(), u"1.16"_s);
    EXPECT_EQ(row(3).toStdString(), u"x|null|null|null|null|null"_s.toStdString());
}

// A value its column cannot hold fails its row, named by number, and nothing is kept; outside a
// save nothing is prepared.
TEST_F(BulkRows, ARefusedValueFailsItsRow) {
    EXPECT_FALSE(BulkStatement().prepare(QString::fromLatin1(Insert)));
    const struct {
        const char* name;
        QVariant nm, amt;
    } cases[] = {{"text too long", u"여섯글자이름"_s, u"1"_s},
                 {"not a number", u"a"_s, u"1,5"_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<QVariantList> rows{{1, u"a"_s, u"1"_s, 1, QDate(2024, 1, 1), QVariant(QMetaType(QMetaType::QDateTime)), 1.0},
                                       {2, c.nm, c.amt, 1, QDate(2024, 1, 1), QVariant(QMetaType(QMetaType::QDateTime)), 1.0}};
        Transaction t;
        BulkStatement insert;
        ASSERT_TRUE(insert.prepare(QString::fromLatin1(Insert)));
        qsizetype failed = -1;
        EXPECT_FALSE(insert.exec(insert.layOut(rows), &failed));
        EXPECT_EQ(failed, 1);
        EXPECT_FALSE(DM->lastError().isEmpty());
    }
    EXPECT_EQ(scalar(u"select count(*) from T_BULK"_s).toInt(), 0);
}

// Runs taken one after another in hand-overs of a bounded number of rows: every row is written
// once, in order, each hand-over ends once it has run its rows (or none are left), and a refused
// row is named by its place over all the runs.
TEST_F(BulkRows, RunsTakenInHandOversWriteEachRowOnceAndNameTheRefusedOne) {
    const auto rowsFrom = [](int first, int count, int refused = -1) {
        QList<QVariantList> rows;
        for (int id = first; id < first + count; ++id)
            rows << QVariantList{id, id == refused ? QVariant(u"여섯글자이름"_s) : QVariant(u"n"_s), u"1"_s, id,
                                 QDate(2024, 1, 1), QVariant(QMetaType(QMetaType::QDateTime)), 1.0};
        return rows;
    };
    for (const int refused : {-1, 7}) {
        SCOPED_TRACE(refused);
        exec(u"delete from T_BULK"_s);
        Transaction t;
        BulkStatement insert;
        ASSERT_TRUE(insert.prepare(QString::fromLatin1(Insert)));
        // Four runs of three rows.
        QList<BulkStatement::Laid> runs;
        for (int r = 0; r < 4; ++r)
            runs << insert.layOut(rowsFrom(1 + 3 * r, 3, refused));
        qsizetype taken = 0;
        const auto next = [&]() -> const BulkStatement::Laid* { return taken < runs.size() ? &runs[taken++] : nullptr; };
        std::atomic<qsizetype> done{0};
        QList<qsizetype> handOvers;
        bool finished = false, ok = true;
        qsizetype ran = 0;
        while (!finished && ok) {
            ok = insert.execRuns(next, 5, &ran, &finished, &done);
            handOvers << ran;
            EXPECT_EQ(done.load(), ran);
        }
        if (refused < 0) {
            EXPECT_TRUE(ok) << DM->lastError().toStdString();
            // At least five rows a hand-over, whole runs at a time: 6, 6, then none left.
            EXPECT_EQ(handOvers, (QList<qsizetype>{6, 6, 0}));
            ASSERT_TRUE(t.commit());
            EXPECT_EQ(scalar(u"select count(*) from T_BULK"_s).toInt(), 12);
            EXPECT_EQ(scalar(u"select sum(QTY) from T_BULK"_s).toInt(), 78);
        } else {
            EXPECT_FALSE(ok);
            // Row 7 is the first of the second hand-over: its place counted from that hand-over.
            EXPECT_EQ(handOvers, (QList<qsizetype>{6, 0}));
            EXPECT_FALSE(DM->lastError().isEmpty());
        }
    }
}

// A value laid out in its column's own form arrives as the engine's own conversion of the same
// value gives it, and one its column cannot hold is refused just the same: each case is written
// once straight into its column and once through a cast the engine converts from.
TEST_F(BulkRows, OwnFormsAgreeWithTheEngine) {
    exec(u"create table T_FORMS (ID INTEGER NOT NULL PRIMARY KEY, S NUMERIC(4,1), M NUMERIC(7,2), "
         "L NUMERIC(18,2), I INTEGER, C VARCHAR(5), CH CHAR(3))"_s);
    const struct {
        const char* column;
        QVariant value;
    } cases[] = {
        {"S", u"12.3"_s}, {"S", u"-3276.8"_s}, {"S", u"3276.8"_s}, {"S", u"3276.9"_s}, {"S", u"-0"_s},
        {"S", u".5"_s}, {"S", u"1."_s}, {"S", u"1.25"_s}, {"S", u"0012"_s}, {"S", qlonglong(3276)}, {"S", qlonglong(3277)},
        {"M", u"21474836.47"_s}, {"M", u"21474836.48"_s}, {"M", u"-21474836.48"_s}, {"M", u"-21474836.49"_s},
        {"L", u"92233720368547758.07"_s}, {"L", u"92233720368547758.08"_s}, {"L", u"-92233720368547758.08"_s},
        {"L", u"99999999999999999999"_s}, {"L", u"1e3"_s}, {"L", u"-"_s}, {"L", u""_s}, {"L", u" 5"_s},
        {"L", u"1.5.5"_s}, {"L", u"１２"_s}, {"L", qlonglong(92233720368547758)}, {"L", qlonglong(922337203685477580)},
        {"I", u"2147483647"_s}, {"I", u"2147483648"_s}, {"I", qlonglong(2147483648)}, {"I", -5},
        {"C", u"abcde"_s}, {"C", u"abcdef"_s}, {"C", u"가나다라마"_s}, {"C", u"가나다라마바"_s}, {"C", u"abcde "_s},
        {"C", u"ab  "_s}, {"C", u"🙂🙂🙂🙂🙂"_s}, {"C", u"🙂🙂🙂🙂🙂🙂"_s}, {"C", u""_s},
        {"CH", u"ab"_s}, {"CH", u"abcd"_s}, {"CH", u"가나다"_s}, {"CH", u"가나다라"_s},
    };
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.value.toString().toStdString());
        const QString column = QString::fromLatin1(c.column);
        const QString cast = c.value.typeId() == QMetaType::QString ? u"VARCHAR(100)"_s : u"BIGINT"_s;
        bool stored[2]{};
        for (int way = 0; way < 2; ++way) {
            Transaction t;
            BulkStatement insert;
            ASSERT_TRUE(insert.prepare(u"INSERT INTO T_FORMS (ID, %1) VALUES (?, %2)"_s.arg(
                column, way == 0 ? u"?"_s : u"CAST(? AS %1)"_s.arg(cast))));
            const QList<QVariantList> rows{{++id, c.value}};
            stored[way] = insert.exec(insert.layOut(rows), nullptr) && t.commit();
        }
        ASSERT_EQ(stored[0], stored[1]);
        if (stored[0]) {
            EXPECT_EQ(scalar(u"select cast(%1 as varchar(40)) || '|' from T_FORMS where ID = ?"_s.arg(column), {id - 1})
                          .toString()
                          .toStdString(),
                      scalar(u"select cast(%1 as varchar(40)) || '|' from T_FORMS where ID = ?"_s.arg(column), {id})
                          .toString()
                          .toStdString());
        }
    }
}

// A save of very many rows keeps no undo log: its rollback only ends it, the engine clears its
// rows away (a signal in the middle of an upload ends the program at once). Every other save
// keeps it.
TEST_F(BulkRows, ASaveOfManyRowsLeavesItsUndoToTheEngine) {
    const struct {
        TDM::Undo undo;
        int autoUndo;
    } cases[] = {{TDM::Undo::Kept, 1}, {TDM::Undo::LeftToEngine, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.autoUndo);
        {
            Transaction t(c.undo);
            BulkStatement insert;
            ASSERT_TRUE(insert.prepare(QString::fromLatin1(Insert))) << DM->lastError().toStdString();
            ASSERT_TRUE(insert.exec(insert.layOut({{1, u"a"_s, u"1"_s, 1, QDate(2024, 1, 1), QDateTime(), 1.0}}), nullptr))
                << DM->lastError().toStdString();
            QSqlQuery q = DM->newQuery();
            ASSERT_TRUE(DM->OpenQuery(q, u"select MON$AUTO_UNDO from MON$TRANSACTIONS "
                                         "where MON$TRANSACTION_ID = CURRENT_TRANSACTION"_s))
                << DM->lastError().toStdString();
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toInt(), c.autoUndo);
        }
        EXPECT_EQ(rowCount(u"select * from T_BULK"_s), 0);
        // The next transaction keeps its undo log again.
        Transaction next;
        EXPECT_EQ(scalar(u"select MON$AUTO_UNDO from MON$TRANSACTIONS where MON$TRANSACTION_ID = CURRENT_TRANSACTION"_s)
                      .toInt(),
                  1);
    }
}
