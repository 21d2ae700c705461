/*
 * Drives the network path register screen through its own widgets and checks what reaches the
 * TF_NETWORK table, the settings file, the Excel list and the printed PDF. The fixture makes the
 * table if needed and opens the screen; a test then presses buttons by object name and compares
 * edits, recorded dialogs and values read back. An answer to a dialog has to be queued before the
 * press that raises it, because the press runs the handler to its end. Recorded boxes pile up
 * during a test, so a test clears them before an action whose boxes it counts.
 */
#include "common/base/Screens.h"
#include "platform/Excel.h"
#include "platform/SettingsFile.h"
#include "shell/NetCodeLookup.h"
#include "shell/WirNetFile.h"
#include "shell/Wirnet.h"
#include "support/ZovekFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSqlQueryModel>
#include <QTableView>
#include "common/base/ShownList.h"
#include <QTest>

namespace {

class WirnetTest : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        // A plain create would fail on a table that is already there. NET_CODE is the primary key,
        // so the database itself refuses a second row with the same code.
        if (!DM->tableExists("TF_NETWORK"))
            exec("create table TF_NETWORK (NET_CODE VARCHAR(20) NOT NULL, COMP_NM VARCHAR(50), WIRNET VARCHAR(255), "
                 "FOLDER_NM VARCHAR(255), EPM_YES VARCHAR(1), CHN_DT VARCHAR(20), CHN_ID VARCHAR(20), "
                 "PRIMARY KEY (NET_CODE))");
    }
    void TearDown() override {
        // Screens go before the base tear-down, so none of them outlives the fixture it was opened
        // under.
        Screens::closeAll();
        ZovekFixture::TearDown();
    }
    TWirnet_F* open() {
        auto* s = Screens::showOrCreate<TWirnet_F>();
        // ASSERT_NE cannot stand here, since it returns without a value and this method returns a
        // pointer. A null screen is recorded as a failure and still handed to the caller.
        EXPECT_NE(s, nullptr);
        return s;
    }
    void addRow(const QString& code, const QString& company, const QString& use) {
        // The database path is built from the code, so NET-0002 gets /srv/NET-0002.FDB, the value
        // the Excel test reads back. The folder is the same for all rows, and CHN_DT and CHN_ID
        // stay null.
        exec("insert into TF_NETWORK (NET_CODE, COMP_NM, WIRNET, FOLDER_NM, EPM_YES) values (?, ?, ?, ?, ?)",
             {code, company, "/srv/" + code + ".FDB", "/srv/share/", use});
    }
    // Two entries in use and one discontinued, the screen on its query tab.
    TWirnet_F* openOnQueryTab() {
        // The rows go in before the screen opens, so anything it loads on opening already finds
        // them.
        addRow("NET-0001", "본사", "Y");
        addRow("NET-0002", "지사", "Y");
        addRow("NET-0003", "옛지사", "N");
        auto* s = open();
        s->PageControl1->setCurrentIndex(1);
        return s;
    }
    static void press(QWidget* screen, const char* name) {
        auto* b = screen->findChild<QAbstractButton*>(name);
        // A failed assertion leaves only this helper; the calling test runs on, and the button's
        // name in the message tells which press was lost. The click is a real mouse event, so a
        // disabled button does not react to it.
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static void type(QLineEdit* e, const QString& text) {
        // Key events run the edit's input handling, which setText passes by. Tests use this helper
        // or setText depending on whether that handling matters.
        e->clear();
        QTest::keyClicks(e, text);
    }
};

} // namespace

