/*
 * Exports the point table screens with their Excel button and reads the saved workbooks back, as
 * cell texts through Excel::readSheet() and as fonts, borders and number types through FilledBook.
 * The monthly and hourly screens build a new workbook, while the daily ones fill a stored
 * template. A finished export disables the button and a new query enables it again, so each export
 * here follows a query. The path of the workbook comes from the recorded call that asks the shell
 * to open it. The last test covers exports that end without a file.
 */
#include "PointTableFixture.h"
#include "platform/Excel.h"
#include "support/TemplateStoreStandIn.h"
#include "support/XlsxLook.h"

#include <QDir>
#include <QFile>
#include <QLabel>

using namespace ScreenTesting;
using TestSupport::FilledBook;

namespace {

class PointTableExports : public PointTables {
protected:
    void SetUp() override {
        PointTables::SetUp();
        TestSupport::standInTemplateStore();
    }
    void TearDown() override {
        // The stored path is shared by the tests, so it is emptied here; the test of an export
        // without a template relies on finding none.
        TestSupport::storedTemplate().clear();
        PointTables::TearDown();
    }
    // The name is set on every call, so leaving it out clears the name of the query before.
    void query(const QString& from, const QString& to, const QString& name = {}) {
        range(from, to);
        names()->setEditText(name);
        click(s, u"btnOk"_s);
    }
    // "엑셀"; the path of the workbook the shell was asked to open, or "" when none.
    QString exportGrid() {
        // Counting the calls before the click keeps the path of an earlier export from being
        // returned when this one opens nothing.
        const qsizetype before = shell().calls.size();
        click(s, u"Btn_Excel"_s);
        return shell().calls.size() > before ? shell().calls.last().target : QString();
    }
    Excel::SheetData read(const QString& path) {
        Excel::SheetData sheet;
        QString error;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value; after a failure the caller compares against whatever the sheet holds.
        EXPECT_TRUE(Excel::readSheet(path, &sheet, &error)) << error.toStdString();
        return sheet;
    }
    QString today() const { return QDate::currentDate().toString(u"yyyy-MM-dd"_s); }
};

// The borders of a cell, left, right, top, bottom.
QString frame(const FilledBook& book, const QString& cell) {
    // The four styles are joined by single blanks, so a cell without borders gives three blanks
    // and not an empty string.
    const TestSupport::CellLook l = book.look(cell);
    return QStringList{l.left, l.right, l.top, l.bottom}.join(u' ');
}

TEST_F(PointTableExports, NewWorkbookOfTheMonthlyAndHourlyTables) {
    struct Member {
        QString screen, part;
        QStringList titles; // A1, A2, the query date, A3, E3
        QString dateCell;
        QString lastColumn;
        QString headingFont, dataFont;
        QList<std::pair<QString, double>> widths;
        // Page margins in points.
        double left, right;
    };
    // The monthly sheet ends at P and the hourly one at AB: three leading columns, then D to O for
    // twelve months or D to AA for twenty-four hours, then the total. The hours case has no
    // department, so its E3 stays empty.
    const QList<Member> members{
        {u"TFEG1031_F"_s,
         u"A"_s,
         {u"검침 장소별 월 에너지 사용량 조회"_s, u"조회기간: 2025-01-01 ~ 2026-12-31"_s,
          u"조회일자: "_s + today(), u"에너지명(본관)"_s, u"부서명(시설팀)"_s},
         u"H2"_s,
         u"P"_s,
         u"굴림체 12 bold"_s,
         u"굴림체 10"_s,
         {{u"C"_s, 12}, {u"D"_s, 6}, {u"O"_s, 6}, {u"P"_s, 8}},
         53.2,
         14},
        {u"TEOP1036_F"_s,
         {},
         {u"설치장소 시간별 가동시간 조회"_s, u"조회기간: 2025-01-01 ~ 2026-12-31"_s, u"조회일자: "_s + today(),
          u"장비명(본관)"_s, QString()},
         u"U2"_s,
         u"AB"_s,
         u"굴림체 8 bold"_s,
         u"굴림체 8"_s,
         {{u"A"_s, 7}, {u"B"_s, 6}, {u"C"_s, 9}, {u"D"_s, 3}, {u"AA"_s, 3}, {u"AB"_s, 6}},
         42,
         17},
    };
    for (const Member& m : members) {
        const std::string what = m.screen.toStdString();
        open(m.screen);
        if (!m.part.isEmpty())
            ed(s, u"ED_PART_CD"_s)->setText(m.part);
        query(u"2025-01-01"_s, u"2026-12-31"_s, u"본관"_s);
        const StatGrid* g = s->grid();
        // Heading, total and two points. The fixed addresses below rest on this: they land in
        // sheet rows 4, 5, 6 and 7.
        ASSERT_EQ(g->rowCount(), 4) << what;
        const QString path = exportGrid();
        ASSERT_FALSE(path.isEmpty()) << what << dialogs().texts().join(u'|').toStdString();
        EXPECT_TRUE(path.startsWith(programDir() + u"/ZkExcel/"_s)) << what;
        EXPECT_FALSE(excelEnabled()) << what;

        const Excel::SheetData sheet = read(path);
        int dateRow = 0, dateCol = 0;
        // Turns an address into a row and column counted from 1, so H2 becomes row 2, column 8.
        Excel::parseCell(m.dateCell, &dateRow, &dateCol);
        EXPECT_EQ((QStringList{sheet.text(1, 1), sheet.text(2, 1), sheet.text(dateRow, dateCol), sheet.text(3, 1),
                               sheet.text(3, 5)}),
                  m.titles)
            << what;
        // Grid row g in sheet row g + 4, every cell as the grid's text.
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < g->columnCount(); ++c)
                EXPECT_EQ(sheet.text(r + 4, c + 1), g->cell(c, r)) << what << " row " << r << " column " << c;
        // Three title rows and the four grid rows, with nothing after them.
        EXPECT_EQ(sheet.rowCount(), 7) << what;

        const FilledBook book(path);
        const QString last = m.lastColumn;
        const TestSupport::CellLook heading = book.look(u"B4"_s);
        EXPECT_EQ((QStringList{heading.font, heading.colour, heading.fill, heading.horizontal}),
                  (QStringList{m.headingFont, u"FF0000FF"_s, u"FFA6CAF0"_s, u"center"_s}))
            << what;
        EXPECT_EQ(book.rowHeight(4), 20) << what;
        // B6 is in the first point's row, below the heading and the total.
        const TestSupport::CellLook data = book.look(u"B6"_s);
        EXPECT_EQ((QStringList{data.font, data.vertical, data.shrink ? u"shrink"_s : QString()}),
                  (QStringList{m.dataFont, u"center"_s, u"shrink"_s}))
            << what;
        EXPECT_FALSE(data.number) << what;
        // The figures are numbers in "#,##0", the codes texts; the points' totals add up to the
        // total row's.
        const TestSupport::TypedCell total = book.typed(last + u"5"_s);
        EXPECT_EQ(total.type + u' ' + total.format, u"number #,##0"_s) << what;
        EXPECT_EQ(book.typed(u"A6"_s).type, u"text"_s) << what;
        // Rows 6 and 7 are the two points; the total row above them is left out so that it is not
        // added to itself.
        const QList<TestSupport::TypedCell> points = book.column(last, 6, 7);
        EXPECT_EQ(points[0].number + points[1].number, total.number) << what;
        // Keeps the sum check from passing on zeros alone.
        EXPECT_GT(total.number, 0) << what;
        // The heading row and the block under it framed in medium lines, thin inside.
        EXPECT_EQ(frame(book, u"A4"_s), u"medium thin medium medium"_s) << what;
        EXPECT_EQ(frame(book, last + u"4"_s), u"thin medium medium medium"_s) << what;
        EXPECT_EQ(frame(book, u"B6"_s), u"thin thin thin thin"_s) << what;
        EXPECT_EQ(frame(book, last + u"7"_s), u"thin medium thin medium"_s) << what;
        for (const auto& [column, width] : m.widths) {
            int row = 0, col = 0;
            // The width list names columns only, so a row number is added to make an address that
            // parseCell() can read.
            Excel::parseCell(column + u"1"_s, &row, &col);
            EXPECT_NEAR(book.columnWidth(col), width, 0.72) << what << " " << column.toStdString();
        }
        // The file stores margins in inches, and 72 points make an inch.
        EXPECT_NEAR(book.margin("left") * 72, m.left, 0.1) << what;
        EXPECT_NEAR(book.margin("right") * 72, m.right, 0.1) << what;
        EXPECT_NEAR(book.margin("top") * 72, 70, 0.1) << what;
        // Paper size 9 is A4 in the workbook format.
        EXPECT_EQ(book.pageSetup("orientation") + book.pageSetup("paperSize"), u"landscape9"_s) << what;
        XlsxPackage pkg;
        ASSERT_TRUE(pkg.open(path, false));
        // The rows and columns repeated on each printed page are kept as a defined name in the
        // workbook part, so its XML is searched: column A and heading row 4.
        const QString workbook = QString::fromUtf8(pkg.read(u"xl/workbook.xml"_s));
        EXPECT_TRUE(workbook.contains(u"$A:$A"_s) && workbook.contains(u"$4:$4"_s)) << what;

        // A query with points, then one without: the next export has rows 4 and 5 alone.
        query(u"2025-01-01"_s, u"2026-12-31"_s, u"본관"_s);
        // The points of the query before must not leave rows behind in the grid or the sheet.
        query(u"2025-01-01"_s, u"2026-12-31"_s, u"없는 이름"_s);
        ASSERT_TRUE(excelEnabled()) << what;
        const QString emptyPath = exportGrid();
        const Excel::SheetData empty = read(emptyPath);
        EXPECT_EQ(empty.rowCount(), 5) << what;
        EXPECT_EQ(empty.text(5, 1), u"합계"_s) << what;
        // With no points the total row is also the last row of the block, so its lower border is
        // the medium one.
        EXPECT_EQ(frame(FilledBook(emptyPath), u"A5"_s), u"medium thin thin medium"_s) << what;
        // The next member starts with a newly opened screen.
        Screens::closeAll();
    }
}

