// The weekly report: add, change and delete (its approval row goes with it, both or neither), the
// code cut into its parts, a memo too long for its column, typing before a mode, the query's
// filters and sort, the week-code lookup's three slots and the approval's code.
#include "common/approval/ApprovalPage.h"
#include "common/registration/LookupDialog.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "diaries/FWK2052.h"
#include "platform/Jpeg.h"
#include "support/ScreenTesting.h"
#include "support/TemplateStoreStandIn.h"
#include "support/ZovekFixture.h"

#include <QDate>
#include <QDir>
#include <QPlainTextEdit>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Runs the weekly report screen against a real database: tests type into the controls by name,
// call the click handlers, then check the rows, the boxes shown or the printed and exported
// output. open() fills s, which the control helpers need.
class WeeklyReport : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        Session::writeOperatorId(u"OPER1"_s);
        // The current operator is held by Session rather than by the screen, so it is set for each
        // test and cleared again in TearDown.
        Session::setCurrentOperator({u"tester"_s, u"1"_s, {}});
        Session::setActionCheck({});
    }
    void TearDown() override {
        // Closed while the operator and the base fixture are still in place.
        Screens::closeAll();
        Session::clearCurrentOperator();
        ZovekFixture::TearDown();
    }
    void open() {
        s = Screens::showOrCreate<TFWK2052_F>();
        // A failed ASSERT here leaves only open(), not the test that called it.
        ASSERT_NE(s, nullptr);
    }
    template <class T = QLineEdit> T* w(const char* name) const {
        return ScreenTesting::child<T>(s, QString::fromLatin1(name));
    }
    QPlainTextEdit* memo(const char* name) const { return w<QPlainTextEdit>(name); }
    // Cuts the code as the screen does, so a row stored here has matching parts: 20090101 gives
    // year 2009, month 01 and week 01. The facility text goes to MG_BSE_AU.
    void addReport(const QString& code, const QString& facility = {}) {
        exec(u"INSERT INTO TF_DTSE_RP (BES_CD, DRIUP_YR, DRIUP_MT, WEEK_NO, AU_MT_ST, MG_BSE_AU) "
             "VALUES (?, ?, ?, ?, '01', ?)"_s,
             {code, code.left(4), code.mid(4, 2), code.mid(6, 2), facility});
    }
    // A column name can't be a bound value, so it is joined into the statement and has to be a
    // plain name from the test; the code is bound.
    QVariant column(const QString& code, const QString& col) {
        return scalar(u"SELECT "_s + col + u" FROM TF_DTSE_RP WHERE BES_CD = ?"_s, {code});
    }
    int reports() { return scalar(u"SELECT COUNT(*) FROM TF_DTSE_RP"_s).toInt(); }
    int approvals() { return scalar(u"SELECT COUNT(*) FROM TF_DTSE_ARV"_s).toInt(); }
    bool saveEnabled() const { return w<QToolButton>("BtnSAVE")->isEnabled(); }
    TFWK2052_F* s = nullptr;
};

TEST_F(WeeklyReport, TheCodeIsCutIntoYearMonthAndWeek) {
    open();
    s->spAPPENDClick(1);
    struct Case {
        QString code, year, month, week;
    };
    // The cases share one screen and their order matters: 2009 comes after a full code, so its
    // blank month and week also show that the old parts are cleared. 200912 fills year and month
    // and leaves the week blank.
    for (const Case& c : {Case{u"20090101"_s, u"2009"_s, u"01"_s, u"01"_s}, Case{u"2009"_s, u"2009"_s, {}, {}},
                          Case{u"200912"_s, u"2009"_s, u"12"_s, {}}, Case{{}, {}, {}, {}}}) {
        w("ED_BES_CD")->setText(c.code);
        EXPECT_EQ(w("ED_DRIUP_YR")->text(), c.year) << c.code.toStdString();
        EXPECT_EQ(w("ED_DRIUP_MT")->text(), c.month) << c.code.toStdString();
        EXPECT_EQ(w("ED_WEEK_NO")->text(), c.week) << c.code.toStdString();
    }
    // The query's code filter gives its year.
    w("Ed_QBES_CD")->setText(u"201003"_s);
    EXPECT_EQ(w("ED_QDRIUP_YR")->text(), u"2010"_s);
}

