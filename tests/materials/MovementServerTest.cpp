// Two workstations saving movements at the same moment, on the Firebird server that CI starts;
// skipped without one. Each workstation is a process of this test binary running
// MovementClient.Saves.
#include "ServerDesk.h"

using namespace Qt::StringLiterals;

namespace {

class MovementClient : public OnServer {};

// One workstation: waits for the start file, then saves its movements through the screen.
TEST_F(MovementClient, Saves) {
    const QString target = qEnvironmentVariable("ZOVEK_MOVEMENT_TARGET");
    if (target.isEmpty())
        GTEST_SKIP() << "run by MovementServer only";
    ASSERT_TRUE(connectTo(target, &m_dm)) << DM->lastError().toStdString();
    Session::writeOperatorId(qEnvironmentVariable("ZOVEK_MOVEMENT_NAME"));
    const bool issue = qEnvironmentVariable("ZOVEK_MOVEMENT_KIND") == u"issue"_s;
    open(issue ? IssueScreen : ReceiptScreen);
    const int count = qEnvironmentVariableIntValue("ZOVEK_MOVEMENT_COUNT");
    int saved = 0;
    for (int i = 0; i < count; ++i) {
        enter(1, u"A"_s, qEnvironmentVariable("ZOVEK_MOVEMENT_QTY"));
        // The first save waits, typed, until both workstations are ready.
        if (i == 0)
            waitForStart();
        saved += s->BtnSAVEClick();
    }
    report(QString::number(saved) + u' ' + dialogs().texts().join(u'|'));
}

class MovementServer : public ServerFixture {};

TEST_F(MovementServer, SimultaneousReceiptsEachTakeTheirOwnNumber) {
    if (qEnvironmentVariableIsEmpty("ZOVEK_TEST_SERVER"))
        GTEST_SKIP() << "no Firebird server (ZOVEK_TEST_SERVER)";
    ASSERT_TRUE(prepare({}));
    const int each = 15;
    const QStringList results = runClients(u"MovementClient.Saves"_s, u"receipt"_s, each, u"3"_s);
    EXPECT_EQ(results, (QStringList{u"%1 "_s.arg(each), u"%1 "_s.arg(each)}));
    QSqlQuery q = DM->newQuery();
    ASSERT_TRUE(DM->OpenQuery(q, u"SELECT SEQ_NO FROM TF_INOUT ORDER BY SEQ_NO"_s));
    QList<int> numbers;
    while (q.next())
        numbers << q.value(0).toInt();
    ASSERT_EQ(numbers.size(), 2 * each);
    for (int i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(numbers.at(i), i + 1);
    EXPECT_EQ(stock(u"A"_s), QString::number(2 * each * 3));
    EXPECT_EQ(rowCount(u"SELECT DISTINCT CHN_ID FROM TF_INOUT"_s), 2);
}

TEST_F(MovementServer, OfTwoIssuesThatFitOnlyAloneOneIsSaved) {
    if (qEnvironmentVariableIsEmpty("ZOVEK_TEST_SERVER"))
        GTEST_SKIP() << "no Firebird server (ZOVEK_TEST_SERVER)";
    ASSERT_TRUE(prepare(u"10"_s));
    const QStringList results = runClients(u"MovementClient.Saves"_s, u"issue"_s, 1, u"6"_s);
    EXPECT_EQ(QSet<QString>(results.begin(), results.end()),
              (QSet<QString>{u"1 "_s, u"0 출고수량은 현재고보다 클수없습니다."_s}));
    EXPECT_EQ(movements(), 1);
    EXPECT_EQ(stock(u"A"_s), u"4"_s);
}

} // namespace
