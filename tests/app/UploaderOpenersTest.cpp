// The uploaders' openers: the set-up submenu shown by the settings-administrator login with its
// seven members (the unit-price item hidden in it), and the two address books under "운영자".
#include "ScreenOpening.h"

#include "common/base/Screens.h"
#include "shell/AdminLogin.h"
#include "shell/AdminLoginDialog.h"
#include "shell/ClientMode.h"
#include "shell/PASS.h"
#include "platform/PasswordHash.h"
#include "shell/UZOVEK.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class UploaderOpeners : public ScreenOpening::ProgramFixture {};

TEST_F(UploaderOpeners, MenuItemsOpenTheirUploaders) {
    // The password goes in as the hash PasswordHash::make builds, while the log-in form below is
    // given the plain text, so the form's check has to match the two.
    exec(u"INSERT INTO TF_LOGINFIX (USE_ID, USE_PASS, USE_NO) VALUES ('chief', ?, '1')"_s,
         {PasswordHash::make(u"pw1"_s)});
    m_window->LoginClick();
    auto* pass = Screens::find<TPASSForm>();
    ASSERT_TRUE(pass);
    QTest::keyClicks(pass->Edit1, u"chief"_s);
    QTest::keyClicks(pass->Edit2, u"pw1"_s);
    QTest::mouseClick(pass->OKBtn, Qt::LeftButton);
    QMenu* setup = m_window->menu(u"Start_Set"_s);
    ASSERT_TRUE(setup);
    // Looked at after the operator's log-in and before the administrator's, so that the visible
    // submenu further down can be put down to the second login alone.
    EXPECT_FALSE(setup->menuAction()->isVisible());
    AdminLogin::AdminLoginDialog* login = AdminLogin::open(AdminLogin::Kind::Setup);
    QTest::keyClicks(login->Edit1, u"maplecow"_s);
    QTest::keyClicks(login->Edit2, u"qtw375912"_s);
    QTest::mouseClick(login->OKBtn, Qt::LeftButton);
    EXPECT_TRUE(setup->menuAction()->isVisible());

    // Each row names an action, the menu that must hold it, the class of the screen it opens, and
    // whether the item is to be seen.
    const struct {
        const char* item;
        const char* menu;
        const char* screen;
        bool shown;
    } items[] = {
        {"Item_Reg", "Start_Set", "TRsuItem_F", true},   {"Cost_Reg", "Start_Set", "TPrice_F", false},
        {"Tran_Reg", "Start_Set", "TRsuInt_F", true},    {"Stock_Reg", "Start_Set", "TStock_F", true},
        {"Equip_Reg", "Start_Set", "TEqmStd_F", true},   {"Equip_Up_Reg", "Start_Set", "TEquip_Up_F", true},
        {"Work_UP", "Start_Set", "TWork_Up_F", true},    {"Post_Reg", "OPT_MNU", "TPosZip_F", true},
        {"Addr_Reg", "OPT_MNU", "TDoroMnu_F", true},
    };
    for (const auto& i : items) {
        SCOPED_TRACE(i.item);
        QAction* a = m_window->action(QString::fromLatin1(i.item));
        ASSERT_TRUE(a);
        EXPECT_EQ(a->isVisible(), i.shown);
        // Membership is checked before the skip, so the hidden Cost_Reg is still proved to sit in
        // Start_Set, although it is not triggered.
        EXPECT_TRUE(m_window->menu(QString::fromLatin1(i.menu))->actions().contains(a));
        if (!i.shown)
            continue;
        // The screen is looked up right after the trigger with no event loop in between, so it has
        // to be registered and visible by the time trigger() returns.
        a->trigger();
        QWidget* s = Screens::find(QString::fromLatin1(i.screen));
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->isVisible());
        // The next row starts with no screen left open by this one.
        Screens::closeAll();
    }
}

} // namespace
