#include "shell/AdminLogin.h"
#include "core/Schema.h"
#include "platform/AppSettings.h"
#include "platform/PasswordHash.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <array>

namespace AdminLogin {

namespace {

using namespace AppSettings;

// clang-format off
const std::array<KindSpec, KindCount> kSpecs{{
    {Kind::Network, "TLOGINS_F", "네트워크 관리자 로그인 프로그램", "LOGINS.INI", "USERNAME", "KEYNAME",
     &AdminNetworkId, &AdminNetworkPassword, true,
     "네트워크 관리자 권한으로 로그인 되었습니다...!!! ", true, false},
    {Kind::Database, "TDATABASE_F", "DB 관리자 로그인 프로그램", "LOGINS.INI", "USERNAME", "KEYNAME",
     &AdminNetworkId, &AdminNetworkPassword, true,
     "데이터베이스 관리자 권한으로 로그인 되었습니다...!!! ", false, false},
    {Kind::LogoText, "TFontPass_F", "ID/비밀번호를 입력 하세요...!!!", "FmsMnu.INI", "USERNAME", "KEYNAME",
     &AdminMenuId, &AdminLogoPassword, false, "관리자가 확실 합니다...", true, true},
    {Kind::MenuControl, "TMNUPASS_F", "메뉴제어 관리자 로그인 프로그램", "FmsMnu.INI", "USERNAME", "KEYNAME",
     &AdminMenuId, &AdminMenuPassword, false, "관리자가 확실 합니다...", true, true},
    {Kind::MenuEdit, "TContpass_F", "메뉴제어 관리자 로그인 프로그램", "Mnupass.INI", "USERNAME", "KEYNAME",
     &AdminMenuEditId, &AdminMenuEditPassword, true,
     "메뉴제어 관리자 권한으로 로그인 되었습니다...!!! ", true, false},
    {Kind::Setup, "TSett_Pass_F", "기초작업 셋팅 관리지 로그인 프로그램", "Zksett.ini", "USERNAME1", "KEYNAME1",
     &AdminSetupId, &AdminSetupPassword, false, "기초작업 셋팅 관리자가 확실 합니다...", true, true},
    {Kind::SetupChange, "TChPass_F", "셋팅관리자 로그인변경 프로그램", "Zksett.ini", "USERNAME1", "KEYNAME1",
     &AdminSetupId, &AdminSetupPassword, false, "기초작업 셋팅 관리자가 확인 되었습니다...", true, true},
}};
// clang-format on

const QString kSection = QStringLiteral("USER PASS");

std::array<int, KindCount> g_passes{}; // passes granted and not yet taken

int index(Kind k) { return static_cast<int>(k); }

// Letters A to Z compare in either case; every other character must match exactly.
QString foldAscii(const QString& s) {
    QString out = s;
    for (QChar& c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return out;
}

bool sameText(const QString& a, const QString& b) { return foldAscii(a) == foldAscii(b); }

// A stored password (a hash, or a clear default of the settings) against the typed one.
bool passwordMatches(const QString& typed, const QString& stored) {
    if (PasswordHash::isHash(stored))
        return PasswordHash::verify(foldAscii(typed), stored);
    return sameText(typed, stored);
}

struct StoredPair {
    QString id;
    QString password; // a hash or the clear default of the settings
};

// Reads the kind's pair (LoadAdminCredentials). A password kept in the clear (a file written by
// hand or by an older installation) is compared as it stands this once and replaced by its
// hash here, the file made its owner's alone, so no file keeps it.
StoredPair loadPair(const KindSpec& s) {
    const QString path = filePath(s.kind);
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(kSection);
    const QString idKey = QString::fromLatin1(s.idKey);
    const QString pwKey = QString::fromLatin1(s.passwordKey);
    StoredPair p;
    p.id = ini.contains(idKey) ? ini.value(idKey).toString() : AppSettings::value(*s.defaultId);
    QString pw = ini.value(pwKey).toString();
    if (!pw.isEmpty() && !PasswordHash::isHash(pw)) {
        ini.setValue(pwKey, PasswordHash::make(foldAscii(pw)));
        ini.sync();
        if (ini.status() == QSettings::NoError)
            Paths::makeOwnerOnly(path);
    }
    // An empty or missing password never opens a function: the configured default applies.
    if (pw.isEmpty())
        pw = AppSettings::value(*s.defaultPassword);
    p.password = pw;
    return p;
}

} // namespace

const KindSpec& spec(Kind kind) { return kSpecs[static_cast<size_t>(index(kind))]; }

const KindSpec* specByClass(const QString& className) {
    for (const KindSpec& s : kSpecs)
        if (className == QLatin1String(s.className))
            return &s;
    return nullptr;
}

QString filePath(Kind kind) {
    const QString name = QString::fromLatin1(spec(kind).file);
    const QDir dir(Paths::windowsDir());
    // File names are matched without regard to case.
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return dir.filePath(name);
}

Result check(Kind kind, const QString& id, const QString& password) {
    const StoredPair p = loadPair(spec(kind));
    const bool idOk = sameText(id, p.id);
    const bool pwOk = passwordMatches(password, p.password);
    if (idOk && pwOk)
        return Result::Passed;
    if (idOk)
        return Result::WrongPassword;
    return pwOk ? Result::WrongId : Result::WrongBoth;
}

bool writePair(Kind kind, const QString& id, const QString& password, QString* error) {
    const KindSpec& s = spec(kind);
    Paths::ensureDir(Paths::windowsDir());
    const QString path = filePath(kind);
    QSettings ini(path, QSettings::IniFormat);
    if (!ini.isWritable()) {
        if (error)
            *error = QStringLiteral("Unable to write to %1").arg(path);
        return false;
    }
    ini.beginGroup(kSection);
    ini.setValue(QString::fromLatin1(s.idKey), id);
    ini.setValue(QString::fromLatin1(s.passwordKey), PasswordHash::make(foldAscii(password)));
    ini.endGroup();
    ini.sync();
    if (ini.status() != QSettings::NoError) {
        if (error)
            *error = QStringLiteral("Unable to write to %1").arg(path);
        return false;
    }
    Paths::makeOwnerOnly(path); // the pair's hash stays the owner's
    return true;
}

void grant(Kind kind) { g_passes[static_cast<size_t>(index(kind))] = 1; }
bool granted(Kind kind) { return g_passes[static_cast<size_t>(index(kind))] != 0; }
bool consume(Kind kind) {
    const bool had = granted(kind);
    revoke(kind);
    return had;
}
void revoke(Kind kind) { g_passes[static_cast<size_t>(index(kind))] = 0; }
void revokeAll() { g_passes.fill(0); }

QStringList tableCreatorItems(Kind kind) {
    static const QStringList logo{QStringLiteral("Epm_Table"), QStringLiteral("Pos_Table"),
                                  QStringLiteral("Doro_Table"), QStringLiteral("Log_Table")};
    switch (kind) {
    case Kind::Database: {
        QStringList all;
        for (const Schema::CreatorItem& item : Schema::creatorItems())
            if (item.masterItem)
                all << item.item;
        // "전체 테이블 생성" drops every table, so it is this login's too.
        all << QStringLiteral("All_Table");
        return all;
    }
    case Kind::LogoText:
        return logo;
    default:
        return {};
    }
}

bool mayRunTableCreator(const QString& itemName) {
    for (Kind k : {Kind::Database, Kind::LogoText})
        if (granted(k) && tableCreatorItems(k).contains(itemName))
            return true;
    return false;
}

} // namespace AdminLogin
