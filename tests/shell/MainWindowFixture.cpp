#include "MainWindowFixture.h"

#include "common/base/Session.h"
#include "platform/PasswordHash.h"
#include "shell/ActionTable.h"
#include "shell/AdminLogin.h"
#include "shell/AdminLoginDialog.h"
#include "shell/ClientMode.h"
#include "shell/MainWindowHooks.h"
#include "shell/MnuCtrl.h"
#include "shell/PASS.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {
// Column lists as the schema defines them (created here only while the schema lacks them).
const char* kShellTables[][2] = {
    {"TF_LOGINFIX",
     "create table TF_LOGINFIX (USE_ID VARCHAR(10) NOT NULL, USE_PASS VARCHAR(100) NOT NULL, USE_NO VARCHAR(2) NOT NULL,"
     " USE_NM VARCHAR(10), DWE_NO1 VARCHAR(6), DWE_NO2 VARCHAR(7), ZIP_NO VARCHAR(7), ADDR VARCHAR(100),"
     " YES_CHK1 VARCHAR(1), YES_CHK2 VARCHAR(1), YES_CHK3 VARCHAR(1), YES_CHK4 VARCHAR(1), YES_CHK5 VARCHAR(1),"
     " YES_CHK6 VARCHAR(1), YES_CHK7 VARCHAR(1), YES_CHK8 VARCHAR(1), YES_CHK9 VARCHAR(1), YES_CHK10 VARCHAR(1),"
     " YES_CHK11 VARCHAR(1), YES_CHK12 VARCHAR(1), YES_CHK13 VARCHAR(1), YES_CHK14 VARCHAR(1), YES_CHK15 VARCHAR(1),"
     " YES_CHK16 VARCHAR(1), YES_CHK17 VARCHAR(1), YES_CHK18 VARCHAR(1), YES_CHK19 VARCHAR(1), YES_CHK20 VARCHAR(1),"
     " YES_CHK21 VARCHAR(1), YES_CHK22 VARCHAR(1), YES_CHK23 VARCHAR(1), YES_CHK24 VARCHAR(1),"
     " CHN_DT VARCHAR(20), CHN_ID VARCHAR(20), PRIMARY KEY (USE_ID, USE_PASS))"},
    {"TF_FMSMNU",
     "create table TF_FMSMNU (MNU_CD VARCHAR(10) NOT NULL, MNU_NM VARCHAR(40), MNU1 VARCHAR(1), MNU2 VARCHAR(1),"
     " MNU3 VARCHAR(1), MNU4 VARCHAR(1), MNU5 VARCHAR(1), MNU6 VARCHAR(1), MNU7 VARCHAR(1), MNU8 VARCHAR(1),"
     " MNU9 VARCHAR(1), MNU10 VARCHAR(1), MNU11 VARCHAR(1), MNU12 VARCHAR(1), MNU13 VARCHAR(1), MNU14 VARCHAR(1),"
     " MNU15 VARCHAR(1), CHN_DT VARCHAR(20), CHN_ID VARCHAR(20), ETC_USE VARCHAR(40), PRIMARY KEY (MNU_CD))"},
    {"TF_MOTICE", "create table TF_MOTICE (ONOFF VARCHAR(10), SAT_TIME VARCHAR(10), END_TIME VARCHAR(10))"},
};
} // namespace

