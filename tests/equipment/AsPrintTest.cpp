// The detail log printed (each log its own section) and filled into a stored Excel form.
#include "EquipTesting.h"
#include "common/lines/LineGrid.h"
#include "common/base/MaskEdit.h"
#include "equipment/FEM5023.h"
#include "platform/Excel.h"
#include "support/TemplateStoreStandIn.h"
#include "support/XlsxLook.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTableView>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

// Stores three logs and materials for two of them, then opens the screen that every test works on.
// Log E2404012 gets no material line on purpose, as the print test relies on it being left out.
// The tests reach the screen through s, which is valid only after SetUp.
class AsPrint : public EquipFixture {
protected:
    // The rows are stored before the screen opens, so whatever it reads while opening already
    // includes them.
    void SetUp() override {
        EquipFixture::SetUp();
        TestSupport::standInTemplateStore();
        addEquipment(u"EQ-1"_s, u"냉각탑"_s, u"공조설비"_s);
        addEquipment(u"EQ-2"_s, u"보일러"_s, u"열원설비"_s);
        addLog(u"E2403067"_s, u"2024-03-06"_s, 7, u"EQ-1"_s, u"벨트 교체"_s);
        addLog(u"E2404011"_s, u"2024-04-01"_s, 1, u"EQ-2"_s, u"버너 청소"_s);
        addLog(u"E2404012"_s, u"2024-04-01"_s, 2, u"EQ-2"_s, u"자재 없음"_s);
        addLine(u"E2403067"_s, u"2024-03-06"_s, 1, u"M-1"_s, u"V벨트"_s);
        addLine(u"E2403067"_s, u"2024-03-06"_s, 2, u"M-2"_s, u"베어링"_s);
        addLine(u"E2404011"_s, u"2024-04-01"_s, 1, u"M-3"_s, u"노즐"_s);
        s = open<TFEM5023_F>();
    }
    // storedTemplate() hands out a reference to a string that outlives the test, so a path left in
    // it would reach the next one.
    void TearDown() override {
        TestSupport::storedTemplate().clear();
        EquipFixture::TearDown();
    }
    // Remark and work text are built from the code, for example "특이 E2403067", so a text found in
    // the output tells which log it came from. That is why the code is bound three times.
    void addLog(const QString& code, const QString& date, int seq, const QString& eq, const QString& memo) {
        exec(u"INSERT INTO TF_ASDET_DB (ASDET_CD, AS_DATE, AS_SEQ, FEQ_CODE, PART_CD, AS_MEMO, AS_AMT, DETWK, PECMATE) "
             "VALUES (?, ?, ?, ?, 'P1', ?, 1500, '작업내용 '||?, '특이 '||?)"_s,
             {code, date, seq, eq, memo, code, code});
    }
    // The log sequence is fixed at 1 although E2403067 itself is stored with 7. Its materials are
    // therefore found only by a lookup that does not compare the sequence.
    void addLine(const QString& code, const QString& date, int seq, const QString& item, const QString& name) {
        exec(u"INSERT INTO TF_ASDET_ITM (ASDET_CD, AS_DATE, AS_SEQ, ITEM_SEQ, ITEM_CD, ITEM_NM, QTY, PART_CD) "
             "VALUES (?, ?, 1, ?, ?, ?, 3, 'P1')"_s,
             {code, date, seq, item, name});
    }
    // Sets both print conditions on each call, so none is left over from the call before. The old
    // file is removed first, so text can only come from this print. An empty result means that the
    // print was refused or found nothing. The words come back without the blanks inside a text:
    // the stored "특이 E2404011" is looked for as "특이E2404011".
    QString pdf(const QString& code, const QString& date) {
        ed(s, u"ME_PASDET_CD"_s)->setText(code);
        child<MaskEdit>(s, u"ED_PAS_DATE"_s)->setMaskText(date);
        const QString path = programDir() + u"/log.pdf"_s;
        QFile::remove(path);
        return s->BtnPRINTClick(ListOutputMode::Pdf, path) ? pdfWords(path) : QString();
    }
    TFEM5023_F* s = nullptr;
};

