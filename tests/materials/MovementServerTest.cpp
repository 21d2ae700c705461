// Two workstations saving movements at the same moment, on the Firebird server that CI starts
// (scripts/test-server.sh); skipped without one. Each workstation is a process of this test
// binary running MovementClient.Saves, which the parent starts with the work in its environment.
#include "MovementDesk.h"
#include "platform/AppSettings.h"
#include "platform/Registry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

const QString Marker = u"MOVEMENT-CLIENT "_s;

// Connects the data module to a database on the server.
bool connectTo(const QString& target, std::unique_ptr<TDM>* dm) {
    AppSettings::setValue(AppSettings::DbPassword, qEnvironmentVariable("ZOVEK_TEST_SERVER_PASSWORD"));
    *dm = std::make_unique<TDM>();
    Registry::setValue(TDM::DsnKey, u"Dbname"_s, target);
    return DM->ensureConnected();
}

// A workstation of the server: no database file of its own; the test connects it.
class OnServer : public MovementFixture {
protected:
    void SetUp() override {
        m_withDatabase = false;
        m_createDM = false;
        ZovekFixture::SetUp();
    }
};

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
    const QString start = qEnvironmentVariable("ZOVEK_MOVEMENT_START");
    const int count = qEnvironmentVariableIntValue("ZOVEK_MOVEMENT_COUNT");
    int saved = 0;
    for (int i = 0; i < count; ++i) {
        enter(1, u"A"_s, qEnvironmentVariable("ZOVEK_MOVEMENT_QTY"));
        // The first save waits, typed, until both workstations are ready.
        QElapsedTimer waited;
        waited.start();
        while (i == 0 && !QFile::exists(start) && waited.elapsed() < 30000)
            QThread::msleep(1);
        saved += s->BtnSAVEClick();
    }
    std::printf("%s%d %s\n", qPrintable(Marker), saved, qPrintable(dialogs().texts().join(u'|')));
    std::fflush(stdout);
}

class MovementServer : public OnServer {
protected:
    void TearDown() override {
        if (DM)
            DM->disconnect();
        m_dm.reset();
        if (!m_file.isEmpty())
            QFile::remove(m_file); // the server's folder is on this machine
        OnServer::TearDown();
    }
    // A fresh database on the server with the schema, the supplier and item A with its stock.
    bool prepare(const QString& stock) {
        const QString host = qEnvironmentVariable("ZOVEK_TEST_SERVER");
        m_file = qEnvironmentVariable("ZOVEK_TEST_SERVER_DIR") +
                 u"/zovek-movements-%1.fdb"_s.arg(QCoreApplication::applicationPid());
        m_target = host + u':' + m_file;
        QString error;
        if (!Firebird::createDatabase(m_target, u"SYSDBA"_s, qEnvironmentVariable("ZOVEK_TEST_SERVER_PASSWORD"), &error)) {
            ADD_FAILURE() << error.toStdString();
            return false;
        }
        if (!connectTo(m_target, &m_dm)) {
            ADD_FAILURE() << DM->lastError().toStdString();
            return false;
        }
        exec(u"INSERT INTO TF_CUSTOM (CUST_CD, CUST_NM) VALUES ('CST0001', '대한상사')"_s);
        addItem(u"A"_s);
        if (!stock.isEmpty())
            setStock(u"A"_s, stock);
        return true;
    }
    // Runs two workstations at once; each gives its number of saves and its boxes.
    QStringList runClients(const QString& work, int count, const QString& qty) {
        const QString start = programDir() + u"/start"_s;
        QList<QProcess*> clients;
        for (int i = 0; i < 2; ++i) {
            auto* p = new QProcess;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(u"ZOVEK_MOVEMENT_TARGET"_s, m_target);
            env.insert(u"ZOVEK_MOVEMENT_KIND"_s, work);
            env.insert(u"ZOVEK_MOVEMENT_COUNT"_s, QString::number(count));
            env.insert(u"ZOVEK_MOVEMENT_QTY"_s, qty);
            env.insert(u"ZOVEK_MOVEMENT_NAME"_s, u"WS%1"_s.arg(i + 1));
            env.insert(u"ZOVEK_MOVEMENT_START"_s, start);
            p->setProcessEnvironment(env);
            p->start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=MovementClient.Saves"_s});
            clients << p;
        }
        QThread::msleep(1500); // both connected and waiting
        QFile f(start);
        f.open(QIODevice::WriteOnly);
        f.close();
        QStringList results;
        for (QProcess* p : clients) {
            EXPECT_TRUE(p->waitForFinished(120000));
            const QString out = QString::fromUtf8(p->readAllStandardOutput());
            const qsizetype at = out.indexOf(Marker);
            EXPECT_GE(at, 0) << out.toStdString() << p->readAllStandardError().toStdString();
            results << (at >= 0 ? out.mid(at + Marker.size()).section(u'\n', 0, 0) : QString());
            delete p;
        }
        return results;
    }
    QString m_file, m_target;
};

TEST_F(MovementServer, SimultaneousReceiptsEachTakeTheirOwnNumber) {
    if (qEnvironmentVariableIsEmpty("ZOVEK_TEST_SERVER"))
        GTEST_SKIP() << "no Firebird server (ZOVEK_TEST_SERVER)";
    ASSERT_TRUE(prepare({}));
    const int each = 15;
    const QStringList results = runClients(u"receipt"_s, each, u"3"_s);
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
    const QStringList results = runClients(u"issue"_s, 1, u"6"_s);
    EXPECT_EQ(QSet<QString>(results.begin(), results.end()),
              (QSet<QString>{u"1 "_s, u"0 출고수량은 현재고보다 클수없습니다."_s}));
    EXPECT_EQ(movements(), 1);
    EXPECT_EQ(stock(u"A"_s), u"4"_s);
}

} // namespace