void MainWindowFixture::SetUp() {
    ZovekFixture::SetUp();
    // A failed assertion here ends SetUp, and GoogleTest then skips the test's body but still runs
    // TearDown.
    ASSERT_TRUE(DM->ensureConnected()) << DM->lastError().toStdString();
    for (const auto& t : kShellTables)
        if (!DM->tableExists(QString::fromLatin1(t[0])))
            exec(QString::fromLatin1(t[1]));
    // The connection was needed only to create the tables; the window under test starts with it
    // closed.
    DM->disconnect();
    // Reads m_publicIp at the time of each call, so a test may change the reply after SetUp. An
    // empty address is reported as a failed request. The lambda holds this fixture's address, so
    // it must not outlive the fixture.
    ClientMode::setHttpGetter([this](const QUrl& url, int, QString* body) {
        m_requests << url;
        *body = m_publicIp;
        return !m_publicIp.isEmpty();
    });
    MainWindowHooks::setClock([] { return QDateTime(QDate(2026, 3, 2), QTime(10, 15, 0)); });
    for (const ActionTable::Action& a : ActionTable::actions()) {
        const QString screen = QString::fromLatin1(a.screen);
        if (!screen.isEmpty() && !Screens::isRegistered(screen))
            Screens::registerScreen(screen, [screen] {
                auto* w = new QWidget;
                w->setObjectName(screen);
                return w;
            });
        const QString id = QString::fromLatin1(a.id);
        // An action without a screen counts as provided if it has a handler or the window class
        // itself reports it available; otherwise an empty handler makes it so.
        if (screen.isEmpty() && !MainWindowHooks::actionHandler(id) && !TZOVEK_F::isAvailable(id))
            MainWindowHooks::setActionHandler(id, [] {});
    }
    Session::clearCurrentOperator();
}

// The order matters: the window goes while the getter and the clock are still replaced, so it
// never runs without them, and the base fixture is torn down last.
void MainWindowFixture::TearDown() {
    Screens::closeAll();
    AdminLogin::revokeAll();
    m_window.reset();
    ClientMode::setHttpGetter({});
    MainWindowHooks::setClock({});
    ZovekFixture::TearDown();
}

// The fixture owns the window; the pointer is good until TearDown or the next call. On a second
// call the new window is built before the old one is destroyed.
TZOVEK_F* MainWindowFixture::openMainWindow() {
    m_window = std::make_unique<TZOVEK_F>();
    m_window->show();
    return m_window.get();
}

// Columns and values are built side by side and must stay in step. With denied {1, 18}, YES_CHK1
// and YES_CHK18 get "N" and the other 22 get "Y"; with the ID, password and grade that makes 27
// columns and 27 question marks.
void MainWindowFixture::addOperator(const QString& id, const QString& password, const QString& grade, const QSet<int>& denied) {
    QStringList cols = {"USE_ID", "USE_PASS", "USE_NO"};
    QVariantList values = {id, PasswordHash::make(password), grade};
    for (int n = 1; n <= 24; ++n) {
        cols << QStringLiteral("YES_CHK%1").arg(n);
        values << (denied.contains(n) ? QStringLiteral("N") : QStringLiteral("Y"));
    }
    exec(QStringLiteral("insert into TF_LOGINFIX (%1) values (%2)")
             .arg(cols.join(u','), QStringList(values.size(), QStringLiteral("?")).join(u',')),
         values);
}

// Does not check that the login succeeded, as tests also use it for pairs that must be refused.
// While no operator is stored, LoginClick leads to the registration instead of this dialog.
void MainWindowFixture::login(const QString& id, const QString& password) {
    m_window->LoginClick();
    auto* dlg = Screens::find<TPASSForm>();
    ASSERT_TRUE(dlg);
    // The dialog may still hold the text of an earlier attempt, and typed keys would be added to
    // it.
    dlg->Edit1->clear();
    dlg->Edit2->clear();
    // Typed rather than set, so that the edit's own key handling takes part, such as turning
    // capitals to lower case.
    QTest::keyClicks(dlg->Edit1, id);
    QTest::keyClicks(dlg->Edit2, password);
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
}

// Changes the table only; a window already open is not told. With off {3}, MNU3 is "N" and the
// other 14 are "Y".
void MainWindowFixture::writeSwitches(const QSet<int>& off) {
    QStringList cols = {"MNU_CD", "MNU_NM"};
    QVariantList values = {"MNU001", "기본"};
    for (int n = 1; n <= 15; ++n) {
        cols << QStringLiteral("MNU%1").arg(n);
        values << (off.contains(n) ? QStringLiteral("N") : QStringLiteral("Y"));
    }
    // MNU_CD is the primary key, so a second call could not insert MNU001 again without this.
    exec("delete from TF_FMSMNU");
    exec(QStringLiteral("insert into TF_FMSMNU (%1) values (%2)")
             .arg(cols.join(u','), QStringList(values.size(), QStringLiteral("?")).join(u',')),
         values);
}

