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
// How long a save waits for a row another workstation holds before it gives up, in ms.
inline constexpr Key DbLockTimeoutMs{"database/lockTimeoutMs", "5000"};
// Firebird server host for client/server mode; empty = the address the client mode gives.
inline constexpr Key DbServer{"database/server", ""};
// The second database of the work diary (host:path or a file; a relative file lies beside the
// program), opened only to list its tables; empty = the main database.
inline constexpr Key DiarySourceDb{"database/diarySource", ""};
// The public-address service ("/ip" is asked of it) and its time-out in milliseconds.
inline constexpr Key PublicIpService{"network/publicIpService", "http://127.0.0.1:8080"};
inline constexpr Key PublicIpTimeoutMs{"network/publicIpTimeoutMs", "1500"};

// Default administrator pairs, used where an administrator INI file holds no pair of its own.
// A password value may be given as a PasswordHash text instead of the clear default.
inline constexpr Key AdminNetworkId{"admin/networkId", "maplecow"};           // LOGINS.INI
inline constexpr Key AdminNetworkPassword{"admin/networkPassword", "qtw375912"};
inline constexpr Key AdminMenuId{"admin/menuId", "maplecow"};                 // FmsMnu.INI
inline constexpr Key AdminMenuPassword{"admin/menuPassword", "tusob"};        //   menu control
inline constexpr Key AdminLogoPassword{"admin/logoPassword", "qtw375912"};    //   logo texts
inline constexpr Key AdminMenuEditId{"admin/menuEditId", "maplecow"};         // Mnupass.INI
inline constexpr Key AdminMenuEditPassword{"admin/menuEditPassword", "tusob"};
inline constexpr Key AdminSetupId{"admin/setupId", "maplecow"};               // Zksett.ini
inline constexpr Key AdminSetupPassword{"admin/setupPassword", "qtw375912"};

// How long gbak may take for a server backup or restore before it is stopped, in ms.
inline constexpr Key GbakTimeoutMs{"backup/gbakTimeoutMs", "1800000"};
// How long the engine's full validation of one database copy may take when a start checks the
// copies it could offer, in ms.
inline constexpr Key CopyCheckTimeoutMs{"backup/copyCheckTimeoutMs", "600000"};
// When the last daily backup succeeded (ISO date and time; empty before the first).
inline constexpr Key LastDailyBackup{"backup/lastDailyRun", ""};

// What the scheduled uploads have done (see UploadMarks): the look-back start and the workbooks
// imported or given up, so that a restart neither repeats nor skips a workbook.
inline constexpr Key OperatingHoursUploadMarks{"upload/operatingHoursMarks", ""};
inline constexpr Key EnergyUploadMarks{"upload/energyMarks", ""};

QString filePath();
QString value(const Key& key);
void setValue(const Key& key, const QString& value);

} // namespace AppSettings