// Takes one entry through add, update and delete on a single screen. The steps build on each
// other: the update needs the row the add stored, and the delete expects it to be the last one.
TEST_F(WirnetTest, AddUpdateAndDeleteThroughTheModes) {
    SettingsFile::writeLine("ZOVEK.TXT", "");
    auto* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(dialogs().texts().isEmpty());

    // Typing before a mode is chosen is refused.
    QTest::keyClicks(s->ED_COMP_NM, "x");
    EXPECT_EQ(dialogs().texts(), QStringList{"먼저 추가,수정,삭제버튼중 하나를 선택하세요!"});
    EXPECT_TRUE(s->ED_COMP_NM->text().isEmpty());

    // With no rows stored the proposed code is NET-0001; after the first save it moves on to
    // NET-0002. Saving stays disabled until a company is entered.
    press(s, "spAPPEND");
    EXPECT_EQ(s->ED_NET_CODE->text(), "NET-0001");
    EXPECT_FALSE(s->SAVE->isEnabled());
    // The apostrophe shows that the text reaches the table unharmed by SQL quoting, and the lower
    // case letters that typing turns them into capitals.
    type(s->ED_COMP_NM, "hq'a");
    EXPECT_EQ(s->ED_COMP_NM->text(), "HQ'A");
    EXPECT_TRUE(s->SAVE->isEnabled());
    s->ED_WirNet->setText("/srv/Data/ZOVEK.FDB");
    press(s, "SAVE");
    EXPECT_EQ(scalar("select COMP_NM from TF_NETWORK where NET_CODE = 'NET-0001'").toString(), "HQ'A");
    EXPECT_EQ(scalar("select WIRNET from TF_NETWORK where NET_CODE = 'NET-0001'").toString(), "/srv/Data/ZOVEK.FDB");
    // The box CK_EPM_YES was not ticked, and that stores Y. Ticking it in the update below stores
    // N, so the tick marks an entry as out of use.
    EXPECT_EQ(scalar("select EPM_YES from TF_NETWORK where NET_CODE = 'NET-0001'").toString(), "Y");
    EXPECT_EQ(s->ED_NET_CODE->text(), "NET-0002");
    // The screen's own list is read again after the save, without a separate query.
    EXPECT_EQ(s->QR_NETWORK->rowCount(), 1);

    // A second insert of the same code fails with the add box; what was typed stays to be corrected.
    s->ED_NET_CODE->setText("NET-0001");
    // The screen is still in add mode after the save, so these edits go into a second insert
    // without pressing spAPPEND again.
    s->ED_COMP_NM->setText("다른곳");
    dialogs().clear();
    press(s, "SAVE");
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts()[0].startsWith("네트워크 경로 테이블 추가도중 ERROR 발생!!!\n같은 코드"))
        << dialogs().texts()[0].toStdString();
    EXPECT_EQ(s->ED_COMP_NM->text(), "다른곳");

    press(s, "spUPDATE");
    s->ED_NET_CODE->setText("NET-0001");
    // In update mode, entering a stored code loads its row. That also enables saving, with nothing
    // typed into the company.
    EXPECT_EQ(s->ED_COMP_NM->text(), "HQ'A");
    EXPECT_TRUE(s->SAVE->isEnabled());
    s->CK_EPM_YES->setChecked(true);
    s->ED_FOLDER_NM->setText("/srv/share/");
    press(s, "SAVE");
    EXPECT_EQ(scalar("select EPM_YES from TF_NETWORK where NET_CODE = 'NET-0001'").toString(), "N");
    EXPECT_EQ(scalar("select FOLDER_NM from TF_NETWORK where NET_CODE = 'NET-0001'").toString(), "/srv/share/");

    press(s, "spDELETE");
    s->ED_NET_CODE->setText("NET-0001");
    dialogs().clear();
    dialogs().answers.enqueue(Dialogs::Yes);
    press(s, "SAVE");
    EXPECT_EQ(dialogs().texts(), QStringList{"정말로 삭제 하시겠습니까?"});
    EXPECT_EQ(rowCount("select * from TF_NETWORK"), 0);
    EXPECT_EQ(s->QR_NETWORK->rowCount(), 0);
}

TEST_F(WirnetTest, TopSaveWritesTheSettingsFileAndPickersFillThePaths) {
    // The four lines are, in this order, database path, code, company and shared folder. Opening
    // the screen fills its edits from them.
    SettingsFile::writeLines("wirnet.txt", {"/old/db.fdb", "NET-0007", "지사", "/old/share/"});
    auto* s = open();
    EXPECT_EQ(s->ED_WirNet->text(), "/old/db.fdb");
    EXPECT_EQ(s->ED_NET_CODE->text(), "NET-0007");
    EXPECT_EQ(s->ED_FOLDER_NM->text(), "/old/share/");

    const QString share = programDir() + "/share";
    QDir().mkpath(share);
    // Queued paths stand for the user's choice in the file and folder pickers, one for each press.
    // The folder picker's path comes without a closing slash, and the screen adds it.
    dialogs().fileAnswers.enqueue(programDir() + "/Data/ZOVEK.FDB");
    press(s, "BtnOpen");
    dialogs().fileAnswers.enqueue(share);
    press(s, "btnFolderOpen");
    EXPECT_EQ(s->ED_WirNet->text(), programDir() + "/Data/ZOVEK.FDB");
    EXPECT_EQ(s->ED_FOLDER_NM->text(), share + "/");

    // No keeps the file as it was.
    dialogs().answers.enqueue(Dialogs::No);
    press(s, "BTNSAVE");
    EXPECT_EQ(WirNetFile::read().databasePath, "/old/db.fdb");

    dialogs().clear();
    dialogs().answers.enqueue(Dialogs::Yes);
    press(s, "BTNSAVE");
    // Reading through WirNetFile instead of the edits proves that the values reached the file,
    // each in its own line.
    const WirNetFile f = WirNetFile::read();
    EXPECT_EQ(f.databasePath, programDir() + "/Data/ZOVEK.FDB");
    EXPECT_EQ(f.netCode, "NET-0007");
    EXPECT_EQ(f.company, "지사");
    EXPECT_EQ(f.sharedFolder, share + "/");
    EXPECT_EQ(WirNetFile::NetFolder(), share + "/");
    // The confirmation is the one box here, since the company read back is not empty.
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages()[0].caption, "서버PC DB경로저장");
    // This button writes the settings file alone; the register gets its rows from SAVE.
    EXPECT_EQ(rowCount("select * from TF_NETWORK"), 0);
    // What was read back passed its checks: the inputs start over with a proposed code.
    EXPECT_TRUE(s->ED_WirNet->text().isEmpty());
    // The proposal follows the register, which is still empty, and not the NET-0007 just written
    // to the file.
    EXPECT_EQ(s->ED_NET_CODE->text(), "NET-0001");

    // Four lines also when edits are empty; the empty company read back gets its warning.
    s->ED_COMP_NM->clear();
    dialogs().clear();
    dialogs().answers.enqueue(Dialogs::Yes);
    press(s, "BTNSAVE");
    // An empty edit has to keep its line, or the values after it would be read back as the wrong
    // fields.
    EXPECT_EQ(SettingsFile::readLines("WIRNET.TXT").size(), 4);
    // The confirmation is recorded first, so the warning is the last text.
    EXPECT_EQ(dialogs().texts().last(), "네트워크 부서(회사)를 지정후 작업하시요...");
}

