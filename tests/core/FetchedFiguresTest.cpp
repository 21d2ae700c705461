// A stored decimal figure reaches the program as its stored digits, whatever the caller does with
// the value: a bare toString() of a query that never passes the data module's helpers writes
// 300000, never "3e+05", and 0.35, never "0.35000000000000003"; embedded and on the server.
#include "core/DM.h"
#include "core/FetchedFigures.h"
#include "core/RecreateTable.h"
#include "support/ServerDatabase.h"
#include "support/XlsxLook.h"
#include "support/ZovekFixture.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {

struct Stored {
    const char* column; // of T_FIG: A NUMERIC(15,2), Q NUMERIC(18,4), S NUMERIC(4,1), L NUMERIC(9,3)
    const char* literal;
    const char* text; // what toString() gives
};

const Stored kStored[] = {
    {"A", "300000", "300000"},
    {"A", "2000000", "2000000"},
    {"A", "50000000", "50000000"},
    {"A", "9999999999999.99", "9999999999999.99"},
    {"A", "-9999999999999.99", "-9999999999999.99"},
    {"A", "0.35", "0.35"},
    {"A", "7.5", "7.5"},
    {"A", "300000.5", "300000.5"},
    {"A", "-300000", "-300000"},
    {"A", "-0.35", "-0.35"},
    {"A", "0", "0"},
    {"A", "4000000", "4000000"},
    {"Q", "0.001", "0.001"},
    {"Q", "-0.0005", "-0.0005"},
    {"Q", "99999999999999.9999", "99999999999999.9999"},
    {"S", "7.5", "7.5"},
    {"S", "-0.5", "-0.5"},
    {"S", "999.9", "999.9"},
    {"L", "300000.5", "300000.5"},
    {"L", "0.001", "0.001"},
    {"L", "-999999.999", "-999999.999"},
};

void createTable(TDM& dm) {
    QSqlQuery q = dm.newQuery();
    ASSERT_TRUE(dm.ExecQuery(q, u"create table T_FIG (ID INTEGER NOT NULL, A NUMERIC(15,2), Q NUMERIC(18,4), "
                                 "S NUMERIC(4,1), L NUMERIC(9,3), NM VARCHAR(10), PRIMARY KEY (ID))"_s))
        << dm.lastError().toStdString();
    int id = 0;
    for (const Stored& s : kStored)
        ASSERT_TRUE(dm.ExecQuery(q, u"insert into T_FIG (ID, %1) values (%2, %3)"_s.arg(QLatin1String(s.column))
                                        .arg(++id)
                                        .arg(QLatin1String(s.literal))))
            << s.literal << dm.lastError().toStdString();
    ASSERT_TRUE(dm.ExecQuery(q, u"insert into T_FIG (ID, NM) values (100, '0.50')"_s));
}

// Every stored figure read back by a plain QSqlQuery on the connection, in every precision the
// driver offers: the text is the stored digits; a number policy still gets the number.
void expectStoredDigits(const QSqlDatabase& db) {
    for (const QSql::NumericalPrecisionPolicy policy : {QSql::HighPrecision, QSql::LowPrecisionDouble}) {
        QSqlQuery q(db);
        q.setNumericalPrecisionPolicy(policy);
        ASSERT_TRUE(q.exec(u"select ID, A, Q, S, L from T_FIG where ID < 100 order by ID"_s));
        for (const Stored& s : kStored) {
            ASSERT_TRUE(q.next());
            const int at = QByteArray("AQSL").indexOf(*s.column) + 1;
            if (policy == QSql::HighPrecision) {
                EXPECT_EQ(q.value(at).toString(), QLatin1String(s.text)) << s.column << ' ' << s.literal;
            } else {
                EXPECT_EQ(q.value(at).toDouble(), QByteArray(s.literal).toDouble()) << s.literal;
                EXPECT_EQ(q.value(at).typeId(), QMetaType::Double) << s.literal;
            }
            for (int other = 1; other <= 4; ++other)
                EXPECT_TRUE(other == at || q.value(other).isNull()) << s.literal;
        }
        EXPECT_FALSE(q.next());
    }
}

} // namespace

class FetchedFigure : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        createTable(*DM);
    }
};

TEST_F(FetchedFigure, BareToStringWritesTheStoredDigits) { expectStoredDigits(DM->Database1); }

