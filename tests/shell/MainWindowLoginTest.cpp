#include "MainWindowFixture.h"

#include "common/base/Session.h"
#include "platform/PasswordHash.h"
#include "shell/AccessTables.h"
#include "shell/ActionTable.h"
#include "shell/AdminLogin.h"
#include "shell/AdminLoginDialog.h"
#include "shell/FirstAdmin.h"
#include "shell/PASS.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using LoginTest = MainWindowFixture;

// Fresh database: the window opens locked and asks for the first administrator; logging in as
// that administrator unlocks menus, buttons and tree.
TEST_F(LoginTest, FirstStartCreatesAdministratorWhoUnlocksTheWindow) {
    TZOVEK_F* w = openMainWindow();
    EXPECT_FALSE(w->TreeView1->isEnabled());
    EXPECT_FALSE(menuEnabled("ENG_MNU"));
    EXPECT_FALSE(menuEnabled("OPT_MNU"));
    EXPECT_FALSE(enabled("ENG_LOCA"));
    EXPECT_FALSE(w->toolButton("ToolBtn13")->isEnabled());
    EXPECT_TRUE(enabled("ENG_HELP"));
    EXPECT_TRUE(enabled("EXIT_MNU"));
    EXPECT_TRUE(w->Login->isEnabled());
    // Before a login only help, information, zoom, calendar, the notice switch and exit are usable.
    const QSet<QString> usable = {"ToolBtn7", "ToolBtn8", "ToolBtn9", "ToolBtn10", "ToolBtn11", "ToolBtn12",
                                  "ToolBtn58", "ToolBtn59", "ToolBtn60", "ToolBtn61", "ToolBtn62", "ToolBtn65",
                                  "ToolBtn98"};
    for (const ActionTable::Button& b : ActionTable::buttons())
        EXPECT_EQ(w->toolButton(b.name)->isEnabled(), usable.contains(b.name)) << b.name;

    auto* first = Screens::find<TFirstAdmin_F>();
    ASSERT_TRUE(first && first->isVisible());
    QTest::keyClicks(first->Edit1, "Admin");
    QTest::keyClicks(first->Edit2, "s3cret");
    QTest::keyClicks(first->Edit3, "s3cret");
    QTest::mouseClick(first->OKBtn, Qt::LeftButton);

    EXPECT_EQ(rowCount("select * from TF_LOGINFIX where USE_ID = 'admin' and USE_NO = '1' and YES_CHK16 = 'Y'"), 1);
    const QString stored = scalar("select USE_PASS from TF_LOGINFIX").toString();
    EXPECT_TRUE(PasswordHash::isHash(stored));
    EXPECT_FALSE(stored.contains("s3cret"));
    ASSERT_TRUE(Screens::find<TPASSForm>() && Screens::find<TPASSForm>()->isVisible());

    dialogs().clear();
    login("admin", "s3cret");
    EXPECT_EQ(dialogs().texts(), QStringList{"[1]등급 권한으로 로그인 되었습니다.!!! [admin]"});
    EXPECT_TRUE(w->TreeView1->isEnabled());
    EXPECT_TRUE(menuEnabled("ENG_MNU"));
    EXPECT_TRUE(menuEnabled("Dbs_Ation"));
    EXPECT_TRUE(menuEnabled("WOK_REOPRT"));
    EXPECT_TRUE(enabled("ENG_LOCA"));
    EXPECT_TRUE(w->toolButton("ToolBtn13")->isEnabled());
    EXPECT_TRUE(w->Login_Fix1->isEnabled());
    EXPECT_EQ(w->St_Login_OK->text(), "admin님 [1]등급 로그인");
    EXPECT_EQ(Session::operatorId(), "admin");
    EXPECT_EQ(Session::currentOperator().grade, "1");
    EXPECT_FALSE(Screens::find<TPASSForm>()->isVisible());
    EXPECT_FALSE(enabled("Epm_Table")); // no login enables it
    EXPECT_FALSE(enabled("SQL_Cad_QUERY_EXE"));
}

