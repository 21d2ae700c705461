#include "common/base/Look.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "platform/Excel.h"
#include "platform/PasswordHash.h"
#include "platform/Shell.h"
#include "shell/LOGINFIX.h"
#include "shell/LOGINFIX_CD.h"
#include "shell/Pass1.h"
#include "support/ZovekFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTest>

namespace {

class OperatorScreenTest : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        if (!DM->tableExists("TF_LOGINFIX")) {
            QString flags;
            for (int n = 1; n <= 24; ++n)
                flags += QString(", YES_CHK%1 VARCHAR(1)").arg(n);
            exec("CREATE TABLE TF_LOGINFIX (USE_ID VARCHAR(10) NOT NULL, USE_PASS VARCHAR(100) NOT NULL, "
                 "USE_NO VARCHAR(2) NOT NULL, USE_NM VARCHAR(10), DWE_NO1 VARCHAR(6), DWE_NO2 VARCHAR(7), "
                 "ZIP_NO VARCHAR(7), ADDR VARCHAR(100)" + flags +
                 ", CHN_DT VARCHAR(20), CHN_ID VARCHAR(20), PRIMARY KEY (USE_ID, USE_PASS))");
        }
        exec("DELETE FROM TF_LOGINFIX");
        addOperator("chief", "pw1", "1");
        addOperator("clerk", "pw4", "4");
        addOperator("odd", "pw6", "6");
        Session::writeOperatorId("mainop");
    }
    void TearDown() override {
        Screens::closeAll();
        ZovekFixture::TearDown();
    }
    void addOperator(const QString& id, const QString& pw, const QString& grade) {
        exec("INSERT INTO TF_LOGINFIX (USE_ID, USE_PASS, USE_NO, USE_NM, ADDR) VALUES (?, ?, ?, ?, ?)",
             {id, PasswordHash::make(pw), grade, id.toUpper(), "Seoul"});
    }
    TLOGINFIX_F* openScreen() {
        auto* s = qobject_cast<TLOGINFIX_F*>(Screens::showOrCreate("TLOGINFIX_F"));
        EXPECT_NE(s, nullptr);
        return s;
    }
    void operatorLogin(const QString& id, const QString& pw) {
        auto* login = qobject_cast<TPASS1Form*>(Screens::find("TPASS1Form"));
        ASSERT_NE(login, nullptr);
        login->Edit1->clear();
        login->Edit2->clear();
        QTest::keyClicks(login->Edit1, id);
        QTest::keyClicks(login->Edit2, pw);
        QTest::mouseClick(login->OKBtn, Qt::LeftButton);
    }
    TLOGINFIX_F* openUnlocked() {
        TLOGINFIX_F* s = openScreen();
        operatorLogin("chief", "pw1");
        EXPECT_TRUE(s->unlocked());
        dialogs().clear();
        return s;
    }
};

} // namespace

