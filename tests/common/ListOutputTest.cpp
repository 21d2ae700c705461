#include "common/output/ListOutput.h"
#include "common/base/Company.h"
#include "common/base/GridModel.h"
#include "common/base/ListModel.h"
#include "common/base/WaitNotice.h"
#include "common/output/FillExcelTemplate.h"
#include "common/statistics/StatGrid.h"
#include "platform/ExcelReadParts.h"
#include "platform/NumberFormat.h"
#include "platform/Paths.h"
#include "platform/SheetRows.h"
#include "platform/Termination.h"
#include "platform/XlsxPackage.h"
#include "support/XlsxLook.h"
#include "support/HeldReading.h"
#include "support/ZovekFixture.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QThread>
#include <QTimer>
#include <QProcess>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableWidget>

using namespace Qt::StringLiterals;

class ListOutputTest : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        if (!m_dm->tableExists("TF_EPM_PS"))
            exec("CREATE TABLE TF_EPM_PS (EPM_CD VARCHAR(10) NOT NULL, EPM_PRC VARCHAR(60) NOT NULL, "
                 "PRIMARY KEY (EPM_CD, EPM_PRC))");
        exec("INSERT INTO TF_EPM_PS (EPM_CD, EPM_PRC) VALUES (?, ?)", {"002", QStringLiteral("을 회사")});
        exec("INSERT INTO TF_EPM_PS (EPM_CD, EPM_PRC) VALUES (?, ?)", {"001", QStringLiteral("(주)한국시설관리")});
    }

    // A data-aware grid's list: 100 departments with an amount.
    std::unique_ptr<QSqlQueryModel> departments() {
        exec("CREATE TABLE T_LIST (CODE VARCHAR(10), NM VARCHAR(40), AMT NUMERIC(15,2))");
        exec("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 100) DO BEGIN "
             "INSERT INTO T_LIST VALUES (LPAD(:I, 3, '0'), '부서' || :I, 1234.5 * :I); I = I + 1; END END");
        auto model = std::make_unique<QSqlQueryModel>();
        QSqlQuery q = m_dm->newQuery();
        EXPECT_TRUE(m_dm->OpenQuery(q, "SELECT CODE, NM, AMT FROM T_LIST ORDER BY CODE"));
        model->setQuery(std::move(q));
        return model;
    }

    static ListSpec spec() {
        ListSpec s;
        s.title = QStringLiteral("접수부서 정보 등록 LIST");
        s.conditions << QStringLiteral("접수부서코드 : 001");
        s.columns << ListColumn {QStringLiteral("부서코드"), 0, 10, Qt::AlignLeft, {}, 0}
                  << ListColumn {QStringLiteral("부서명"), 1, 20, Qt::AlignLeft, {}, 20}
                  << ListColumn {QStringLiteral("금액"), 2, 12, Qt::AlignRight, QStringLiteral("#,##0"), 0};
        s.summaryCount = true;
        s.sheetTitle = QStringLiteral("접수부서 정보 조회 LIST");
        s.sheetCondition = QStringLiteral("접수부서명( 가 )");
        return s;
    }
};

TEST_F(ListOutputTest, CompanyNameIsTheFirstRecordInKeyOrder) {
    EXPECT_EQ(CompanyName(), QStringLiteral("(주)한국시설관리"));
    exec("DELETE FROM TF_EPM_PS");
    EXPECT_EQ(CompanyName(), "");
}