TEST_F(WeeklyReport, AddChangeAndDeleteWithApostrophesAndKorean) {
    open();
    s->spAPPENDClick(1);
    // Real key presses, unlike setText, go through the code edit's key handling. In add mode a
    // part of a code is already enough to enable the save button.
    QTest::keyClicks(w("ED_BES_CD"), u"2009"_s);
    EXPECT_TRUE(saveEnabled());
    w("ED_BES_CD")->setText(u"20090101"_s);
    w("ED_AU_MT_ST")->setText(u"01"_s);
    w("ED_PA_DAY_END")->setText(u"14"_s);
    const QList<Weekly::Input>& memos = Weekly::memoInputs();
    // Each memo carries its own column name, so a text stored in the wrong column is caught. The
    // outer spaces are there to be trimmed, while the apostrophe and the inner line break must
    // survive.
    for (const Weekly::Input& m : memos)
        memo(m.control)->setPlainText(u"  O'Brien 점검 "_s + QString::fromLatin1(m.column) + u"\n둘째 줄  "_s);
    s->BtnSAVEClick();
    ASSERT_EQ(reports(), 1) << dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(column(u"20090101"_s, u"DRIUP_YR"_s).toString(), u"2009"_s);
    EXPECT_EQ(column(u"20090101"_s, u"WEEK_NO"_s).toString(), u"01"_s);
    EXPECT_EQ(column(u"20090101"_s, u"PA_DAY_END"_s).toString(), u"14"_s);
    // This is the operator id that SetUp wrote.
    EXPECT_EQ(column(u"20090101"_s, u"CHN_ID"_s).toString(), u"OPER1"_s);
    for (const Weekly::Input& m : memos)
        EXPECT_EQ(column(u"20090101"_s, QString::fromLatin1(m.column)).toString(),
                  u"O'Brien 점검 "_s + QString::fromLatin1(m.column) + u"\n둘째 줄"_s);
    // The save clears the inputs, the print group included, and keeps the mode.
    EXPECT_TRUE(w("ED_BES_CD")->text().isEmpty());
    EXPECT_TRUE(w("ED_PBES_CD")->text().isEmpty());
    EXPECT_EQ(s->EditMode, 1);
    EXPECT_EQ(ScreenTesting::column(s->reports()), QStringList{u"20090101"_s});

    // Change: the typed code loads the report; 저장 once the whole code matches.
    s->spAPPENDClick(2);
    // Seven of the eight characters already bring the report in: the save before had cleared the
    // inputs, so the 01 in ED_AU_MT_ST can only come from the stored row. Saving has to wait for
    // the eighth.
    QTest::keyClicks(w("ED_BES_CD"), u"2009010"_s);
    EXPECT_FALSE(saveEnabled());
    EXPECT_EQ(w("ED_AU_MT_ST")->text(), u"01"_s);
    QTest::keyClicks(w("ED_BES_CD"), u"1"_s);
    EXPECT_TRUE(saveEnabled());
    memo("MO_ELEC_AU")->setPlainText(u"변경된 수명업무"_s);
    s->BtnSAVEClick();
    EXPECT_EQ(column(u"20090101"_s, u"ELEC_AU"_s).toString(), u"변경된 수명업무"_s);
    // Only one memo was edited, so an unchanged field shows that the change doesn't blank the rest
    // of the row.
    EXPECT_EQ(column(u"20090101"_s, u"PA_DAY_END"_s).toString(), u"14"_s);

    // Delete asks first; No keeps it, Yes takes the report and its approval row.
    exec(u"INSERT INTO TF_DTSE_ARV (DTSE_CD, DRIUP_YR, BES_CD) VALUES ('D20090101', '2009', '20090101')"_s);
    // An approval row of another code, which the delete must leave alone; it is the one still
    // counted at the end.
    exec(u"INSERT INTO TF_DTSE_ARV (DTSE_CD, DRIUP_YR, BES_CD) VALUES ('D20090102', '2009', '20090102')"_s);
    s->spAPPENDClick(3);
    w("ED_BES_CD")->setText(u"20090101"_s);
    // Answers are queued before the click, since the box is answered while the handler runs.
    dialogs().answers << Dialogs::No;
    s->BtnSAVEClick();
    EXPECT_EQ(reports(), 1);
    EXPECT_EQ(dialogs().texts().last(), u"정말로 삭제 하시겠습니까?"_s);
    w("ED_BES_CD")->setText(u"20090101"_s);
    dialogs().answers << Dialogs::Yes;
    s->BtnSAVEClick();
    EXPECT_EQ(reports(), 0);
    EXPECT_EQ(approvals(), 1);
}

