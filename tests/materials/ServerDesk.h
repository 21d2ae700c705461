#pragma once
// Two workstations on the Firebird server that CI starts (scripts/test-server.sh): each is a
// process of the test binary running one client test, which the parent starts with the work in
// its environment and which prints its outcome after a marker line.
#include "MovementDesk.h"
#include "platform/AppSettings.h"
#include "platform/Registry.h"
#include "support/Processes.h"
#include "support/ServerDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QThread>

using namespace Qt::StringLiterals;

inline const QString ClientMarker = QStringLiteral("MOVEMENT-CLIENT ");

// Connects the data module to a database on the server.
inline bool connectTo(const QString& target, std::unique_ptr<TDM>* dm) {
    AppSettings::setValue(AppSettings::DbPassword, qEnvironmentVariable("ZOVEK_TEST_SERVER_PASSWORD"));
    *dm = std::make_unique<TDM>();
    Registry::setValue(TDM::DsnKey, QStringLiteral("Dbname"), target);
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
    // Says that this workstation is connected and ready, then waits until the parent has seen
    // every workstation ready and lets them all go at once.
    static void waitForStart() {
        const QString start = qEnvironmentVariable("ZOVEK_MOVEMENT_START");
        QFile ready(readyFile(start, qEnvironmentVariable("ZOVEK_MOVEMENT_NAME")));
        ready.open(QIODevice::WriteOnly);
        ready.close();
        TestSupport::waitUntil([&start] { return QFile::exists(start); });
    }
    static QString readyFile(const QString& start, const QString& name) { return start + u'.' + name; }
    static void report(const QString& outcome) {
        std::printf("%s%s\n", qPrintable(ClientMarker), qPrintable(outcome));
        std::fflush(stdout);
    }
};

class ServerFixture : public OnServer {
protected:
    void TearDown() override {
        m_server.drop(); // the server's folder is on this machine
        m_dm.reset();
        OnServer::TearDown();
    }
    // A fresh database on the server with the schema, the supplier and item A with its stock.
    bool prepare(const QString& stock) {
        const QString error = m_server.create(u"movements"_s, m_dm);
        if (!error.isEmpty()) {
            ADD_FAILURE() << error.toStdString();
            return false;
        }
        m_target = m_server.target();
        exec(u"INSERT INTO TF_CUSTOM (CUST_CD, CUST_NM) VALUES ('CST0001', '대한상사')"_s);
        addItem(u"A"_s);
        if (!stock.isEmpty())
            setStock(u"A"_s, stock);
        return true;
    }
    // Runs two workstations at once; each gives its number of saves and its boxes.
    QStringList runClients(const QString& client, const QString& work, int count, const QString& qty) {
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
            p->start(QCoreApplication::applicationFilePath(), {u"--gtest_filter="_s + client});
            clients << p;
        }
        // Both connected and waiting (or one of them ended early, which its outcome tells).
        TestSupport::waitUntil([&] {
            for (int i = 0; i < clients.size(); ++i)
                if (!QFile::exists(readyFile(start, u"WS%1"_s.arg(i + 1))) &&
                    TestSupport::processAlive(clients.at(i)->processId()))
                    return false;
            return true;
        });
        QFile f(start);
        f.open(QIODevice::WriteOnly);
        f.close();
        QStringList results;
        for (QProcess* p : clients) {
            EXPECT_TRUE(p->waitForFinished(120000));
            const QString out = QString::fromUtf8(p->readAllStandardOutput());
            const qsizetype at = out.indexOf(ClientMarker);
            EXPECT_GE(at, 0) << out.toStdString() << p->readAllStandardError().toStdString();
            results << (at >= 0 ? out.mid(at + ClientMarker.size()).section(u'\n', 0, 0) : QString());
            delete p;
        }
        return results;
    }
    ServerDatabase m_server;
    QString m_target;
};