TEST_F(PointTableExports, DailyTablesFillTheStoredTemplate) {
    // The organisation's daily form: headings in row 4, rows of an earlier use below, a note under them.
    Excel::Workbook form;
    // The form is built so that each part shows what an export does to it: A1 is replaced by the
    // title, D4 is kept, the old rows 5 to 8 are overwritten and the note in row 9 survives. E3 is
    // replaced on the energy screen and kept on the hours screen, which has no department to
    // write.
    Excel::Sheet& sh = form.addSheet(u"일보"_s);
    sh.set(1, 1, u"양식"_s);
    sh.set(3, 5, u"부서"_s);
    sh.set(4, 1, u"코드"_s);
    sh.set(4, 4, u"01일\n16일"_s);
    for (int r = 5; r <= 8; ++r)
        sh.set(r, 1, u"이전"_s);
    sh.set(9, 1, u"비고"_s);
    TestSupport::storedTemplate() = QDir(programDir()).filePath(u"daily.xlsx"_s);
    ASSERT_TRUE(form.save(TestSupport::storedTemplate()));

    struct Member {
        QString screen;
        QString a3, e3;
    };
    for (const Member& m : {Member{u"TFEG1034_F"_s, u"에너지명()"_s, u"부서명()"_s},
                            Member{u"TEOP1034_F"_s, u"장비명()"_s, u"부서"_s}}) {
        const std::string what = m.screen.toStdString();
        open(m.screen);
        query(u"2026-01-01"_s, u"2026-02-28"_s);
        // Heading, total and three points, which fill sheet rows 4 to 8 and so end right above the
        // note.
        ASSERT_EQ(s->grid()->rowCount(), 5) << what;

        const QString path = exportGrid();
        ASSERT_FALSE(path.isEmpty()) << what << dialogs().texts().join(u'|').toStdString();
        EXPECT_FALSE(excelEnabled()) << what;
        const Excel::SheetData sheet = read(path);
        // Columns D to R each hold two days, day c - 3 over day c + 12 for sheet column c: H is
        // column 8, so day 5 over day 20. S holds day 31 and T the total. In the total row 8 in H
        // and 4 in P make the 12 in T.
        const QList<std::pair<QString, QString>> cells{
            {u"A1"_s, s->decl().title},
            {u"A2"_s, u"조회기간: 2026-01-01 ~ 2026-02-28"_s},
            {u"H2"_s, u"조회일자: "_s + today()},
            {u"A3"_s, m.a3},
            {u"E3"_s, m.e3},
            {u"D4"_s, u"01일\n16일"_s}, // the template's own
            // The total row: day 5 with day 20, day 13 with day 28, day 31 alone, then the total.
            {u"A5"_s, u"합계"_s},
            {u"D5"_s, u"0\n0"_s},
            {u"H5"_s, u"8\n0"_s},
            {u"P5"_s, u"0\n4"_s},
            {u"R5"_s, u"0\n0"_s},
            {u"S5"_s, u"0"_s},
            {u"T5"_s, u"12"_s},
            {u"A6"_s, u"P1"_s},
            {u"B6"_s, u"본관"_s},
            {u"C6"_s, u"기계실"_s},
            {u"H6"_s, u"6\n0"_s},
            {u"T6"_s, u"6"_s},
            {u"A8"_s, u"P3"_s},
            {u"P8"_s, u"0\n4"_s},
            {u"A9"_s, u"비고"_s}, // below the rows, the template stays
            {u"U5"_s, QString()},
        };
        for (const auto& [cell, text] : cells) {
            int row = 0, col = 0;
            Excel::parseCell(cell, &row, &col);
            EXPECT_EQ(sheet.text(row, col), text) << what << " " << cell.toStdString();
        }
        const FilledBook book(path);
        // Two days in a cell stay the text shown; a day alone and the total are figures.
        for (const auto& [cell, type, format] :
             {std::tuple{"H5", "text", "General"}, std::tuple{"S6", "number", "#,##0"}, std::tuple{"T6", "number", "#,##0"}}) {
            // "8\n0" in H5 cannot be a number, so the cell is text in the General format.
            const TestSupport::TypedCell t = book.typed(QString::fromLatin1(cell));
            EXPECT_EQ(t.type + u' ' + t.format, QString::fromLatin1(type) + u' ' + QString::fromLatin1(format))
                << what << " " << cell;
        }
        // The total column is bold and blue in the point rows too, while the day cells beside it
        // are plain.
        const TestSupport::CellLook total = book.look(u"T7"_s);
        EXPECT_EQ(total.font + u' ' + total.colour, u"굴림체 10 bold FF0000FF"_s) << what;
        const TestSupport::CellLook day = book.look(u"H7"_s);
        EXPECT_EQ((QStringList{day.font, day.horizontal, day.vertical}),
                  (QStringList{u"굴림체 10"_s, u"general"_s, u"center"_s}))
            << what;
        EXPECT_TRUE(day.shrink) << what;
        EXPECT_EQ(book.look(u"D4"_s).horizontal, u"center"_s) << what;
        EXPECT_EQ(frame(book, u"A4"_s), u"medium thin medium medium"_s) << what;
        EXPECT_EQ(frame(book, u"T4"_s), u"thin medium medium medium"_s) << what;
        EXPECT_EQ(frame(book, u"B6"_s), u"thin thin thin thin"_s) << what;
        // T8 is the lower right corner, so the frame closes at the last point.
        EXPECT_EQ(frame(book, u"T8"_s), u"thin medium thin medium"_s) << what;
        // The note's row gets no borders, since the frame covers the table alone.
        EXPECT_EQ(frame(book, u"A9"_s), QString(u"   "_s)) << what;
        Screens::closeAll();
    }
}