TEST_F(WirnetTest, QueryLookupAndPrintFollowTheirConditions) {
    auto* s = openOnQueryTab();
    // The company filters of both tabs carry their own caption, not the register's.
    int captions = 0;
    for (const QLabel* l : s->findChildren<QLabel*>())
        captions += l->text() == "부서(회사)";
    EXPECT_EQ(captions, 2);
    EXPECT_EQ(s->StringGrid1->palette().color(QPalette::Base), QColor(179, 255, 255));

    press(s, "btnOk");
    // Without a condition the query leaves out the discontinued NET-0003, so two of the three rows
    // show.
    EXPECT_EQ(s->StringGrid1->model()->rowCount(), 2);
    EXPECT_TRUE(s->Btn_Excel->isEnabled());
    s->Ed_QCOMP_NM->setText("지사");
    press(s, "btnOk");
    ASSERT_EQ(s->StringGrid1->model()->rowCount(), 1);
    EXPECT_EQ(s->StringGrid1->model()->index(0, 0).data().toString(), "NET-0002");
    EXPECT_EQ(s->LB_QCOUNT->text(), " 총 [1] 건.");
    // A condition that finds nothing leaves the grid as it was.
    s->Ed_QCOMP_NM->setText("없는곳");
    press(s, "btnOk");
    // The one row is still that of the query for "지사" above.
    EXPECT_EQ(s->StringGrid1->model()->rowCount(), 1);

    // A lookup button empties the inputs, and "입력" writes the chosen code into its slot's edit.
    press(s, "sp_QNET_CODE");
    EXPECT_TRUE(s->Ed_QCOMP_NM->text().isEmpty());
    auto* lookup = Screens::find<TNET_CODE_F>();
    ASSERT_NE(lookup, nullptr);
    // The slot tells the lookup which edit gets the chosen code: 1 for the query tab's button, 0
    // for the one pressed further down.
    EXPECT_EQ(lookup->CallerSlot, 1);
    lookup->searchEdit()->setText("옛");
    // The lookup offers discontinued entries too, unlike the query: NET-0003 can be chosen here.
    ASSERT_EQ(lookup->list()->rowCount(), 1);
    lookup->grid()->setCurrentIndex(lookup->list()->index(0, 0));
    QTest::mouseClick(lookup->findChild<QPushButton*>("BTN_INSERT"), Qt::LeftButton);
    EXPECT_EQ(s->Ed_QNET_CODE->text(), "NET-0003");
    // Only the code was chosen; the company beside it is filled from the same entry.
    EXPECT_EQ(s->Ed_QCOMP_NM->text(), "옛지사");
    EXPECT_FALSE(lookup->isVisible());
    press(s, "sp_NET_CODE");
    // The same lookup object serves both buttons, so its slot has to be set anew at each opening.
    EXPECT_EQ(lookup->CallerSlot, 0);
    EXPECT_TRUE(s->Ed_QNET_CODE->text().isEmpty());

    // The print lists discontinued entries only when "사용여부" is ticked (rows shown on the query tab).
    s->ED_PEPM_YES->setChecked(true);
    // Calling the handler directly lets the test name the output file, which a button press could
    // not do.
    s->BtnPRINTClick(false, programDir() + "/list.pdf");
    ASSERT_EQ(s->StringGrid1->model()->rowCount(), 1);
    EXPECT_EQ(s->StringGrid1->model()->index(0, 0).data().toString(), "NET-0003");
    s->ED_PEPM_YES->setChecked(false);
    s->ED_PCOMP_NM->setText("없는곳");
    EXPECT_FALSE(s->BtnPRINTClick(false, programDir() + "/none.pdf"));
    // Here the print differs from the query: when it finds nothing it empties the grid instead of
    // leaving the old rows.
    EXPECT_EQ(s->StringGrid1->model()->rowCount(), 0);
}

