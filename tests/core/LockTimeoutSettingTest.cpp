// The lock time-out setting is taken from one second to one hour: any other value (too large for
// the engine's seconds, negative, no number) leaves the default 5000 ms and a line in the log, and
// the box names the wait the engine was really given.
#include "core/DM.h"
#include "core/FbSession.h"
#include "core/SupportLog.h"
#include "platform/AppSettings.h"
#include "platform/Paths.h"
#include "support/FileFacts.h"
#include "support/ZovekFixture.h"
#include "support/SecondConnection.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

QString waitedBox(int seconds) {
    return u"다른 사용자가 같은 자료를 저장하는 중이어서 %1초를 기다린 뒤 멈추었습니다. 잠시 후 다시 저장하세요."_s.arg(seconds);
}

using LockTimeoutSetting = ZovekFixture;

TEST_F(LockTimeoutSetting, TakenWithinOneSecondToOneHourElseTheDefault) {
    struct Case {
        const char* setting;
        int ms;            // what is used
        int engineSeconds; // the wait the engine is given (a second more, as it counts whole seconds)
        bool logged;
    };
    const Case cases[] = {
        {"1000", 1000, 2, false},
        {"1500", 1500, 3, false},
        {"5000", 5000, 6, false},
        {"3600000", 3600000, 3601, false},
        {"3600001", 5000, 6, true},
        {"999", 5000, 6, true},
        {"0", 5000, 6, true},
        {"-1000", 5000, 6, true},
        {"40000000", 5000, 6, true},
        {"2147483000", 5000, 6, true},
        {"2147483647", 5000, 6, true},
        {"99999999999999999999", 5000, 6, true},
        {"5초", 5000, 6, true},
        {"7000.5", 5000, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        QFile::remove(SupportLog::path());
        AppSettings::setValue(AppSettings::DbLockTimeoutMs, QString::fromUtf8(c.setting));
        DM->applyLockTimeout();
        EXPECT_EQ(DM->lockTimeoutMs(), c.ms);
        EXPECT_EQ(FbSession::lockTimeoutSeconds(), c.engineSeconds);
        EXPECT_EQ(DM->lockWaitSeconds(), (c.ms + 999) / 1000);
        const QString log = TestSupport::supportLogText();
        EXPECT_EQ(log.contains(u"database/lockTimeoutMs \"%1\""_s.arg(QString::fromUtf8(c.setting))), c.logged)
            << log.toStdString();
        // Told once, not at every transaction.
        DM->applyLockTimeout();
        EXPECT_EQ(TestSupport::supportLogText(), log);
    }
}

// A setting the engine's seconds cannot hold once made a save fail at once with the engine's
// words: it now waits the default and says so.
TEST_F(LockTimeoutSetting, AnUnusableSettingWaitsTheDefaultAndTheBoxNamesIt) {
    AppSettings::setValue(AppSettings::DbLockTimeoutMs, u"2147483647"_s);
    ASSERT_TRUE(DM->ensureConnected()) << DM->lastError().toStdString();
    exec(u"create table T_HELD (ID INTEGER NOT NULL PRIMARY KEY, NM VARCHAR(10))"_s);
    exec(u"insert into T_HELD (ID, NM) values (1, 'a')"_s);
    {
        QSqlDatabase other = TestSupport::secondConnection(u"holder"_s);
        ASSERT_TRUE(other.open()) << other.lastError().text().toStdString();
        ASSERT_TRUE(other.transaction());
        QSqlQuery held(other);
        ASSERT_TRUE(held.exec(u"update T_HELD set NM = 'held' where ID = 1"_s));
        bool saved = true;
        {
            Transaction t;
            saved = DM->ExecQuery(u"update T_HELD set NM = 'mine' where ID = 1"_s) && t.commit();
        }
        held.finish();
        other.rollback();
        other.close();
        EXPECT_FALSE(saved);
    }
    QSqlDatabase::removeDatabase(u"holder"_s);
    EXPECT_TRUE(DM->lastWaitTimedOut());
    EXPECT_EQ(DM->lastError(), waitedBox(5));
    EXPECT_EQ(FbSession::lockTimeoutSeconds(), 6);
}

} // namespace