TEST_F(AsPrint, EachLogIsItsOwnSectionWithItsClassAndMaterials) {
    const QString both = pdf({}, u"    -  -  "_s); // a blank date: every date
    ASSERT_FALSE(both.isEmpty());
    // The title is printed once per section, so two titles mean two logs.
    EXPECT_EQ(both.count(u"장비AS상세일지"_s), 2) << both.toStdString();
    const qsizetype first = both.indexOf(u"E2403067"_s);
    const qsizetype second = both.indexOf(u"E2404011"_s);
    // The checks below place a text by comparing its position with these two, so both codes must
    // be found, and in this order.
    ASSERT_GE(first, 0);
    ASSERT_GT(second, first);
    // Each section has its own class, materials and remarks.
    EXPECT_GT(both.indexOf(u"공조설비"_s), first);
    EXPECT_LT(both.indexOf(u"공조설비"_s), second);
    EXPECT_LT(both.indexOf(u"베어링"_s), second);
    EXPECT_GT(both.indexOf(u"노즐"_s), second);
    EXPECT_GT(both.indexOf(u"열원설비"_s), second);
    EXPECT_GT(both.indexOf(u"특이E2404011"_s), second);
    EXPECT_FALSE(both.contains(u"E2404012"_s)); // a log without materials is not printed
    EXPECT_TRUE(both.contains(u"(주)한국시설관리"_s));

    // The beginning of a code is enough. "E2404" fits both logs of that day, but only E2404011 has
    // materials to print.
    const QString one = pdf(u"E2404"_s, u"2024-04-01"_s);
    EXPECT_TRUE(one.contains(u"노즐"_s));
    EXPECT_FALSE(one.contains(u"베어링"_s));
    EXPECT_TRUE(pdf({}, u"2024-05-01"_s).isEmpty()); // nothing found, nothing said
    dialogs().clear();
    // February 30 fills the mask but is no date, so unlike an empty result it is answered with a
    // message.
    EXPECT_TRUE(pdf({}, u"2024-02-30"_s).isEmpty());
    EXPECT_EQ(lastText(), u"AS상세일지 일자가 잘못되었습니다."_s);
}

// Photos, amount and template are stored before the code is typed, since typing the code loads the
// log.
TEST_F(AsPrint, TheFormTakesTheLogOnTheScreenWithItsPhotos) {
    Excel::Workbook form;
    form.addSheet(u"일지"_s).set(14, 1, u"자재코드"_s);
    TestSupport::storedTemplate() = QDir(programDir()).filePath(u"log.xlsx"_s);
    ASSERT_TRUE(form.save(TestSupport::storedTemplate()));
    exec(u"INSERT INTO TF_ASDET_ARV (ASDET_CD, AS_DATE, AS_SEQ, DEFWK_IMG, AFTWK_IMG) VALUES "
         "('E2403067', '2024-03-06', 7, ?, ?)"_s,
         {fileBytes(jpeg(u"a.jpg"_s, Qt::red)), fileBytes(jpeg(u"b.jpg"_s, Qt::blue))});
    // Files another log left behind are never used.
    QDir().mkpath(programDir() + u"/ImgPrt"_s);
    // The green picture lies under the very name the fill uses for the first photo. The byte
    // comparison at the end fails if it is not replaced by the log's own.
    write(u"ImgPrt/DEFWK_IMG.JPG"_s, fileBytes(jpeg(u"old.jpg"_s, Qt::green)));

    exec(u"UPDATE TF_ASDET_DB SET AS_AMT = 1234.5 WHERE ASDET_CD = 'E2403067'"_s);
    s->MaterialModeClick(2);
    ed(s, u"ME_ASDET_CD"_s)->setText(u"E2403067"_s);
    s->LoadMaterials();
    // Replaces the loaded work text, so the form must take what the screen shows and not what is
    // stored. The memo turns the CR LF into a single line break, which is what the cell holds.
    s->workMemo()->setPlainText(u"1행\r\n2행"_s);
    QString path;
    ASSERT_TRUE(s->BTN_EXCEL1Click(&path)) << dialogs().texts().join(u'|').toStdString();
    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(path, &sheet));
    EXPECT_EQ(sheet.text(2, 2), u"E2403067"_s);
    EXPECT_TRUE(sheet.text(2, 5).startsWith(u"조회일자: "_s));
    EXPECT_EQ(sheet.text(3, 2), u"2024-03-06"_s);
    // The A/S date a date cell, the amount a number cell shown as the input shows it.
    const TestSupport::FilledBook book(path);
    // B3 and E4 are the cells read as text at (3, 2) and (4, 5), here with their type and number
    // format.
    const TestSupport::TypedCell day = book.typed(u"B3"_s), amount = book.typed(u"E4"_s);
    EXPECT_EQ(day.type + u" "_s + day.value + u" "_s + day.format, u"date 2024-03-06 yyyy-mm-dd"_s);
    EXPECT_EQ(amount.type + u" "_s + amount.value + u" "_s + amount.format, u"number 1234.5 0.0"_s);
    EXPECT_EQ(sheet.text(3, 5), u"시설팀"_s);
    EXPECT_EQ(sheet.text(4, 2), u"냉각탑"_s);
    EXPECT_EQ(sheet.text(5, 2), u"벨트 교체"_s);
    EXPECT_EQ(sheet.text(7, 1), u"1행\n2행"_s);
    EXPECT_EQ(sheet.text(39, 1), u"특이 E2403067"_s);
    EXPECT_EQ(sheet.text(14, 1), u"자재코드"_s); // the template's own
    // Materials start right below the template's heading in row 14, one row each: M-1 in row 15,
    // M-2 in row 16.
    EXPECT_EQ(sheet.text(15, 1), u"M-1"_s);
    EXPECT_EQ(sheet.text(16, 2), u"베어링"_s);
    EXPECT_EQ(sheet.text(16, 4), QString());
    EXPECT_EQ(sheet.text(16, 6), u"3"_s);
    ASSERT_EQ(sheet.pictures.size(), 2);
    // Both photos are anchored in row 27, the one taken before the work at column 1 and the one
    // after it at column 4.
    EXPECT_EQ(std::make_pair(sheet.pictures[0].row, sheet.pictures[0].col), std::make_pair(27, 1));
    EXPECT_EQ(std::make_pair(sheet.pictures[1].row, sheet.pictures[1].col), std::make_pair(27, 4));
    EXPECT_EQ(fileBytes(programDir() + u"/ImgPrt/DEFWK_IMG.JPG"_s), fileBytes(programDir() + u"/a.jpg"_s));
    EXPECT_FALSE(child<QPushButton>(s, u"BTN_EXCEL1"_s)->isEnabled());
}

