/*
 * Fills a spreadsheet template from a FillDescription and checks the result at three levels: the
 * planned cells, the saved workbook and its raw XML. The fixture prepares the approval titles in
 * the database and a small template with a logo, and ledger() describes a typical result list on
 * top of them. FillExcelTemplate then takes the stored template, writes a copy and hands it to the
 * shell. The template path is shared state outside the fixture, so each test sets it up and clears
 * it again.
 */
#include "common/output/FillExcelTemplate.h"
#include "common/approval/Approval.h"
#include "common/base/Screens.h"
#include "common/output/TemplatePicker.h"
#include "platform/Jpeg.h"
#include "platform/Paths.h"
#include "platform/XlsxPackage.h"
#include "support/TemplateStoreStandIn.h"
#include "support/XlsxLook.h"
#include "support/ZovekFixture.h"

#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QString& g_template = TestSupport::storedTemplate();

const bool registered = [] {
    TestSupport::standInTemplateStore();
    return true;
}();

// A result grid as the query screens hold it: titles in the header, rows of texts.
std::unique_ptr<QStandardItemModel> grid(const QList<QStringList>& rows) {
    // Always four columns. value(c) yields an empty text where a row is shorter, and the model
    // takes ownership of the items.
    auto m = std::make_unique<QStandardItemModel>(int(rows.size()), 4);
    m->setHorizontalHeaderLabels({u"접수일자"_s, u"번호"_s, u"내용"_s, u"시간"_s});
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 4; ++c)
            m->setItem(r, c, new QStandardItem(rows[r].value(c)));
    return m;
}

} // namespace

// Owns the export button that the descriptions point to, so the button outlives each description a
// test makes.
class FillExcelTemplateTest : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        // Five known approval titles, which the approval block of ledger() looks up by TIT-4.
        exec(u"UPDATE TF_TITLE SET TIT1 = '담당', TIT2 = '대리', TIT3 = '과장', TIT4 = '부장', TIT5 = '소장' "
             u"WHERE TITLE_CD = 'TIT-4'"_s);
        makeTemplate();
        m_button.setEnabled(true);
    }
    // The organisation's template: a title and its logo at B2.
    void makeTemplate() {
        // Writes a real workbook to disk, since the fill reads a file. Called again by the test
        // that has emptied the path.
        Excel::Workbook tpl;
        Excel::Sheet& sh = tpl.addSheet(u"대장"_s);
        sh.set(1, 1, u"작업 접수/처리 대장"_s);
        QImage logo(80, 40, QImage::Format_RGB32);
        logo.fill(Qt::darkGreen);
        // The logo is 80 x 40 pixels but placed at 60 x 30 points, so the later width check can
        // recognise it by 60.
        sh.addPicture(Excel::Picture{2, 2, {}, Jpeg::encode(logo), 60, 30});
        g_template = QDir(programDir()).filePath(u"대장.xlsx"_s);
        ASSERT_TRUE(tpl.save(g_template));
    }
    void TearDown() override {
        // The path outlives the fixture, so it is emptied for the next test.
        g_template.clear();
        ZovekFixture::TearDown();
    }
    // Puts a stamp where the approval code looks for the given slot; a slot without a file gets no
    // picture.
    void stampFile(int slot) {
        QImage img(50, 50, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(Paths::ensureDir(Paths::stampDir()));
        ASSERT_TRUE(Jpeg::encodeFile(img, Approval::StampFilePath(slot)));
    }
    // Describes the list used by most tests. It keeps raw pointers to the model and the button, so
    // the caller must hold the model until the fill is done.
    FillDescription ledger(const QAbstractItemModel* rows) {
        FillDescription d;
        d.excelButton = &m_button;
        d.workFolder = u"Injang"_s;
        d.stem = u"작업대장"_s;
        // Each heading is its row, column, text and font size, with rows and columns counted from
        // 1.
        d.headings = {{2, 1, u"2024년도 03월 작업 접수/처리 대장"_s, 24},
                      {4, 1, u"조회기간 : 2024-03-01 ~ 2024-03-31"_s, 12}};
        d.grid = rows;
        d.dataStartRow = 7;
        // Counted from 0, unlike sheet columns: 1 is the number column, written to B.
        d.textColumns = {1};
        // The titles start at row 2, column 12, one per column up to 16, with the stamps in the
        // row below.
        d.approval = ApprovalBlock{u"TIT-4"_s, 2, 12, {}, true};
        FinishStep body;
        body.format.range = Excel::parseRange("A7:D7");
        body.format.outer = Excel::Border::Medium;
        body.format.inner = Excel::Border::Thin;
        // The range names just the first result row; this flag stretches it down to the last one
        // filled.
        body.toLastRow = true;
        d.finishing << body;
        return d;
    }
    QPushButton m_button;
};