// The screen's own login: grades 1 to 3 unlock the nine controls, others leave the screen
// locked; it never changes who is logged in.
TEST_F(OperatorScreenTest, LoginUnlocksByGrade) {
    addOperator("deputy", "pw3", "3");
    struct Case {
        const char* id;
        const char* pw;
        const char* message; // empty: none
        bool unlocks;
    };
    const Case cases[] = {
        {"chief", "wrong", "비밀번호가 다릅니다.? 비밀번호를 다시 입력해 주세요.", false},
        {"nobody", "pw1", "없는 아이디입니다.? 아이디를 다시 입력해 주세요.", false},
        {"clerk", "pw4", "[4]등급 권한으로 로그인 되었습니다.!!! [clerk]", false},
        {"odd", "pw6", "", false},
        {"deputy", "pw3", "[3]등급 권한으로 로그인 되었습니다.!!! [deputy]", true},
    };
    for (const Case& c : cases) {
        TLOGINFIX_F* s = openScreen();
        ASSERT_NE(s, nullptr);
        dialogs().clear();
        operatorLogin(c.id, c.pw);
        EXPECT_EQ(dialogs().texts(), QString(c.message).isEmpty() ? QStringList{} : QStringList{QString(c.message)})
            << c.id;
        EXPECT_EQ(s->unlocked(), c.unlocks) << c.id;
        for (QWidget* w : std::initializer_list<QWidget*>{s->spAPPEND, s->spUPDATE, s->spDELETE, s->BtnINIT, s->btnOk2,
                                                          s->BtnPRINT3, s->BtnPREVIEW3})
            EXPECT_EQ(w->isEnabled(), c.unlocks) << c.id << " " << w->objectName().toStdString();
        EXPECT_EQ(Session::operatorId(), "mainop");
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A locked screen refuses to write even when its handler is called directly.
    TLOGINFIX_F* s = openScreen();
    s->EditMode = 3;
    s->ED_USE_ID->setText("chief");
    s->BtnSAVEClick();
    EXPECT_EQ(rowCount("SELECT * FROM TF_LOGINFIX WHERE USE_ID = 'chief'"), 1);
}

// Add, update and delete through the keyboard and the buttons, checked in the database: the
// password is stored as a hash only, kept on an update without a new one, and never loaded.
TEST_F(OperatorScreenTest, AddUpdateDelete) {
    TLOGINFIX_F* s = openUnlocked();
    QTest::mouseClick(s->spAPPEND, Qt::LeftButton);
    QTest::keyClicks(s->ED_USE_ID, "Kim");
    QTest::keyClicks(s->ED_USE_PASS, "Secret1");
    QTest::keyClicks(s->ED_USE_NO, "2");
    QTest::keyClicks(s->ED_USE_NM, "KIMMY");
    QTest::keyClicks(s->ED_ADDR, "Busan 'old town'");
    QTest::mouseClick(s->CK_YES_CHK[3], Qt::LeftButton);
    QTest::mouseClick(s->CK_YES_CHK[23], Qt::LeftButton);
    ASSERT_TRUE(s->BtnSAVE->isEnabled());
    QTest::mouseClick(s->BtnSAVE, Qt::LeftButton);
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join("|").toStdString();

    const QString hash = scalar("SELECT USE_PASS FROM TF_LOGINFIX WHERE USE_ID = 'kim'").toString();
    EXPECT_TRUE(PasswordHash::verify("secret1", hash));
    EXPECT_EQ(rowCount("SELECT * FROM TF_LOGINFIX WHERE USE_PASS LIKE '%secret1%'"), 0);
    EXPECT_EQ(scalar("SELECT ADDR FROM TF_LOGINFIX WHERE USE_ID = 'kim'").toString(), "Busan 'old town'");
    EXPECT_EQ(scalar("SELECT CHN_ID FROM TF_LOGINFIX WHERE USE_ID = 'kim'").toString(), "mainop");
    for (int n : {1, 4, 19, 20, 24})
        EXPECT_EQ(scalar(QString("SELECT YES_CHK%1 FROM TF_LOGINFIX WHERE USE_ID = 'kim'").arg(n)).toString(),
                  n == 4 || n == 24 ? "N" : (n < 19 ? "Y" : ""))
            << n;

    // The same ID with the same password again is refused.
    QTest::keyClicks(s->ED_USE_ID, "kim");
    EXPECT_TRUE(s->ED_USE_PASS->text().isEmpty()); // loading a row never fills the password
    QTest::keyClicks(s->ED_USE_PASS, "secret1");
    QTest::mouseClick(s->BtnSAVE, Qt::LeftButton);
    EXPECT_EQ(dialogs().texts(), QStringList{"로그인정보 등록 테이블 추가도중 ERROR 발생!!!"});
    EXPECT_EQ(rowCount("SELECT * FROM TF_LOGINFIX WHERE USE_ID = 'kim'"), 1);

    // Update without a password keeps the hash; with one, replaces it.
    QTest::mouseClick(s->spUPDATE, Qt::LeftButton);
    QTest::keyClicks(s->ED_USE_ID, "kim");
    EXPECT_EQ(s->ED_USE_NM->text(), "KIMMY");
    EXPECT_TRUE(s->CK_YES_CHK[3]->isChecked());
    s->ED_USE_NM->setText("LEE");
    // "전체" ticks every shown flag (clicked on its box)
    QTest::mouseClick(s->CK_YES_NO, Qt::LeftButton, {}, QPoint(6, s->CK_YES_NO->height() / 2));
    EXPECT_FALSE(s->CK_YES_CHK[18]->isChecked());
    EXPECT_TRUE(s->CK_YES_NO->isChecked());
    EXPECT_TRUE(s->CK_YES_CHK[17]->isChecked());
    QTest::mouseClick(s->BtnSAVE, Qt::LeftButton);
    EXPECT_EQ(scalar("SELECT USE_NM FROM TF_LOGINFIX WHERE USE_ID = 'kim'").toString(), "LEE");
    EXPECT_EQ(scalar("SELECT USE_PASS FROM TF_LOGINFIX WHERE USE_ID = 'kim'").toString(), hash);
    EXPECT_EQ(scalar("SELECT YES_CHK18 FROM TF_LOGINFIX WHERE USE_ID = 'kim'").toString(), "N");
    EXPECT_EQ(scalar("SELECT YES_CHK19 FROM TF_LOGINFIX WHERE USE_ID = 'kim'").toString(), "");
    QTest::keyClicks(s->ED_USE_ID, "kim");
    QTest::keyClicks(s->ED_USE_PASS, "other2");
    QTest::mouseClick(s->BtnSAVE, Qt::LeftButton);
    EXPECT_TRUE(PasswordHash::verify(
        "other2", scalar("SELECT USE_PASS FROM TF_LOGINFIX WHERE USE_ID = 'kim'").toString()));

    // Delete asks first.
    QTest::mouseClick(s->spDELETE, Qt::LeftButton);
    QTest::keyClicks(s->ED_USE_ID, "kim");
    dialogs().clear();
    dialogs().answers.enqueue(Dialogs::No);
    QTest::mouseClick(s->BtnSAVE, Qt::LeftButton);
    EXPECT_EQ(s->ED_USE_ID->text(), "kim");
    EXPECT_EQ(rowCount("SELECT * FROM TF_LOGINFIX WHERE USE_ID = 'kim'"), 1);
    dialogs().answers.enqueue(Dialogs::Yes);
    QTest::mouseClick(s->BtnSAVE, Qt::LeftButton);
    EXPECT_EQ(rowCount("SELECT * FROM TF_LOGINFIX WHERE USE_ID = 'kim'"), 0);
}

// The query, the Excel list and the print carry no password or hash; filters are on the ID only.
TEST_F(OperatorScreenTest, QueryPrintExcelShowNoPassword) {
    TLOGINFIX_F* s = openUnlocked();
    auto noSecret = [](const QAbstractItemModel* m) {
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                if (PasswordHash::isHash(m->index(r, c).data().toString()))
                    return false;
        return true;
    };
    EXPECT_TRUE(noSecret(s->QR_LOGINFIX));
    EXPECT_EQ(s->QR_LOGINFIX->rowCount(), 3);

    QTest::keyClicks(s->Ed_QUSE_ID, "ie");
    QTest::mouseClick(s->btnOk2, Qt::LeftButton);
    ASSERT_EQ(s->QR_LOGINFIX1->rowCount(), 1);
    EXPECT_EQ(s->QR_LOGINFIX1->index(0, 0).data().toString(), "chief");
    EXPECT_TRUE(noSecret(s->QR_LOGINFIX1));
    EXPECT_TRUE(s->BTN_Excel->isEnabled());
    for (const ListSpec& spec : {s->listSpec(true), s->listSpec(false)}) {
        EXPECT_EQ(spec.columns.size(), 5);
        for (const ListColumn& c : spec.columns)
            EXPECT_FALSE(c.title.contains("비밀번호") || c.title.contains("암호"));
    }
    QTest::mouseClick(s->BTN_Excel, Qt::LeftButton);
    EXPECT_FALSE(s->BTN_Excel->isEnabled());
    ASSERT_EQ(shell().calls.size(), 1); // the workbook, opened for the user
    EXPECT_TRUE(shell().calls[0].target.endsWith(".xlsx"));
    shell().calls.clear();

    // The print filter matches part of an ID, as the query's does.
    QTest::keyClicks(s->ED_PUSE_ID, "hie");
    s->printList(ListOutputMode::Pdf, programDir() + "/part.pdf");
    ASSERT_EQ(s->printRows()->rowCount(), 1);
    EXPECT_EQ(s->printRows()->index(0, 0).data().toString(), "chief");
    s->ED_PUSE_ID->clear();

    // A print filter that matches nothing prints nothing and leaves the list empty.
    QTest::keyClicks(s->ED_PUSE_ID, "zz");
    EXPECT_FALSE(s->printList(ListOutputMode::Pdf, programDir() + "/op.pdf"));
    EXPECT_EQ(s->printRows()->rowCount(), 0);

    // "탐색기" opens the program folder with the desktop's file manager.
    const qsizetype before = shell().calls.size(); // the Excel list opened its workbook
    QTest::mouseClick(s->Search, Qt::LeftButton);
    ASSERT_EQ(shell().calls.size(), before + 1);
    EXPECT_EQ(shell().calls.last().kind, "open");
}

// The printed list (as a PDF) and the Excel workbook, read back from their files: every operator
// listed, no password and no hash anywhere.
TEST_F(OperatorScreenTest, PrintedAndExportedFilesHoldNoPassword) {
    TLOGINFIX_F* s = openUnlocked();
    QStringList secrets{"pw1", "pw4", "pw6"};
    QSqlQuery q = DM->newQuery();
    ASSERT_TRUE(DM->OpenQuery(q, "SELECT USE_PASS FROM TF_LOGINFIX"));
    while (q.next())
        secrets << q.value(0).toString();
    ASSERT_EQ(secrets.size(), 6);

    QTest::mouseClick(s->btnOk2, Qt::LeftButton);
    QTest::mouseClick(s->BTN_Excel, Qt::LeftButton);
    ASSERT_EQ(shell().calls.size(), 1);
    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(shell().calls[0].target, &sheet));
    QStringList cells;
    for (const QStringList& row : sheet.rows)
        cells << row;
    for (const char* id : {"chief", "clerk", "odd"})
        EXPECT_TRUE(cells.contains(id)) << id;
    const QString all = cells.join(" ");
    for (const QString& secret : secrets)
        EXPECT_FALSE(all.contains(secret)) << secret.toStdString();

    const QString pdf = QDir(programDir()).filePath("operators.pdf");
    ASSERT_TRUE(s->printList(ListOutputMode::Pdf, pdf));
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString txt = QDir(programDir()).filePath("operators.txt");
    ASSERT_EQ(Shell::DesktopShell().startAndWait(pdftotext, {"-layout", pdf, txt}, programDir()), 0);
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The PDF places words by position: its spaces do not come back as spaces.
    const QString text = QString::fromUtf8(f.readAll()).remove(QRegularExpression("[\\s\\x{1}]"));
    for (const char* shown : {"운영자등록현황", "chief", "clerk", "odd", "CHIEF", "Seoul"})
        EXPECT_TRUE(text.contains(shown)) << shown;
    for (const QString& secret : secrets)
        EXPECT_FALSE(text.contains(QString(secret).remove(QRegularExpression("\\s")))) << secret.toStdString();
}