TEST_F(ListOutputTest, ThreePageReportRepeatsHeadersAndFootersAndPrintsToPdf) {
    auto model = departments();
    const QDateTime at(QDate(2024, 3, 1), QTime(9, 30, 0));
    const Report::Layout layout = LayoutListReport(spec(), model.get(), CompanyName(), at);
    ASSERT_EQ(model->rowCount(), 100);
    ASSERT_EQ(layout.pages.size(), 3);
    for (int p = 0; p < 3; ++p) {
        const Report::Page& page = layout.pages[p];
        EXPECT_EQ(page.find(QStringLiteral("접수부서 정보 등록 LIST")).size(), p == 0 ? 1 : 0);
        EXPECT_EQ(page.find(QStringLiteral("인쇄일자 : 2024-03-01 09:30:00")).size(), p == 0 ? 1 : 0);
        EXPECT_EQ(page.texts().count(QStringLiteral("부서코드")), 1) << p;
        EXPECT_EQ(page.find(QStringLiteral("PAGE = %1").arg(p + 1)).size(), 1) << p;
        EXPECT_EQ(page.find(QStringLiteral("(주)한국시설관리")).size(), 1) << p;
    }
    EXPECT_TRUE(layout.pages[0].texts().contains(QStringLiteral("1,235")));    // 1234.5 rounded half up
    EXPECT_TRUE(layout.pages[2].texts().contains(QStringLiteral("123,450")));  // the last row
    EXPECT_TRUE(layout.pages[2].texts().contains(QStringLiteral("100")));      // 합계건수

    const QString pdf = QDir(programDir()).filePath("list.pdf");
    ASSERT_TRUE(PrintListReport(spec(), model.get(), ListOutputMode::Pdf, pdf));
    EXPECT_TRUE(dialogs().records.isEmpty());
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString txt = QDir(programDir()).filePath("list.txt");
    ASSERT_EQ(Shell::DesktopShell().startAndWait(pdftotext, {"-layout", pdf, txt}, programDir()), 0);
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The PDF places words by position: its spaces do not come back as spaces.
    const QString text = QString::fromUtf8(f.readAll()).remove(QRegularExpression("[\\s\\x{1}]"));
    for (const QString& s : {QStringLiteral("접수부서 정보 등록 LIST"), QStringLiteral("부서명"), QStringLiteral("부서100"),
                             QStringLiteral("(주)한국시설관리"), QStringLiteral("PAGE = 3")})
        EXPECT_TRUE(text.contains(QString(s).remove(u' '))) << s.toStdString();
}

TEST_F(ListOutputTest, EmptyListsPrintNothingAndFailuresAreReported) {
    QStandardItemModel empty(0, 3);
    EXPECT_FALSE(PrintListReport(spec(), &empty, ListOutputMode::Pdf, QDir(programDir()).filePath("e.pdf")));
    EXPECT_TRUE(dialogs().records.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(programDir()).filePath("e.pdf")));

    QStandardItemModel one(1, 3);
    one.setItem(0, 0, new QStandardItem("R01"));
    EXPECT_FALSE(PrintListReport(spec(), &one, ListOutputMode::Pdf, "/nonexistent-folder/x.pdf"));
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages()[0].text, QStringLiteral("인쇄도중 에러발생!!!"));
    EXPECT_EQ(dialogs().messages()[0].caption, QStringLiteral("오류"));

    dialogs().clear();
    dialogs().printAnswer = false; // printer set-up cancelled: no box
    EXPECT_FALSE(PrintListReport(spec(), &one, ListOutputMode::Print));
    EXPECT_EQ(dialogs().messages().size(), 0);
}

