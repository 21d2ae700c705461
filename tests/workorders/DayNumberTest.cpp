// The day's next number as the reception screen proposes it when its date changes, and two
// workstations proposing the same number against the Firebird server.
#include "WorkOrderRows.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "platform/AppSettings.h"
#include "platform/Registry.h"
#include "workorders/FWK2031.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QDate NumberDay(2026, 3, 5);

QStringList listed(const QSqlQueryModel* rows) {
    QStringList out;
    for (int r = 0; r < rows->rowCount(); ++r)
        out << rows->index(r, 1).data().toString();
    return out;
}

class DayNumbers : public WorkOrderFixture {
protected:
    void TearDown() override {
        Screens::closeAll();
        WorkOrderFixture::TearDown();
    }
};

TEST_F(DayNumbers, DateChangeProposesTheDaysHighestPlusOne) {
    struct Case {
        const char* what;
        QList<int> rows, deleted;
        QString dly;   // the rows' reason code
        QString date;  // typed into the date edit
        QString seq;   // proposed
        QStringList list;
        QString box;
    };
    const QString dateBox = u"접수일자가 잘못입력 되었습니다."_s;
    const QList<Case> cases{
        {"an empty day", {}, {}, u"DLY-0"_s, u"2026-03-05"_s, u"1"_s, {}, {}},
        {"gaps", {1, 3, 4}, {}, u"DLY-0"_s, u"2026-03-05"_s, u"5"_s, {u"1"_s, u"3"_s, u"4"_s}, {}},
        {"the deleted highest", {1, 2, 3}, {3}, u"DLY-0"_s, u"2026-03-05"_s, u"3"_s, {u"1"_s, u"2"_s}, {}},
        {"numbers below the highest deleted",
         {1, 2, 7},
         {1, 2},
         u"DLY-0"_s,
         u"2026-03-05"_s,
         u"8"_s,
         {u"7"_s},
         {}},
        // Rows the lists do not show still hold their numbers, so the proposal is never taken.
        {"only rows that join no master", {1, 2}, {}, u"DLY-9"_s, u"2026-03-05"_s, u"3"_s, {}, {}},
        // Neither changes what the previous date loaded (day 4: #1, proposing 2).
        {"an incomplete date", {1}, {}, u"DLY-0"_s, u"2026-03-0"_s, u"2"_s, {u"1"_s}, {}},
        {"an impossible date", {1}, {}, u"DLY-0"_s, u"2026-13-05"_s, u"2"_s, {u"1"_s}, dateBox},
    };
    for (const Case& c : cases) {
        exec(u"DELETE FROM TF_WK_INOUT"_s);
        for (int seq : c.rows)
            addOrder(NumberDay, seq, u"RPI-1"_s, c.dly);
        for (int seq : c.deleted)
            exec(u"DELETE FROM TF_WK_INOUT WHERE ACCP_SEQ = ?"_s, {seq});
        addOrder(NumberDay.addDays(1), 40); // another day does not count
        addOrder(NumberDay.addDays(-1), 1);
        auto* s = Screens::showOrCreate<TFWK2031_F>();
        s->spAPPENDClick(1);
        auto* date = s->findChild<MaskEdit*>(u"ME_ACCP_DATE"_s);
        date->setMaskText(u"2026-03-04"_s);
        dialogs().clear();
        const quint64 before = DM->statementCount();
        date->setMaskText(c.date);
        EXPECT_LE(DM->statementCount() - before, 2u) << c.what; // the number and the day's rows
        EXPECT_EQ(s->findChild<QLineEdit*>(u"ED_ACCP_SEQ"_s)->text(), c.seq) << c.what;
        EXPECT_EQ(listed(s->dayRows()), c.list) << c.what;
        EXPECT_EQ(dialogs().texts(), c.box.isEmpty() ? QStringList() : QStringList{c.box}) << c.what;
        Screens::closeAll();
    }
}

// The reception date, as every screen on the shared day list: a wrong date is told once, the
// keystrokes that correct it in the middle are quiet, and the corrected day loads.
TEST_F(DayNumbers, AWrongDateIsToldOnceWhileItIsCorrected) {
    addOrder(NumberDay.addDays(-1), 1); // 2026-03-04
    auto* s = Screens::showOrCreate<TFWK2031_F>();
    s->spAPPENDClick(1);
    auto* date = s->findChild<MaskEdit*>(u"ME_ACCP_DATE"_s);
    date->clear();
    date->setFocus();
    date->setCursorPosition(0);
    dialogs().clear();
    QTest::keyClicks(date, u"20261304"_s);
    EXPECT_EQ(dialogs().texts(), QStringList{u"접수일자가 잘못입력 되었습니다."_s});
    date->setSelection(5, 2);
    QTest::keyClick(date, Qt::Key_Backspace); // "2026-  -04"
    QTest::keyClick(date, Qt::Key_1);         // "2026-1 -04"
    QTest::keyClick(date, Qt::Key_Backspace); // "2026-  -04"
    QTest::keyClicks(date, u"03"_s);          // "2026-03-04"
    EXPECT_EQ(date->maskText(), u"2026-03-04"_s);
    EXPECT_EQ(dialogs().texts().size(), 1);
    EXPECT_EQ(s->findChild<QLineEdit*>(u"ED_ACCP_SEQ"_s)->text(), u"2"_s);
}

