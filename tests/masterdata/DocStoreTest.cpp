#include "DocStoreSupport.h"

#include "common/base/MaskEdit.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

TEST(DocStoreCode, DateAndDepartmentMakeTheCode) {
    struct Case {
        const DocStoreProfile& p;
        QString date, part, code;
    };
    const Case cases[] = {
        {templateStoreProfile(), u"2026-12-12"_s, u"PART-3"_s, u"E2612123"_s},
        {journalStoreProfile(), u"2026-12-12"_s, u"PART-3"_s, u"B2612123"_s},
        {templateStoreProfile(), u"2026-12-12"_s, u"PART-12"_s, u"E26121212"_s},
        {templateStoreProfile(), u"2026-12-12"_s, {}, u"E261212"_s},
        {templateStoreProfile(), u"    -  -  "_s, u"PART-3"_s, u"E      3"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DocStore::DocumentCode(c.p, c.date, c.part), c.code) << c.date.toStdString();
}

TEST(DocStoreSize, SizeTexts) {
    const std::pair<qint64, const char*> cases[] = {{0, "1 KB"},       {999, "1 KB"},     {1499, "1 KB"},
                                                    {1500, "2 KB"},    {2500, "2 KB"},    {3500, "4 KB"},
                                                    {800001, "800 KB"}, {1234567, "1,235 KB"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(DocStore::SizeText(bytes, 1), QString::fromUtf8(text)) << bytes;
    EXPECT_EQ(DocStore::SizeText(1234567, 0), u"1,234,567 KB"_s);
}

class DocStoreTest : public DocStoreFixture {};

TEST_F(DocStoreTest, SizeWarningAboveTheLimitOnly) {
    for (const qint64 size : {800000, 800001}) {
        const QString path = sourceFile(QString::number(size) + ".bin");
        QFile(path).resize(size);
        dialogs().clear();
        DocStore::FormatFileSizeKB(path, 1);
        EXPECT_EQ(dialogs().texts().size(), size > 800000 ? 1 : 0);
    }
    EXPECT_TRUE(dialogs().texts().value(0).contains(u"[800 KB] 입니다."_s));
    EXPECT_TRUE(dialogs().texts().value(0).contains(u"최대용량 [800 KB]를 초과"_s));
    // A smaller limit comes from the caller, with its own text.
    dialogs().clear();
    DocStore::FormatFileSizeKB(sourceFile("small.bin", QByteArray(2000, 'x')), 1, 1000, u"1 KB"_s);
    EXPECT_TRUE(dialogs().texts().value(0).contains(u"최대용량 [1 KB]"_s));
}

TEST_F(DocStoreTest, InputChainListsTheCodesFiles) {
    TECLFILE_F s;
    setDay(s, "2026-12-12", "PART-3");
    EXPECT_EQ(s.codeEdit(0)->text(), "E2612123");
    EXPECT_EQ(s.masterName(0)->text(), u"시설팀"_s);
    storeThroughDialog(s, sourceFile(u"보고.xls"_s));
    // Another day without files empties the department; the code ends after the date.
    s.dateEdit(0)->setMaskText("2026-12-13");
    EXPECT_EQ(s.masterEdit(0)->text(), "");
    EXPECT_EQ(s.codeEdit(0)->text(), "E261213");
    EXPECT_EQ(listedNames(s), QStringList{});
    // Back on the day: its department comes back from the stored row, with the files.
    s.dateEdit(0)->setMaskText("2026-12-12");
    EXPECT_EQ(s.masterEdit(0)->text(), "PART-3");
    EXPECT_EQ(listedNames(s), QStringList{u"보고.xls"_s});
    EXPECT_EQ(scalar("SELECT IN_USER FROM TF_ECL_ITM_FILE").toString(), s.findChild<QLabel*>("ST_CHN_ID")->text());
}

// A store without files shows no row, so nothing blank stands highlighted as if chosen, even
// with the focus in its lists.
TEST_F(DocStoreTest, AnEmptyStoreShowsNoRowToChoose) {
    std::unique_ptr<DocStoreScreen> stores[] = {std::make_unique<TECLFILE_F>(), std::make_unique<TBSEFILE_F>()};
    for (auto& s : stores) {
        SCOPED_TRACE(s->objectName().toStdString());
        s->show();
        s->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
        setDay(*s, "2026-12-12", "PART-3");
        auto* pages = s->findChild<QTabWidget*>("PageControl1");
        for (QTableView* grid : std::initializer_list<QTableView*>{s->fileList(), s->queryGrid()}) {
            pages->setCurrentIndex(grid == s->fileList() ? 0 : 1);
            grid->setFocus();
            QApplication::processEvents();
            EXPECT_EQ(grid->model()->rowCount(), 0);
            EXPECT_TRUE(grid->selectionModel()->selectedIndexes().isEmpty());
        }
        click(*s, "btnOk");
        EXPECT_EQ(s->queryGrid()->model()->rowCount(), 0);
    }
}

TEST_F(DocStoreTest, SameFileGetsTheFirstFreeNameAndTheNextNumber) {
    TECLFILE_F s;
    setDay(s, "2026-12-12", "PART-3");
    const QString file = sourceFile(u"보고.xls"_s, "bytes of the report");
    for (int i = 0; i < 3; ++i)
        storeThroughDialog(s, file);
    const QString names = u"SELECT ITEM_FILE_NAME || ':' || ITEM_SEQ FROM TF_ECL_ITM_FILE WHERE ECL_CODE = 'E2612123' ORDER BY ITEM_SEQ"_s;
    auto stored = [&] {
        QStringList out;
        QSqlQuery q = m_dm->newQuery();
        EXPECT_TRUE(m_dm->OpenQuery(q, names));
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
    EXPECT_EQ(stored(), (QStringList{u"보고.xls:1"_s, u"보고_1.xls:2"_s, u"보고_2.xls:3"_s}));
    EXPECT_EQ(listedNames(s), (QStringList{u"보고.xls"_s, u"보고_1.xls"_s, u"보고_2.xls"_s}));

    // Delete 보고_1.xls: its name is free again, its number is not.
    s.fileList()->setCurrentCell(1, 2);
    dialogs().answers.enqueue(Dialogs::Yes);
    click(s, "Btn_Delete");
    EXPECT_EQ(dialogs().messages().last().text, u"선택하신 파일을 삭제하시겠습니까?"_s);
    storeThroughDialog(s, file);
    EXPECT_EQ(stored(), (QStringList{u"보고.xls:1"_s, u"보고_2.xls:3"_s, u"보고_1.xls:4"_s}));
    EXPECT_EQ(scalar("SELECT ITEM_FILE_REAL FROM TF_ECL_ITM_FILE WHERE ITEM_SEQ = 4").toByteArray(),
              QByteArray("bytes of the report"));

    // A name without extension.
    storeThroughDialog(s, sourceFile("readme"));
    storeThroughDialog(s, sourceFile("readme"));
    EXPECT_EQ(rowCount("SELECT * FROM TF_ECL_ITM_FILE WHERE ITEM_FILE_NAME IN ('readme', 'readme_1')"), 2);
}

// A chosen file is asked about and No stores nothing; a cancelled dialog ends there, asking
// nothing about a file that was not chosen.
TEST_F(DocStoreTest, AddingAsksAboutAChosenFileOnlyAndStoresNothingOnNo) {
    TBSEFILE_F s;
    setDay(s, "2026-12-12", "PART-3");
    dialogs().fileAnswers.enqueue(sourceFile("a.txt"));
    dialogs().answers.enqueue(Dialogs::No);
    click(s, "Btn_Save");
    EXPECT_EQ(dialogs().texts(), QStringList{u"선택하신 파일을 저장하시겠습니까?"_s});
    dialogs().clear();
    dialogs().fileAnswers.enqueue(QString());
    click(s, "Btn_Save");
    EXPECT_TRUE(dialogs().texts().isEmpty());
    EXPECT_EQ(rowCount("SELECT * FROM TF_BSE_ITM_FILE"), 0);
}

TEST_F(DocStoreTest, OpeningWritesTheCopyAndOpensIt) {
    TECLFILE_F tpl;
    tpl.show();
    setDay(tpl, "2026-12-12", "PART-3");
    storeThroughDialog(tpl, sourceFile(u"O'Brien 양식.xlsx"_s, "template bytes"));
    ASSERT_EQ(listedNames(tpl), QStringList{u"O'Brien 양식.xlsx"_s});
    tpl.fileList()->setCurrentCell(0, 2);
    click(tpl, "Btn_Execution");
    const QString target = Paths::templateDir() + u"/E2612123/O'Brien 양식.xlsx"_s;
    EXPECT_EQ(tpl.openedPath(), target);
    EXPECT_TRUE(tpl.openTimer()->isActive());
    EXPECT_TRUE(shell().calls.isEmpty()); // opened half a second later
    tpl.Timer1Timer();
    ASSERT_EQ(shell().calls.size(), 1);
    EXPECT_EQ(shell().calls[0].kind, "open");
    EXPECT_EQ(shell().calls[0].target, target);
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("template bytes"));
    EXPECT_FALSE(tpl.isVisible()); // the template store closes after opening

    // The journal store stays open; a copy that cannot be replaced stops the opening.
    TBSEFILE_F journal;
    journal.show();
    setDay(journal, "2026-12-12", "PART-3");
    storeThroughDialog(journal, sourceFile("log.txt"));
    journal.OpenStoredFile(0);
    journal.Timer1Timer();
    EXPECT_TRUE(journal.isVisible());
    EXPECT_EQ(shell().calls.last().target, Paths::journalDir() + "/B2612123/log.txt");
    QFile::remove(journal.openedPath());
    QDir().mkpath(journal.openedPath() + "/held"); // a folder in the way cannot be removed
    dialogs().clear();
    journal.OpenStoredFile(0);
    EXPECT_EQ(dialogs().texts(), QStringList{u"같은 이름의 파일이 존재하여 삭제 하려는 중 실패하였습니다."_s});
    EXPECT_FALSE(journal.openTimer()->isActive());
}

TEST_F(DocStoreTest, StoredNameNeverLeavesItsFolderNorRuns) {
    TBSEFILE_F s;
    setDay(s, "2026-12-12", "PART-3");
    // Through the add dialog: only the file's own name is kept.
    QDir(programDir()).mkpath("src/a/b");
    storeThroughDialog(s, sourceFile("x.sh", "#!/bin/sh\ntouch /tmp/pwned\n").replace("src/x.sh", "src/a/b/../../x.sh"));
    EXPECT_EQ(scalar("SELECT ITEM_FILE_NAME FROM TF_BSE_ITM_FILE").toString(), "x.sh");
    // A row written by someone else with folder parts in its name.
    exec("INSERT INTO TF_BSE_ITM_FILE (BSE_CODE, ITEM_SEQ, ITEM_FILE_NAME, ITEM_FILE_REAL, PART_CD) "
         "VALUES ('B2612123', 7, '../../x.sh', ?, 'PART-3')",
         {QByteArray("#!/bin/sh\necho hi\n")});
    s.ListStoredFiles();
    const int row = listedNames(s).indexOf("../../x.sh");
    ASSERT_GE(row, 0);
    s.OpenStoredFile(row);
    s.Timer1Timer();
    // Its name reduces to the one stored through the dialog: its copy takes its number.
    const QString target = Paths::journalDir() + "/B2612123/x_7.sh";
    EXPECT_EQ(shell().calls.last().target, target);
    EXPECT_EQ(shell().calls.last().kind, "open"); // opened as a document, never started
    EXPECT_FALSE(QFileInfo::exists(Paths::journalDir() + "/../x.sh"));
    EXPECT_FALSE(QFileInfo::exists(programDir() + "/../x.sh"));
    const QFileInfo info(target);
    ASSERT_TRUE(info.exists());
    EXPECT_FALSE(info.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
}

// A row deleted meanwhile (at another station) is neither opened nor deleted as if it were
// there: a delete says it is gone, and the list shows what is left.
TEST_F(DocStoreTest, ADeletedRowIsNotOpened) {
    TBSEFILE_F s;
    setDay(s, "2026-12-12", "PART-3");
    storeThroughDialog(s, sourceFile("gone.txt"));
    exec("DELETE FROM TF_BSE_ITM_FILE");
    dialogs().clear();
    s.OpenStoredFile(0);
    EXPECT_TRUE(dialogs().texts().isEmpty());
    EXPECT_FALSE(s.openTimer()->isActive());
    ASSERT_EQ(listedNames(s), QStringList{"gone.txt"});
    s.fileList()->setCurrentCell(0, 2);
    click(s, "Btn_Delete");
    EXPECT_EQ(dialogs().texts(), (QStringList{u"선택하신 파일을 삭제하시겠습니까?"_s,
                                              u"선택하신 파일은 이미 삭제되어 없습니다."_s}));
    EXPECT_TRUE(listedNames(s).isEmpty());
}
