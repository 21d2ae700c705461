/*
 * Drives the energy readings list and the operating hours list through their own widgets, then
 * compares grid, total label, workbook and printed PDF with rows stored beforehand. SetUp stores a
 * few readings and hours around 2026-03-04 and 2026-03-05. open() shows a screen, sets both of its
 * periods to those two days and keeps it in s. The helpers read s, so a test opens a screen before
 * it reads rows or totals. Query fields and print fields are separate inputs, and a test fills the
 * set it exercises.
 */
#include "MeterRows.h"
#include "common/base/ListModel.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "metering/EOP1021.h"
#include "metering/FEG1021.h"
#include "platform/Excel.h"
#include "platform/NumberFormat.h"
#include "support/PrintedPdf.h"
#include "support/ScreenTesting.h"
#include "support/XlsxLook.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include "common/base/ShownList.h"
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

// Readings of 3-04 and 3-05 (and one of 3-06 outside the period); the one of a lost department
// is never listed.
class ReadingList : public MeterFixture {
protected:
    // The usages 0.5, 10.25 and 1.5 are picked for their rounding: taken to whole numbers half to
    // even they are 0, 10 and 2, which gives the 12 the tests expect. Changing a figure here
    // changes expected texts in several tests.
    void SetUp() override {
        MeterFixture::SetUp();
        reading(QDate(2026, 3, 4), 1, u"GASA001"_s, u"09:00"_s, u"100"_s, u"0.5"_s);
        reading(QDate(2026, 3, 5), 1, u"GASA0011"_s, u"09:00"_s, u"200"_s, u"1.5"_s);
        reading(QDate(2026, 3, 5), 2, u"ELCB001"_s, u"10:00"_s, u"1234.5"_s, u"10.25"_s, u"B"_s);
        // Department X is the lost one. The row lies inside the period, so if it were listed the
        // total would read 21 instead of 12.
        reading(QDate(2026, 3, 5), 3, u"WATX001"_s, u"10:00"_s, u"9"_s, u"9"_s, u"X"_s);
        // One day past the end that open() sets. It shows that the period is closed by its end
        // date, since its usage of 1 would make the total 13.
        reading(QDate(2026, 3, 6), 1, u"GASA001"_s, u"09:00"_s, u"101"_s, u"1"_s);
        hours(QDate(2026, 3, 5), 1, u"AHU-1"_s, u"08:00"_s, u"2.5"_s);
        // The code AHU-10 contains AHU-1, which lets the hours test tell a partial match from an
        // exact one.
        hours(QDate(2026, 3, 5), 2, u"AHU-10"_s, u"08:00"_s, u"3.5"_s);
    }
    // The screens are closed before the base is torn down, so none is still open when the fixture
    // beneath it goes.
    void TearDown() override {
        Screens::closeAll();
        MeterFixture::TearDown();
    }
    // Shows the screen of type T and makes it the one the helpers read. The Q fields bound the
    // query and the P fields the print, so both pairs are set and either can run at once. Opening
    // another screen replaces s.
    template <class T> ReadingEntry* open() {
        s = Screens::showOrCreate<T>();
        for (const char* name : {"ME_QMT_DATE1", "ME_PMT_DATE1"})
            child<MaskEdit>(s, QString::fromLatin1(name))->setMaskText(u"2026-03-04"_s);
        // The end day is inclusive: the readings of 3-05 are expected in the list.
        for (const char* name : {"ME_QMT_DATE2", "ME_PMT_DATE2"})
            child<MaskEdit>(s, QString::fromLatin1(name))->setMaskText(u"2026-03-05"_s);
        return s;
    }
    QComboBox* combo(const QString& name) { return child<QComboBox>(s, name); }
    // "dd code" of the grid's filled rows.
    QStringList gridRows() {
        // Reads the model, so rows scrolled out of view count too. An emptied row still exists in
        // the model and is recognised by its blank date in column 0. "2026-03-04" with GASA001 in
        // column 2 becomes "04 GASA001".
        const QAbstractItemModel* g = s->stringGrid()->model();
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r)
            if (const QString day = g->index(r, 0).data().toString(); !day.isEmpty())
                out << day.right(2) + u" "_s + g->index(r, 2).data().toString();
        return out;
    }
    // The label stays empty until the last row has been read, so an empty text can mean an
    // unfinished list as well as one with no rows.
    QString total() { return child<QLabel>(s, u"ST_EPM_QTY_TOTAL"_s)->text(); }
    // Null until open() has run; combo(), gridRows() and total() use it without a check.
    ReadingEntry* s = nullptr;
};

