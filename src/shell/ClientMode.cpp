#include "shell/ClientMode.h"
#include "core/DM.h"
#include "core/SupportLog.h"
#include "platform/AppSettings.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/SettingsFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QRegularExpression>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace ClientMode {

// The address service answers with an address: an answer longer than this is no address, and is
// not read on. Without the bound a service that sends without end would be held in memory until
// the time-out.
constexpr qint64 kLongestAnswer = 4096;

// Sets the bound on a request as it is sent. The network layer stops reading once it holds more than
// the bound, as this thread may be busy with the start when the answer comes.
static QNetworkReply* bounded(QNetworkReply* reply) {
    reply->setReadBufferSize(kLongestAnswer + 1);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply] {
        if (reply->bytesAvailable() > kLongestAnswer && reply->isRunning()) {
            SupportLog::write(
                QStringLiteral("public address"),
                QStringLiteral("the service's answer is longer than %1 bytes: not read").arg(kLongestAnswer));
            reply->abort();
        }
    });
    return reply;
}

// Waits for the reply until `deadline` (ms of `clock`), whatever came meanwhile taken first; true
// with its body when it succeeded.
static bool awaitReply(QNetworkReply* reply, const QElapsedTimer& clock, int deadlineMs, QString* body) {
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // An answer that arrived while the start did other work is waiting in the queue.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!reply->isFinished()) {
        timer.start(int(qMax<qint64>(0, deadlineMs - clock.elapsed())));
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    const bool ok = reply->isFinished() && reply->error() == QNetworkReply::NoError;
    if (ok && body)
        *body = QString::fromUtf8(reply->readAll());
    return ok;
}

static bool networkGet(const QUrl& url, int timeoutMs, QString* body) {
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    QElapsedTimer clock;
    clock.start();
    QNetworkReply* reply = bounded(manager.get(request));
    const bool ok = awaitReply(reply, clock, timeoutMs, body);
    reply->deleteLater();
    return ok;
}

static HttpGetter& getter() {
    static HttpGetter g;
    return g;
}

// The request sent ahead of the lookup, while the start did other work.
struct Ahead {
    QPointer<QNetworkAccessManager> manager;
    QPointer<QNetworkReply> reply;
    QUrl url;
    int timeoutMs = 0;
    QElapsedTimer sent;
};

static Ahead& ahead() {
    static Ahead a;
    return a;
}

static QUrl serviceUrl() {
    QUrl url(AppSettings::value(AppSettings::PublicIpService));
    url.setPath(QStringLiteral("/ip"));
    return url;
}

static int timeoutMs() { return qMax(100, AppSettings::value(AppSettings::PublicIpTimeoutMs).toInt()); }

void setHttpGetter(HttpGetter g) { getter() = std::move(g); }

QString readMode() { return SettingsFile::readLine(QString::fromLatin1(FileName)); }

void beginPublicIpLookup() {
    Ahead& a = ahead();
    if (getter() || a.manager)
        return;
    a.url = serviceUrl();
    a.timeoutMs = timeoutMs();
    // Owned by the application, so that a start that ends before the lookup lets it go in time.
    a.manager = new QNetworkAccessManager(QCoreApplication::instance());
    QNetworkRequest request(a.url);
    request.setTransferTimeout(a.timeoutMs);
    a.sent.start();
    a.reply = bounded(a.manager->get(request));
}

QString lookupPublicIp() {
    const QUrl url = serviceUrl();
    const int timeout = timeoutMs();
    QString body;
    bool ok = false;
    Ahead& a = ahead();
    if (!getter() && a.reply && a.url == url && a.timeoutMs == timeout) {
        // The time-out counts from the request, as it does for one sent now.
        ok = awaitReply(a.reply, a.sent, a.timeoutMs, &body);
    } else {
        ok = getter() ? getter()(url, timeout, &body) : networkGet(url, timeout, &body);
    }
    if (a.manager)
        a.manager->deleteLater();
    a = Ahead{};
    return ok ? body : QString();
}

bool isHostName(const QString& host) {
    if (host.isEmpty() || host.size() > 253)
        return false;
    if (!QHostAddress(host).isNull())
        return true;
    static const QRegularExpression name(QStringLiteral(
        "^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    return name.match(host).hasMatch();
}

QString dsnTarget(const QString& mode, const QString& publicIp) {
    const QString m = mode.trimmed();
    if (m == QLatin1String("FALSE"))
        return Paths::fixedDatabasePath();
    if (m == QLatin1String("TRUE")) {
        QString host = AppSettings::value(AppSettings::DbServer).trimmed();
        if (host.isEmpty())
            host = publicIp.trimmed();
        // Without an address there is no server to point at: keep the last target. The reply of
        // the address service comes from outside: only a host name or address becomes the host.
        if (!isHostName(host))
            return {};
        return host + QLatin1Char(':') + Paths::fixedDatabasePath();
    }
    return {};
}

bool switchDsnTarget(const QString& mode, const QString& publicIp) {
    const QString target = dsnTarget(mode, publicIp);
    if (target.isEmpty())
        return false;
    Registry::setValue(QLatin1String(TDM::DsnKey), QStringLiteral("Dbname"), target);
    return true;
}

} // namespace ClientMode
