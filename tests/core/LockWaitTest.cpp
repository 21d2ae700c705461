// The lock time-out bounds the wait for a row another transaction holds, never the work itself:
// a write that runs longer than the setting finishes, a save that meets a held row gives up after
// about the setting with the Korean text, and no statement that did not itself wait fails. On the
// embedded engine (a second connection of this process plays the other workstation) and on the
// Firebird server CI starts.
#include "core/DM.h"
#include "core/FbSession.h"
#include "platform/AppSettings.h"
#include "platform/Paths.h"
#include "support/ServerDatabase.h"
#include "support/ZovekFixture.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

enum class Engine { Embedded, Server };

class LockWaitTest : public ZovekFixture, public ::testing::WithParamInterface<Engine> {
protected:
    void SetUp() override {
        m_createDM = false;
        ZovekFixture::SetUp();
        AppSettings::setValue(AppSettings::DbLockTimeoutMs, u"1000"_s);
        QString target;
        if (GetParam() == Engine::Server) {
            if (!ServerDatabase::available())
                GTEST_SKIP() << "no Firebird server (ZOVEK_TEST_SERVER)";
            ASSERT_EQ(m_server.create(u"lockwait"_s, m_dm), QString());
            target = DM->connectionTarget();
        } else {
            m_dm = std::make_unique<TDM>();
            ASSERT_TRUE(DM->ensureConnected()) << DM->lastError().toStdString();
            target = Paths::databaseFile();
        }
        ASSERT_TRUE(FbSession::active());
        exec(u"create table T_LOCK (ID INTEGER NOT NULL, NM VARCHAR(20), PRIMARY KEY (ID))"_s);
        exec(u"insert into T_LOCK (ID, NM) values (1, 'a')"_s);

        QSqlDatabase other = QSqlDatabase::addDatabase(u"QIBASE"_s, u"other"_s);
        other.setDatabaseName(target);
        other.setUserName(AppSettings::value(AppSettings::DbUser));
        other.setPassword(AppSettings::value(AppSettings::DbPassword));
        other.setConnectOptions(u"ISC_DPB_LC_CTYPE=UTF8"_s);
        ASSERT_TRUE(other.open()) << other.lastError().text().toStdString();
    }
    void TearDown() override {
        if (QSqlDatabase::contains(u"other"_s)) {
            QSqlDatabase::database(u"other"_s, false).close();
            QSqlDatabase::removeDatabase(u"other"_s);
        }
        if (GetParam() == Engine::Server)
            m_server.drop();
        ZovekFixture::TearDown();
    }
    static QSqlDatabase other() { return QSqlDatabase::database(u"other"_s, false); }

    // A write that keeps inserting rows for `ms` milliseconds of the engine's own clock.
    static QString writeFor(int ms, int firstId) {
        return u"EXECUTE BLOCK AS DECLARE I INTEGER = %2; DECLARE T0 TIMESTAMP; BEGIN "
               "T0 = CAST('NOW' AS TIMESTAMP); "
               "WHILE (DATEDIFF(MILLISECOND FROM T0 TO CAST('NOW' AS TIMESTAMP)) < %1) DO BEGIN "
               "INSERT INTO T_LOCK (ID) VALUES (:I); I = I + 1; END END"_s.arg(ms).arg(firstId);
    }
    // Reads that have nothing to do with any wait; all must succeed.
    void readsSucceed(const char* after) {
        for (int i = 0; i < 20; ++i) {
            QSqlQuery q = DM->newQuery();
            ASSERT_TRUE(DM->OpenQuery(q, u"select NM from T_LOCK where ID = 1"_s)) << after << ": " << DM->lastError().toStdString();
            ASSERT_TRUE(q.next()) << after;
        }
        ASSERT_TRUE(DM->ExecQuery(u"update T_LOCK set NM = 'b' where ID = 1"_s)) << after << ": " << DM->lastError().toStdString();
    }

    ServerDatabase m_server;
};

TEST_P(LockWaitTest, OnlyTheWaitForAHeldRowIsBounded) {
    struct Case {
        const char* what;
        int writeMs;     // a long legitimate write of this length, or 0
        bool otherHolds; // the other connection holds row 1 uncommitted meanwhile
    };
    const Case cases[] = {
        {"a write twice as long as the setting", 2000, false},
        {"a write ending as the limit passes", 1000, false},
        {"a save meeting a row the other holds", 0, true},
        {"a long write beside a row the other holds", 1200, true},
    };
    int nextId = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QSqlQuery held(other());
        if (c.otherHolds) {
            ASSERT_TRUE(other().transaction());
            ASSERT_TRUE(held.exec(u"update T_LOCK set NM = 'x' where ID = 1"_s)) << held.lastError().text().toStdString();
        }
        QElapsedTimer t;
        t.start();
        bool ok;
        {
            Transaction tx;
            ok = c.writeMs > 0 ? DM->ExecQuery(writeFor(c.writeMs, nextId))
                               : DM->ExecQuery(u"update T_LOCK set NM = 'y' where ID = 1"_s);
            ok = ok && tx.commit();
        }
        const qint64 took = t.elapsed();
        nextId += 1000000;
        if (c.writeMs > 0) {
            EXPECT_TRUE(ok) << DM->lastError().toStdString();
            EXPECT_GE(took, c.writeMs);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(DM->lastWaitTimedOut()) << DM->lastError().toStdString();
            EXPECT_TRUE(DM->lastFailureWasConflict());
            EXPECT_EQ(DM->lastError(), u"다른 사용자가 같은 자료를 저장하는 중이어서 1초를 기다린 뒤 멈추었습니다. "
                                       "잠시 후 다시 저장하세요."_s);
            // Ended by the engine's lock time-out (the text above says so), never sooner; how much
            // later depends on how busy the machine is.
            EXPECT_GE(took, 900);
        }
        if (c.otherHolds) {
            held.finish();
            ASSERT_TRUE(other().rollback());
        }
        readsSucceed(c.what);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, LockWaitTest, ::testing::Values(Engine::Embedded, Engine::Server),
                         [](const auto& p) { return p.param == Engine::Server ? "Server" : "Embedded"; });

} // namespace