// Runs the filters and sort choices on one open screen. Each case sets all five inputs again, so
// nothing carries over from the case before except the grid's rows, which the end of the test
// looks at.
TEST_F(ReadingList, FiltersSortItemsAndTheHalfEvenTotal) {
    struct Case {
        const char* what;
        QString code, name, part;
        // Item 0 sorts by date and then code, 1 by code, 2 by name; type 1 turns the order round.
        // The rows expected below fix this meaning, whatever the captions of the radio buttons
        // say.
        int item = 0, type = 0;
        QStringList rows;
        // Left empty beside expected rows, it means the total is not compared in that case. Left
        // empty with no rows, it means the label itself must be empty.
        QString total;
    };
    const QList<Case> cases{
        {"the period by date and code",
         {},
         {},
         {},
         0,
         0,
         {u"04 GASA001"_s, u"05 ELCB001"_s, u"05 GASA0011"_s},
         u"합계 사용량 : 12 루배"_s},
        // Descending reverses the code within each date.
        {"descending",
         {},
         {},
         {},
         0,
         1,
         {u"04 GASA001"_s, u"05 GASA0011"_s, u"05 ELCB001"_s},
         u"합계 사용량 : 12 루배"_s},
        {"\"에너지명\" orders by code",
         {},
         {},
         {},
         1,
         0,
         {u"05 ELCB001"_s, u"04 GASA001"_s, u"05 GASA0011"_s},
         {}},
        {"\"부서코드\" orders by name",
         {},
         {},
         {},
         2,
         0,
         {u"05 GASA0011"_s, u"04 GASA001"_s, u"05 ELCB001"_s},
         {}},
        // 0.5 and 1.5 round to 0 and 2.
        {"code anywhere",
         u"SA0"_s,
         {},
         {},
         0,
         0,
         {u"04 GASA001"_s, u"05 GASA0011"_s},
         u"합계 사용량 : 2 루배"_s},
        {"name anywhere", {}, u"전력"_s, {}, 0, 0, {u"05 ELCB001"_s}, u"합계 사용량 : 10 루배"_s},
        {"department", {}, {}, u"B"_s, 0, 0, {u"05 ELCB001"_s}, {}},
        {"a quote is a value", u"O'K"_s, {}, {}, 0, 0, {}, {}},
    };
    open<TFEG1021_F>();
    for (const Case& c : cases) {
        ed(s, u"ED_QENG_CODE"_s)->setText(c.code);
        combo(u"CB_QENG_NM"_s)->setEditText(c.name);
        ed(s, u"ED_QPART_CD"_s)->setText(c.part);
        setRadio(s, u"Rg_SortItem"_s, c.item);
        setRadio(s, u"Rg_SortType"_s, c.type);
        // The counter is read right before the click, so the difference covers the query alone.
        // One statement has to serve rows and total together; a second one for the sum would fail
        // here.
        const quint64 before = DM->statementCount();
        click(s, u"btnOk"_s);
        EXPECT_EQ(DM->statementCount() - before, 1u) << c.what;
        EXPECT_EQ(gridRows(), c.rows) << c.what;
        if (!c.total.isEmpty() || c.rows.isEmpty()) {
            EXPECT_EQ(total(), c.total) << c.what;
        }
        // Nothing found: the grid keeps its rows, emptied, and there is nothing to export.
        EXPECT_EQ(child<QToolButton>(s, u"BTN_Excel"_s)->isEnabled(), !c.rows.isEmpty()) << c.what;
    }
    // The last case finds nothing, so this single row is the emptied one left by the department
    // case before it.
    EXPECT_EQ(s->stringGrid()->model()->rowCount(), 1); // as many as the last rows found
    EXPECT_TRUE(dialogs().messages().isEmpty());

    // Month 13 does not exist, so the click must end in the box about the period. No box has come
    // up before this point, which is why the whole list of texts can be compared.
    child<MaskEdit>(s, u"ME_QMT_DATE2"_s)->setMaskText(u"2026-13-01"_s);
    click(s, u"btnOk"_s);
    EXPECT_EQ(dialogs().texts(),
              QStringList{u"검침일자가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s});
}

// The code, name and department filters typed to their limit: with the "%" around them the text
// passes its column, and the list still holds what it matches, with no box.
TEST_F(ReadingList, FiltersTypedPastTheirColumnListWhatMatches) {
    struct Case {
        const char* what;
        QString edit, typed;
        QStringList rows;
    };
    // Codes and departments are typed to 20 characters and names to 40: "GASA" and 16 X make 20,
    // 38 percent signs and the two syllables of 전력 make 40. Typed percent signs act as wildcards,
    // so the padded patterns must find the same rows as SA0, 전력 and B alone.
    const QList<Case> cases{
        {"a code no row holds", u"ED_QENG_CODE"_s, u"GASA"_s + QString(16, u'X'), {}},
        {"a code pattern", u"ED_QENG_CODE"_s, u"SA0"_s + QString(17, u'%'), {u"04 GASA001"_s, u"05 GASA0011"_s}},
        {"a name no row holds", u"CB_QENG_NM"_s, QString(40, u'X'), {}},
        {"a name pattern", u"CB_QENG_NM"_s, QString(38, u'%') + u"전력"_s, {u"05 ELCB001"_s}},
        {"a department no row holds", u"ED_QPART_CD"_s, u"B"_s + QString(19, u'X'), {}},
        {"a department pattern", u"ED_QPART_CD"_s, QString(19, u'%') + u"B"_s, {u"05 ELCB001"_s}},
    };
    open<TFEG1021_F>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All three filters are emptied first, because the case fills just one and the text of the
        // previous case would still narrow the list.
        ed(s, u"ED_QENG_CODE"_s)->clear();
        combo(u"CB_QENG_NM"_s)->setEditText({});
        ed(s, u"ED_QPART_CD"_s)->clear();
        // The name filter is a combo box, and the keys have to reach the line edit inside it.
        QLineEdit* e = c.edit.startsWith(u"CB"_s) ? combo(c.edit)->lineEdit() : ed(s, c.edit);
        e->setFocus();
        // Sends each character as typed input, so the edit's own limits on typing apply. Qt has no
        // key for a Hangul syllable, hence the unknown key with the character as its text.
        for (const QChar ch : c.typed)
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        // If the edit had cut the text, the case would go on with a shorter filter and prove
        // nothing about the limit.
        ASSERT_EQ(e->text(), c.typed);
        dialogs().clear();
        click(s, u"btnOk"_s);
        EXPECT_TRUE(dialogs().messages().isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
        EXPECT_EQ(gridRows(), c.rows);
    }
}

// The filters 가스 and A leave GASA001 and GASA0011, whose usages 0.5 and 1.5 give the total of 2.
// The file is read back from disk for its texts, and the page layout is checked on a workbook
// built from the same spec and model.
TEST_F(ReadingList, ExcelListOfTheGrid) {
    open<TFEG1021_F>();
    combo(u"CB_QENG_NM"_s)->setEditText(u"가스"_s);
    ed(s, u"ED_QPART_CD"_s)->setText(u"A"_s);
    click(s, u"btnOk"_s);
    click(s, u"BTN_Excel"_s);
    // A finished export leaves its button disabled.
    EXPECT_FALSE(child<QToolButton>(s, u"BTN_Excel"_s)->isEnabled());
    const QStringList files = QDir(programDir() + u"/ZkExcel"_s).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1) << dialogs().texts().join(u"|"_s).toStdString();
    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(programDir() + u"/ZkExcel/"_s + files.first(), &sheet));
    // Positions are row and column, both from 1. Row 1 is the title, 2 the period, 3 the
    // conditions with the total, 4 the headings, and the data start in row 5. The empty cell at
    // row 7 shows that just two readings were written.
    const QList<QPair<QPair<int, int>, QString>> cells{
        {{1, 1}, u"에너지 사용량 등록조회 LIST"_s},
        {{2, 1}, u"조회기간: 2026-03-04 ~ 2026-03-05"_s},
        {{2, 8}, u"조회일자: "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s)},
        {{3, 1}, u"에너지명(가스)"_s},
        {{3, 4}, u"부서명(시설팀)"_s},
        {{3, 8}, u"합계 사용량 : 2 루배"_s},
        {{4, 1}, u"검침일자"_s},
        {{4, 12}, u"비고"_s},
        {{5, 1}, u"2026-03-04"_s},
        {{5, 3}, u"GASA001"_s},
        {{6, 4}, u"별관 가스"_s},
        {{6, 8}, u"200"_s},
        {{7, 1}, QString()},
    };
    for (const auto& [at, text] : cells)
        EXPECT_EQ(sheet.text(at.first, at.second), text) << at.first << "," << at.second;
    const Excel::Workbook book = ListWorkbook(s->excelSpec(), s->stringGrid()->model(), QDate(2026, 3, 5));
    const Excel::Sheet& sh = book.sheets()[0];
    EXPECT_EQ(sh.page.zoom, 84);
    EXPECT_TRUE(sh.page.landscape);
    EXPECT_EQ(sh.page.left, 50);
    EXPECT_EQ(sh.columnWidth(4), 20);
    EXPECT_EQ(sh.columnWidth(12), 10);
}