TEST_F(WeeklyReport, AFailedDeleteLeavesReportAndApproval) {
    addReport(u"20090101"_s);
    exec(u"INSERT INTO TF_DTSE_ARV (DTSE_CD, DRIUP_YR, BES_CD) VALUES ('D20090101', '2009', '20090101')"_s);
    exec(u"CREATE EXCEPTION E_TEST_REFUSED 'refused by the test'"_s);
    // The trigger makes the server refuse the approval's delete. The report has to be there
    // afterwards as well, so a delete of it already made in the same step must be undone. The
    // exception is created first because the trigger names it.
    exec(u"CREATE TRIGGER T_TEST_NO_DEL FOR TF_DTSE_ARV BEFORE DELETE AS BEGIN EXCEPTION E_TEST_REFUSED; END"_s);
    open();
    s->spAPPENDClick(3);
    w("ED_BES_CD")->setText(u"20090101"_s);
    dialogs().answers << Dialogs::Yes;
    s->BtnSAVEClick();
    EXPECT_EQ(reports(), 1);
    EXPECT_EQ(approvals(), 1);
    // Only the start is compared; whatever follows the fixed heading is left open.
    EXPECT_TRUE(dialogs().texts().last().startsWith(u"주간업무계획 테이블 삭제도중 ERROR 발생!!!"_s));
    EXPECT_EQ(w("ED_BES_CD")->text(), u"20090101"_s); // kept to try again
}

TEST_F(WeeklyReport, RefusalsKeepWhatWasTyped) {
    addReport(u"20090101"_s);
    open();
    // Before a mode, the code takes no key; a memo does.
    QTest::keyClicks(w("ED_BES_CD"), u"2"_s);
    EXPECT_TRUE(w("ED_BES_CD")->text().isEmpty());
    EXPECT_EQ(dialogs().texts().last(), u"먼저 추가,수정,삭제버튼중 하나를 선택하세요!"_s);
    // A memo takes keys without a mode, so the text is not lost to the refusal.
    QTest::keyClicks(memo("MO_SPC_MT_AU"), u"memo"_s);
    EXPECT_EQ(memo("MO_SPC_MT_AU")->toPlainText(), u"memo"_s);

    // A memo longer than its column: a box, nothing written, the text kept.
    s->spAPPENDClick(1);
    w("ED_BES_CD")->setText(u"20090201"_s);
    // One character over the limit of 800. Each 가 takes three bytes in UTF-8, so the 801 here
    // would be 2,403 bytes: the limit in the box counts characters, not bytes.
    const QString tooLong(801, u'가');
    memo("MO_CLN_BES_PA")->setPlainText(tooLong);
    s->BtnSAVEClick();
    // The one report is the row stored at the start of the test.
    EXPECT_EQ(reports(), 1);
    EXPECT_EQ(dialogs().texts().last(), u"미화계획은 800자까지 입력할수 있습니다..."_s);
    EXPECT_EQ(memo("MO_CLN_BES_PA")->toPlainText(), tooLong);

    // A second add of a stored code fails with the add box and keeps the inputs.
    w("ED_BES_CD")->setText(u"20090101"_s);
    // The memo is shortened first, so the save gets past the length check and fails on the code
    // that is already stored.
    memo("MO_CLN_BES_PA")->setPlainText(u"짧게"_s);
    s->BtnSAVEClick();
    EXPECT_TRUE(dialogs().texts().last().startsWith(u"주간업무계획 테이블 추가도중 ERROR 발생!!!"_s));
    EXPECT_EQ(memo("MO_CLN_BES_PA")->toPlainText(), u"짧게"_s);
    EXPECT_EQ(reports(), 1);
}