// A query made on the connection without asking for a precision takes the connection's: the
// stored digits.
TEST_F(FetchedFigure, AQueryOnTheConnectionReadsTheStoredDigits) {
    QSqlQuery q(DM->Database1);
    EXPECT_EQ(q.numericalPrecisionPolicy(), QSql::HighPrecision);
    ASSERT_TRUE(q.exec(u"select A, sum(A) from T_FIG where A = 4000000 group by A"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"4000000"_s);
    EXPECT_EQ(q.value(1).toString(), u"4000000"_s);
}

TEST_F(FetchedFigure, SumsRowsReturnedByWritesAndTheFieldsSayFigure) {
    QSqlQuery q(DM->Database1);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    // A sum the engine keeps exact, of 300,000 and 0.35 and the rest.
    ASSERT_TRUE(q.exec(u"select sum(A), max(A) * 2, cast(300000 as numeric(15,2)), NM from T_FIG "
                       "where ID in (1, 6, 100) group by NM order by NM nulls first"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"300000.35"_s);
    EXPECT_EQ(q.value(1).toString(), u"600000"_s);
    EXPECT_EQ(q.value(2).toString(), u"300000"_s);
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).isNull());
    EXPECT_EQ(q.value(3).toString(), u"0.50"_s); // a text stays the text it is

    const QSqlRecord shape = q.record();
    EXPECT_TRUE(FetchedFigures::IsFigureField(shape.field(0)));
    EXPECT_TRUE(FetchedFigures::IsFigureField(shape.field(2)));
    EXPECT_FALSE(FetchedFigures::IsFigureField(shape.field(3)));

    // A row handed back by a write (the engine fills it at execute, no fetch).
    ASSERT_TRUE(q.exec(u"update T_FIG set A = A + 0 where ID = 1 returning A, Q"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"300000"_s);
    EXPECT_TRUE(q.value(1).isNull());
}

// The readings' copy made before they are all deleted holds each stored figure as that number:
// 0.95 is 0.95, not the 0.9500000000000001 of a binary product.
TEST_F(FetchedFigure, TheReadingsCopyBeforeADeleteHoldsTheStoredFigures) {
    const char* stored[] = {"0.95", "300000", "2000000", "50000000", "9999999999.99", "7.5", "0.01"};
    int seq = 0;
    for (const char* v : stored)
        exec(u"INSERT INTO TF_ENG_USE (MT_DATE, SEQ_NO, ENG_CODE, PART_CD, EPM_QTY, ENG_TIME) VALUES ('2024-03-01', "
             "?, 'ELC', 'P1', %1, ?)"_s.arg(QLatin1String(v)),
             {++seq, u"%1:00"_s.arg(seq, 2, 10, QLatin1Char('0'))});
    RecreateDecl d;
    d.table = u"TF_ENG_USE"_s;
    d.label = u"에너지 사용량"_s;
    d.copyLayout = {{u"순번"_s, u"SEQ_NO"_s}, {u"사용량"_s, u"EPM_QTY"_s}};
    d.createdText = u"생성"_s;
    dialogs().answers.enqueue(Dialogs::Yes);
    const RecreateResult r = RecreateTable(d);
    ASSERT_EQ(r.outcome, RecreateOutcome::Emptied);
    ASSERT_EQ(r.copies.size(), 1);
    const TestSupport::FilledBook book(r.copies[0]);
    int row = 2;
    for (const char* v : stored) {
        const TestSupport::TypedCell cell = book.typed(u"B%1"_s.arg(row++));
        EXPECT_EQ(cell.type, u"number"_s) << v;
        EXPECT_EQ(cell.number, QByteArray(v).toDouble()) << v;
    }
}

TEST(FetchedFigureText, EngineTextsTrimToTheStoredDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"300000.00", "300000"}, {"0.35", "0.35"},   {"-0.50", "-0.5"}, {".35", "0.35"},
        {"-.5", "-0.5"},         {"0.00", "0"},      {"-0.00", "0"},    {"12", "12"},
        {"100.010", "100.01"},   {"0.0010", "0.001"},
    };
    for (const auto& [engine, stored] : cases)
        EXPECT_EQ(FetchedFigures::trimmed(engine), QByteArray(stored)) << engine;
}

class FetchedFigureOnServer : public ZovekFixture {
protected:
    void SetUp() override {
        m_createDM = false;
        ZovekFixture::SetUp();
    }
    void TearDown() override {
        m_dm.reset();
        m_server.drop();
        ZovekFixture::TearDown();
    }
    ServerDatabase m_server;
};

TEST_F(FetchedFigureOnServer, BareToStringWritesTheStoredDigits) {
    if (!ServerDatabase::available())
        GTEST_SKIP() << "no Firebird server (ZOVEK_TEST_SERVER)";
    ASSERT_EQ(m_server.create(u"figures"_s, m_dm), QString());
    createTable(*DM);
    expectStoredDigits(DM->Database1);
}