// "엑셀" pressed while the list still reads: the sheet's rows and total are of one moment, the total
// waiting for the last row as the screen's own does.
TEST_F(ReadingList, AnExportPressedWhileTheListReadsTakesItsTotal) {
    open<TFEG1021_F>();
    // setWindow belongs to ListModel, so the cast has to succeed before the page size can be
    // changed.
    auto* rows = qobject_cast<ListModel*>(s->queryRows());
    ASSERT_TRUE(rows);
    rows->setWindow(1, 1); // a row a page: the rest is read beside the window
    click(s, u"btnOk"_s);
    // Proves that the read is still under way. With the total already there, the export below
    // would have nothing to wait for.
    ASSERT_TRUE(total().isEmpty());
    click(s, u"BTN_Excel"_s);
    const QStringList files = QDir(programDir() + u"/ZkExcel"_s).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1) << dialogs().texts().join(u"|"_s).toStdString();
    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(programDir() + u"/ZkExcel/"_s + files.first(), &sheet));
    EXPECT_EQ(sheet.text(3, 8), u"합계 사용량 : 12 루배"_s);
    // Four rows of heading and the three readings of the period.
    EXPECT_EQ(sheet.rowCount(), 7);
    // The screen's own total is complete as well once the export has returned.
    EXPECT_EQ(total(), u"합계 사용량 : 12 루배"_s);
}

