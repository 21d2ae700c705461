// Two workstations adding request lines and order lines to one date at the same moment, on the
// Firebird server that CI starts; skipped without one. Each workstation is a process of this
// test binary running SupplyClient.Saves.
#include "ServerDesk.h"
#include "materials/SupplyScreen.h"

using namespace Qt::StringLiterals;

namespace {

class SupplyClient : public OnServer {};

// One workstation: waits for the start file, then saves its lines through the screen.
TEST_F(SupplyClient, Saves) {
    const QString target = qEnvironmentVariable("ZOVEK_MOVEMENT_TARGET");
    if (target.isEmpty())
        GTEST_SKIP() << "run by SupplyServer only";
    ASSERT_TRUE(connectTo(target, &m_dm)) << DM->lastError().toStdString();
    const QString name = qEnvironmentVariable("ZOVEK_MOVEMENT_NAME");
    Session::writeOperatorId(name);
    const bool order = qEnvironmentVariable("ZOVEK_MOVEMENT_KIND") == u"order"_s;
    auto* screen = qobject_cast<SupplyScreen*>(Screens::showOrCreate(order ? u"TFRM4042_F"_s : u"TFRM4041_F"_s));
    ASSERT_NE(screen, nullptr);
    screen->spAPPENDClick(1);
    screen->setText(order ? "ME_ODR_DATE" : "ME_APL_DATE", u"2026-03-05"_s);
    const int count = qEnvironmentVariableIntValue("ZOVEK_MOVEMENT_COUNT");
    int saved = 0;
    for (int i = 0; i < count; ++i) {
        // Each workstation its own order, so that only the date's numbering can meet.
        screen->setText(order ? "ED_ODR_NO" : "ED_APPL_MT", order ? u"ODR-"_s + name : u"03"_s);
        screen->setText(order ? "ME_DELI_DT" : "ED_PART_CD", order ? u"2026-03-20"_s : u"PART-1"_s);
        screen->setText("ED_CUST_CD", u"CST0001"_s);
        screen->setText("ED_ITEM_CD", u"A"_s);
        screen->setText(order ? "ED_ODR_QTY" : "ED_APPL_QTY", u"1"_s);
        if (i == 0)
            waitForStart();
        saved += screen->BtnSAVEClick();
    }
    report(QString::number(saved) + u' ' + dialogs().texts().join(u'|'));
}

class SupplyServer : public ServerFixture {};

TEST_F(SupplyServer, LinesOfOneDateFromTwoWorkstationsEachTakeTheirOwnNumber) {
    if (qEnvironmentVariableIsEmpty("ZOVEK_TEST_SERVER"))
        GTEST_SKIP() << "no Firebird server (ZOVEK_TEST_SERVER)";
    ASSERT_TRUE(prepare({}));
    exec(u"INSERT INTO TF_PART (PART_CD, PART_NM) VALUES ('PART-1', '전기')"_s);
    exec(u"INSERT INTO TF_PRICE (ITEM_CD, CUST_CD, IN_PRICE, OUT_PRICE, PRC_CNT) VALUES ('A', 'CST0001', 10, 10, 'Y')"_s);
    const int each = 8;
    for (const auto& [work, table] : {std::pair{u"request"_s, u"TF_APPL"_s}, std::pair{u"order"_s, u"TF_ORDER"_s}}) {
        SCOPED_TRACE(work.toStdString());
        const QStringList results = runClients(u"SupplyClient.Saves"_s, work, each, u"1"_s);
        EXPECT_EQ(results, (QStringList{u"%1 "_s.arg(each), u"%1 "_s.arg(each)}));
        QSqlQuery q = DM->newQuery();
        ASSERT_TRUE(DM->OpenQuery(q, u"SELECT SEQ_NO FROM "_s + table + u" ORDER BY SEQ_NO"_s));
        QList<int> numbers;
        while (q.next())
            numbers << q.value(0).toInt();
        ASSERT_EQ(numbers.size(), 2 * each);
        for (int i = 0; i < numbers.size(); ++i)
            EXPECT_EQ(numbers.at(i), i + 1);
        QFile::remove(programDir() + u"/start"_s);
    }
}

} // namespace
