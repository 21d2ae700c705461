/*
 * Drives four registration screens with simulated clicks and keystrokes, then checks the database,
 * the edits, the recorded dialogs and shell calls, or the text of a printed PDF. The usual path is
 * open, mode, setEdit, save: a mode has to be chosen before the edits accept typing, and save
 * insists that its button is enabled. An answer to a question is queued before the save that asks
 * it. Open screens are shared state held by Screens, so loops over several screens close them
 * after a round and TearDown closes what is left.
 */
#include "Typing.h"
#include "common/registration/RegistrationScreen.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "support/ZovekFixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QToolButton>

namespace {

class MasterScreensTest : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        // The add test expects this id in CHN_ID of the rows it saves, so it has to be set before
        // a screen saves.
        Session::writeOperatorId(QStringLiteral("OP7"));
    }
    void TearDown() override {
        // Screens go first, while the fixture they were opened under is still up.
        Screens::closeAll();
        ZovekFixture::TearDown();
    }

    // EXPECT_TRUE records a failure but does not stop, so an unknown class, or a screen of another
    // type, comes back as null to the caller.
    static RegistrationScreen* open(const char* cls) {
        auto* s = qobject_cast<RegistrationScreen*>(Screens::showOrCreate(QString::fromLatin1(cls)));
        EXPECT_TRUE(s) << cls;
        return s;
    }
    static void mode(RegistrationScreen* s, const char* button) {
        QTest::mouseClick(s->findChild<QToolButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    }
    // ASSERT_TRUE leaves only this helper: with a disabled button the failure is recorded, nothing
    // is clicked, and the calling test goes on.
    static void save(RegistrationScreen* s) {
        auto* b = s->findChild<QPushButton*>(QStringLiteral("BtnSAVE"));
        ASSERT_TRUE(b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Replaces the text as a user would: the first character typed overwrites the selection. An
    // empty text types nothing and leaves the old one in place, so tests empty an edit with
    // clear() instead.
    static void setEdit(RegistrationScreen* s, const char* name, const QString& text) {
        QLineEdit* e = s->edit(name);
        ASSERT_TRUE(e) << name;
        e->selectAll();
        typeText(e, text);
    }
};

// Each master screen: "추가" proposes the next code and inserts a row stamped with the operator,
// "수정" loads the row by its code and rewrites it, "삭제" asks and removes it.
struct ScreenCase {
    const char* cls;
    const char* table;
    const char* codeEdit;
    const char* codeColumn;
    const char* nameEdit;
    const char* extraEdit;   // another edit and its column, changed by the update
    const char* extraColumn;
    const char* proposal;    // the code proposed on a new database
    const char* code;        // the code typed (empty: keep the proposal)
};

// The last row has no proposal, so its code E01 is typed; the other three keep the proposed code.
const ScreenCase masterScreens[] = {
    {"TFWK2022_F", "TF_PART", "ED_PART_CD", "PART_CD", "ED_PART_NM", "ED_ETC_USE", "ETC_USE", "PART-1", ""},
    {"TTITLE_MNU_F", "TF_TITLE", "ED_TITLE_CD", "TITLE_CD", "ED_TITLE_NM", "ED_TIT3", "TIT3", "TIT-7", ""},
    {"TFRM4012_F", "TF_CUSTOM", "ED_CUST_CD", "CUST_CD", "ED_CUST_NM", "ED_LO_ADDR", "LO_ADDR", "CST0001", ""},
    {"TEPM_PS_F", "TF_EPM_PS", "ED_EPM_CD", "EPM_CD", "ED_EPM_PRC", "ED_COPYRI", "COPYRI", "", "E01"},
};

TEST_F(MasterScreensTest, AddUpdateDeleteOnEveryScreen) {
    for (const ScreenCase& c : masterScreens) {
        SCOPED_TRACE(c.cls);
        RegistrationScreen* s = open(c.cls);
        // The common tail of the checks, for example " FROM TF_PART WHERE PART_CD = ?", put behind
        // "SELECT CHN_ID" or "SELECT 1". Table and column names cannot be bound, so they come from
        // the constant table above; the code itself is bound.
        const QString where = QStringLiteral(" FROM %1 WHERE %2 = ?").arg(c.table, c.codeColumn);

        mode(s, "spAPPEND");
        EXPECT_EQ(s->edit(c.codeEdit)->text(), QString::fromLatin1(c.proposal));
        if (*c.code)
            setEdit(s, c.codeEdit, QString::fromLatin1(c.code));
        // Read back before the save, whether proposed or typed, because the update and delete
        // steps below must find this same row again.
        const QString code = s->edit(c.codeEdit)->text();
        // A code alone is not enough to save; after the name and the extra edit are filled, save()
        // expects the button enabled.
        EXPECT_FALSE(s->findChild<QPushButton*>(QStringLiteral("BtnSAVE"))->isEnabled());
        setEdit(s, c.nameEdit, QStringLiteral("가나다"));
        setEdit(s, c.extraEdit, QStringLiteral("ABC"));
        save(s);
        EXPECT_EQ(scalar("SELECT CHN_ID" + where, {code}).toString(), "OP7");
        EXPECT_EQ(scalar("SELECT " + QString::fromLatin1(c.extraColumn) + where, {code}).toString(), "ABC");
        EXPECT_EQ(s->EditMode, 1) << "the mode stays for the next row";

        mode(s, "spUPDATE");
        // Typing the code is what loads the row; no separate search is pressed.
        setEdit(s, c.codeEdit, code);
        EXPECT_EQ(s->edit(c.nameEdit)->text(), QStringLiteral("가나다")) << "the row is loaded";
        setEdit(s, c.extraEdit, QStringLiteral("XY"));
        save(s);
        EXPECT_EQ(scalar("SELECT " + QString::fromLatin1(c.extraColumn) + where, {code}).toString(), "XY");

        mode(s, "spDELETE");
        setEdit(s, c.codeEdit, code);
        // The question comes up during the click inside save(), so its answer has to be waiting
        // already.
        dialogs().answers.enqueue(Dialogs::No);
        save(s);
        EXPECT_EQ(rowCount("SELECT 1" + where, {code}), 1) << "No keeps the row";
        // The row is still loaded after No, which lets the second save follow without typing the
        // code again.
        EXPECT_EQ(s->edit(c.nameEdit)->text(), QStringLiteral("가나다"));
        dialogs().answers.enqueue(Dialogs::Yes);
        save(s);
        EXPECT_EQ(rowCount("SELECT 1" + where, {code}), 0);
        Screens::closeAll();
    }
}

// The checks before a save name the missing value; typing before a mode is refused.
TEST_F(MasterScreensTest, SaveChecksAndModeBox) {
    struct Case {
        const char* cls;
        const char* codeEdit;
        const char* nameEdit;
        const char* codeBox;
        const char* nameBox;
    } cases[] = {
        {"TFWK2022_F", "ED_PART_CD", "ED_PART_NM", "처리부서코드를 지정후 작업하시요...", "처리부서명을 지정후 작업하시요..."},
        {"TTITLE_MNU_F", "ED_TITLE_CD", "ED_TITLE_NM", "직함코드를 지정후 작업하시요...", "직함명을 지정후 작업하시요..."},
        {"TFRM4012_F", "ED_CUST_CD", "ED_CUST_NM", "거래처코드를 지정후 작업하시요...", "상호를 지정후 작업하시요..."},
        {"TEPM_PS_F", "ED_EPM_CD", "ED_EPM_PRC", "사용자 코드를 지정후 작업하시요...", "상호를 지정후 작업하시요..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        RegistrationScreen* s = open(c.cls);
        // No mode is chosen yet, so this one key brings up the box and leaves the edit empty.
        typeText(s->edit(c.nameEdit), QStringLiteral("A"));
        ASSERT_FALSE(dialogs().messages().isEmpty());
        EXPECT_EQ(dialogs().messages().last().text, QStringLiteral("먼저 추가,수정,삭제버튼중 하나를 선택하세요!"));
        EXPECT_TRUE(s->edit(c.nameEdit)->text().isEmpty());
        // Update mode on an unknown code: the save stays disabled; a code check runs on the save.
        mode(s, "spUPDATE");
        setEdit(s, c.codeEdit, QStringLiteral("NONE9"));
        EXPECT_FALSE(s->findChild<QPushButton*>(QStringLiteral("BtnSAVE"))->isEnabled());
        // setEdit with an empty text would leave NONE9 standing, hence clear().
        s->edit(c.codeEdit)->clear();
        // Called directly, since a mouse click on a disabled button would never reach the handler
        // and its checks.
        s->BtnSAVEClick();
        EXPECT_EQ(dialogs().messages().last().text, QString::fromUtf8(c.codeBox));
        // With a code present the check passes on to the name: the code is tested first, so one
        // box names one missing value.
        setEdit(s, c.codeEdit, QStringLiteral("Z1"));
        s->edit(c.nameEdit)->clear();
        s->BtnSAVEClick();
        EXPECT_EQ(dialogs().messages().last().text, QString::fromUtf8(c.nameBox));
        Screens::closeAll();
    }
}

// Query, Excel list and printed list of the three screens that have them.
TEST_F(MasterScreensTest, QueryExcelAndPrint) {
    // Inserted with B before A, so finding A's name on the printout shows that key order decides,
    // not the order of insertion.
    exec("INSERT INTO TF_EPM_PS (EPM_CD, EPM_PRC) VALUES ('B', '둘째회사')");
    exec("INSERT INTO TF_EPM_PS (EPM_CD, EPM_PRC) VALUES ('A', '첫째회사')");
    // The query must list T-12 and T-120 but not T-3, hence 2. For TFRM4012_F the condition is
    // "12", which begins neither code, so that query has to match inside the code.
    struct Case {
        const char* cls;
        const char* insert;
        const char* queryCode;
        const char* printName;
        int queried;
        const char* printedName;
    } cases[] = {
        {"TFWK2022_F", "INSERT INTO TF_PART (PART_CD, PART_NM) VALUES (?, ?)", "T-1", "", 2, "부서T-12"},
        {"TTITLE_MNU_F", "INSERT INTO TF_TITLE (TITLE_CD, TITLE_NM) VALUES (?, ?)", "T-12", "T-12", 2, "부서T-12"},
        {"TFRM4012_F", "INSERT INTO TF_CUSTOM (CUST_CD, CUST_NM) VALUES (?, ?)", "12", "T-12", 2, "부서T-12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        for (const char* code : {"T-12", "T-120", "T-3"})
            exec(QString::fromLatin1(c.insert), {QString::fromLatin1(code), QStringLiteral("부서") + code});
        RegistrationScreen* s = open(c.cls);
        s->pages()->setCurrentIndex(1);
        // The edit's name comes from the screen's own declaration, so one loop serves screens that
        // name their condition edits differently.
        s->edit(s->decl().query.codeEdit)->setText(QString::fromLatin1(c.queryCode));
        QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("btnOk2")), Qt::LeftButton);
        EXPECT_EQ(s->queryList()->rowCount(), c.queried);

        auto* excel = s->findChild<QPushButton*>(QStringLiteral("BTN_Excel"));
        ASSERT_TRUE(excel->isEnabled());
        // Calls from earlier rounds may still be in the record, so the click is judged by the
        // count growing by one.
        const int opened = int(shell().calls.size());
        QTest::mouseClick(excel, Qt::LeftButton);
        ASSERT_EQ(int(shell().calls.size()), opened + 1);
        EXPECT_TRUE(QFile::exists(shell().calls.last().target)) << "a real workbook is written";

        // An empty name sets no name condition for TFWK2022_F; "T-12" has to be found inside the
        // name 부서T-12.
        s->edit(s->decl().print.nameEdit)->setText(QString::fromUtf8(c.printName));
        const QString pdf = QDir(programDir()).filePath(QStringLiteral("%1.pdf").arg(c.cls));
        ASSERT_TRUE(s->printList(ListOutputMode::Pdf, pdf));
        QProcess text;
        // Needs pdftotext on the path: "-layout" keeps the columns in place and the final "-"
        // sends the text to standard output. If the program cannot start, waitForFinished returns
        // false and the test stops there.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(20000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        EXPECT_TRUE(out.contains(QString::fromUtf8(c.printedName)));
        EXPECT_TRUE(out.contains(QStringLiteral("첫째회사"))) << "the first company record in key order";
        Screens::closeAll();
    }
}

// The supplier list prints a condition line only for a filter that was given.
TEST_F(MasterScreensTest, SupplierReportPrintsOnlyTheGivenConditions) {
    RegistrationScreen* s = open("TFRM4012_F");
    s->pages()->setCurrentIndex(2);
    struct Case {
        const char* code;
        const char* name;
        QStringList printed;
    } cases[] = {
        {"", "", {}},
        {"CST", "", {QStringLiteral("코    드: CST")}},
        {"", "한국", {QStringLiteral("상    호: 한국")}},
        {"CST", "한국", {QStringLiteral("코    드: CST"), QStringLiteral("상    호: 한국")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code + std::string("/") + c.name);
        // One screen serves all four cases, so the previous conditions are cleared; typing an
        // empty text would not remove them.
        for (const char* e : {"ED_PCUST_CD", "ED_PCUST_NM"})
            s->edit(e)->clear();
        typeText(s->edit("ED_PCUST_CD"), QString::fromUtf8(c.code));
        typeText(s->edit("ED_PCUST_NM"), QString::fromUtf8(c.name));
        // The whole list is compared, so the code line must come before the name line and an empty
        // filter must add no blank entry.
        EXPECT_EQ(s->listSpec(false).conditions, c.printed);
    }
}

// A new database holds the six approval-title rows with empty captions.
TEST_F(MasterScreensTest, TitleRowsOfANewDatabase) {
    // IS NULL counts only captions never set; an empty string would not match. TIT-6 being the
    // last of the six fits the TIT-7 proposed in the add test.
    EXPECT_EQ(rowCount("SELECT 1 FROM TF_TITLE WHERE TITLE_CD STARTING WITH 'TIT-' AND TIT1 IS NULL"), 6);
    EXPECT_EQ(scalar("SELECT TITLE_CD FROM TF_TITLE WHERE TITLE_CD = 'TIT-6'").toString(), "TIT-6");
}

// Saving the company record shows its first row on the open logo screen.
TEST_F(MasterScreensTest, CompanySaveShowsOnTheLogoScreen) {
    // A minimal logo screen: just the two labels, under the object names the checks below look
    // for.
    Screens::registerScreen(QStringLiteral("TLOGOForm"), [] {
        auto* w = new QWidget;
        (new QLabel(w))->setObjectName(QStringLiteral("Label6"));
        (new QLabel(w))->setObjectName(QStringLiteral("Panel2"));
        return w;
    });
    QWidget* logo = Screens::showOrCreate(QStringLiteral("TLOGOForm"));
    // Put in by SQL, not through the screen, so the labels are checked only after the save of B2
    // below.
    exec("INSERT INTO TF_EPM_PS (EPM_CD, EPM_PRC, ZIP_NO, EPM_ADD, TEL_NO, HP_NO, COPYRI)"
         " VALUES ('A1', '본사', '04524', '서울 중구', '02-1', '010-2', '(C) 본사')");
    RegistrationScreen* s = open("TEPM_PS_F");
    EXPECT_FALSE(s->pages()->tabBar()->isVisible());
    mode(s, "spAPPEND");
    setEdit(s, "ED_EPM_CD", QStringLiteral("B2"));
    setEdit(s, "ED_EPM_PRC", QStringLiteral("지사"));
    save(s);
    // Saving a row that is not the first still shows the first row.
    EXPECT_EQ(logo->findChild<QLabel*>(QStringLiteral("Label6"))->text(), QStringLiteral("(C) 본사"));
    // Composed from ZIP_NO, EPM_ADD, EPM_PRC, TEL_NO and HP_NO of A1; the double spaces and the
    // trailing one are part of the expected text.
    EXPECT_EQ(logo->findChild<QLabel*>(QStringLiteral("Panel2"))->text(),
              QStringLiteral("04524 서울 중구 본사 TEL : 02-1  HP :  010-2 "));
    // With the first row deleted, the remaining one is shown.
    mode(s, "spDELETE");
    // A1 sorts before B2, so deleting it makes B2, named 지사, the first row.
    setEdit(s, "ED_EPM_CD", QStringLiteral("A1"));
    dialogs().answers.enqueue(Dialogs::Yes);
    save(s);
    EXPECT_TRUE(logo->findChild<QLabel*>(QStringLiteral("Panel2"))->text().contains(QStringLiteral("지사")));
}

} // namespace

namespace {

// A condition typed in small letters on a column kept in capitals still finds its rows.
TEST_F(MasterScreensTest, ConditionTakesTheCaseOfItsColumn) {
    // The doubled quote is SQL's way of writing one, so the stored name is O'BRIEN.
    exec("INSERT INTO TF_CUSTOM (CUST_CD, CUST_NM) VALUES ('CST0001', 'O''BRIEN')");
    exec("INSERT INTO TF_CUSTOM (CUST_CD, CUST_NM) VALUES ('CST0002', 'SMITH')");
    RegistrationScreen* s = open("TFRM4012_F");
    s->pages()->setCurrentIndex(1);
    QLineEdit* name = s->edit(s->decl().query.nameEdit);
    // The edit turns the keys into capitals as they are typed, and the apostrophe has to reach the
    // query as part of the value.
    typeText(name, QStringLiteral("o'b"));
    EXPECT_EQ(name->text(), "O'B");
    QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("btnOk2")), Qt::LeftButton);
    // ASSERT, because the next line reads row 0, whose column 1 holds the name.
    ASSERT_EQ(s->queryList()->rowCount(), 1);
    EXPECT_EQ(s->queryList()->index(0, 1).data().toString(), "O'BRIEN");
}

} // namespace