// A stored amount of any size loads with every digit, is saved again as stored when only the
// remark changes, prints as its digits and fills the form as that number.
TEST_F(AsPrint, AnAmountOfAnySizeLoadsSavesPrintsAndFillsAsStored) {
    Excel::Workbook form;
    form.addSheet(u"일지"_s).set(14, 1, u"자재코드"_s);
    TestSupport::storedTemplate() = QDir(programDir()).filePath(u"log.xlsx"_s);
    ASSERT_TRUE(form.save(TestSupport::storedTemplate()));
    // The amount is kept as SQL text and pasted into the statements, so the test itself never
    // rounds it through a double.
    struct Case {
        const char* stored;
        QString shown;
        QString cell; // the form's E4
    };
    // The sizes are chosen to catch six-digit number formatting, the default of QString::number
    // for a double: 2000000 would become 2e+06 and 99999999999.99 would become 1e+11. The cell
    // format has as many decimals as the amount, so 300000.5 goes with 0.0.
    const QList<Case> cases{
        {"300000", u"300000"_s, u"number 300000 0"_s},
        {"2000000", u"2000000"_s, u"number 2000000 0"_s},
        {"50000000", u"50000000"_s, u"number 50000000 0"_s},
        {"300000.5", u"300000.5"_s, u"number 300000.5 0.0"_s},
        {"99999999999.99", u"99999999999.99"_s, u"number 99999999999.99 0.00"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The remark is set back too, otherwise the later passes would save a text that is already
        // stored.
        exec(u"UPDATE TF_ASDET_DB SET AS_AMT = %1, PECMATE = '특이' WHERE ASDET_CD = 'E2403067'"_s.arg(
            QLatin1String(c.stored)));
        s->spAPPENDClick(2);
        // Setting a text the box already holds signals no change, so it is emptied first to make
        // the same code load again.
        ed(s, u"ME_ASDET_CD"_s)->clear();
        ed(s, u"ME_ASDET_CD"_s)->setText(u"E2403067"_s);
        EXPECT_EQ(ed(s, u"ED_AS_AMT"_s)->text(), c.shown);
        s->remarkMemo()->setPlainText(u"비고만 고침"_s);
        dialogs().clear();
        click(s, u"BtnSAVE"_s);
        EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u'|').toStdString();
        EXPECT_EQ(scalar(u"SELECT PECMATE FROM TF_ASDET_DB WHERE ASDET_CD = 'E2403067'"_s).toString(),
                  u"비고만 고침"_s);
        // The database compares the amount with the literal, so no conversion on the way to the
        // test can hide a lost digit.
        EXPECT_EQ(scalar(u"SELECT AS_AMT = %1 FROM TF_ASDET_DB WHERE ASDET_CD = 'E2403067'"_s.arg(
                             QLatin1String(c.stored)))
                      .toBool(),
                  true);

        // Printed after the save, so this shows the amount as the save left it.
        const QString printed = pdf(u"E2403067"_s, u"2024-03-06"_s);
        // The box's value follows its caption.
        const QStringList words = printed.split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(words.value(words.indexOf(u"AS금액"_s) + 1), c.shown) << printed.toStdString();
        EXPECT_FALSE(printed.contains(u"e+"_s)) << printed.toStdString();

        s->MaterialModeClick(2);
        ed(s, u"ME_ASDET_CD"_s)->clear();
        ed(s, u"ME_ASDET_CD"_s)->setText(u"E2403067"_s);
        s->LoadMaterials();
        QString path;
        ASSERT_TRUE(s->BTN_EXCEL1Click(&path)) << dialogs().texts().join(u'|').toStdString();
        const TestSupport::TypedCell amount = TestSupport::FilledBook(path).typed(u"E4"_s);
        EXPECT_EQ(amount.type + u" "_s + amount.value + u" "_s + amount.format, c.cell);
        QFile::remove(path);
    }
}

} // namespace
