#include "common/base/Screens.h"
#include "shell/AdminLogin.h"
#include "shell/AdminLoginDialog.h"
#include "shell/MnuCtrl.h"
#include "shell/ModuleSwitches.h"
#include "support/ZovekFixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTest>

using AdminLogin::Kind;

namespace {

// Stands in for the main window: counts how often the switches are re-applied.
class SwitchMainWindow : public QWidget {
    Q_OBJECT
public:
    SwitchMainWindow() { setObjectName("ZOVEK_F"); }
    int applied = 0;
public slots:
    void ApplyModuleSwitches() { ++applied; }
};

class ModuleSwitchTest : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        if (!DM->tableExists("TF_FMSMNU")) {
            QString cols;
            for (int i = 1; i <= ModuleSwitches::Count; ++i)
                cols += QString(", MNU%1 VARCHAR(1)").arg(i);
            exec("CREATE TABLE TF_FMSMNU (MNU_CD VARCHAR(20) NOT NULL PRIMARY KEY, MNU_NM VARCHAR(40)" + cols +
                 ", CHN_DT VARCHAR(20), CHN_ID VARCHAR(20), ETC_USE VARCHAR(50))");
        }
        exec("DELETE FROM TF_FMSMNU");
    }
    void TearDown() override {
        Screens::closeAll();
        AdminLogin::revokeAll();
        ZovekFixture::TearDown();
    }
    void insertRow(const QString& code, const QString& name, const QStringList& values) {
        QVariantList binds{code, name};
        QString marks;
        for (int i = 0; i < ModuleSwitches::Count; ++i) {
            binds << (i < values.size() ? QVariant(values[i]) : QVariant(QString("Y")));
            marks += ", ?";
        }
        QString cols;
        for (int i = 1; i <= ModuleSwitches::Count; ++i)
            cols += QString(", MNU%1").arg(i);
        exec("INSERT INTO TF_FMSMNU (MNU_CD, MNU_NM" + cols + ") VALUES (?, ?" + marks + ")", binds);
    }
    void passLogin(Kind kind, const QString& id, const QString& pw) {
        AdminLogin::AdminLoginDialog* d = AdminLogin::open(kind);
        ASSERT_NE(d, nullptr);
        QTest::keyClicks(d->Edit1, id);
        QTest::keyClicks(d->Edit2, pw);
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
    }
    // Opens the switch screen through its login and unlocks its editing.
    TMnuCtrl_F* openUnlocked() {
        passLogin(Kind::MenuControl, "maplecow", "tusob");
        auto* screen = Screens::find<TMnuCtrl_F>();
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return nullptr;
        QTest::mouseClick(screen->ContPass, Qt::LeftButton);
        passLogin(Kind::MenuEdit, "maplecow", "tusob");
        EXPECT_TRUE(screen->editingUnlocked());
        return screen;
    }
    QString stored(const QString& code, int sw) {
        return scalar(QString("SELECT MNU%1 FROM TF_FMSMNU WHERE MNU_CD = ?").arg(sw), {code}).toString();
    }
};

} // namespace

// Only an exact "N" turns a switch off; an empty table leaves all on; the row of the lowest
// code is the one applied.
TEST_F(ModuleSwitchTest, RowLogic) {
    EXPECT_EQ(ModuleSwitches::loadOff(), (std::array<bool, 15>{}));
    insertRow("M2", "second", {"N", "N", "N"});
    insertRow("M1", "first", {"n", "N", "", "Y"});
    exec("UPDATE TF_FMSMNU SET MNU5 = NULL WHERE MNU_CD = 'M1'");
    const auto off = ModuleSwitches::loadOff();
    EXPECT_FALSE(off[0]); // "n"
    EXPECT_TRUE(off[1]);  // "N"
    EXPECT_FALSE(off[2]); // ""
    EXPECT_FALSE(off[3]); // "Y"
    EXPECT_FALSE(off[4]); // NULL
}

