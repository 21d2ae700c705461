#include "MeterRows.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "core/DM.h"
#include "metering/FEG1021.h"
#include "support/ScreenTesting.h"
#include "support/ServerDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QTableView>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

// Two workstations on one Firebird server: this one through the data module and its screen,
// the other through a connection of its own, writing what its screen writes.
class ServerReadings : public MeterFixture {
protected:
    void SetUp() override {
        m_createDM = false;
        MeterFixture::SetUp();
    }
    void TearDown() override {
        Screens::closeAll();
        if (m_other.isValid())
            m_other.close();
        m_other = QSqlDatabase();
        QSqlDatabase::removeDatabase(u"WS2"_s);
        m_server.drop(); // the server's folder keeps no test databases
        MeterFixture::TearDown();
    }
    // The other workstation's statement; fails the test when the server refuses it.
    void other(const QString& sql, const QVariantList& binds = {}) {
        QSqlQuery q(m_other);
        q.prepare(sql);
        for (const QVariant& v : binds)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    QSqlDatabase m_other;
    ServerDatabase m_server;
};

TEST_F(ServerReadings, TwoWorkstationsSaveUnderOneProposedNumber) {
    if (!ServerDatabase::available())
        GTEST_SKIP() << "no Firebird server (ZOVEK_TEST_SERVER)";
    ASSERT_EQ(m_server.create(u"readings"_s, m_dm), QString());
    addMasters();
    m_other = QSqlDatabase::addDatabase(u"QIBASE"_s, u"WS2"_s);
    m_other.setDatabaseName(m_server.target());
    m_other.setUserName(u"SYSDBA"_s);
    m_other.setPassword(qEnvironmentVariable("ZOVEK_TEST_SERVER_PASSWORD"));
    m_other.setConnectOptions(u"ISC_DPB_LC_CTYPE=UTF8"_s);
    ASSERT_TRUE(m_other.open()) << m_other.lastError().text().toStdString();

    auto* s = Screens::showOrCreate<TFEG1021_F>();
    s->spAPPENDClick(1);
    child<MaskEdit>(s, u"ME_MT_DATE"_s)->setMaskText(u"2026-03-05"_s);
    child<MaskEdit>(s, u"ED_ENG_TIME"_s)->setMaskText(u"09:00"_s);
    EXPECT_EQ(ed(s, u"ED_SEQ_NO"_s)->text(), u"1"_s);
    // The other workstation was proposed the same number and saves first.
    const QString insert =
        u"INSERT INTO TF_ENG_USE (MT_DATE, SEQ_NO, ENG_CODE, PART_CD, TOD_QTY, EPM_QTY, ENG_TIME, "
        "BRAN_CD) VALUES ('2026-03-05', 1, ?, ?, ?, 0, ?, ?)"_s;
    other(insert, {u"ELCB001"_s, u"B"_s, u"70"_s, u"09:00"_s, u"ELC"_s});
    ed(s, u"ED_ENG_CODE"_s)->setText(u"GASA001"_s);
    ed(s, u"ED_PART_CD"_s)->setText(u"A"_s); // the department is typed, the meter proposes none
    ed(s, u"ED_TOD_QTY"_s)->setText(u"40"_s);
    s->BtnSAVEClick();
    ASSERT_TRUE(dialogs().messages().isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
    const QString rows = u"SELECT LIST(ENG_CODE || ':' || SEQ_NO || ':' || TOD_QTY || ':' || "
                         u"COALESCE(NULLIF(ETC_USE, ''), '-'), ' ') "
                         "FROM (SELECT * FROM TF_ENG_USE ORDER BY ENG_CODE)"_s;
    EXPECT_EQ(scalar(rows).toString().toStdString(),
              QString(u"ELCB001:1:70.00:- GASA001:1:40.00:-"_s).toStdString());
    EXPECT_EQ(ed(s, u"ED_SEQ_NO"_s)->text(), u"2"_s);

    // Each is updated alone: this one through the screen, the other's by its own key.
    s->spAPPENDClick(2);
    auto* grid = child<QTableView>(s, u"DBGrid1"_s);
    grid->setCurrentIndex(s->dayRows()->index(1, 0)); // GASA001
    s->DBGrid1DblClick();
    ed(s, u"ED_ETC_USE"_s)->setText(u"정정"_s);
    s->BtnSAVEClick();
    other(
        u"UPDATE TF_ENG_USE SET TOD_QTY = 71 WHERE MT_DATE = '2026-03-05' AND ENG_CODE = 'ELCB001' AND ENG_TIME = '09:00'"_s);
    EXPECT_EQ(scalar(rows).toString().toStdString(),
              QString(u"ELCB001:1:71.00:- GASA001:1:40.00:정정"_s).toStdString());

    // Deleted alone.
    s->spAPPENDClick(3);
    grid->setCurrentIndex(s->dayRows()->index(1, 0));
    s->DBGrid1DblClick();
    s->BtnSAVEClick();
    EXPECT_EQ(scalar(rows).toString().toStdString(), QString(u"ELCB001:1:71.00:-"_s).toStdString());

    // The same meter, date and time from both: the second gets the failure box, its inputs kept.
    s->spAPPENDClick(1);
    child<MaskEdit>(s, u"ED_ENG_TIME"_s)->setMaskText(u"10:00"_s);
    ed(s, u"ED_ENG_CODE"_s)->setText(u"ELCB001"_s);
    ed(s, u"ED_PART_CD"_s)->setText(u"B"_s);
    ed(s, u"ED_TOD_QTY"_s)->setText(u"80"_s);
    other(insert, {u"ELCB001"_s, u"B"_s, u"79"_s, u"10:00"_s, u"ELC"_s});
    dialogs().clear();
    s->BtnSAVEClick();
    EXPECT_EQ(dialogs().texts(), QStringList{u"에너지 TABLE 저장도중 REEOR 발생"_s});
    EXPECT_EQ(ed(s, u"ED_TOD_QTY"_s)->text(), u"80"_s);
    EXPECT_EQ(ed(s, u"ED_ENG_CODE"_s)->text(), u"ELCB001"_s);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM TF_ENG_USE WHERE ENG_TIME = '10:00'"_s).toInt(), 1);
}

} // namespace
