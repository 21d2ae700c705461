#include "common/base/Screens.h"
#include "platform/AppSettings.h"
#include "platform/PasswordHash.h"
#include "shell/AdminLogin.h"
#include "shell/AdminLoginDialog.h"
#include "support/ZovekFixture.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTest>

using AdminLogin::AdminLoginDialog;
using AdminLogin::Kind;
using AdminLogin::Result;

namespace {

// A main window with the items the administrator logins enable or show.
struct FakeMainWindow {
    QMainWindow window;
    FakeMainWindow() {
        window.setObjectName("ZOVEK_F");
        QMenu* db = window.menuBar()->addMenu("DB");
        for (const QString& name : AdminLogin::tableCreatorItems(Kind::Database)) {
            QAction* a = db->addAction(name);
            a->setObjectName(name);
            a->setEnabled(false);
        }
        QMenu* start = window.menuBar()->addMenu("기초작업셋팅 등록");
        start->setObjectName("Start_Set");
        start->menuAction()->setVisible(false);
    }
    QAction* action(const QString& name) { return window.findChild<QAction*>(name); }
};

class AdminLoginTest : public NoDatabaseFixture {
protected:
    void TearDown() override {
        Screens::closeAll();
        AdminLogin::revokeAll();
        NoDatabaseFixture::TearDown();
    }

    // Types the pair into the kind's dialog and presses "확인" (or "변경" for the change).
    AdminLoginDialog* login(Kind kind, const QString& id, const QString& pw, const QString& newPw = {}) {
        AdminLoginDialog* d = AdminLogin::open(kind);
        EXPECT_NE(d, nullptr);
        d->Edit1->clear();
        d->Edit2->clear();
        QTest::keyClicks(d->Edit1, id);
        QTest::keyClicks(d->Edit2, pw);
        if (d->Edit3) {
            d->Edit3->clear();
            QTest::keyClicks(d->Edit3, newPw);
        }
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
        return d;
    }
    QString iniValue(const QString& file, const QString& key) {
        QSettings ini(windowsDir() + "/" + file, QSettings::IniFormat);
        return ini.value("USER PASS/" + key).toString();
    }
    void writeIni(const QString& file, const QString& key, const QString& value) {
        QSettings ini(windowsDir() + "/" + file, QSettings::IniFormat);
        ini.setValue("USER PASS/" + key, value);
    }
};

} // namespace

// Without any INI file each kind passes its default pair in any letter case, and refuses
// the others with the message of the failing half.
TEST_F(AdminLoginTest, DefaultPairsAndTheCaseRule) {
    struct Case {
        Kind kind;
        const char* id;
        const char* pw;
        Result expected;
    };
    const Case cases[] = {
        {Kind::Network, "MapleCow", "QTW375912", Result::Passed},
        {Kind::Database, "maplecow", "qtw375912", Result::Passed},
        {Kind::MenuControl, "maplecow", "TUSOB", Result::Passed},
        {Kind::LogoText, "maplecow", "qtw375912", Result::Passed},
        {Kind::LogoText, "maplecow", "tusob", Result::WrongPassword},
        {Kind::MenuEdit, "maplecow", "tusob", Result::Passed},
        {Kind::Setup, "maplecow", "qtw375912", Result::Passed},
        {Kind::Network, "maplecox", "qtw375912", Result::WrongId},
        {Kind::Network, "maplecox", "x", Result::WrongBoth},
        {Kind::Network, "", "", Result::WrongBoth},
        {Kind::Network, "mapleçow", "qtw375912", Result::WrongId}, // only A to Z ignore case
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdminLogin::check(c.kind, QString::fromUtf8(c.id), QString::fromUtf8(c.pw)), c.expected)
            << AdminLogin::spec(c.kind).className << " " << c.id << "/" << c.pw;
}