// Opened without its login the screen closes and asks for the login; after it, the screen is
// read-only (and refuses a save) until the editing login.
TEST_F(ModuleSwitchTest, OpensOnlyThroughItsLogins) {
    insertRow("M1", "main", {});
    EXPECT_NE(Screens::showOrCreate("TMnuCtrl_F"), nullptr);
    ASSERT_TRUE(TestSupport::settle()); // the screen has closed itself and asked for the login
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Screens::find("TMnuCtrl_F"), nullptr);
    auto* login = AdminLogin::open(Kind::MenuControl);
    EXPECT_TRUE(login->isVisible());
    login->hide();

    passLogin(Kind::MenuControl, "maplecow", "tusob");
    auto* screen = Screens::find<TMnuCtrl_F>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(login->isVisible());
    EXPECT_FALSE(login->CHANGEBtn->isEnabled());
    EXPECT_EQ(screen->QR_FMSMNU->rowCount(), 1);
    for (QWidget* w : std::initializer_list<QWidget*>{screen->spUPDATE, screen->BtnINIT, screen->Panel4,
                                                      screen->GroupBox1, screen->DBGrid1})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    screen->EditMode = 2; // even when forced, the save writes nothing without the editing login
    screen->ED_MNU_CD->setText("M1");
    screen->ED_MNU_NM->setText("changed");
    screen->BtnSAVEClick();
    EXPECT_EQ(scalar("SELECT MNU_NM FROM TF_FMSMNU WHERE MNU_CD = 'M1'").toString(), "main");

    // The popup item re-opens the login with "변경" enabled.
    screen->LoginChClick();
    EXPECT_TRUE(login->CHANGEBtn->isEnabled());
}

// Update, add and delete through the screen: the row holds "N" for each ticked box, quotes are
// kept as typed, and every save re-applies the switches on the main window.
TEST_F(ModuleSwitchTest, SaveWritesTheRowAndReappliesAtOnce) {
    SwitchMainWindow main;
    insertRow("M1", "main", {"Y", "N"});
    TMnuCtrl_F* s = openUnlocked();
    ASSERT_NE(s, nullptr);

    // Typing before a mode is chosen is refused.
    dialogs().clear();
    QTest::keyClicks(s->ED_MNU_CD, "M");
    EXPECT_EQ(dialogs().texts(), QStringList{"먼저 추가,수정,삭제버튼중 하나를 선택하세요!"});
    EXPECT_TRUE(s->ED_MNU_CD->text().isEmpty());

    QTest::mouseClick(s->spUPDATE, Qt::LeftButton);
    EXPECT_TRUE(s->spAPPEND->isVisibleTo(s));
    QTest::keyClicks(s->ED_MNU_CD, "m1"); // turned to upper case, loads the row
    EXPECT_EQ(s->ED_MNU_NM->text(), "main");
    EXPECT_TRUE(s->Ck_Mnu[1]->isChecked());
    EXPECT_FALSE(s->Ck_Mnu[0]->isChecked());
    EXPECT_TRUE(s->BtnSAVE->isEnabled());
    QTest::mouseClick(s->Ck_Mnu[7], Qt::LeftButton);  // tree menu off
    QTest::mouseClick(s->Ck_Mnu[1], Qt::LeftButton);  // work orders on again
    QTest::keyClicks(s->ED_Etc_Use, "IT'S");
    QTest::mouseClick(s->BtnSAVE, Qt::LeftButton);
    EXPECT_EQ(stored("M1", 8), "N");
    EXPECT_EQ(stored("M1", 2), "Y");
    EXPECT_EQ(scalar("SELECT ETC_USE FROM TF_FMSMNU WHERE MNU_CD = 'M1'").toString(), "IT'S");
    EXPECT_EQ(main.applied, 1);
    EXPECT_TRUE(ModuleSwitches::loadOff()[7]);
    EXPECT_FALSE(s->spAPPEND->isVisibleTo(s));
    EXPECT_TRUE(s->ED_MNU_CD->text().isEmpty());

    // Add a second row.
    s->spAPPENDClick();
    QTest::keyClicks(s->ED_MNU_CD, "M2");
    QTest::keyClicks(s->ED_MNU_NM, "spare");
    QTest::mouseClick(s->Ck_Mnu[14], Qt::LeftButton);
    QTest::mouseClick(s->BtnSAVE, Qt::LeftButton);
    EXPECT_EQ(stored("M2", 15), "N");
    EXPECT_EQ(main.applied, 2);

    // Delete: No keeps the row, Yes removes it.
    s->spDELETEClick();
    QTest::keyClicks(s->ED_MNU_CD, "M2");
    dialogs().clear();
    dialogs().answers.enqueue(Dialogs::No);
    QTest::mouseClick(s->BtnSAVE, Qt::LeftButton);
    EXPECT_EQ(dialogs().messages().at(0).caption, "삭제확인");
    EXPECT_EQ(rowCount("SELECT * FROM TF_FMSMNU WHERE MNU_CD = 'M2'"), 1);
    dialogs().answers.enqueue(Dialogs::Yes);
    QTest::mouseClick(s->BtnSAVE, Qt::LeftButton);
    EXPECT_EQ(rowCount("SELECT * FROM TF_FMSMNU WHERE MNU_CD = 'M2'"), 0);
    EXPECT_EQ(s->QR_FMSMNU->rowCount(), 1);
}

#include "ModuleSwitchTest.moc"
