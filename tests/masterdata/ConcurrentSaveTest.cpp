// Two workstations on one database, on the embedded engine (a second connection of this process
// plays the other workstation) and on the Firebird server: a save that meets a row the other
// holds uncommitted waits about the lock time-out, showing meanwhile that it waits, then gives up
// with the save's box, which says why, and the inputs kept; a code the other saved meanwhile gets
// a box that says so and the next free code.
#include "Typing.h"
#include "common/registration/RegistrationScreen.h"
#include "common/base/Screens.h"
#include "common/base/WaitNotice.h"
#include "platform/AppSettings.h"
#include "platform/Paths.h"
#include "support/ServerDatabase.h"
#include "support/ServerFixture.h"
#include "support/Processes.h"
#include "support/SecondConnection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

enum class Engine { Embedded, Server };

class ConcurrentSaveTest : public ServerFixture, public ::testing::WithParamInterface<Engine> {
protected:
    ConcurrentSaveTest() : ServerFixture(u"locks"_s) {}
    void SetUp() override {
        WaitNotice::install();
        if (GetParam() == Engine::Server) {
            ServerFixture::SetUp();
            return;
        }
        ZovekFixture::SetUp();
        // A short wait, as on the server: the notice is waited for, not timed.
        AppSettings::setValue(AppSettings::DbLockTimeoutMs, u"1000"_s);
        QSqlDatabase db = TestSupport::secondConnection(u"other"_s);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
    }
};

// How long a save waits for a row another station holds, as set for the test.
int waitMs() {
    return AppSettings::value(AppSettings::DbLockTimeoutMs).toInt();
}

// The notice that a save waits, if one is shown now.
bool waitNoticeShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"WaitNotice"_s && w->isVisible())
            return true;
    return false;
}

TEST_P(ConcurrentSaveTest, HeldRowTimesOutAndTakenCodeGetsTheNextOne) {
    auto* s = qobject_cast<RegistrationScreen*>(Screens::showOrCreate(u"TFWK2022_F"_s));
    ASSERT_TRUE(s);
    QTest::mouseClick(s->findChild<QToolButton*>(u"spAPPEND"_s), Qt::LeftButton);
    const QString proposed = s->edit("ED_PART_CD")->text();
    ASSERT_FALSE(proposed.isEmpty());
    typeText(s->edit("ED_PART_NM"), u"설비팀"_s);
    auto* save = s->findChild<QPushButton*>(u"BtnSAVE"_s);
    ASSERT_TRUE(save->isEnabled());

    // The other workstation adds the same code and has not committed yet.
    ASSERT_TRUE(other().transaction());
    QSqlQuery q(other());
    ASSERT_TRUE(q.exec(u"insert into TF_PART (PART_CD, PART_NM) values ('%1', '다른팀')"_s.arg(proposed)))
        << q.lastError().text().toStdString();

    // The window paints while the save waits, and shows that it waits. The save's statements wait
    // until the notice has been seen and the loop has ticked a few times more, however long that
    // is on a busy machine; then the one that meets the held row waits for the lock time-out.
    std::atomic<bool> noticed{false};
    std::atomic<int> ticks{0};
    TDM::gateCallsForTests([&](const std::atomic<int>&) {
        TestSupport::waitUntil([&] { return noticed && ticks >= 2; });
    });
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (noticed || waitNoticeShown()) {
            noticed = true;
            ++ticks;
        }
    });
    watch.start(20);
    QElapsedTimer took;
    took.start();
    QTest::mouseClick(save, Qt::LeftButton); // waits for the lock time-out, then gives up
    watch.stop();
    TDM::gateCallsForTests({});
    EXPECT_GE(took.elapsed(), waitMs());
    EXPECT_TRUE(noticed.load());
    // The loop ran again and again meanwhile.
    EXPECT_GE(ticks.load(), 2);
    EXPECT_FALSE(waitNoticeShown());
    EXPECT_TRUE(DM->lastWaitTimedOut());
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages()[0].caption, u"오류"_s);
    EXPECT_EQ(dialogs().texts()[0], u"처리부서정보 테이블 추가도중 ERROR 발생!!!\n"
                                    "다른 사용자가 같은 자료를 저장하는 중이어서 %1초를 기다린 뒤 멈추었습니다. "
                                    "잠시 후 다시 저장하세요."_s.arg(waitMs() / 1000));
    EXPECT_EQ(s->edit("ED_PART_CD")->text(), proposed);
    EXPECT_EQ(s->edit("ED_PART_NM")->text(), u"설비팀"_s);

    // The other commits: the next save learns that the code is taken and gets a fresh one.
    q.finish();
    ASSERT_TRUE(other().commit());
    dialogs().clear();
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_EQ(dialogs().messages().size(), 1);
    const QString fresh = s->edit("ED_PART_CD")->text();
    EXPECT_NE(fresh, proposed);
    EXPECT_TRUE(dialogs().texts()[0].contains(proposed) && dialogs().texts()[0].contains(fresh))
        << dialogs().texts()[0].toStdString();
    EXPECT_EQ(s->edit("ED_PART_NM")->text(), u"설비팀"_s);

    dialogs().clear();
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(scalar(u"select PART_NM from TF_PART where PART_CD = ?"_s, {fresh}).toString(), u"설비팀"_s);
    EXPECT_EQ(scalar(u"select PART_NM from TF_PART where PART_CD = ?"_s, {proposed}).toString(), u"다른팀"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, ConcurrentSaveTest, ::testing::Values(Engine::Embedded, Engine::Server),
                         [](const auto& p) { return p.param == Engine::Server ? "Server" : "Embedded"; });

} // namespace
