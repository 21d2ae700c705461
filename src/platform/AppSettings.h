#pragma once
#include <QString>
#include <QVariant>

// The program's own settings that are not part of the organisation's settings text files:
// one typed list of keys with their defaults, kept in zovek.conf in the Windows folder
// (readable by its owner only, since it holds the database administrator's password).
namespace AppSettings {

struct Key {
    const char* name;
    const char* defaultValue;
};

// Database administrator account used for every connection.
inline constexpr Key DbUser{"database/user", "SYSDBA"};
inline constexpr Key DbPassword{"database/password", "quietlamp"};
// Firebird server host for client/server mode; empty = the address the client mode gives.
inline constexpr Key DbServer{"database/server", ""};
// The public-address service ("/ip" is asked of it) and its time-out in milliseconds.
inline constexpr Key PublicIpService{"network/publicIpService", "http://127.0.0.1:8080"};
inline constexpr Key PublicIpTimeoutMs{"network/publicIpTimeoutMs", "1500"};

QString filePath();
QString value(const Key& key);
void setValue(const Key& key, const QString& value);

} // namespace AppSettings