TEST_F(ListOutputTest, ExcelListHasTitleBlockHeaderRowsAndPageSetUp) {
    QStandardItemModel grid(3, 3);
    const QStringList amounts {"1234.50", "-7", "abc"};
    for (int r = 0; r < 3; ++r) {
        grid.setItem(r, 0, new QStandardItem(QString("00%1").arg(r + 1)));
        grid.setItem(r, 1, new QStandardItem(QStringLiteral("부서 %1").arg(r + 1)));
        grid.setItem(r, 2, new QStandardItem(amounts[r]));
    }
    QString written;
    ASSERT_TRUE(ExportListToExcel(spec(), &grid, &written));
    ASSERT_EQ(shell().calls.size(), 1);
    EXPECT_EQ(shell().calls[0].target, written);
    EXPECT_EQ(QFileInfo(written).absolutePath(), QFileInfo(Paths::excelDir()).absoluteFilePath());

    Excel::SheetData data;
    ASSERT_TRUE(Excel::readSheet(written, &data));
    EXPECT_EQ(data.text(1, 1), QStringLiteral("접수부서 정보 조회 LIST"));
    EXPECT_EQ(data.text(2, 1), QStringLiteral("조회일자: ") + QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(data.text(3, 1), QStringLiteral("접수부서명( 가 )"));
    EXPECT_EQ(data.text(4, 1), QStringLiteral("부서코드"));
    EXPECT_EQ(data.text(4, 3), QStringLiteral("금액"));
    EXPECT_EQ(data.text(5, 1), "001"); // codes stay text
    EXPECT_EQ(data.text(7, 2), QStringLiteral("부서 3"));
    EXPECT_EQ(data.text(5, 3), "1234.5"); // numbers are numbers
    EXPECT_EQ(data.text(6, 3), "-7");
    EXPECT_EQ(data.text(7, 3), "abc");
    EXPECT_EQ(data.rowCount(), 7);

    XlsxPackage pkg;
    ASSERT_TRUE(pkg.open(written, false));
    const QString sheet = QString::fromUtf8(pkg.read(pkg.worksheetPart({}, true)));
    EXPECT_TRUE(sheet.contains(R"(<c r="C5" s=)") && !sheet.contains(R"(<c r="C5" s="\d+" t="s")"));
    EXPECT_TRUE(sheet.contains(R"(ht="28")"));
    EXPECT_TRUE(sheet.contains(R"(paperSize="9")"));
    EXPECT_TRUE(sheet.contains(R"(orientation="portrait")"));
    EXPECT_TRUE(sheet.contains(R"(left="0.738)"));
    EXPECT_TRUE(sheet.contains("&amp;C&amp;P/&amp;N"));
    EXPECT_TRUE(sheet.contains(R"(<col min="2" max="2" width="20)"));
    const QString book = QString::fromUtf8(pkg.read("xl/workbook.xml"));
    EXPECT_TRUE(book.contains("$A:$A,") && book.contains("$4:$4"));
    const QString styles = QString::fromUtf8(pkg.read("xl/styles.xml"));
    EXPECT_TRUE(styles.contains(R"(rgb="FFA6CAF0")"));
    EXPECT_TRUE(styles.contains(R"(style="medium")"));
    EXPECT_TRUE(styles.contains(R"(formatCode="#,##0")"));
}

// Fitted widths: the widest of the title and the texts as shown (numbers in their column's
// format), a Korean character counting two, at most 100; a fixed width stands.
TEST_F(ListOutputTest, ExcelListColumnsFitTheirWidestShownText) {
    QStandardItemModel grid(3, 5);
    const QString longName = QStringLiteral("아주 긴 부서 이름입니다");
    const QVariant rows[3][5] = {{u"001"_s, u"1234567.5"_s, 0.5, u"x"_s, QString(130, u'w')},
                                 {longName, -9876543.25, 12345.125, u"y"_s, u"z"_s},
                                 {QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            grid.setData(grid.index(r, c), rows[r][c]);
    ListSpec s;
    s.title = u"목록"_s;
    s.columns << ListColumn {u"코드"_s, 0, 10, Qt::AlignLeft, {}, 0} << ListColumn {u"금액"_s, 1, 10, Qt::AlignRight, u"#,##0"_s, 0}
              << ListColumn {u"비율"_s, 2, 10, Qt::AlignLeft, {}, 0} << ListColumn {u"비고"_s, 3, 10, Qt::AlignLeft, {}, 15}
              << ListColumn {u"메모"_s, 4, 10, Qt::AlignLeft, {}, 0};
    const Excel::Workbook book = ListWorkbook(s, &grid, QDate(2024, 3, 1));
    const Excel::Sheet& sh = book.sheets()[0];
    const double scale = 10 / 11.0; // the rows' 10 points against the standard 11
    EXPECT_DOUBLE_EQ(sh.columnWidth(1), 23 * scale + 2);  // the long name, Korean counted twice
    EXPECT_DOUBLE_EQ(sh.columnWidth(2), 10 * scale + 2);  // "-9,876,543"
    EXPECT_DOUBLE_EQ(sh.columnWidth(3), 9 * scale + 2);   // "12345.125"
    EXPECT_DOUBLE_EQ(sh.columnWidth(4), 15);
    EXPECT_DOUBLE_EQ(sh.columnWidth(5), 100);
    EXPECT_EQ(sh.find(6, 2)->value, QVariant(-9876543.25));
    EXPECT_EQ(sh.find(5, 2)->style.numberFormat, u"#,##0"_s);
    EXPECT_EQ(sh.find(7, 2)->value, QVariant(QString()));
    EXPECT_EQ(sh.find(7, 5)->style.bottom, Excel::Border::Medium);
}

// Written but not opened (no program for .xlsx): the box names the saved file. Not written:
// the box names the cause.
TEST_F(ListOutputTest, ExcelListNotOpenedNamesTheFileAndNotWrittenNamesTheCause) {
    QStandardItemModel grid(1, 3);
    shell().result = false; // no spreadsheet program to open it
    QString written;
    EXPECT_TRUE(ExportListToExcel(spec(), &grid, &written));
    ASSERT_TRUE(QFile::exists(written));
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_TRUE(dialogs().texts()[0].contains(written)) << dialogs().texts()[0].toStdString();
    EXPECT_TRUE(dialogs().texts()[0].startsWith(QStringLiteral("엑셀 파일을 저장하였습니다.")));
    dialogs().clear();

    // The work folder cannot be made: a file holds its name.
    QDir(programDir() + "/ZkExcel").removeRecursively();
    QFile blocker(programDir() + "/ZkExcel");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ListSpec data = spec();
    EXPECT_FALSE(ExportListToExcel(data, &grid));
    ListSpec strings = spec();
    strings.grid = ListGrid::String;
    EXPECT_FALSE(ExportListToExcel(strings, &grid));
    // Both grids tell the cause, not a missing spreadsheet program.
    ASSERT_EQ(dialogs().messages().size(), 2);
    for (const auto& box : dialogs().messages()) {
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("엑셀 파일을 저장할 폴더(") + QDir::toNativeSeparators(programDir() + "/ZkExcel") +
                                        QStringLiteral(") 자리에 같은 이름의 파일이 있어 저장하지 못했습니다.")))
            << box.text.toStdString();
        EXPECT_EQ(box.caption, QStringLiteral("오류"));
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// An Excel list's cells are what its columns are: the query's figures and dates typed in the
// format the screen shows, codes and names as text (leading zeros kept). A string grid filled
// from the same query, its amounts shown "#,##0", writes the same cells; in both a sum over the
// amount column is the list's total.
TEST_F(ListOutputTest, ExcelListCellsAreTypedAsTheirColumnsAndSumToTheTotal) {
    exec("CREATE TABLE T_TYPED (CODE VARCHAR(10), NM VARCHAR(20), DAY_AT DATE, SEQ INTEGER, PRICE NUMERIC(10,2), "
         "AMT NUMERIC(13,0), HHMM VARCHAR(5), NOTE VARCHAR(20))");
    exec("INSERT INTO T_TYPED VALUES ('00123', '볼트', '2024-03-01', 1, 1234.5, 700, '09:30', '1234')");
    exec("INSERT INTO T_TYPED VALUES ('00124', '너트', '2024-02-29', 2, 0.25, 1235667, '23:05', '')");
    exec("INSERT INTO T_TYPED VALUES ('A-7', '와셔', NULL, 3, 12, 1, NULL, '007')");
    QSqlQuery sums = m_dm->newQuery();
    ASSERT_TRUE(m_dm->OpenQuery(sums, "SELECT SUM(AMT) FROM T_TYPED"));
    ASSERT_TRUE(sums.first());
    const double total = sums.value(0).toDouble();
    ASSERT_EQ(total, 1236368.0);

    auto query = std::make_unique<QSqlQueryModel>();
    QSqlQuery q = m_dm->newQuery();
    ASSERT_TRUE(m_dm->OpenQuery(q, "SELECT CODE, NM, DAY_AT, SEQ, PRICE, AMT, HHMM, NOTE FROM T_TYPED ORDER BY SEQ"));
    query->setQuery(std::move(q));
    // The string grid as the screens fill it: the query's texts, the amounts reformatted.
    QTableWidget grid(0, 8);
    grid.setHorizontalHeaderLabels({u"코드"_s, u"품명"_s, u"일자"_s, u"순번"_s, u"단가"_s, u"금액"_s, u"시간"_s, u"비고"_s});
    FillStringGrid(&grid, query.get(), {0, 1, 2, 3, 4, 5, 6, 7});
    for (int r = 0; r < grid.rowCount(); ++r)
        grid.item(r, 5)->setText(NumberFormat::format(u"#,##0"_s, grid.item(r, 5)->text()));

    ListSpec s;
    s.title = u"자재 LIST"_s;
    const QStringList titles{u"코드"_s, u"품명"_s, u"일자"_s, u"순번"_s, u"단가"_s, u"금액"_s, u"시간"_s, u"비고"_s};
    for (int c = 0; c < 8; ++c)
        s.columns << ListColumn{titles[c], c, 10, Qt::AlignLeft, c == 5 ? u"#,##0"_s : QString()};
    s.columns[6].kind = CellKind::Time; // entered as a time, kept as text in the table

    struct Expected {
        const char* cell;
        QString type, value, format;
    };
    const QList<Expected> cells{
        {"A5", u"text"_s, u"00123"_s, u"General"_s},       {"B5", u"text"_s, u"볼트"_s, u"General"_s},
        {"C5", u"date"_s, u"2024-03-01"_s, u"yyyy-mm-dd"_s}, {"C6", u"date"_s, u"2024-02-29"_s, u"yyyy-mm-dd"_s},
        {"C7", u""_s, u""_s, u"General"_s},                {"D7", u"number"_s, u"3"_s, u"0"_s},
        // The decimals the list shows: 1234.5 and 0.25.
        {"E5", u"number"_s, u"1234.5"_s, u"0.0"_s},       {"E6", u"number"_s, u"0.25"_s, u"0.00"_s},
        {"F5", u"number"_s, u"700"_s, u"#,##0"_s},         {"F6", u"number"_s, u"1235667"_s, u"#,##0"_s},
        {"G5", u"date"_s, u"09:30:00"_s, u"hh:mm"_s},      {"G7", u""_s, u""_s, u"General"_s},
        {"H5", u"text"_s, u"1234"_s, u"General"_s},        {"H7", u"text"_s, u"007"_s, u"General"_s},
    };
    // Each list kept whole and written after, and written out as its rows are read: the same cells.
    for (const auto& [list, rows] : {std::pair<const char*, const QAbstractItemModel*>{"query", query.get()},
                                     {"string grid", grid.model()}})
        for (const bool streamed : {false, true}) {
            const std::string name = std::string(list) + (streamed ? " streamed" : " kept");
            const QString path = QDir(programDir()).filePath(QString::fromStdString(name) + u".xlsx"_s);
            ASSERT_TRUE(streamed ? WriteListWorkbook(s, rows, QDate(2024, 3, 5), path)
                                 : ListWorkbook(s, rows, QDate(2024, 3, 5)).save(path));
            const TestSupport::FilledBook book(path);
            for (const Expected& e : cells) {
                const TestSupport::TypedCell t = book.typed(QString::fromLatin1(e.cell));
                // An empty cell keeps only its style; its value and type are none.
                EXPECT_EQ(QStringList({t.type, t.value}), QStringList({e.type, e.value}))
                    << name << " " << e.cell;
                if (!e.type.isEmpty()) {
                    EXPECT_EQ(t.format, e.format) << name << " " << e.cell;
                }
            }
            // The titles stay texts.
            EXPECT_EQ(book.typed(u"F4"_s).type, u"text"_s);
            double sum = 0;
            for (const TestSupport::TypedCell& t : book.column(u"F"_s, 5, 7)) {
                EXPECT_EQ(t.type, u"number"_s) << name;
                sum += t.number;
            }
            EXPECT_EQ(sum, total) << name;
        }
}

// A figure a grid shows rounded ("1,235" for 1234.5) is exported as the value it stands for, in
// the grid's format: the list of a string grid, the statistics grid and a form's grid and cells
// alike, so the sheet shows what the screen shows and sums what is stored. A cell given a text of
// its own afterwards (a marker, an emptied cell) no longer stands for the value it had.
TEST_F(ListOutputTest, FiguresShownRoundedAreExportedAsTheValuesTheyStandFor) {
    const QVariantList stored{u"1234.50"_s, 0.25, u"12.75"_s};
    const auto shown = [](const QVariant& v) { return NumberFormat::format(u"#,##0"_s, v); };

    // A string grid's list.
    QTableWidget grid(3, 1);
    grid.setHorizontalHeaderLabels({u"사용량"_s});
    for (int r = 0; r < 3; ++r)
        grid.setItem(r, 0, ShownValueItem(shown(stored.at(r)), stored.at(r)));
    ListSpec s;
    s.title = u"사용량 LIST"_s;
    s.columns << ListColumn{u"사용량"_s, 0, 10, Qt::AlignRight, u"#,##0"_s};
    const QString path = QDir(programDir()).filePath(u"shown.xlsx"_s);
    ASSERT_TRUE(ListWorkbook(s, grid.model(), QDate(2024, 3, 5)).save(path));
    const TestSupport::FilledBook book(path);
    QStringList listed;
    double sum = 0;
    for (const TestSupport::TypedCell& t : book.column(u"A"_s, 5, 7)) {
        listed << t.type + u" "_s + t.value + u" "_s + t.format;
        sum += t.number;
    }
    EXPECT_EQ(listed, (QStringList{u"number 1234.5 #,##0"_s, u"number 0.25 #,##0"_s, u"number 12.75 #,##0"_s}));
    EXPECT_EQ(sum, 1247.5);
    EXPECT_EQ(grid.item(0, 0)->text(), u"1,235"_s);

    // The statistics grid: its figures, and a cell whose text replaced its figure.
    StatGrid stats;
    stats.setRowCount(5);
    stats.setColumnCount(2);
    stats.setCell(0, 0, u"월"_s);
    stats.setCell(1, 0, u"사용량"_s);
    for (int r = 0; r < 3; ++r)
        stats.setCell(1, r + 1, shown(stored.at(r)), stored.at(r));
    stats.setCell(1, 4, u"1,235"_s, 1234.5);
    stats.setCell(1, 4, u"7"_s);
    const Excel::Workbook statBook = StatGridWorkbook(stats, StatExcelSpec{}, QDate(2024, 3, 5));
    QStringList counted;
    for (int r = 5; r <= 8; ++r) {
        const Excel::Cell* c = statBook.sheets()[0].find(r, 2);
        ASSERT_TRUE(c);
        counted << c->value.toString() + u" "_s + c->style.numberFormat;
    }
    EXPECT_EQ(counted, (QStringList{u"1234.5 #,##0"_s, u"0.25 #,##0"_s, u"12.75 #,##0"_s, u"7 #,##0"_s}));
    stats.clearCells(1, 1);
    EXPECT_FALSE(stats.model()->index(1, 1).data(StoredValueRole).isValid());

    // A form: the grid's figures and a cell of the screen whose text stands for a sum.
    FillDescription d;
    d.grid = grid.model();
    d.dataStartRow = 5;
    HeadingCell total(2, 3, u"1,247"_s);
    total.kind = CellKind::Number;
    total.stored = u"1247.50"_s;
    d.headings << total;
    const Excel::TemplateFill fill = BuildTemplateFill(d);
    QStringList filled;
    for (const Excel::TemplateCell& c : fill.cells)
        filled << QString::number(c.row) + u" "_s + c.value.toString() + u" "_s + c.numberFormat;
    // Without a declared format, each figure in the one its text shows ("13": "0").
    EXPECT_EQ(filled, (QStringList{u"2 1247.5 #,##0"_s, u"5 1234.5 #,##0"_s, u"6 0.25 0"_s, u"7 12.75 0"_s}));
}

// A list longer than the model's pages is written as it is read, page by page: every row comes
// back from the file, in order, numbers as numbers and texts (codes with their zeros, leading
// blanks, a text that looks like a formula) as they stand; the framed last row is the list's last.
TEST_F(ListOutputTest, ExportedListLongerThanAPageReadsBackWhole) {
    const int count = ListModel::PageRows * 2 + 77;
    exec("CREATE TABLE T_LONG (CODE VARCHAR(10), NM VARCHAR(40), AMT NUMERIC(15,2))");
    exec(
        u"EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
        "INSERT INTO T_LONG VALUES (LPAD(:I, 5, '0'), IIF(MOD(:I, 100) = 0, '=SUM(A1:A9)', '  부서 ' || :I), "
        ":I * 1234.25 - 500000); I = I + 1; END END"_s.arg(count));
    ListModel model;
    TestSupport::HeldReading held;
    ASSERT_TRUE(OpenListModel(&model, u"SELECT CODE, NM, AMT FROM T_LONG ORDER BY CODE"_s, {},
                              {u"코드"_s, u"부서명"_s, u"금액"_s}));
    ASSERT_LT(model.heldRows(), count); // the list is read as the export needs it
    held.release();

    ListSpec s = spec();
    const QString path = QDir(programDir()).filePath(u"long.xlsx"_s);
    QString error;
    ASSERT_TRUE(WriteListWorkbook(s, &model, QDate(2024, 3, 5), path, &error)) << error.toStdString();

    // Our reader: every row, in order, as the sheet shows it.
    QList<QStringList> rows;
    QString readError;
    ASSERT_TRUE(Excel::readSheetRows(
        path,
        [&](int row, const QStringList& cells) {
            if (row > s.headerRow)
                rows << cells;
            return true;
        },
        &readError))
        << readError.toStdString();
    ASSERT_EQ(rows.size(), count);
    for (int i = 0; i < count; ++i) {
        const int n = i + 1;
        const QString name = n % 100 == 0 ? u"=SUM(A1:A9)"_s : u"  부서 %1"_s.arg(n);
        ASSERT_EQ(rows[i], (QStringList{u"%1"_s.arg(n, 5, 10, QChar(u'0')), name,
                                        Excel::detail::plainNumber(n * 1234.25 - 500000)}))
            << "row " << n;
    }

    // The cells' types and the frame as the file holds them.
    const TestSupport::FilledBook book(path);
    const int last = s.headerRow + count;
    for (const int row : {s.headerRow + 1, s.headerRow + ListModel::PageRows + 1, last}) {
        EXPECT_EQ(book.typed(u"A%1"_s.arg(row)).type, u"text"_s) << row;
        EXPECT_EQ(book.typed(u"B%1"_s.arg(row)).type, u"text"_s) << row;
        EXPECT_EQ(book.typed(u"C%1"_s.arg(row)).type, u"number"_s) << row;
    }
    XlsxPackage pkg;
    ASSERT_TRUE(pkg.open(path, false));
    const QString sheet = QString::fromUtf8(pkg.read(pkg.worksheetPart({}, true)));
    EXPECT_FALSE(sheet.contains(u"<f>"_s));
    EXPECT_TRUE(sheet.contains(u"<col min=\"2\" max=\"2\" width=\"20"_s));
    EXPECT_EQ(book.typed(u"C%1"_s.arg(last)).format, u"#,##0"_s);

    // A spreadsheet library of another make reads the same rows, where one is installed.
    QProcess python;
    python.start(u"/usr/bin/python3"_s, {u"-c"_s, uR"(import sys
try:
    import openpyxl
except ImportError:
    sys.exit(3)
rows = list(openpyxl.load_workbook(sys.argv[1]).active.iter_rows(min_row=int(sys.argv[2]), values_only=True))
texts = sum(1 for r in rows if isinstance(r[0], str) and isinstance(r[1], str))
numbers = [r[2] for r in rows if isinstance(r[2], (int, float))]
print(len(rows), texts, len(numbers), int(sum(numbers) * 4), rows[0][0], rows[-1][0]))"_s,
                                         path, QString::number(s.headerRow + 1)});
    if (!python.waitForFinished(120000) || python.exitCode() == 3 ||
        python.error() == QProcess::FailedToStart)
        return; // no such library here
    const qint64 quarters = qint64(count) * (count + 1) / 2 * 4937 - qint64(count) * 2000000;
    EXPECT_EQ(python.readAllStandardOutput().trimmed().toStdString(),
              u"%1 %1 %1 %2 00001 %3"_s.arg(count).arg(quarters).arg(count, 5, 10, QChar(u'0')).toStdString())
        << python.readAllStandardError().toStdString();
}

namespace {

QLabel* shownWaitNotice() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"WaitNotice"_s && w->isVisible())
            return qobject_cast<QLabel*>(w);
    return nullptr;
}

// A list of `rows` rows as a string grid holds it.
std::unique_ptr<QStandardItemModel> textRows(int rows) {
    auto m = std::make_unique<QStandardItemModel>(rows, 3);
    for (int r = 0; r < rows; ++r) {
        m->setItem(r, 0, new QStandardItem(u"%1"_s.arg(r + 1, 5, 10, QChar(u'0'))));
        m->setItem(r, 1, new QStandardItem(u"부서 %1"_s.arg(r + 1)));
        m->setItem(r, 2, new QStandardItem(QString::number(r + 1)));
    }
    return m;
}

// The workbooks and what is being written in the work folder.
QStringList workFiles() { return QDir(Paths::excelDir()).entryList(QDir::Files | QDir::Hidden); }

} // namespace

// An export keeps the window's thread turning while it reads its rows: a timer set as it begins
// fires before it ends, and once it has taken a second the wait notice says what it does, gone
// again with the export. Each row waits a moment only until both were seen.
TEST_F(ListOutputTest, AnExportRunsBesideTheWindowWithTheWaitNotice) {
    WaitNotice::install();
    const int rows = 3000;
    auto model = textRows(rows);
    int firedAt = -1, reading = -1;
    QString notice;
    ExportRowHookForTests() = [&](int row) {
        reading = row;
        if (row == 0)
            QTimer::singleShot(0, [&firedAt, &reading] { firedAt = reading; });
        if (QLabel* shown = shownWaitNotice(); shown && notice.isEmpty())
            notice = shown->text();
        if (firedAt < 0 || notice.isEmpty())
            QThread::msleep(2);
    };
    QString written;
    const bool ok = ExportListToExcel(spec(), model.get(), &written);
    ExportRowHookForTests() = {};
    ASSERT_TRUE(ok) << dialogs().texts().join(u'|').toStdString();
    EXPECT_GE(firedAt, 0);
    EXPECT_EQ(notice, u"엑셀 파일을 만드는 중입니다. 잠시만 기다리세요."_s);
    EXPECT_EQ(shownWaitNotice(), nullptr);
    EXPECT_EQ(workFiles(), QStringList{QFileInfo(written).fileName()});
    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(written, &sheet));
    EXPECT_EQ(sheet.rowCount(), 4 + rows);
    EXPECT_EQ(sheet.text(4 + rows, 2), u"부서 %1"_s.arg(rows));
}

// An export stops where it is when the program is ending (a signal, the main window closed) or
// the list goes with its screen: no box, no workbook and nothing half written is left.
TEST_F(ListOutputTest, AnExportStopsWithNothingLeftWhenTheProgramEndsOrItsListGoes) {
    for (const bool ending : {true, false}) {
        SCOPED_TRACE(ending ? "the program ends" : "the list goes");
        auto model = textRows(2000);
        bool wasWriting = false;
        ExportRowHookForTests() = [&](int row) {
            if (row != 1000)
                return;
            wasWriting = true;
            if (ending)
                Termination::markEnding();
            else
                model.reset();
        };
        QString written;
        const bool ok = ExportListToExcel(spec(), model.get(), &written);
        ExportRowHookForTests() = {};
        Termination::markEnding(false);
        EXPECT_TRUE(wasWriting);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(dialogs().messages().isEmpty()) << dialogs().texts().join(u'|').toStdString();
        EXPECT_TRUE(shell().calls.isEmpty());
        EXPECT_EQ(workFiles(), QStringList());
    }
}