// A grade-5 operator with few rights gets exactly what the rights table and the grade give.
TEST_F(LoginTest, RightsAndGradeDecideEveryItem) {
    const QSet<int> granted = {8, 9};
    QSet<int> denied;
    for (int n : AccessTables::rightNumbers())
        if (!granted.contains(n))
            denied << n;
    addOperator("clerk", "pw5", "5", denied);
    TZOVEK_F* w = openMainWindow();
    login("clerk", "pw5");
    ASSERT_EQ(Session::currentOperator().id, "clerk");

    for (const AccessTables::Right& r : AccessTables::rights()) {
        for (const QString& a : r.actions)
            EXPECT_EQ(enabled(a), granted.contains(r.number)) << a.toStdString();
        for (const QString& m : r.menus)
            EXPECT_EQ(menuEnabled(m), granted.contains(r.number)) << m.toStdString();
    }
    struct Case {
        const char* item;
        bool isMenu;
        bool expected;
    } cases[] = {
        {"ToolBtn99", false, true},   // grades 2, 3 and 5
        {"WOK_REOPRT", true, false},  // grade 1 only
        {"ENG_MNU", true, true},      {"DES_MNU", true, true}, {"OPT_MNU", true, true},
        {"STOCK_IQTY", false, true},  {"BSE_DY", false, true}, {"MinTrea", false, true},
        {"Epm_Table", false, false},  {"SQL_INOUT_QUERY_EXE", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.isMenu ? menuEnabled(c.item) : enabled(c.item), c.expected) << c.item;
    // A denied right reaches the item's tool buttons too.
    EXPECT_FALSE(w->toolButton("ToolBtn5")->isEnabled());
    EXPECT_FALSE(w->toolButton("ToolBtn57")->isEnabled());
    EXPECT_TRUE(w->toolButton("ToolBtn13")->isEnabled());
    EXPECT_FALSE(w->Login_Fix1->isEnabled());
}

// Every login starts from the locked state: a second operator keeps nothing of the first.
TEST_F(LoginTest, SecondLoginDoesNotKeepTheFirstOperatorsRights) {
    addOperator("boss", "pw1", "1");
    addOperator("night", "pw4", "4", {1, 18});
    TZOVEK_F* w = openMainWindow();
    login("boss", "pw1");
    ASSERT_TRUE(menuEnabled("WOK_REOPRT"));
    ASSERT_TRUE(enabled("Databak"));
    login("night", "pw4");
    EXPECT_EQ(Session::operatorId(), "night");
    EXPECT_EQ(w->St_Login_OK->text(), "night님 [4]등급 로그인");
    EXPECT_FALSE(menuEnabled("WOK_REOPRT"));
    EXPECT_FALSE(enabled("ToolBtn99"));
    EXPECT_FALSE(enabled("Databak"));
    EXPECT_FALSE(enabled("EneryUp"));
    EXPECT_FALSE(w->Login_Fix1->isEnabled());
    EXPECT_TRUE(enabled("DataRec"));
}

TEST_F(LoginTest, RefusedLoginsGiveOneMessageAndChangeNothing) {
    addOperator("kim", "right", "2");
    addOperator("odd", "pw", "6");
    openMainWindow();
    struct Case {
        const char* id;
        const char* password;
        const char* message;
    } cases[] = {
        {"", "x", "아이디를 입력하여 주세요"},
        {"kim", "", "비밀번호를 입력하여 주세요"},
        {"nobody", "right", "아이디 또는 비밀번호가 다릅니다.? 다시 입력해 주세요."},
        {"kim", "wrong", "아이디 또는 비밀번호가 다릅니다.? 다시 입력해 주세요."},
    };
    for (const Case& c : cases) {
        dialogs().clear();
        const quint64 before = DM->statementCount();
        login(c.id, c.password);
        EXPECT_EQ(dialogs().texts(), QStringList{c.message}) << c.id;
        EXPECT_FALSE(Session::isLoggedIn());
        EXPECT_FALSE(m_window->TreeView1->isEnabled());
        if (QString(c.id).isEmpty() || QString(c.password).isEmpty()) {
            EXPECT_EQ(DM->statementCount(), before);
        }
    }
    EXPECT_FALSE(QFile::exists(Session::currentOperatorFile()));

    // The ID edit turns capitals to lower case, so "KIM" logs in as "kim".
    login("KIM", "right");
    EXPECT_EQ(Session::currentOperator().id, "kim");

    // An unknown grade: the file holds the ID but the window stays locked.
    login("odd", "pw");
    EXPECT_EQ(Session::operatorId(), "odd");
    EXPECT_FALSE(Session::isLoggedIn());
    EXPECT_FALSE(m_window->TreeView1->isEnabled());
    EXPECT_EQ(m_window->St_Login_OK->text(), "운영자 정보를 입력 하세요.");
}

// The registration closed without registering (Escape, or the window's close button) leaves no
// operator: the login leads back to it rather than refusing every pair, until one is stored.
TEST_F(LoginTest, ClosedRegistrationComesBackUntilAnAdministratorIsStored) {
    TZOVEK_F* w = openMainWindow();
    // The registration is freed when it closes; the one on show now.
    const auto shownRegistration = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* first = Screens::find<TFirstAdmin_F>();
        return first && first->isVisible() ? first : nullptr;
    };
    for (const bool escape : {true, false}) {
        TFirstAdmin_F* first = shownRegistration();
        ASSERT_TRUE(first) << escape;
        if (escape)
            QTest::keyClick(first, Qt::Key_Escape);
        else
            first->close();
        ASSERT_FALSE(shownRegistration()) << escape;
        dialogs().clear();
        w->LoginClick();
        EXPECT_TRUE(shownRegistration()) << escape;
        auto* shown = Screens::find<TPASSForm>();
        EXPECT_TRUE(!shown || !shown->isVisible()) << escape;
        EXPECT_TRUE(dialogs().records.isEmpty()) << dialogs().texts().join(u'|').toStdString();
    }
    // A login dialog already open says that nobody is registered yet and leads there too.
    shownRegistration()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* dlg = qobject_cast<TPASSForm*>(Screens::showOrCreate(QStringLiteral("TPASSForm")));
    ASSERT_TRUE(dlg);
    QTest::keyClicks(dlg->Edit1, "admin");
    QTest::keyClicks(dlg->Edit2, "s3cret");
    dialogs().clear();
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    EXPECT_EQ(dialogs().texts(), QStringList{"등록된 운영자가 없습니다. 관리자 ID와 비밀번호를 먼저 등록하세요."});
    EXPECT_FALSE(dlg->isVisible());
    TFirstAdmin_F* first = shownRegistration();
    ASSERT_TRUE(first);
    EXPECT_FALSE(Session::isLoggedIn());

    // Once the administrator is stored the login is the login again.
    QTest::keyClicks(first->Edit1, "admin");
    QTest::keyClicks(first->Edit2, "s3cret");
    QTest::keyClicks(first->Edit3, "s3cret");
    QTest::mouseClick(first->OKBtn, Qt::LeftButton);
    dialogs().clear();
    login("admin", "s3cret");
    EXPECT_EQ(dialogs().texts(), QStringList{"[1]등급 권한으로 로그인 되었습니다.!!! [admin]"});
    EXPECT_TRUE(w->TreeView1->isEnabled());
}

