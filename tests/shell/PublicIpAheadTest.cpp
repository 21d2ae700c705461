// The program sends the public-address request while the engine attaches the database, and the
// window's creation takes the answer: what the service said, or nothing when it says nothing within
// the time-out, counted from the request.
#include "platform/AppSettings.h"
#include "shell/ClientMode.h"
#include "support/ZovekFixture.h"

#include <QTcpServer>
#include <QTcpSocket>

using namespace Qt::StringLiterals;

namespace {

class PublicIpAhead : public ZovekFixture {
protected:
    void SetUp() override {
        m_createDM = false;
        ZovekFixture::SetUp();
        ClientMode::setHttpGetter({}); // the real request
        ASSERT_TRUE(m_server.listen(QHostAddress::LocalHost));
        AppSettings::setValue(AppSettings::PublicIpService, u"http://127.0.0.1:%1"_s.arg(m_server.serverPort()));
        AppSettings::setValue(AppSettings::PublicIpTimeoutMs, u"500"_s);
    }
    // Every request gets `reply` (none when empty), read as it comes.
    void answerWith(const QByteArray& reply) {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this, reply] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                ++m_requests;
                if (!reply.isEmpty())
                    QObject::connect(s, &QTcpSocket::readyRead, s, [s, reply] {
                        s->readAll();
                        s->write(reply);
                        s->disconnectFromHost();
                    });
            }
        });
    }
    QTcpServer m_server;
    int m_requests = 0;
};

TEST_F(PublicIpAhead, TheWindowTakesTheAnswerToTheRequestSentAhead) {
    answerWith("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 11\r\nConnection: close\r\n\r\n"
               "203.0.113.7");
    ClientMode::beginPublicIpLookup();
    EXPECT_EQ(ClientMode::lookupPublicIp(), u"203.0.113.7"_s);
    EXPECT_EQ(m_requests, 1);
    // A later lookup asks again.
    EXPECT_EQ(ClientMode::lookupPublicIp(), u"203.0.113.7"_s);
    EXPECT_EQ(m_requests, 2);
}

TEST_F(PublicIpAhead, AServiceThatDoesNotAnswerGivesNoAddress) {
    answerWith({});
    ClientMode::beginPublicIpLookup();
    EXPECT_EQ(ClientMode::lookupPublicIp(), QString());
    EXPECT_EQ(m_requests, 1);
}

} // namespace
