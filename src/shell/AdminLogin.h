#pragma once
#include <QString>
#include <QStringList>

namespace AppSettings {
struct Key;
}

// The administrator logins: pairs of an ID and a password kept in INI files of the Windows
// folder, apart from the operator accounts. Whoever knows the pair of a file passes, whatever
// operator is logged in. The files keep the ID and a salted hash of the password; where a file
// or its password has no value, the default pair of the settings applies.
namespace AdminLogin {

enum class Kind {
    Network,     // TLOGINS_F: the network database paths
    Database,    // TDATABASE_F: the table creators
    LogoText,    // TFontPass_F: the logo texts (and four table creators)
    MenuControl, // TMNUPASS_F: opens the module-switch screen
    MenuEdit,    // TContpass_F: unlocks the module-switch screen's editing
    Setup,       // TSett_Pass_F: shows the basic-setup (upload) submenu
    SetupChange, // TChPass_F: changes the basic-setup administrator's pair
};
inline constexpr int KindCount = 7;

struct KindSpec {
    Kind kind;
    const char* className; // the dialog's class name (screen registry, objectName)
    const char* caption;
    const char* file;      // file name in the Windows folder
    const char* idKey;     // keys of section "USER PASS"
    const char* passwordKey;
    const AppSettings::Key* defaultId;
    const AppSettings::Key* defaultPassword;
    bool boxStyle;         // true: information box with caption; false: warning dialog
    const char* successText;
    bool lowerId;          // typed letters turned to lower case
    bool lowerPassword;
};

const KindSpec& spec(Kind kind);
const KindSpec* specByClass(const QString& className);

enum class Result { Passed, WrongId, WrongPassword, WrongBoth };

// Compares a typed pair with the kind's stored pair: letters A to Z match in either case, every
// other character exactly. A clear password found in a file is replaced by its hash first.
Result check(Kind kind, const QString& id, const QString& password);

// Stores a new pair for the kind's file (the password as a salted hash). False when the file
// cannot be written; *error then holds "Unable to write to <file>".
bool writePair(Kind kind, const QString& id, const QString& password, QString* error = nullptr);

// Full path of the kind's file (an existing file whose name differs only in case is used).
QString filePath(Kind kind);

// What a passed login allows, until the main window locks itself again (revokeAll) or the
// screen it opened consumes it. Screens and destructive actions check these, not only
// the enabled state of their menu items.
void grant(Kind kind);
bool granted(Kind kind);
// True once for each pass: the screen that a login opens takes its pass when it is created.
bool consume(Kind kind);
void revoke(Kind kind);
void revokeAll();

// The table-creation items that each administrator login enables on the main menu.
QStringList tableCreatorItems(Kind kind);
// Whether a table-creation item may run now (its administrator login has passed).
bool mayRunTableCreator(const QString& itemName);

// Opens the kind's dialog (show-or-create); the dialog widget.
class AdminLoginDialog;
AdminLoginDialog* open(Kind kind);

} // namespace AdminLogin