// The grid shows the readings and hours as whole numbers; the export writes what the database
// holds as number cells in that format, so the sheet shows what the screen shows and sums what
// is stored (usages 0.5, 10.25 and 1.5 sum to 12.25, hours 2.5 and 3.5 to 6).
TEST_F(ReadingList, TheExportKeepsTheStoredFiguresInTheGridsFormat) {
    // The grid rounds a half away from zero, row by row: 0.5 shows as 1 and 2.5 as 3. The total
    // labels take the same figures to 0 and 2, so the shown texts of a column need not add up to
    // its total.
    const struct {
        bool hours;
        QString column;       // the sheet column of the figures
        QStringList shown;    // the grid's texts of that column
        QStringList exported; // "value format" of each row's cell
        double sum;
    } cases[] = {
        {false, u"H"_s, {u"100"_s, u"1,235"_s, u"200"_s}, {u"100 #,##0"_s, u"1234.5 #,##0"_s, u"200 #,##0"_s}, 1534.5},
        {false, u"I"_s, {u"1"_s, u"10"_s, u"2"_s}, {u"0.5 #,##0"_s, u"10.25 #,##0"_s, u"1.5 #,##0"_s}, 12.25},
        {true, u"F"_s, {u"3"_s, u"4"_s}, {u"2.5 #,##0"_s, u"3.5 #,##0"_s}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column.toStdString());
        // Closing everything makes the next open() build a new screen, instead of showing one
        // whose list has already been queried and exported.
        Screens::closeAll();
        if (c.hours)
            open<TEOP1021_F>();
        else
            open<TFEG1021_F>();
        click(s, u"btnOk"_s);
        const int gridColumn = c.column.at(0).unicode() - u'A';
        QStringList shown;
        for (int r = 0; r < c.shown.size(); ++r)
            shown << s->stringGrid()->model()->index(r, gridColumn).data().toString();
        EXPECT_EQ(shown, c.shown);
        // The export hands its file to the shell. Comparing with the earlier number of calls makes
        // sure that the last target belongs to this export.
        const qsizetype before = shell().calls.size();
        click(s, u"BTN_Excel"_s);
        ASSERT_GT(shell().calls.size(), before) << dialogs().texts().join(u'|').toStdString();
        const TestSupport::FilledBook book(shell().calls.last().target);
        QStringList exported;
        double sum = 0;
        for (int r = 0; r < c.exported.size(); ++r) {
            // Data start in sheet row 5, so the three readings of column H are in H5, H6 and H7.
            const TestSupport::TypedCell t = book.typed(c.column + QString::number(5 + r));
            EXPECT_EQ(t.type, u"number"_s);
            exported << t.value + u" "_s + t.format;
            sum += t.number;
        }
        EXPECT_EQ(exported, c.exported);
        // The doubles can be compared exactly, since halves and quarters such as 1534.5 and 12.25
        // have exact binary values.
        EXPECT_EQ(sum, c.sum);
    }
}