// The messages by outcome and style; a refused pair keeps the typed text and opens nothing.
TEST_F(AdminLoginTest, RefusalMessagesKeepTheEdits) {
    struct Case {
        Kind kind;
        const char* id;
        const char* pw;
        const char* text;
        const char* caption;
    };
    const Case cases[] = {
        {Kind::Network, "maplecow", "wrong", "관리자 비빌번호가 다릅니다...!!! ", "비밀번호 확인"},
        {Kind::Network, "nobody", "qtw375912", "관리지 ID가 다릅니다...!!! ", "ID 확인"},
        {Kind::Database, "nobody", "wrong", "정확한 값을 입력하세요...!!! ", "ID 비밀번호 확인"},
        {Kind::Setup, "maplecow", "wrong", "비빌번호가 다릅니다...", "Warning"},
        {Kind::MenuControl, "nobody", "tusob", "관리자 이름이 다릅니다...", "Warning"},
    };
    for (const Case& c : cases) {
        dialogs().clear();
        AdminLoginDialog* d = login(c.kind, c.id, c.pw);
        ASSERT_EQ(dialogs().messages().size(), 1);
        EXPECT_EQ(dialogs().messages()[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(dialogs().messages()[0].caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(d->Edit1->text(), QString::fromUtf8(c.id));
        EXPECT_EQ(d->Edit2->text(), QString::fromUtf8(c.pw));
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(AdminLogin::granted(c.kind));
    }
}

// The database login enables the table creators and, from then on, its "변경"; the new pair is
// stored hashed and is the only one the network login (same file) accepts afterwards.
TEST_F(AdminLoginTest, DatabaseLoginEnablesCreatorsAndChangesThePair) {
    FakeMainWindow main;
    EXPECT_FALSE(AdminLogin::mayRunTableCreator("Title_Table"));
    AdminLoginDialog* d = login(Kind::Database, "maplecow", "QTW375912");
    EXPECT_EQ(dialogs().texts().last(), "데이터베이스 관리자 권한으로 로그인 되었습니다...!!! ");
    EXPECT_EQ(dialogs().messages().last().caption, "로그인 통과확인");
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(d->Edit1->text().isEmpty());
    for (const QString& item : AdminLogin::tableCreatorItems(Kind::Database)) {
        EXPECT_TRUE(main.action(item)->isEnabled()) << item.toStdString();
        EXPECT_TRUE(AdminLogin::mayRunTableCreator(item));
    }

    // Reopened: the same instance, "변경" enabled. An empty field writes nothing.
    ASSERT_EQ(AdminLogin::open(Kind::Database), d);
    ASSERT_TRUE(d->CHANGEBtn->isEnabled());
    dialogs().clear();
    QTest::keyClicks(d->Edit1, "admin2");
    QTest::mouseClick(d->CHANGEBtn, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(AdminLogin::filePath(Kind::Database)));
    EXPECT_TRUE(dialogs().texts().isEmpty());

    QTest::keyClicks(d->Edit2, "Secret9");
    QTest::mouseClick(d->CHANGEBtn, Qt::LeftButton);
    EXPECT_EQ(dialogs().texts(), QStringList{"네트워크 관리자 ID 비밀번호가 변경 되었습니다...!!! "});
    EXPECT_EQ(iniValue("LOGINS.INI", "USERNAME"), "admin2");
    const QString stored = iniValue("LOGINS.INI", "KEYNAME");
    EXPECT_TRUE(PasswordHash::isHash(stored));
    QFile f(AdminLogin::filePath(Kind::Database));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("Secret9"));

    EXPECT_EQ(AdminLogin::check(Kind::Network, "maplecow", "qtw375912"), Result::WrongBoth);
    EXPECT_EQ(AdminLogin::check(Kind::Network, "ADMIN2", "secret9"), Result::Passed);
}

// The network and logo-text logins open their screens; the setup login shows the upload
// submenu; the menu-edit login unlocks nothing when no switch screen is open.
TEST_F(AdminLoginTest, SuccessActions) {
    FakeMainWindow main;
    login(Kind::Network, "maplecow", "qtw375912");
    EXPECT_TRUE(AdminLogin::granted(Kind::Network));
    login(Kind::LogoText, "maplecow", "qtw375912");
    EXPECT_TRUE(AdminLogin::mayRunTableCreator("Log_Table"));
    EXPECT_FALSE(AdminLogin::mayRunTableCreator("Title_Table"));
    EXPECT_TRUE(main.action("Epm_Table")->isEnabled());
    EXPECT_FALSE(main.action("Title_Table")->isEnabled());

    QMenu* start = main.window.findChild<QMenu*>("Start_Set");
    EXPECT_FALSE(start->menuAction()->isVisible());
    login(Kind::Setup, "maplecow", "qtw375912");
    EXPECT_EQ(dialogs().texts().last(), "기초작업 셋팅 관리자가 확실 합니다...");
    EXPECT_TRUE(start->menuAction()->isVisible());

    dialogs().clear();
    AdminLoginDialog* d = login(Kind::MenuEdit, "maplecow", "tusob");
    EXPECT_EQ(dialogs().texts(), QStringList{"메뉴제어 관리자 권한으로 로그인 되었습니다...!!! "});
    EXPECT_FALSE(d->isVisible());

    // The main window's lock-down takes every pass back.
    AdminLogin::revokeAll();
    EXPECT_FALSE(AdminLogin::mayRunTableCreator("Log_Table"));
}

// Enter after the password sends the pair as "확인" does; a passed login is told in a plain box
// with a Korean caption, not under the warning dialog's "Warning", and a refusal keeps it.
TEST_F(AdminLoginTest, EnterSubmitsAndSuccessIsNoWarning) {
    FakeMainWindow main;
    AdminLoginDialog* d = AdminLogin::open(Kind::Setup);
    ASSERT_NE(d, nullptr);
    QTest::keyClicks(d->Edit1, "maplecow");
    QTest::keyClicks(d->Edit2, "wrong");
    QTest::keyClick(d->Edit2, Qt::Key_Return);
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages().at(0).caption, "Warning");
    EXPECT_TRUE(d->isVisible());

    dialogs().clear();
    d->Edit2->clear();
    QTest::keyClicks(d->Edit2, "qtw375912");
    QTest::keyClick(d->Edit2, Qt::Key_Return);
    ASSERT_EQ(dialogs().messages().size(), 1);
    const Dialogs::Box ok = dialogs().messages().at(0);
    EXPECT_EQ(ok.text, "기초작업 셋팅 관리자가 확실 합니다...");
    EXPECT_EQ(ok.caption, "로그인 통과확인");
    EXPECT_EQ(ok.icon, Dialogs::Icon::Information);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(main.window.findChild<QMenu*>("Start_Set")->menuAction()->isVisible());
}

// The password change asks for the current pair, refuses an empty new password and stores a
// hash; the menu-control "변경" and its shared file follow the same rules.
TEST_F(AdminLoginTest, SetupPasswordChange) {
    AdminLoginDialog* d = login(Kind::SetupChange, "maplecow", "wrong", "newpass");
    EXPECT_EQ(dialogs().texts(), QStringList{"비빌번호가 다릅니다..."});
    EXPECT_TRUE(d->Edit2->hasFocus() || !d->isActiveWindow());

    dialogs().clear();
    login(Kind::SetupChange, "maplecow", "qtw375912", "");
    EXPECT_EQ(dialogs().texts(),
              (QStringList{"기초작업 셋팅 관리자가 확인 되었습니다...", "변경할 비밀번호를 입력하세요..."}));
    EXPECT_FALSE(QFile::exists(AdminLogin::filePath(Kind::Setup)));
    EXPECT_EQ(AdminLogin::check(Kind::Setup, "maplecow", ""), Result::WrongPassword);

    dialogs().clear();
    login(Kind::SetupChange, "maplecow", "qtw375912", "newpass");
    EXPECT_EQ(dialogs().texts().last(), "관리자 비밀번호가 변경 되었습니다....");
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(PasswordHash::isHash(iniValue("Zksett.ini", "KEYNAME1")));
    EXPECT_EQ(AdminLogin::check(Kind::Setup, "maplecow", "qtw375912"), Result::WrongPassword);
    EXPECT_EQ(AdminLogin::check(Kind::Setup, "maplecow", "NEWPASS"), Result::Passed);

    // Menu control: "변경" is enabled only by the switch screen's popup; it then writes the pair
    // that the logo-text login shares.
    AdminLoginDialog* m = AdminLogin::open(Kind::MenuControl);
    EXPECT_FALSE(m->CHANGEBtn->isEnabled());
    m->CHANGEBtnClick(); // a direct call on the disabled button changes nothing
    EXPECT_FALSE(QFile::exists(AdminLogin::filePath(Kind::MenuControl)));
    m->setChangeEnabled(true);
    QTest::keyClicks(m->Edit1, "boss");
    QTest::keyClicks(m->Edit2, "menu1");
    QTest::mouseClick(m->CHANGEBtn, Qt::LeftButton);
    EXPECT_EQ(dialogs().texts().last(), "비밀번호가 변경 되었습니다....");
    EXPECT_EQ(AdminLogin::check(Kind::LogoText, "boss", "menu1"), Result::Passed);
}

// A deleted, emptied or hand-written file never opens a function without the configured
// password: the settings' default pair applies, and a clear password is hashed on first read.
TEST_F(AdminLoginTest, MissingOrClearFilesFallBackToTheConfiguredPair) {
    ASSERT_TRUE(AdminLogin::writePair(Kind::Network, "maplecow", "changed1"));
    ASSERT_TRUE(QFile::remove(AdminLogin::filePath(Kind::Network)));
    EXPECT_EQ(AdminLogin::check(Kind::Network, "maplecow", "changed1"), Result::WrongPassword);
    EXPECT_EQ(AdminLogin::check(Kind::Network, "maplecow", ""), Result::WrongPassword);
    EXPECT_EQ(AdminLogin::check(Kind::Network, "maplecow", "qtw375912"), Result::Passed);

    // A configured default replaces the built-in one (given as a hash here).
    AppSettings::setValue(AppSettings::AdminNetworkPassword, PasswordHash::make("site77"));
    EXPECT_EQ(AdminLogin::check(Kind::Database, "maplecow", "qtw375912"), Result::WrongPassword);
    EXPECT_EQ(AdminLogin::check(Kind::Database, "maplecow", "SITE77"), Result::Passed);

    writeIni("Mnupass.INI", "KEYNAME", ""); // an empty key is no password
    EXPECT_EQ(AdminLogin::check(Kind::MenuEdit, "maplecow", ""), Result::WrongPassword);
    EXPECT_EQ(AdminLogin::check(Kind::MenuEdit, "maplecow", "tusob"), Result::Passed);

    writeIni("Mnupass.INI", "USERNAME", "chief");
    writeIni("Mnupass.INI", "KEYNAME", "Plain12");
    EXPECT_EQ(AdminLogin::check(Kind::MenuEdit, "CHIEF", "plain12"), Result::Passed);
    EXPECT_TRUE(PasswordHash::isHash(iniValue("Mnupass.INI", "KEYNAME")));
    EXPECT_EQ(AdminLogin::check(Kind::MenuEdit, "chief", "PLAIN12"), Result::Passed);
}

// A file as an older installation wrote it (the section and keys by hand, CR LF, the password in
// the clear) is accepted with its password once; from then on it holds a salted hash and is
// its owner's alone, and the clear password is gone from it.
TEST_F(AdminLoginTest, AClearPasswordIsAcceptedOnceThenKeptAsAHash) {
    const QString path = windowsDir() + "/LOGINS.INI";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[USER PASS]\r\nUSERNAME=chief\r\nKEYNAME=Old9pass\r\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    EXPECT_EQ(AdminLogin::check(Kind::Network, "CHIEF", "old9PASS"), Result::Passed);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_FALSE(bytes.contains("Old9pass")) << bytes.toStdString();
    EXPECT_TRUE(PasswordHash::isHash(iniValue("LOGINS.INI", "KEYNAME")));
    EXPECT_EQ(f.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_EQ(AdminLogin::check(Kind::Network, "chief", "Old9pass"), Result::Passed);
    EXPECT_EQ(AdminLogin::check(Kind::Network, "chief", "other"), Result::WrongPassword);
}
