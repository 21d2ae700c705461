// Two workstations on one Firebird server: a save that meets a row the other holds uncommitted
// gives up after the lock time-out with the save's box and the inputs kept; a code the other
// saved meanwhile gets a box that says so and the next free code.
#include "Typing.h"
#include "common/RegistrationScreen.h"
#include "common/Screens.h"
#include "platform/AppSettings.h"
#include "platform/Registry.h"
#include "support/ServerFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

class ConcurrentSaveTest : public ServerFixture {
protected:
    ConcurrentSaveTest() : ServerFixture(u"locks"_s) {}
};

TEST_F(ConcurrentSaveTest, HeldRowTimesOutAndTakenCodeGetsTheNextOne) {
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

    QTest::mouseClick(save, Qt::LeftButton); // waits for the lock time-out, then gives up
    EXPECT_TRUE(DM->lastWaitTimedOut());
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages()[0].caption, u"오류"_s);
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

} // namespace