// Prints from the P fields, with no query run first. Code GASA and department A leave two
// readings, whose stored usages 0.5 and 1.5 make the 2.00. The expected words are written without
// blanks, the form in which they are looked up in the PDF's text.
TEST_F(ReadingList, ReportPrintsItsConditionsTotalAndCompany) {
    open<TFEG1021_F>();
    const QString pdf = programDir() + u"/readings.pdf"_s;
    ed(s, u"ED_PENG_CODE"_s)->setText(u"GASA"_s);
    ed(s, u"ED_PPART_CD"_s)->setText(u"A"_s);
    ASSERT_TRUE(s->printList(ListOutputMode::Pdf, pdf)) << dialogs().texts().join(u"|"_s).toStdString();
    const QString text = pdfWords(pdf);
    for (const QString& word : {u"에너지사용량현황"_s, u"검침일자:2026-03-04부터2026-03-05까지"_s,
                                u"에너지코드:GASA"_s, u"부서명:시설팀"_s, u"단위:전력[㎾]가스,수도[㎥]"_s,
                                u"전체합계"_s, u"사용량합계"_s, u"2.00"_s, u"한빛병원"_s, u"별관"_s})
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
    // No name was given as a condition, so its caption must be absent.
    EXPECT_FALSE(text.contains(u"에너지명:"_s));
    EXPECT_FALSE(text.contains(u"전기실"_s));

    // A period without readings prints nothing and says nothing.
    child<MaskEdit>(s, u"ME_PMT_DATE1"_s)->setMaskText(u"2026-04-01"_s);
    // An existing period without readings and an impossible date both make printList return false.
    // The box tells them apart: none for April, one for April 31.
    child<MaskEdit>(s, u"ME_PMT_DATE2"_s)->setMaskText(u"2026-04-30"_s);
    EXPECT_FALSE(s->printList(ListOutputMode::Pdf, pdf));
    EXPECT_TRUE(dialogs().messages().isEmpty());
    child<MaskEdit>(s, u"ME_PMT_DATE2"_s)->setMaskText(u"2026-04-31"_s);
    EXPECT_FALSE(s->printList(ListOutputMode::Pdf, pdf));
    EXPECT_EQ(dialogs().texts(),
              QStringList{u"에너지 검침 일자가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s});
}

// Totals are the engine's SUM digit for digit: 10,000 readings of 12,345,678.91 print
// "123,456,789,100.00" (added as doubles they gave ...100.03), and the query's total of the
// usages each taken to a whole number is the engine's sum of them.
TEST_F(ReadingList, TotalsOfTenThousandReadingsAreTheEnginesSum) {
    // Stores 24 readings a day, numbered 1 to 24. The integer division I / 24 gives the day and
    // MOD the number within it: the last one, I = 9999, falls on day 416 as number 16. That is
    // 2028-02-21, inside the period queried below.
    exec(u"EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 10000) DO BEGIN "
         "INSERT INTO TF_ENG_USE (MT_DATE, SEQ_NO, ENG_CODE, PART_CD, PVSD_QTY, TOD_QTY, EPM_QTY, ENG_TIME, BRAN_CD) "
         "VALUES (DATEADD(:I / 24 DAY TO DATE '2027-01-01'), MOD(:I, 24) + 1, 'GASA001', 'A', 0, 12345678.91, "
         "12345678.91, LPAD(MOD(:I, 24), 2, '0') || ':00', 'GAS'); I = I + 1; END END"_s);
    const QString period = u" WHERE MT_DATE BETWEEN '2027-01-01' AND '2028-12-31'"_s;
    const QString engineSum = scalar(u"SELECT SUM(EPM_QTY) FROM TF_ENG_USE"_s + period).toString();
    const QString engineWholes = scalar(u"SELECT SUM(ROUND(EPM_QTY, 0)) FROM TF_ENG_USE"_s + period).toString();
    // 10,000 times 12,345,678.91. It guards the comparisons below against a block that stored
    // fewer rows or other figures.
    ASSERT_EQ(engineSum, u"123456789100"_s); // its stored digits, the scale's zeros trimmed
    open<TFEG1021_F>();
    // Replaces the two days of 2026 that open() has set, for the query and the print alike.
    for (const char* name : {"ME_QMT_DATE1", "ME_PMT_DATE1"})
        child<MaskEdit>(s, QString::fromLatin1(name))->setMaskText(u"2027-01-01"_s);
    for (const char* name : {"ME_QMT_DATE2", "ME_PMT_DATE2"})
        child<MaskEdit>(s, QString::fromLatin1(name))->setMaskText(u"2028-12-31"_s);

    click(s, u"btnOk"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!total().isEmpty(), 120000); // once the last row is read
    EXPECT_EQ(total(), u"합계 사용량 : "_s + NumberFormat::format(u"#,##0"_s, engineWholes) + u" 루배"_s);
    // Each usage is first taken to 12,345,679, so the screen's total is 900 above the stored sum
    // that the report prints.
    EXPECT_EQ(total(), u"합계 사용량 : 123,456,790,000 루배"_s);

    // Printed from page 340 on (the dialog's range), the summary on the last page.
    if (!PrintedPdf::toolsInstalled())
        return;
    // The range starts late to keep the printed file short and ends far beyond the last page, so
    // the summary is in it.
    PrintedPdf::Dialogs* printing = PrintedPdf::install(programDir(), 340, 100000);
    ASSERT_TRUE(s->printList(ListOutputMode::Print)) << printing->texts().join(u"|"_s).toStdString();
    ASSERT_EQ(printing->printed.size(), 1);
    const QString words = pdfWords(printing->printed.first());
    EXPECT_TRUE(words.contains(NumberFormat::format(u"#,##0.00"_s, engineSum))) << words.right(400).toStdString();
    EXPECT_TRUE(words.contains(u"123,456,789,100.00"_s));
    // Fewer than 20 pages shows that the range was applied, while the total above still covers all
    // 10,000 readings.
    EXPECT_LT(PrintedPdf::pageCount(printing->printed.first()), 20);
}

// The same list behaviour on the equipment side, where the code filter matches in part and the
// total counts hours.
TEST_F(ReadingList, OperatingHoursList) {
    open<TEOP1021_F>();
    // The name lists hold the equipment that has hours.
    EXPECT_EQ(combo(u"CB_QEOP_NM"_s)->count(), 2);
    click(s, u"btnOk"_s);
    // The extra parentheses keep the commas of the braced list from being taken as separate macro
    // arguments.
    EXPECT_EQ(gridRows(), (QStringList{u"05 AHU-1"_s, u"05 AHU-10"_s}));
    EXPECT_EQ(total(), u"합계 가동시간 : 6 시간"_s); // 2.5 and 3.5 round to 2 and 4

    // Setting the code is enough to fill in the place beside it; no query is needed for that.
    ed(s, u"ED_QEOP_CODE"_s)->setText(u"AHU-1"_s);
    EXPECT_EQ(child<QLabel>(s, u"LB_QMTR_LOC"_s)->text(), u"지하1층"_s);
    click(s, u"btnOk"_s);
    EXPECT_EQ(gridRows(), (QStringList{u"05 AHU-1"_s, u"05 AHU-10"_s})); // LIKE: AHU-10 holds AHU-1
    // Taken after the second query, so the spec carries the place that belongs to the code typed
    // above.
    ListSpec spec = s->excelSpec();
    const Excel::Workbook book = ListWorkbook(spec, s->stringGrid()->model(), QDate(2026, 3, 5));
    const Excel::Sheet& sh = book.sheets()[0];
    EXPECT_EQ(sh.find(1, 1)->value.toString(), u"장비 가동시간 등록조회"_s);
    EXPECT_EQ(sh.find(3, 1)->value.toString(), u"설치장소(지하1층)"_s); // the place before the name
    EXPECT_EQ(sh.find(3, 5)->value.toString(), u"합계 가동시간 : 6 시간"_s);
    EXPECT_EQ(sh.find(4, 6)->value.toString(), u"가동시간"_s);
    EXPECT_EQ(sh.rowHeight(4), 28);

    const QString pdf = programDir() + u"/hours.pdf"_s;
    // The code was typed into the query field, not the print field, so the report covers both
    // machines: 2.5 and 3.5 make 6.00.
    ASSERT_TRUE(s->printList(ListOutputMode::Pdf, pdf));
    const QString text = pdfWords(pdf);
    for (const QString& word : {u"장비가동시간현황"_s, u"가동일자:2026-03-04부터2026-03-05까지"_s,
                                u"단위:hr"_s, u"가동시간합계"_s, u"6.00"_s})
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
}

} // namespace
