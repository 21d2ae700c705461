// Two workstations on one Firebird server: a save that meets a row the other holds uncommitted
// gives up after the lock time-out with the save's box and the inputs kept; a code the other
// saved meanwhile gets a box that says so and the next free code.
#include "Typing.h"
#include "common/RegistrationScreen.h"
#include "common/Screens.h"
#include "platform/AppSettings.h"
#include "platform/Registry.h"
#include "support/ZovekFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

class ConcurrentSaveTest : public ZovekFixture {
protected:
    void SetUp() override {
        m_createDM = false;
        ZovekFixture::SetUp();
        const QString host = qEnvironmentVariable("ZOVEK_TEST_SERVER");
        if (host.isEmpty())
            GTEST_SKIP() << "no Firebird server (ZOVEK_TEST_SERVER)";
        // A copy of the pristine database in the server's folder, writable by the server.
        m_file = qEnvironmentVariable("ZOVEK_TEST_SERVER_DIR") +
                 u"/zovek-locks-%1.fdb"_s.arg(QCoreApplication::applicationPid());
        QFile::remove(m_file);
        ASSERT_TRUE(QFile::copy(TestSupport::pristineDatabase(), m_file));
        QFile::setPermissions(m_file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                          QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther);
        const QString target = host + u':' + m_file;
        const QString password = qEnvironmentVariable("ZOVEK_TEST_SERVER_PASSWORD");
        AppSettings::setValue(AppSettings::DbPassword, password);
        AppSettings::setValue(AppSettings::DbLockTimeoutMs, u"1000"_s);
        m_dm = std::make_unique<TDM>();
        Registry::setValue(TDM::DsnKey, "Dbname", target);
        ASSERT_TRUE(DM->ensureConnected()) << DM->lastError().toStdString();

        QSqlDatabase other = QSqlDatabase::addDatabase(u"QIBASE"_s, u"other"_s);
        other.setDatabaseName(target);
        other.setUserName(u"SYSDBA"_s);
        other.setPassword(password);
        other.setConnectOptions(u"ISC_DPB_LC_CTYPE=UTF8"_s);
        ASSERT_TRUE(other.open()) << other.lastError().text().toStdString();
    }
    void TearDown() override {
        Screens::closeAll();
        if (QSqlDatabase::contains(u"other"_s)) {
            QSqlDatabase::database(u"other"_s, false).close();
            QSqlDatabase::removeDatabase(u"other"_s);
        }
        m_dm.reset();
        if (!m_file.isEmpty())
            QFile::remove(m_file);
        ZovekFixture::TearDown();
    }
    static QSqlDatabase other() { return QSqlDatabase::database(u"other"_s, false); }
    QString m_file;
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