TEST_F(PointTableExports, AnExportThatEndsEarlyLeavesExcelEnabled) {
    // The store closed without a template: nothing is written, no box.
    open(u"TFEG1034_F"_s);
    // No template path is set in this test, so the store returns without one.
    query(u"2026-01-01"_s, u"2026-01-31"_s);
    EXPECT_EQ(exportGrid(), QString());
    EXPECT_TRUE(excelEnabled());
    EXPECT_TRUE(dialogs().messages().isEmpty());
    // A missing folder lists no files either, so this holds whether or not the export made it.
    EXPECT_TRUE(QDir(programDir() + u"/ZkExcel"_s).entryList(QDir::Files).isEmpty());

    // A workbook that cannot be written (a file holds the work folder's name): the box names the
    // cause, and "엑셀" stays.
    open(u"TFEG1031_F"_s);
    // This screen builds its workbook without a template, so the export gets as far as saving.
    query(u"2026-01-01"_s, u"2026-01-31"_s);
    // The folder has to go first, or the file below could not take its name.
    QDir(programDir() + u"/ZkExcel"_s).removeRecursively();
    QFile blocker(programDir() + u"/ZkExcel"_s);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    click(s, u"Btn_Excel"_s);
    // Exactly one box also confirms that the export without a template added none.
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts()[0].contains(u"같은 이름의 파일이 있어 저장하지 못했습니다"_s)) << dialogs().texts()[0].toStdString();
    // The button goes off only after a finished export, so the user can try again without a new
    // query.
    EXPECT_TRUE(excelEnabled());
}

} // namespace