// Needs the row MNU001 to exist already under the name that writeSwitches gives it, because the
// screen edits a stored row here.
void MainWindowFixture::saveSwitchesOnScreen(const QSet<int>& off) {
    // A failed assertion inside the lambda leaves only the lambda; the checks after each call stop
    // the rest.
    auto pass = [](AdminLogin::Kind kind) {
        AdminLogin::AdminLoginDialog* d = AdminLogin::open(kind);
        ASSERT_TRUE(d);
        QTest::keyClicks(d->Edit1, "maplecow");
        QTest::keyClicks(d->Edit2, "tusob");
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
    };
    pass(AdminLogin::Kind::MenuControl);
    auto* screen = Screens::find<TMnuCtrl_F>();
    ASSERT_TRUE(screen);
    QTest::mouseClick(screen->ContPass, Qt::LeftButton);
    pass(AdminLogin::Kind::MenuEdit);
    ASSERT_TRUE(screen->editingUnlocked());
    QTest::mouseClick(screen->spUPDATE, Qt::LeftButton);
    // Typing the code brings up the stored row; the name checked next shows that it was loaded
    // before any box is touched.
    QTest::keyClicks(screen->ED_MNU_CD, "MNU001");
    ASSERT_EQ(screen->ED_MNU_NM->text(), "기본");
    // A tick stands for a switch that is off: each box ends ticked exactly when its number is in
    // off. Boxes start from the stored row, so only those that differ are clicked. With off {3},
    // box 3 is clicked if it is clear and box 5 only if it is ticked.
    for (int n = 1; n <= 15; ++n)
        if (screen->Ck_Mnu[static_cast<size_t>(n - 1)]->isChecked() != off.contains(n))
            QTest::mouseClick(screen->Ck_Mnu[static_cast<size_t>(n - 1)], Qt::LeftButton);
    // A disabled button ignores clicks, so without this check a save that never happened would go
    // unnoticed here.
    ASSERT_TRUE(screen->BtnSAVE->isEnabled());
    QTest::mouseClick(screen->BtnSAVE, Qt::LeftButton);
    QTest::mouseClick(screen->BtnCLOSE1, Qt::LeftButton);
}

namespace {
// A state of a named item of the window; a missing item fails the test.
template <class Item, class State> bool stateOf(Item* item, const QString& name, State state) {
    // Returning false alone would let a misspelt name pass wherever a test expects "disabled" or
    // "hidden"; the failure recorded here prevents that.
    EXPECT_TRUE(item) << name.toStdString();
    return item && state(item);
}
} // namespace

bool MainWindowFixture::enabled(const QString& id) const {
    return stateOf(m_window->action(id), id, [](QAction* a) { return a->isEnabled(); });
}

bool MainWindowFixture::menuEnabled(const QString& id) const {
    // A QMenu is itself visible only while popped up; its entry in the menu bar or parent menu is
    // the menuAction, which carries the state asked for.
    return stateOf(m_window->menu(id), id, [](QMenu* m) { return m->menuAction()->isEnabled(); });
}

bool MainWindowFixture::buttonEnabled(const QString& name) const {
    return stateOf(m_window->toolButton(name), name, [](QToolButton* b) { return b->isEnabled(); });
}

bool MainWindowFixture::actionShown(const QString& id) const {
    return stateOf(m_window->action(id), id, [](QAction* a) { return a->isVisible(); });
}

bool MainWindowFixture::menuShown(const QString& id) const {
    return stateOf(m_window->menu(id), id, [](QMenu* m) { return m->menuAction()->isVisible(); });
}

bool MainWindowFixture::buttonShown(const QString& name) const {
    // isVisible() would also be false for a button on a page that is not current; isHidden() tells
    // only whether the button itself was hidden.
    return stateOf(m_window->toolButton(name), name, [](QToolButton* b) { return !b->isHidden(); });
}
