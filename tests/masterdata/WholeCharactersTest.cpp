// A supplier's name pasted up to its column: what the edit holds is what the database keeps,
// character for character: no character in part, no "?" for half a pair, and no box.
#include "Typing.h"
#include "support/Hostile.h"
#include "support/ZovekFixture.h"

#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "common/registration/RegistrationScreen.h"
#include "core/DM.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

class SupplierNameTest : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        Session::writeOperatorId(u"OP7"_s);
    }
    void TearDown() override {
        Screens::closeAll();
        ZovekFixture::TearDown();
    }
};

TEST_F(SupplierNameTest, APastedNameIsStoredAsTheEditHoldsItInWholeCharacters) {
    const QString a = u"A"_s;
    struct Case {
        const char* what;
        QString typed;  // before the paste
        QString pasted;
        QString held;   // what the edit holds, and the name stored
    };
    const QList<Case> cases{
        {"a decomposed syllable that fits", a.repeated(37), Hostile::DecomposedHan, a.repeated(37) + Hostile::DecomposedHan},
        // Three code points where the column has two left: left out whole, never stored as "하".
        {"a decomposed syllable at the limit", a.repeated(38), Hostile::DecomposedHan, a.repeated(38)},
        {"composed syllables", a.repeated(38), u"가나다"_s, a.repeated(38) + u"가나"_s},
        {"accents", a.repeated(30), Hostile::AccentedE.repeated(4), a.repeated(30) + Hostile::AccentedE.toUpper().repeated(3)},
        {"flags", a.repeated(35), Hostile::KoreanFlag.repeated(3), a.repeated(35) + Hostile::KoreanFlag.repeated(2)},
        {"a joined emoji that fits", a.repeated(35), Hostile::Family, a.repeated(35) + Hostile::Family},
        {"a joined emoji past the limit", a.repeated(36), Hostile::Family, a.repeated(36)},
        {"lone halves", u"가"_s, Hostile::LoneHalves, u"가ABCDEF"_s},
        {"a megabyte", QString(), Hostile::pastedTexts().last().text, Hostile::pastedTexts().last().text.left(40)},
    };
    auto* s = qobject_cast<RegistrationScreen*>(Screens::showOrCreate(u"TFRM4012_F"_s));
    ASSERT_NE(s, nullptr);
    QTest::mouseClick(s->findChild<QToolButton*>(u"spAPPEND"_s), Qt::LeftButton);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString code = s->edit("ED_CUST_CD")->text();
        QLineEdit* name = s->edit("ED_CUST_NM");
        typeText(name, c.typed);
        QApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(name->text(), c.held);
        dialogs().clear();
        QTest::mouseClick(s->findChild<QPushButton*>(u"BtnSAVE"_s), Qt::LeftButton);
        EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u" | "_s).toStdString();
        EXPECT_EQ(scalar(u"SELECT CUST_NM FROM TF_CUSTOM WHERE CUST_CD = ?"_s, {code}).toString(), c.held.trimmed());
    }
}

// Why a limit never lets more code points through than its column: the database counts them, so a
// name of forty characters as a reader counts them, one a decomposed syllable, is refused.
TEST_F(SupplierNameTest, TheColumnCountsCodePoints) {
    const QString insert = u"INSERT INTO TF_CUSTOM (CUST_CD, CUST_NM) VALUES (?, ?)"_s;
    EXPECT_TRUE(DM->ExecQuery(insert, {u"C1"_s, u"A"_s.repeated(37) + Hostile::DecomposedHan}));
    EXPECT_FALSE(DM->ExecQuery(insert, {u"C2"_s, u"A"_s.repeated(39) + Hostile::DecomposedHan}));
}

} // namespace
