/*
 * Runs the data module and the stock rule against a database created on a Firebird server, with
 * host and password taken from environment variables. The order matters: the database is created,
 * its target goes into the registry, and then the module connects and the stock rows are written
 * and read back.
 */
#include "core/DM.h"
#include "core/Stock.h"
#include "platform/AppSettings.h"
#include "platform/Registry.h"
#include "support/ZovekFixture.h"

#include <QCoreApplication>

// Client/server mode: the data module reaches a Firebird server over TCP. CI starts one on
// 127.0.0.1 (scripts/test-server.sh); elsewhere the test is skipped.
class ServerMode : public ZovekFixture {
protected:
    void SetUp() override {
        // Set ahead of the base SetUp, since the test makes its own TDM once the server database
        // exists.
        m_createDM = false;
        ZovekFixture::SetUp();
    }
};

TEST_F(ServerMode, QueriesAndStockRuleOverTcp) {
    const QString host = qEnvironmentVariable("ZOVEK_TEST_SERVER");
    if (host.isEmpty())
        GTEST_SKIP() << "no Firebird server (ZOVEK_TEST_SERVER)";
    const QString password = qEnvironmentVariable("ZOVEK_TEST_SERVER_PASSWORD");
    // The process id keeps simultaneous runs from sharing one database file.
    const QString path = qEnvironmentVariable("ZOVEK_TEST_SERVER_DIR") +
                         QStringLiteral("/zovek-%1.fdb").arg(QCoreApplication::applicationPid());
    const QString target = host + QLatin1Char(':') + path;
    AppSettings::setValue(AppSettings::DbPassword, password);

    QString error;
    ASSERT_TRUE(Firebird::createDatabase(target, "SYSDBA", password, &error)) << error.toStdString();

    m_dm = std::make_unique<TDM>();
    // Written after TDM is constructed, so connectionTarget() must pick up the later value.
    Registry::setValue(TDM::DsnKey, "Dbname", target);
    ASSERT_EQ(DM->connectionTarget(), target);
    ASSERT_TRUE(DM->ensureConnected()) << DM->lastError().toStdString();

    if (!DM->tableExists("TF_STOCK"))
        exec("create table TF_STOCK (ITEM_CD VARCHAR(20) NOT NULL, QTY NUMERIC(7,2), PRIMARY KEY (ITEM_CD))");
    EXPECT_TRUE(DM->ExecQuery("insert into TF_STOCK (ITEM_CD, QTY) values (?, ?)", {"서버'1", "1.5"}));
    EXPECT_TRUE(PostStockMovement(StockReceipt, {{StockPost, "서버'1", "2.5"}}));
    EXPECT_TRUE(DM->OpenQuery("select QTY from TF_STOCK where ITEM_CD = ?", {"서버'1"}));
    ASSERT_TRUE(DM->qryOpen.next());
    // 1.5 inserted plus 2.5 received.
    EXPECT_EQ(DM->qryOpen.value(0).toDouble(), 4.0);

    // Drop the database so the server's folder does not fill up.
    DM->disconnect();
    QSqlDatabase::database(TDM::ConnectionName, false).close();
}