TEST_F(FillExcelTemplateTest, TitlesStampsRowsAndFinishingLandInTheTemplate) {
    stampFile(0); // DI
    stampFile(2); // AP
    // The second row's "12" appears in the number column and in the time column, so the same text
    // must become a text in B and a number in D.
    auto rows = grid({{u"2024-03-01"_s, u"007"_s, u"조명 교체\r\n2층"_s, u"1.50"_s},
                      {u"2024-03-02"_s, u"12"_s, u""_s, u"12"_s}});
    FillDescription d = ledger(rows.get());
    d.removeCarriageReturns = true;
    QString written;
    ASSERT_TRUE(FillExcelTemplate(d, &written));
    // A finished fill disables the button.
    EXPECT_FALSE(m_button.isEnabled());
    EXPECT_EQ(shell().calls.value(0).target, written);

    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(written, &sheet));
    EXPECT_EQ(sheet.text(1, 1), u"작업 접수/처리 대장"_s);
    EXPECT_EQ(sheet.text(2, 1), u"2024년도 03월 작업 접수/처리 대장"_s);
    // Columns 12 and 16 are the first and the fifth title, which shows that the whole row of
    // titles was placed.
    EXPECT_EQ(sheet.text(2, 12) + sheet.text(2, 16), u"담당소장"_s);
    EXPECT_EQ(sheet.text(7, 1), u"2024-03-01"_s);
    EXPECT_EQ(sheet.text(7, 3), u"조명 교체\n2층"_s);
    EXPECT_EQ(sheet.text(8, 4), u"12"_s);
    EXPECT_EQ(sheet.text(9, 1), QString());
    // The template's own picture stays where it was; each stamp sits at its own cell.
    ASSERT_EQ(sheet.pictures.size(), 3);
    EXPECT_EQ(
        std::make_tuple(sheet.pictures[0].row, sheet.pictures[0].col, qRound(sheet.pictures[0].widthPt)),
        std::make_tuple(2, 2, 60));
    // Slot 0 stands at column 12 and slot 2 at column 14; the empty slot 1 between them keeps its
    // column. Both stamps measure 45 points.
    EXPECT_EQ(
        std::make_tuple(sheet.pictures[1].row, sheet.pictures[1].col, qRound(sheet.pictures[1].widthPt)),
        std::make_tuple(3, 12, 45));
    EXPECT_EQ(
        std::make_tuple(sheet.pictures[2].row, sheet.pictures[2].col, qRound(sheet.pictures[2].heightPt)),
        std::make_tuple(3, 14, 45));

    // Numbers are numbers, unless their column keeps them text ("007", "12" of the number column).
    XlsxPackage pkg;
    ASSERT_TRUE(pkg.open(written, false));
    // Read as raw XML because the cell's type is visible only there.
    const QString xml = QString::fromUtf8(pkg.read(pkg.worksheetPart({}, false)));
    for (const auto& [cell, number] : {std::pair{"D7", true}, std::pair{"D8", true}, std::pair{"B7", false},
                                       std::pair{"B8", false}, std::pair{"A7", false}}) {
        // Finds the opening tag of one cell. A text is written with the type inlineStr, so a tag
        // without it is a number.
        const auto m = QRegularExpression(u"<c r=\"%1\"[^>]*>"_s.arg(QLatin1String(cell))).match(xml);
        ASSERT_TRUE(m.hasMatch()) << cell;
        EXPECT_EQ(m.captured(0).contains(u"t=\"inlineStr\""_s), !number) << cell;
    }
    // The finishing reached the last filled row, no further.
    EXPECT_TRUE(xml.contains(u"<c r=\"D8\""_s));
    // A border on row 9 would have needed a cell there, so its absence shows where the formatting
    // stopped.
    EXPECT_FALSE(xml.contains(u"<c r=\"D9\""_s));
}