TEST_F(WeeklyReport, QueryFiltersAndSorts) {
    // Stored in neither rising nor falling order, so a list that comes out sorted was sorted by
    // the query.
    for (const QString& c : {u"20090102"_s, u"20100101"_s, u"20081201"_s})
        addReport(c);
    open();
    struct Case {
        QString code, year;
        int item, type;
        QStringList expect;
    };
    // Type 0 sorts upwards and type 1 downwards. The filter 0 finds all three codes although none
    // begins with it, so the code filter is not a match on the beginning only; 2009 finds just
    // 20090102.
    for (const Case& c : {Case{{}, {}, 0, 0, {u"20081201"_s, u"20090102"_s, u"20100101"_s}},
                          Case{{}, {}, 1, 1, {u"20100101"_s, u"20090102"_s, u"20081201"_s}},
                          Case{u"0"_s, {}, 0, 1, {u"20100101"_s, u"20090102"_s, u"20081201"_s}},
                          Case{u"2009"_s, {}, 0, 0, {u"20090102"_s}},
                          Case{{}, u"2010"_s, 0, 0, {u"20100101"_s}}}) {
        w("Ed_QBES_CD")->setText(c.code);
        w("ED_QDRIUP_YR")->setText(c.year);
        ScreenTesting::setRadio(s, u"SORT_ITEM"_s, c.item);
        ScreenTesting::setRadio(s, u"SORT_TYPE"_s, c.type);
        s->btnOkClick();
        EXPECT_EQ(ScreenTesting::column(s->queryList()), c.expect) << c.code.toStdString() << c.year.toStdString();
        EXPECT_TRUE(w<QToolButton>("Btn_Excel")->isEnabled());
        // The print group follows the first row.
        EXPECT_EQ(w("ED_PBES_CD")->text(), c.expect.first());
        // The approval code is the report code with a D in front, such as D20081201 for the first
        // case.
        EXPECT_EQ(w("ED_DTSE_CD")->text(), u"D"_s + c.expect.first());
    }
    // The text is from the last case, item 0 and type 0. The comparison is exact, so the double
    // space before Asc and the space after it count.
    EXPECT_TRUE(s->querySql().endsWith(u" ORDER BY BES_CD  Asc "_s));
}

TEST_F(WeeklyReport, LookupSlotsWriteTheirTargets) {
    addReport(u"20090101"_s, u"보일러 점검"_s);
    addReport(u"20090102"_s);
    exec(u"INSERT INTO TF_DTSE_ARV (DTSE_CD, DRIUP_YR, BES_CD) VALUES ('D20090102', '2009', '20090102')"_s);
    open();
    s->spAPPENDClick(2);
    struct Case {
        int slot;
        const char* target;
    };
    // The slot number passed to the lookup decides which edit gets the chosen code: the input
    // group, the query or the print group.
    for (const Case& c : {Case{0, "ED_BES_CD"}, Case{1, "Ed_QBES_CD"}, Case{2, "ED_PBES_CD"}}) {
        LookupDialog* d = LookupDialog::open(u"TBES_CD_F"_s, c.slot);
        ASSERT_NE(d, nullptr);
        // Part of a code is enough to search by: 0102 occurs in 20090102 but not in 20090101,
        // which leaves one row to pick.
        d->searchEdit()->setText(u"0102"_s);
        ASSERT_EQ(d->list()->rowCount(), 1);
        // The insert handler takes no index, so the row has to be current before it is called.
        d->grid()->setCurrentIndex(d->list()->index(0, 0));
        d->BTN_INSERTClick();
        EXPECT_EQ(w(c.target)->text(), u"20090102"_s) << c.slot;
    }
    // Writing a target also sets off what typing there would: slot 1 fills the query year, and
    // slot 2 fills the print group's week and approval code and brings up the stored approval row.
    EXPECT_EQ(w("ED_QDRIUP_YR")->text(), u"2009"_s);
    EXPECT_EQ(w("ED_PWEEK_NO")->text(), u"02"_s);
    EXPECT_EQ(w("ED_DTSE_CD")->text(), u"D20090102"_s);
    EXPECT_TRUE(s->approvalPage()->hasRecord());
    const QModelIndex cursor = s->approvalPage()->listCursor();
    // Checked with ASSERT because the row number is used on the next line.
    ASSERT_TRUE(cursor.isValid());
    EXPECT_EQ(s->approvalPage()->list()->record(cursor.row()).value(u"BES_CD"_s).toString(), u"20090102"_s);
}