// Two workstations on one Firebird server (skipped without one): both are proposed the same
// number; the second to save is told, keeps its inputs and saves under the fresh number.
TEST_F(DayNumbers, TwoWorkstationsProposedTheSameNumber) {
    const QString host = qEnvironmentVariable("ZOVEK_TEST_SERVER");
    if (host.isEmpty())
        GTEST_SKIP() << "no Firebird server (ZOVEK_TEST_SERVER)";
    const QString password = qEnvironmentVariable("ZOVEK_TEST_SERVER_PASSWORD");
    const QString file = qEnvironmentVariable("ZOVEK_TEST_SERVER_DIR") +
                         u"/zovek-days-%1.fdb"_s.arg(QCoreApplication::applicationPid());
    const QString target = host + u':' + file;
    AppSettings::setValue(AppSettings::DbPassword, password);
    QString error;
    ASSERT_TRUE(Firebird::createDatabase(target, u"SYSDBA"_s, password, &error)) << error.toStdString();
    DM->disconnect();
    Registry::setValue(TDM::DsnKey, u"Dbname"_s, target);
    ASSERT_TRUE(DM->ensureConnected()) << DM->lastError().toStdString();
    exec(u"INSERT INTO TF_REPIPT (RPI_CODE, RPI_NM, TEL_NO) VALUES ('RPI-1', '시설팀', '1234')"_s);

    auto* s = Screens::showOrCreate<TFWK2031_F>();
    s->spAPPENDClick(1);
    s->findChild<MaskEdit*>(u"ME_ACCP_DATE"_s)->setMaskText(u"2026-03-05"_s);
    s->findChild<MaskEdit*>(u"ME_ACCP_DT"_s)->setMaskText(u"10:30"_s);
    s->findChild<QLineEdit*>(u"ED_RPI_CODE"_s)->setText(u"RPI-1"_s);
    s->findChild<QLineEdit*>(u"ED_ACCP_MEMO"_s)->setText(u"첫 PC"_s);
    auto* seq = s->findChild<QLineEdit*>(u"ED_ACCP_SEQ"_s);

    {
        // The other workstation: its own connection, the same proposal, saved first.
        QSqlDatabase other = QSqlDatabase::addDatabase(u"QIBASE"_s, u"otherPC"_s);
        other.setDatabaseName(target);
        other.setUserName(u"SYSDBA"_s);
        other.setPassword(password);
        other.setConnectOptions(u"ISC_DPB_LC_CTYPE=UTF8"_s);
        ASSERT_TRUE(other.open()) << other.lastError().text().toStdString();
        QSqlQuery q(other);
        ASSERT_TRUE(q.prepare(u"SELECT COALESCE(MAX(ACCP_SEQ), 0) + 1 FROM TF_WK_INOUT WHERE ACCP_DATE = ?"_s));
        q.addBindValue(NumberDay);
        ASSERT_TRUE(q.exec() && q.next());
        EXPECT_EQ(q.value(0).toString(), seq->text());
        QSqlQuery insert(other);
        ASSERT_TRUE(insert.prepare(u"INSERT INTO TF_WK_INOUT (ACCP_DATE, ACCP_SEQ, RPI_CODE, PART_CD, EQJOB_CD, "
                                   "DLY_CODE, PROC_NM, ACCP_DT, ACCP_MEMO) "
                                   "VALUES (?, ?, 'RPI-1', 'PART-0', 'EQJOB-0', 'DLY-0', '미처리', '10:29', '둘째 PC')"_s));
        insert.addBindValue(NumberDay);
        insert.addBindValue(seq->text().toInt());
        ASSERT_TRUE(insert.exec()) << insert.lastError().text().toStdString();
        q = QSqlQuery();
        insert = QSqlQuery();
        other.close();
    }
    QSqlDatabase::removeDatabase(u"otherPC"_s);

    s->BtnSAVEClick();
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages()[0].caption, u"저장중 오류"_s);
    EXPECT_TRUE(dialogs().messages()[0].text.contains(u"다른 PC"_s));
    EXPECT_EQ(seq->text(), u"2"_s);
    EXPECT_EQ(s->findChild<QLineEdit*>(u"ED_ACCP_MEMO"_s)->text(), u"첫 PC"_s);
    s->BtnSAVEClick();
    EXPECT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(scalar(u"SELECT LIST(ACCP_MEMO, '|') FROM (SELECT ACCP_MEMO FROM TF_WK_INOUT ORDER BY ACCP_SEQ)"_s).toString(),
              u"둘째 PC|첫 PC"_s);
    EXPECT_EQ(listed(s->dayRows()), (QStringList{u"1"_s, u"2"_s}));

    Screens::closeAll();
    DM->disconnect();
    QFile::remove(file); // when the server's folder lets us
}

} // namespace
