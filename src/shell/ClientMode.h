#pragma once
#include <QString>
#include <QUrl>
#include <functional>

// Where the data source points at this start: the client-mode file says "FALSE" (the database
// file on the fixed path) or "TRUE" (the same path on the database server), and the server is
// reached through the machine's public address unless a server is set.
namespace ClientMode {

inline constexpr const char* FileName = "False_Oh.TXT";

// One HTTP GET; true with the reply body, false on any network problem or error status.
using HttpGetter = std::function<bool(const QUrl& url, int timeoutMs, QString* body)>;
// Tests install a getter so that no real request is sent; an empty one restores the network.
void setHttpGetter(HttpGetter getter);

// The first line of the client-mode file ("" when missing).
QString readMode();
// The public address as the service sends it; empty when the request fails.
QString lookupPublicIp();
// Sends the lookup's request now, so that the network answers while the start does other work;
// the next lookupPublicIp() takes that answer, its time-out counted from now. Nothing while a
// getter is installed.
void beginPublicIpLookup();
// True for a host name (letters, digits, hyphens, dots) or an IPv4/IPv6 address, nothing else.
bool isHostName(const QString& host);
// The data source's new database for the mode, empty when the mode leaves it unchanged (also
// when the host is no host name or address).
QString dsnTarget(const QString& mode, const QString& publicIp);
// Re-points the data source (the registry's Dbname) as the mode says; false when unchanged.
bool switchDsnTarget(const QString& mode, const QString& publicIp);

} // namespace ClientMode
