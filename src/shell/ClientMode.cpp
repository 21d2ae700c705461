#include "shell/ClientMode.h"
#include "core/DM.h"
#include "platform/AppSettings.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/SettingsFile.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QRegularExpression>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace ClientMode {

static bool networkGet(const QUrl& url, int timeoutMs, QString* body) {
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    const bool ok = reply->error() == QNetworkReply::NoError;
    if (ok && body)
        *body = QString::fromUtf8(reply->readAll());
    reply->deleteLater();
    return ok;
}

static HttpGetter& getter() {
    static HttpGetter g;
    return g;
}

void setHttpGetter(HttpGetter g) { getter() = std::move(g); }

QString readMode() { return SettingsFile::readLine(QString::fromLatin1(FileName)); }

QString lookupPublicIp() {
    QUrl url(AppSettings::value(AppSettings::PublicIpService));
    url.setPath(QStringLiteral("/ip"));
    const int timeout = qMax(100, AppSettings::value(AppSettings::PublicIpTimeoutMs).toInt());
    QString body;
    const bool ok = getter() ? getter()(url, timeout, &body) : networkGet(url, timeout, &body);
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
