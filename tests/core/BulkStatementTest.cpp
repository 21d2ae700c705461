// Rows written many at a time keep their values as given, each converted by the engine to its
// column's type; a value that does not fit its column fails its row by number.
#include "core/BulkStatement.h"
#include "core/DM.h"
#include "support/ZovekFixture.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>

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
    ASSERT_TRUE(insert.exec(rows, 0, rows.size(), nullptr)) << DM->lastError().toStdString();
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
        EXPECT_FALSE(insert.exec(rows, 0, rows.size(), &failed));
        EXPECT_EQ(failed, 1);
        EXPECT_FALSE(DM->lastError().isEmpty());
    }
    EXPECT_EQ(scalar(u"select count(*) from T_BULK"_s).toInt(), 0);
}
