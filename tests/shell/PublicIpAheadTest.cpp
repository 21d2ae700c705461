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

// A service that sends without end is no address: the lookup stops reading it at once, rather than
// holding what came until the time-out.
TEST_F(PublicIpAhead, AnAnswerLongerThanAnAddressIsNotReadOn) {
    // Far more than the kernel's buffers hold between the two ends, so the sender can only have
    // sent this much if the lookup went on reading.
    constexpr qint64 kSent = 64ll << 20;
    const QByteArray chunk(64 << 10, 'x');
    qint64 sent = 0;
    bool closed = false;
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [&] {
        QTcpSocket* s = m_server.nextPendingConnection();
        ++m_requests;
        // All sent, the sender closes: a lookup that read it all ends with it.
        const auto more = [s, &chunk, &sent] {
            if (s->bytesToWrite() > 0 || s->state() != QAbstractSocket::ConnectedState)
                return;
            if (sent >= kSent) {
                s->disconnectFromHost();
                return;
            }
            s->write(chunk);
            sent += chunk.size();
        };
        QObject::connect(s, &QTcpSocket::readyRead, s, [s, more] {
            s->readAll();
            s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n");
            more();
        });
        QObject::connect(s, &QTcpSocket::bytesWritten, s, more);
        QObject::connect(s, &QTcpSocket::disconnected, s, [&closed] { closed = true; });
    });
    AppSettings::setValue(AppSettings::PublicIpTimeoutMs, u"600000"_s);
    ClientMode::beginPublicIpLookup();
    const QString found = ClientMode::lookupPublicIp();
    EXPECT_TRUE(found.isEmpty()) << found.size() << " characters taken as the address";
    EXPECT_EQ(m_requests, 1);
    EXPECT_LT(sent, kSent);
    // The lookup closed the connection: the sender learns it once its loop turns.
    while (!closed && sent < kSent)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_LT(sent, kSent);
}

} // namespace