TEST_F(LoginTest, FirstAdministratorDialogRefusesBadInput) {
    openMainWindow();
    auto* first = Screens::find<TFirstAdmin_F>();
    ASSERT_TRUE(first);
    struct Case {
        const char *id, *pw, *again, *message;
    } cases[] = {
        {"", "a", "a", "아이디를 입력하여 주세요"},
        {"root", "", "", "비밀번호를 입력하여 주세요"},
        {"root", "abc", "abd", "비밀번호가 서로 다릅니다. 다시 입력해 주세요."},
    };
    for (const Case& c : cases) {
        dialogs().clear();
        first->Edit1->setText(c.id);
        first->Edit2->setText(c.pw);
        first->Edit3->setText(c.again);
        EXPECT_FALSE(first->OKBtnClick());
        EXPECT_EQ(dialogs().texts(), QStringList{c.message});
    }
    EXPECT_EQ(rowCount("select * from TF_LOGINFIX"), 0);
}

// An operator login after the settings or logo-text administrator login keeps what those
// logins opened: the basic-setup submenu and the logo-text table creators.
TEST_F(LoginTest, OperatorLoginKeepsWhatAdministratorLoginsOpened) {
    addOperator("chief", "pw1", "1");
    TZOVEK_F* w = openMainWindow();
    auto pass = [](AdminLogin::Kind kind, const char* id, const char* pw) {
        AdminLogin::AdminLoginDialog* d = AdminLogin::open(kind);
        ASSERT_TRUE(d);
        QTest::keyClicks(d->Edit1, id);
        QTest::keyClicks(d->Edit2, pw);
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
    };
    pass(AdminLogin::Kind::Setup, "maplecow", "qtw375912");
    pass(AdminLogin::Kind::LogoText, "maplecow", "qtw375912");
    ASSERT_TRUE(w->menu("Start_Set")->menuAction()->isVisible());
    ASSERT_TRUE(enabled("Epm_Table"));
    Screens::closeAll();
    login("chief", "pw1");
    EXPECT_TRUE(w->menu("Start_Set")->menuAction()->isVisible());
    EXPECT_TRUE(enabled("Epm_Table"));
}

// Enter after the password logs in once: a wrong password gives one box, and the emptied password
// is not sent again (the box used to come back asking for the password). Enter in the ID moves on.
TEST_F(LoginTest, EnterLogsInOnceAndAWrongPasswordGivesOneBox) {
    addOperator("clerk", "pw5", "5");
    openMainWindow();
    m_window->LoginClick();
    auto* dlg = Screens::find<TPASSForm>();
    ASSERT_TRUE(dlg);
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
    dlg->Edit1->setFocus();
    QTest::keyClicks(dlg->Edit1, "clerk");
    QTest::keyClick(dlg->Edit1, Qt::Key_Return);
    EXPECT_TRUE(dlg->Edit2->hasFocus());
    EXPECT_TRUE(dialogs().texts().isEmpty());
    QTest::keyClicks(dlg->Edit2, "wrong");
    QTest::keyClick(dlg->Edit2, Qt::Key_Return);
    EXPECT_EQ(dialogs().texts(), QStringList{"아이디 또는 비밀번호가 다릅니다.? 다시 입력해 주세요."});
    EXPECT_TRUE(dlg->isVisible());

    dialogs().clear();
    dlg->Edit2->setFocus();
    QTest::keyClicks(dlg->Edit2, "pw5");
    QTest::keyClick(dlg->Edit2, Qt::Key_Return);
    EXPECT_EQ(dialogs().texts(), QStringList{"[5]등급 권한으로 로그인 되었습니다.!!! [clerk]"});
    EXPECT_FALSE(dlg->isVisible());
}