TEST_F(FillExcelTemplateTest, PicturesOfTheWorkFolderAtTheirCellsAndSizes) {
    // The order sheet's seal reaches up from H2 into the row above; a photo given its height
    // alone keeps its proportions (80 x 40 pixels); a missing file leaves its cell empty.
    QImage img(80, 40, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(Paths::ensureDir(Paths::stampDir()));
    // The seal goes into the stamp folder and is named without a path below, whereas the photo
    // lies in the program folder and is given with its full path.
    ASSERT_TRUE(Jpeg::encodeFile(img, QDir(Paths::stampDir()).filePath(u"OFFSL_IMG.JPG"_s)));
    const QString photo = QDir(programDir()).filePath(u"DEFWK_IMG.JPG"_s);
    ASSERT_TRUE(Jpeg::encodeFile(img, photo));
    FillDescription d;
    d.workFolder = u"Injang"_s;
    // After the file come row and column, then width and height in points. A width of 0 with a
    // height of 178 means the width is worked out.
    d.pictures = {
        {u"OFFSL_IMG.JPG"_s, 2, 8}, {photo, 27, 1, 0, 178, 3, 2}, {u"AFTWK_IMG.JPG"_s, 27, 4, 0, 178, 5, 2}};
    QString written;
    ASSERT_TRUE(FillExcelTemplate(d, &written));
    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(written, &sheet));
    ASSERT_EQ(sheet.pictures.size(), 3); // the template's logo, the seal, the photo
    // The anchor is row 1, not 2, because the seal starts above its cell.
    EXPECT_EQ(
        std::make_tuple(sheet.pictures[1].row, sheet.pictures[1].col, qRound(sheet.pictures[1].widthPt)),
        std::make_tuple(1, 8, 50));
    // 178 x 80 / 40 = 356 points.
    EXPECT_EQ(
        std::make_tuple(sheet.pictures[2].row, sheet.pictures[2].col, qRound(sheet.pictures[2].widthPt)),
        std::make_tuple(27, 1, 356));
}

TEST_F(FillExcelTemplateTest, TitleRowOnlyAndMissingTitles) {
    struct Case {
        bool titleRow; // TF_TITLE has the document's row
        QString firstTitle;
    };
    // The order matters: the second round deletes the title row and nothing puts it back within
    // the test.
    for (const Case& c : {Case{true, u"담당"_s}, Case{false, QString()}}) {
        if (!c.titleRow)
            exec(u"DELETE FROM TF_TITLE WHERE TITLE_CD = 'TIT-4'"_s);
        // No result rows at all, which leaves only the fixed parts of the form.
        auto rows = grid({});
        FillDescription d = ledger(rows.get());
        d.headingRow = 6;
        // Stops at the plan, without template or file, so that cells can be checked by index.
        const Excel::TemplateFill fill = BuildTemplateFill(d);
        // Five titles, two headings, four column titles; no result row; no stamp file, no picture.
        ASSERT_EQ(fill.cells.size(), 11);
        // Cells 0 to 4 are the approval titles, 5 and 6 the headings and 7 to 10 the column
        // titles. Without a title row in the database the five cells are still planned, only
        // empty, so the later indexes do not move.
        EXPECT_EQ(fill.cells[0].value.toString(), c.firstTitle);
        EXPECT_EQ(fill.cells[7].row, 6);
        EXPECT_EQ(fill.cells[7].value.toString(), u"접수일자"_s);
        EXPECT_EQ(fill.cells[7].font, (Excel::Font{u"굴림체"_s, 12, Excel::fromExcelColor(16711680), true}));
        EXPECT_EQ(fill.rowHeights.value(6), 20);
        EXPECT_TRUE(fill.pictures.isEmpty());
        ASSERT_EQ(fill.formats.size(), 1);
        // With no rows to stretch over, the format keeps its first row.
        EXPECT_EQ(fill.formats[0].range, Excel::parseRange("A7:D7"));
    }
}

TEST_F(FillExcelTemplateTest, ClosedStoreKeepsTheButtonAndAnUnopenedCopyIsNamed) {
    auto rows = grid({{u"2024-03-01"_s, u"1"_s, u"점검"_s, u"2"_s}});
    g_template.clear(); // the store is closed without a template
    // No template means no fill: the button stays usable, no box appears and no file is left
    // behind.
    EXPECT_FALSE(FillExcelTemplate(ledger(rows.get())));
    EXPECT_TRUE(m_button.isEnabled());
    EXPECT_TRUE(dialogs().records.isEmpty());
    EXPECT_TRUE(QDir(Paths::excelDir()).entryList(QDir::Files).isEmpty());

    // Filled but no spreadsheet program opens it: the copy is kept and the box names it.
    makeTemplate();
    // Makes the shell report that the file could not be opened.
    shell().result = false;
    // Still a success, as the copy is complete; only opening it failed.
    EXPECT_TRUE(FillExcelTemplate(ledger(rows.get())));
    EXPECT_FALSE(m_button.isEnabled());
    ASSERT_EQ(dialogs().messages().size(), 1);
    const QStringList filled = QDir(Paths::excelDir()).entryList(QDir::Files);
    // Exactly one file also confirms that the first attempt left none.
    ASSERT_EQ(filled.size(), 1);
    EXPECT_TRUE(dialogs().messages()[0].text.contains(filled[0]));
}