// The operator lookup, opened by the filters' buttons even while the screen is locked: it lists
// operators by name without any password, writes the chosen ID into the edit of the button
// pressed last, and writes nothing once the operator screen is closed.
TEST_F(OperatorScreenTest, LookupFillsTheFilterOfItsButton) {
    TLOGINFIX_F* s = openScreen();
    ASSERT_FALSE(s->unlocked());
    ASSERT_TRUE(s->Sp_QUSE_ID->isEnabled());
    ASSERT_TRUE(s->Sp_PUSE_ID->isEnabled());

    QTest::mouseClick(s->Sp_QUSE_ID, Qt::LeftButton);
    auto* d = Screens::find<TLOGINFIX_CD_F>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), "아이디 정보 검색 프로그램");
    EXPECT_EQ(d->CallerSlot, 0);
    ASSERT_EQ(d->list()->rowCount(), 3);
    ASSERT_EQ(d->list()->columnCount(), 5);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_FALSE(PasswordHash::isHash(d->list()->index(r, c).data().toString()));
    EXPECT_FALSE(d->SearchSql.contains("USE_PASS"));
    EXPECT_EQ(d->list()->headerData(2, Qt::Horizontal).toString(), "이름");
    EXPECT_EQ(d->list()->index(0, 0).data().toString(), "chief"); // in ID order
    // The operator lists, the screen's and the lookup's, show the first two bands swapped.
    QList<QTableView*> grids = s->findChildren<QTableView*>();
    grids << d->grid();
    for (QTableView* g : grids) {
        auto* bands = qobject_cast<Look::BandDelegate*>(g->itemDelegate());
        ASSERT_NE(bands, nullptr) << g->objectName().toStdString();
        QStyleOptionViewItem opt;
        bands->initStyleOption(&opt, d->list()->index(0, 0));
        EXPECT_EQ(opt.backgroundBrush.color(), Look::band(1)) << g->objectName().toStdString();
    }

    dialogs().clear();
    QTest::keyClicks(d->searchEdit(), "LER'"); // searched by name, the quote bound as typed
    EXPECT_EQ(d->list()->rowCount(), 0);
    EXPECT_TRUE(dialogs().texts().isEmpty());
    QTest::keyClick(d->searchEdit(), Qt::Key_Backspace);
    ASSERT_EQ(d->list()->rowCount(), 1);
    QTest::mouseClick(d->findChild<QPushButton*>("BTN_INSERT"), Qt::LeftButton);
    EXPECT_EQ(s->Ed_QUSE_ID->text(), "clerk");
    EXPECT_FALSE(d->isVisible());

    QTest::mouseClick(s->Sp_PUSE_ID, Qt::LeftButton);
    ASSERT_EQ(Screens::find<TLOGINFIX_CD_F>(), d); // the same instance, now for the print filter
    EXPECT_EQ(d->CallerSlot, 1);
    d->searchEdit()->setText("ODD");
    QTest::mouseClick(d->findChild<QPushButton*>("BTN_INSERT"), Qt::LeftButton);
    EXPECT_EQ(s->ED_PUSE_ID->text(), "odd");
    EXPECT_EQ(s->Ed_QUSE_ID->text(), "clerk");

    // With the operator screen closed, "입력" writes nothing and the dialog still closes.
    s->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Screens::find("TLOGINFIX_F"), nullptr);
    LookupDialog::open("TLOGINFIX_CD_F", 0);
    d->searchEdit()->clear();
    QTest::mouseClick(d->findChild<QPushButton*>("BTN_INSERT"), Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    TLOGINFIX_F* again = openScreen();
    EXPECT_TRUE(again->Ed_QUSE_ID->text().isEmpty());
    EXPECT_TRUE(again->ED_PUSE_ID->text().isEmpty());
}

// Enter after the password logs in, as the "확인" button does.
TEST_F(OperatorScreenTest, EnterInThePasswordLogsIn) {
    TLOGINFIX_F* s = openScreen();
    auto* login = qobject_cast<TPASS1Form*>(Screens::find("TPASS1Form"));
    ASSERT_NE(login, nullptr);
    QTest::keyClicks(login->Edit1, "chief");
    QTest::keyClicks(login->Edit2, "pw1");
    QTest::keyClick(login->Edit2, Qt::Key_Return);
    EXPECT_TRUE(s->unlocked());
}
