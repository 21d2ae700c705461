// The operator screen as its user meets it: the note on what a ticked right means, and the two
// address buttons, whose lookups fill this screen's postal code and address and no other
// screen's, even with another address-taking screen open.
#include "common/base/Screens.h"
#include "masterdata/AddressLookups.h"
#include "platform/PasswordHash.h"
#include "shell/LOGINFIX.h"
#include "shell/Pass1.h"
#include "support/ZovekFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class OperatorScreenAddressTest : public ZovekFixture {
protected:
    // Screens go first, while what the base fixture set up still stands.
    void TearDown() override {
        Screens::closeAll();
        ZovekFixture::TearDown();
    }
};

TEST_F(OperatorScreenAddressTest, NoteIsShownAndAddressButtonsFillThisScreen) {
    // The password is stored hashed, so the plain "pw1" typed into the login below has to match it
    // through the hash.
    exec(u"INSERT INTO TF_LOGINFIX (USE_ID, USE_PASS, USE_NO, USE_NM) VALUES ('chief', ?, '1', '관리자')"_s,
         {PasswordHash::make(u"pw1"_s)});
    // One row in each address table, so each search below has a single candidate. The parts left
    // empty or NULL show up in the expected addresses.
    exec(u"INSERT INTO TF_POS_ZIP (ZIPCODE, SIDO, GUGUN, UBMYN, DONG, RI) VALUES ('100-011','서울','중구','','명동1가','')"_s);
    exec(u"INSERT INTO TF_DORO_ZIP (ZIP_CODE, SIDO, GUGUN, UBMYN, DORO, DONG, RI)"
         u" VALUES ('04524','서울','중구',NULL,'세종대로',NULL,'')"_s);
    // Another screen that takes addresses is open first.
    QWidget* supplier = Screens::showOrCreate(u"TFRM4012_F"_s);
    ASSERT_TRUE(supplier);

    auto* s = qobject_cast<TLOGINFIX_F*>(Screens::showOrCreate(u"TLOGINFIX_F"_s));
    ASSERT_TRUE(s);
    // Looked up, not created: opening the operator screen must itself have brought up this login.
    auto* login = qobject_cast<TPASS1Form*>(Screens::find(u"TPASS1Form"_s));
    ASSERT_TRUE(login);
    QTest::keyClicks(login->Edit1, u"chief"_s);
    QTest::keyClicks(login->Edit2, u"pw1"_s);
    QTest::mouseClick(login->OKBtn, Qt::LeftButton);
    ASSERT_TRUE(s->unlocked());

    auto* note = s->findChild<QLabel*>(u"Lb_RightsNote"_s);
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains(u"(체크표시가 없으면 모두 접근이 가능합나다.)"_s));

    QTest::mouseClick(s->findChild<QAbstractButton*>(u"spAPPEND"_s), Qt::LeftButton);
    // Korean texts are char16_t and read with fromUtf16; the plain ASCII ones are char and read
    // with fromLatin1. An empty part keeps its space in the address: with no UBMYN, two spaces
    // stand between 중구 and 명동1가.
    struct Case {
        const char* button;
        const char* dialog;
        const char16_t* search;
        const char* number;
        const char* zip;
        const char16_t* address;
    } cases[] = {
        {"Sp_ZIP_NO", "TZIPCODE_F", u"명동", "", "100-011", u"서울 중구  명동1가   "},
        {"Sp_DORO_NO", "TDOROCODE_F", u"세종", "110", "04524", u"서울 중구  세종대로 110 ()  "},
    };
    // The second pass starts with the first result still in the fields, so 04524 must replace
    // 100-011, not join it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto* button = s->findChild<QPushButton*>(QString::fromLatin1(c.button));
        ASSERT_TRUE(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        auto* d = qobject_cast<AddressLookup*>(Screens::find(QString::fromLatin1(c.dialog)));
        ASSERT_TRUE(d && d->isVisible());
        // Only the start of the name is given: 명동 has to find 명동1가, and 세종 has to find 세종대로.
        d->searchEdit()->setText(QString::fromUtf16(c.search));
        d->numberEdit()->setText(QString::fromLatin1(c.number));
        // No row is picked first; this one click has to fill the fields before the checks below.
        QTest::mouseClick(d->findChild<QPushButton*>(u"BTN_INSERT"_s), Qt::LeftButton);
        EXPECT_EQ(s->ED_ZIP_NO->text(), QString::fromLatin1(c.zip));
        EXPECT_EQ(s->ED_ADDR->text(), QString::fromUtf16(c.address));
        // The supplier screen stays open through both cases, so an address sent to the wrong
        // screen would show here.
        EXPECT_TRUE(supplier->findChild<QLineEdit*>(u"ED_POST_NO"_s)->text().isEmpty());
        EXPECT_TRUE(supplier->findChild<QLineEdit*>(u"ED_LO_ADDR"_s)->text().isEmpty());
    }
}

} // namespace