TEST_F(WeeklyReport, StampsNeedAReportCode) {
    addReport(u"20090101"_s);
    open();
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString file = QDir(programDir()).filePath(u"stamp.jpg"_s);
    // A real JPEG file on disk, as the stamp is loaded from a file path.
    ASSERT_TRUE(Jpeg::encodeFile(img, file));
    // Without a report code the box says it comes first; no picture is asked for.
    dialogs().clear();
    ScreenTesting::click(s->approvalPage(), u"LoadJPEG_b1"_s);
    EXPECT_EQ(approvals(), 0);
    // One record means that the warning was the only dialog, with no file dialog after it.
    ASSERT_EQ(dialogs().records.size(), 1);
    EXPECT_EQ(dialogs().messages().value(0).text, u"먼저 업무코드를 지정후 작업하시요..."_s);
    EXPECT_EQ(dialogs().messages().value(0).caption, u"업무코드 점검"_s);
    // A file handed to the stamp directly is refused with the same box.
    dialogs().clear();
    EXPECT_EQ(s->approvalPage()->StoreApprovalStamp(file, 0), PictureStore::Result::Failed);
    EXPECT_EQ(dialogs().texts(), QStringList{u"먼저 업무코드를 지정후 작업하시요..."_s});
    EXPECT_EQ(approvals(), 0);

    w("ED_PBES_CD")->setText(u"20090101"_s);
    // The file dialog's answer has to be queued before the click that opens it.
    dialogs().fileAnswers << file;
    ScreenTesting::click(s->approvalPage(), u"LoadJPEG_b1"_s);
    // No approval row existed until now, so storing the first stamp also creates the row, with its
    // code and week taken from the report code, and marks DI with Y.
    EXPECT_EQ(scalar(u"SELECT DI FROM TF_DTSE_ARV WHERE DTSE_CD = 'D20090101' AND BES_CD = '20090101'"_s).toString(),
              u"Y"_s);
    EXPECT_EQ(scalar(u"SELECT WEEK_NO FROM TF_DTSE_ARV"_s).toString(), u"01"_s);
}

TEST_F(WeeklyReport, PrintCarriesConditionsAreasAndFooter) {
    // The column headings of the approval box come from this title row, so known texts are put in
    // to look for on the page.
    exec(u"UPDATE TF_TITLE SET TIT1 = '담당', TIT5 = '소장' WHERE TITLE_CD = 'TIT-3'"_s);
    addReport(u"20090101"_s, u"보일러 점검"_s);
    addReport(u"20090102"_s, u"냉동기 점검"_s);
    exec(u"UPDATE TF_DTSE_RP SET SPC_MT_PA = '조경 계획', AU_DAY_ST = '05' WHERE BES_CD = '20090101'"_s);
    open();
    w("ED_PBES_CD")->setText(u"20090101"_s);
    dialogs().printAnswer = false; // the printer set-up is cancelled; the selection is made
    s->BtnPRINTClick(false);
    EXPECT_EQ(ScreenTesting::column(s->queryList()), QStringList{u"20090101"_s});
    const QString pdf = QDir(programDir()).filePath(u"weekly.pdf"_s);
    ASSERT_TRUE(Report::writePdf(s->printLayout(), pdf));
    const QString words = ScreenTesting::pdfWords(pdf);
    // The expected texts have no spaces because the words from the PDF are compared without them:
    // the stored 보일러 점검 is looked for as 보일러점검. The start date is joined from month 01, set by
    // addReport, and day 05.
    for (const QString& t : {u"주간업무보고서"_s, u"업무코드:20090101"_s, u"작성년도:2009년도"_s, u"2009년(01)월01째주"_s,
                             u"01월05일~"_s, u"보일러점검"_s, u"조경계획"_s, u"담당"_s, u"소장"_s, u"Page:1/1"_s})
        EXPECT_TRUE(words.contains(t)) << t.toStdString();
    // The second report is stored but not selected, so its text must not reach the page.
    EXPECT_FALSE(words.contains(u"냉동기"_s));

    // Both filters blank: every report, the print group's order, the first on the page.
    w("ED_PBES_CD")->clear();
    // 1 is the falling order here too, which puts 20090102 and its 냉동기 점검 on the first page.
    ScreenTesting::setRadio(s, u"RG_SORTPTYPE"_s, 1);
    s->BtnPRINTClick(false);
    EXPECT_EQ(ScreenTesting::column(s->queryList()), (QStringList{u"20090102"_s, u"20090101"_s}));
    const QStringList texts = s->printLayout().pages.value(0).texts();
    EXPECT_TRUE(texts.contains(u"냉동기 점검"_s));
    // With no code to filter by, the condition line for it is left out.
    EXPECT_FALSE(texts.join(u'|').contains(u"업무코드 : "_s));
}