// The Excel list and the printed list, read back from their files.
TEST_F(WirnetTest, ExcelAndPrintedListsHoldTheRowsTheyShow) {
    auto* s = openOnQueryTab();
    s->Ed_QCOMP_NM->setText("지사");
    press(s, "btnOk");
    ASSERT_EQ(s->StringGrid1->model()->rowCount(), 1);
    // "셀정열": "왼쪽" puts the text on the right edge.
    auto* left = [&] {
        for (QRadioButton* r : s->findChildren<QRadioButton*>())
            if (r->text() == "왼쪽")
                return r;
        // The cast gives both returns of the lambda the same type; a bare nullptr would make the
        // deduced return types clash.
        return static_cast<QRadioButton*>(nullptr);
    }();
    ASSERT_NE(left, nullptr);
    // The mask drops the vertical alignment bits, so only the horizontal part is compared.
    EXPECT_EQ(s->StringGrid1->model()->index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    left->click();
    EXPECT_EQ(s->StringGrid1->model()->index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    press(s, "Btn_Excel");
    EXPECT_FALSE(s->Btn_Excel->isEnabled()); // once per query
    ASSERT_EQ(shell().calls.size(), 1);
    Excel::SheetData sheet;
    // The export opens its workbook through the shell, and the recorded target is the path to read
    // back.
    ASSERT_TRUE(Excel::readSheet(shell().calls[0].target, &sheet));
    EXPECT_EQ(sheet.text(1, 1), "네트워크 경로 등록 조회");
    EXPECT_EQ(sheet.text(3, 1), "네트워크코드: ");
    EXPECT_EQ(sheet.text(3, 3), "부서(회사): 지사");
    EXPECT_EQ(sheet.text(3, 4), "조회건수 :  총 [1] 건.");
    // The rows map counts from 0 while text() counts from 1, so key 3 is the sheet's fourth row,
    // between the conditions in row 3 and the first data in row 5.
    EXPECT_EQ(sheet.rows.value(3), (QStringList{"코드", "부서(회사)", "네트워크경로", "공유폴더경로", "사용", "변경일시", "변경자ID"}));
    EXPECT_EQ(sheet.text(5, 1), "NET-0002");
    EXPECT_EQ(sheet.text(5, 3), "/srv/NET-0002.FDB");
    EXPECT_EQ(sheet.rowCount(), 5);

    // The print of the discontinued entries: its condition and rows, and the count at the end.
    s->ED_PEPM_YES->setChecked(true);
    const QString pdf = programDir() + "/network.pdf";
    ASSERT_TRUE(s->BtnPRINTClick(false, pdf));
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    // The skip comes after the Excel checks and the print itself, so these still run where the
    // tool is not installed.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QProcess p;
    // The dash makes pdftotext write to standard output, so no text file is left behind.
    p.start(pdftotext, {pdf, "-"});
    ASSERT_TRUE(p.waitForFinished());
    // The PDF places words by position: its spaces do not come back as spaces.
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).remove(QRegularExpression("[\\s\\x{1}]"));
    // Whitespace was removed from the text, so the expected words are written without spaces.
    for (const char* shown : {"네트워크경로등록인쇄", "단품", "NET-0003", "옛지사", "/srv/share/", "합계건수"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
    EXPECT_FALSE(text.contains("NET-0001"));
    EXPECT_FALSE(text.contains("네트워크코드:")); // an empty condition is not printed
}

TEST_F(WirnetTest, MissingTableGivesItsBoxAndTheScreenStaysUsable) {
    // The drop lasts for this test only, because SetUp creates the table again when it is not
    // there.
    exec("drop table TF_NETWORK");
    auto* s = open();
    EXPECT_EQ(dialogs().texts(), QStringList{"네트워크 테이블 정보 테이블 생성도중 에러발생!!!"});
    EXPECT_EQ(dialogs().messages()[0].caption, "오류");
    // Setting an edit after the box runs its change handling on a screen whose table could not be
    // read.
    s->ED_FOLDER_NM->setText("/x/");
    EXPECT_EQ(s->ED_FOLDER_NM->text(), "/x/");
}