TEST(FillExcelCellValue, NumbersAndTexts) {
    // The flag in the middle keeps a text as it is, so "12" stays "12". Sixteen digits also stay
    // text, because Excel holds only fifteen and would change the last. Unlike ExportCell with
    // kind Number, "1,234" is not read as a number here.
    const QList<std::tuple<QString, bool, QVariant>> cases{
        {u"12"_s, false, 12.0},
        {u"-3.25"_s, false, -3.25},
        {u"0.5"_s, false, 0.5},
        {u"007"_s, false, u"007"_s},
        {u"1,234"_s, false, u"1,234"_s},
        {u"12"_s, true, u"12"_s},
        {u"2024-03-01"_s, false, u"2024-03-01"_s},
        {u""_s, false, QVariant()},
        {u"1234567890123456"_s, false, u"1234567890123456"_s},
    };
    for (const auto& [text, keep, expected] : cases)
        EXPECT_EQ(CellValue(text, keep, false), expected) << text.toStdString();
    // The last flag removes the carriage return and leaves the line feed.
    EXPECT_EQ(CellValue(u"a\r\nb"_s, false, true), QVariant(u"a\nb"_s));
}

// The grid's columns go into the template as what they hold: a figure column ("1,235,667" and
// "700" alike) as numbers in "#,##0", a date column as dates, a column whose title declares a
// time as times, a text column as texts with their leading zeros. A sum over the figures is the
// grid's total row.
TEST_F(FillExcelTemplateTest, GridColumnsAreWrittenAsTheirKindsAndSumToTheTotal) {
    // Each column contains a value its kind has trouble with: a total label among dates, a dash
    // among figures and an empty time.
    auto rows = grid({{u"2024-03-01"_s, u"00123"_s, u"700"_s, u"09:30"_s},
                      {u"2024-02-29"_s, u"0042"_s, u"1,235,667"_s, u"23:05"_s},
                      {u"2024-03-02"_s, u"7"_s, u"-"_s, u""_s},
                      {u"합계"_s, u""_s, u"1,236,367"_s, u""_s}});
    // The time kind is declared on the model's header, the date kind in the description below, so
    // both ways of naming a kind are covered.
    rows->setHeaderData(3, Qt::Horizontal, int(CellKind::Time), CellKindRole);
    FillDescription d = ledger(rows.get());
    d.kinds = {{0, CellKind::Date}};
    QString written;
    ASSERT_TRUE(FillExcelTemplate(d, &written));

    const TestSupport::FilledBook book(written);
    // Results start at row 7, so grid row 0 is row 7 and the total is row 10. Values that do not
    // fit stay texts in General: the label in A10 and the dash in C9. B9 is a text although "7"
    // could be a number, as its column is listed in textColumns.
    const QList<std::tuple<const char*, QString, QString, QString>> cells{
        {"A7", u"date"_s, u"2024-03-01"_s, u"yyyy-mm-dd"_s},
        {"A8", u"date"_s, u"2024-02-29"_s, u"yyyy-mm-dd"_s},
        {"A10", u"text"_s, u"합계"_s, u"General"_s},
        {"B7", u"text"_s, u"00123"_s, u"General"_s},
        {"B9", u"text"_s, u"7"_s, u"General"_s},
        {"C7", u"number"_s, u"700"_s, u"0"_s}, // as shown, as "1,235,667" is
        {"C8", u"number"_s, u"1235667"_s, u"#,##0"_s},
        {"C9", u"text"_s, u"-"_s, u"General"_s},
        {"D7", u"date"_s, u"09:30:00"_s, u"hh:mm"_s},
        {"D9", u""_s, u""_s, u"General"_s},
    };
    for (const auto& [cell, type, value, format] : cells) {
        const TestSupport::TypedCell t = book.typed(QString::fromLatin1(cell));
        // Type, value and format are compared as one list, so a failure prints all three side by
        // side.
        EXPECT_EQ(QStringList({t.type, t.value, t.format}), QStringList({type, value, format})) << cell;
    }
    // Adds rows 7 to 9 only, leaving the total in row 10 out: 700 + 1,235,667 = 1,236,367, with
    // the dash adding nothing.
    double sum = 0;
    for (const TestSupport::TypedCell& t : book.column(u"C"_s, 7, 9))
        sum += t.number;
    EXPECT_EQ(sum, book.typed(u"C10"_s).number);
    // The fixed number rules out that both sides agree merely because both are 0.
    EXPECT_EQ(sum, 1236367.0);
}