TEST_F(WeeklyReport, ExcelFormCellsReadBack) {
    exec(u"UPDATE TF_TITLE SET TIT1 = '담당', TIT5 = '소장' WHERE TITLE_CD = 'TIT-3'"_s);
    // Stored with CR LF line ends, while the cell is expected to hold plain LF.
    addReport(u"20090101"_s, u"첫째\r\n둘째\r\n셋째"_s);
    exec(u"UPDATE TF_DTSE_RP SET AU_DAY_ST = '05', AU_MT_END = '01', AU_DAY_END = '11', MGAU_BSE_CK = '50%', "
         "SPC_MT_PA = 'O''Neil 점검' WHERE BES_CD = '20090101'"_s);
    TestSupport::standInTemplateStore();
    Excel::Workbook tpl;
    // The cell at 5, 1 belongs to the template alone; finding it in the result shows that the
    // export fills the template rather than starting an empty sheet.
    tpl.addSheet(u"주간"_s).set(5, 1, u"구분"_s);
    TestSupport::storedTemplate() = QDir(programDir()).filePath(u"주간.xlsx"_s);
    ASSERT_TRUE(tpl.save(TestSupport::storedTemplate()));
    open();
    // The query comes first, as it selects the reports to export and enables the Excel button.
    s->btnOkClick();
    ASSERT_TRUE(s->Btn_ExcelClick());
    // The path outlives this test, so it is emptied once the export has used it.
    TestSupport::storedTemplate().clear();
    EXPECT_FALSE(w<QToolButton>("Btn_Excel")->isEnabled());
    Excel::SheetData sheet;
    // The export hands its finished file to the shell, and the recorded call gives the path. If
    // nothing was recorded, value(0) gives an empty entry and the read fails instead of going out
    // of range.
    ASSERT_TRUE(Excel::readSheet(shell().calls.value(0).target, &sheet));
    const QString today = QDate::currentDate().toString(u"yyyy년 MM월 dd일"_s);
    // Positions are in the same order as in set(5, 1) above. Some cells join several columns: 6, 2
    // is made of start month 01 and day 05 and end month 01 and day 11.
    const QList<std::pair<std::pair<int, int>, QString>> cells{
        {{1, 4}, u"담당"_s},
        {{1, 8}, u"소장"_s},
        {{4, 1}, u"2009년 (01)월 01째주    조회일자 : "_s + today},
        {{5, 1}, u"구분"_s},
        {{6, 2}, u"01월 05일 ~ 01월 11일 까지"_s},
        {{7, 2}, u"첫째\n둘째\n셋째"_s},
        {{7, 3}, u"50%"_s},
        {{11, 4}, u"O'Neil 점검"_s}};
    for (const auto& [at, text] : cells)
        EXPECT_EQ(sheet.text(at.first, at.second), text) << at.first << "," << at.second;
    EXPECT_TRUE(sheet.pictures.isEmpty()); // no stamp files
}

} // namespace
