// Two workstations saving barcode lines of one date at the same moment, on the Firebird server
// that CI starts; skipped without one.
#include "ServerDesk.h"
#include "common/lines/LineGrid.h"
#include "materials/RSUIPT.h"

namespace {

class ReceivingClient : public OnServer {};

// One workstation: several saves of a few scanned lines each, all on the same date.
TEST_F(ReceivingClient, Saves) {
    // runClients in the parent process sets this variable, so the test skips itself when the
    // binary runs in the ordinary way.
    const QString target = qEnvironmentVariable("ZOVEK_MOVEMENT_TARGET");
    if (target.isEmpty())
        GTEST_SKIP() << "run by ReceivingServer only";
    ASSERT_TRUE(connectTo(target, &m_dm)) << DM->lastError().toStdString();
    auto* screen = Screens::showOrCreate<TRSUIPT_F>();
    screen->findChild<MaskEdit*>(u"ME_RSU_DATE"_s)->setMaskText(u"2024-03-01"_s);
    screen->findChild<QLineEdit*>(u"ED_CUST_CD"_s)->setText(u"CST0001"_s);
    const int saves = qEnvironmentVariableIntValue("ZOVEK_MOVEMENT_COUNT");
    int saved = 0;
    for (int i = 0; i < saves; ++i) {
        screen->spAPPENDClick(1);
        LineGrid* g = screen->grid();
        // Back to a single row, whatever the previous save left; the loop below appends rows 1 to
        // 3, which gives four lines per save.
        g->cutToOneRow();
        for (int r = 0; r < 4; ++r) {
            if (r > 0)
                g->appendLine();
            g->setCurrentCell(r, 1);
            g->setCell(r, 1, u"A"_s);
            g->lookUpItem();
            g->setCell(r, 6, qEnvironmentVariable("ZOVEK_MOVEMENT_QTY"));
        }
        // Waits only once the first four lines are typed, so that both processes begin saving
        // together; the later saves have no further meeting point.
        if (i == 0)
            waitForStart();
        saved += screen->BtnSAVEClick();
    }
    QStringList boxes = dialogs().texts();
    boxes.removeAll(u"데이타를 저장 하시겠습니까?"_s); // the question of every save
    report(QString::number(saved) + u' ' + boxes.join(u'|'));
}

class ReceivingServer : public ServerFixture {};

TEST_F(ReceivingServer, SimultaneousLinesEachTakeTheirOwnNumber) {
    if (qEnvironmentVariableIsEmpty("ZOVEK_TEST_SERVER"))
        GTEST_SKIP() << "no Firebird server (ZOVEK_TEST_SERVER)";
    ASSERT_TRUE(prepare({}));
    const int saves = 5;
    const QStringList results = runClients(u"ReceivingClient.Saves"_s, u"lines"_s, saves, u"2"_s);
    // The joined boxes follow the space, so "5 " means five saves and no box besides the save
    // question.
    EXPECT_EQ(results, (QStringList{u"%1 "_s.arg(saves), u"%1 "_s.arg(saves)}));
    QSqlQuery q = DM->newQuery();
    ASSERT_TRUE(DM->OpenQuery(q, u"SELECT ITEM_SEQ FROM TF_RSUIPT WHERE RSU_DATE = '2024-03-01' ORDER BY ITEM_SEQ"_s));
    QList<int> numbers;
    while (q.next())
        numbers << q.value(0).toInt();
    // Two workstations, five saves and four lines make 40 rows. Sorted, they must read 1 to 40, so
    // a duplicate or a gap fails the comparison.
    ASSERT_EQ(numbers.size(), 2 * saves * 4);
    for (int i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(numbers.at(i), i + 1);
}

} // namespace
