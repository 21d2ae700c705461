/*
 * Exercises the workbook code from building a sheet in memory to files on disk and back. Workbooks
 * are built through Sheet, saved, then checked twice over: readSheet() gives the values, merges
 * and pictures, while XlsxPackage exposes the raw XML for what readSheet() is not asked about,
 * such as styles and page set-up. Other tests follow the way a workbook gets its name in the work
 * folder and is handed to the shell, whose calls the fixture records. Files go to programDir() or
 * Paths::excelDir(), and a save has to succeed before its file is read.
 */
#include "platform/Excel.h"
#include "platform/Jpeg.h"
#include "platform/PartFiles.h"
#include "platform/Paths.h"
#include "platform/XlsxPackage.h"
#include "support/ZovekFixture.h"

#include <QDir>
#include <QStandardPaths>

using namespace Excel;

// Supplies the tests with a fixture without a database, coloured JPEG stamps and one workbook rich
// in features, which both the read-back test and the Calc test use.
class ExcelTest : public ZovekFixture {
protected:
    void SetUp() override {
        // Both flags are set before the base SetUp() runs, so that they are in place when it
        // prepares the fixture.
        m_withDatabase = false;
        m_createDM = false;
        ZovekFixture::SetUp();
    }
    // The image is 120 by 80 pixels, but its size on a sheet comes from the points given in the
    // Picture: the same stamp is placed at 60 by 40 in one test and 50 by 30 in another.
    QString stamp(const QString& name, const QColor& colour) {
        QImage img(120, 80, QImage::Format_RGB32);
        img.fill(colour);
        const QString path = QDir(programDir()).filePath(name);
        EXPECT_TRUE(Jpeg::encodeFile(img, path));
        return path;
    }
    // Every cell feature the exports use, on one sheet.
    Workbook fullBook() {
        Workbook book;
        Sheet& sh = book.addSheet(QStringLiteral("목록"));
        Style title;
        // Excel colours keep red in the lowest byte. 16711680 is 0xFF0000, so blue is 255 and red
        // is 0, which the styles part must show as FF0000FF.
        title.font = Font {QStringLiteral("굴림체"), 24, fromExcelColor(16711680), true};
        sh.set(1, 1, QStringLiteral("접수부서 정보 조회 LIST"), title);
        sh.merge(parseRange("A1:D1"));
        sh.set(2, 1, QStringLiteral("조회일자: 2024-03-01"));
        sh.set(4, 1, QStringLiteral("부서코드"));
        sh.set(4, 2, QStringLiteral("금액"));
        sh.set(4, 3, QStringLiteral("일자"));
        sh.set(4, 4, QStringLiteral("비고"));
        // 15780518 is 0xF0CAA6, that is blue F0, green CA and red A6, so the file must hold
        // FFA6CAF0.
        sh.setFill(parseRange("A4:D4"), fromExcelColor(15780518));
        sh.setAlignment(parseRange("A4:D4"), HAlign::Center, VAlign::Center);
        sh.set(5, 1, QStringLiteral("R01"));
        sh.set(5, 2, 1234567.5);
        // The format changes only the display: the cell still reads back as 1234567.5, with its
        // fraction.
        sh.cell(5, 2).style.numberFormat = QStringLiteral("#,##0");
        sh.set(5, 3, QDate(2024, 3, 1));
        sh.set(5, 4, QStringLiteral("=SUM(B5)")); // text stays text
        sh.set(6, 1, QStringLiteral("R02"));
        sh.set(6, 2, 42);
        sh.cell(6, 4).style.wrap = true;
        sh.cell(6, 3).style.shrink = true; // (wrapping and shrinking exclude each other)
        sh.setBorders(parseRange("A4:D6"), Border::Medium, Border::Thin);
        // Row 6 is the last row of the bordered range and has just received a medium bottom line.
        // These two single-cell borders must therefore come after setBorders(), which would
        // otherwise overwrite them.
        sh.cell(6, 1).style.bottom = Border::Double;
        sh.cell(6, 2).style.bottom = Border::Dashed;
        sh.setRowHeight(4, 28);
        sh.setColumnWidth(2, 20);
        // Fitting runs after the cells are filled, since it measures their contents. Column 2
        // already has a width and keeps it.
        sh.autofit();
        sh.addPicture(Picture {8, 2, stamp("seal.jpg", Qt::red), {}, 60, 40});
        sh.page.landscape = true;
        // Row 4 and column 1 repeat on each printed page. They end up in the workbook part as
        // $4:$4 and $A:$A, not in the sheet's own XML.
        sh.page.firstTitleRow = sh.page.lastTitleRow = 4;
        sh.page.firstTitleCol = sh.page.lastTitleCol = 1;
        // The footer codes centre the page number and the page count, as in 1/3. The ampersands
        // have to be escaped in the XML, so the test looks for &amp;C&amp;P/&amp;N.
        sh.page.footer = QStringLiteral("&C&P/&N");
        return book;
    }
};

TEST_F(ExcelTest, WrittenWorkbookReadsBackWithValuesMergesAndPictures) {
    Workbook book = fullBook();
    const Sheet& sh = book.sheets()[0];
    EXPECT_EQ(sh.columnWidth(2), 20);                       // a given width is kept by autofit
    EXPECT_GE(sh.columnWidth(4), displayWidth("=SUM(B5)")); // fitted
    // A Hangul syllable counts as two columns and a Latin letter as one: 2 + 2 + 1 = 5.
    EXPECT_EQ(displayWidth(QStringLiteral("부서A")), 5);

    const QString path = QDir(programDir()).filePath("full.xlsx");
    QString error;
    ASSERT_TRUE(book.save(path, &error)) << error.toStdString();

    SheetData data;
    ASSERT_TRUE(readSheet(path, &data, &error)) << error.toStdString();
    EXPECT_EQ(data.name, QStringLiteral("목록"));
    EXPECT_EQ(data.text(1, 1), QStringLiteral("접수부서 정보 조회 LIST"));
    EXPECT_EQ(data.text(4, 2), QStringLiteral("금액"));
    EXPECT_EQ(data.text(5, 2), "1234567.5"); // a number, not the displayed text
    EXPECT_EQ(data.text(5, 3), "2024-03-01");
    EXPECT_EQ(data.text(5, 4), "=SUM(B5)");
    EXPECT_EQ(data.text(6, 2), "42");
    // Asking for a cell far outside the used area gives an empty text, not a failure.
    EXPECT_EQ(data.text(99, 99), "");
    EXPECT_EQ(data.merges, QList<Range>{parseRange("A1:D1")});
    ASSERT_EQ(data.pictures.size(), 1);
    EXPECT_EQ(data.pictures[0].row, 8);
    EXPECT_EQ(data.pictures[0].col, 2);
    EXPECT_NEAR(data.pictures[0].widthPt, 60, 1);
    EXPECT_NEAR(data.pictures[0].heightPt, 40, 1);

    // Page set-up and formats as the package holds them.
    XlsxPackage pkg;
    ASSERT_TRUE(pkg.open(path, false));
    const QString sheetXml = QString::fromUtf8(pkg.read(pkg.worksheetPart({}, true)));
    EXPECT_TRUE(sheetXml.contains(R"(orientation="landscape")"));
    // fullBook() chooses no paper size, so this value comes from the page defaults.
    EXPECT_TRUE(sheetXml.contains(R"(paperSize="9")"));
    EXPECT_TRUE(sheetXml.contains("&amp;C&amp;P/&amp;N"));
    EXPECT_TRUE(sheetXml.contains(R"(customHeight="1")"));
    const QString wbXml = QString::fromUtf8(pkg.read("xl/workbook.xml"));
    EXPECT_TRUE(wbXml.contains("$A:$A,") && wbXml.contains("$4:$4"));
    const QString styles = QString::fromUtf8(pkg.read("xl/styles.xml"));
    for (const char* s : {R"(style="medium")", R"(style="thin")", R"(style="double")", R"(style="dashed")",
                          R"(rgb="FFA6CAF0")", R"(rgb="FF0000FF")", R"(formatCode="#,##0")", "shrinkToFit", "wrapText",
                          "굴림체"})
        EXPECT_TRUE(styles.contains(QString::fromUtf8(s))) << s;
}

TEST_F(ExcelTest, CellsSetInAnyOrderWithGapsWriteBackTextForText) {
    Workbook book;
    Sheet& sh = book.addSheet();
    // The texts cover plain ASCII, accents, Hangul, a character outside the basic plane, a lone
    // surrogate and a null string.
    const QString texts[] = {QStringLiteral("plain"), QStringLiteral("café ñ"), QStringLiteral("한글 항목"),
                             QString::fromUtf8("\xF0\x9F\x98\x80 emoji"), QStringLiteral("a") + QChar(0xD800) + "b",
                             QString()};
    // Filled from the bottom right up, leaving gaps.
    for (int i = 5; i >= 0; --i)
        sh.set(2 * i + 3, 7 - i, texts[i]);
    sh.set(1, 2, 7.25);
    EXPECT_EQ(sh.find(1, 1), nullptr); // a gap is no cell
    EXPECT_EQ(sh.find(2, 7), nullptr);
    EXPECT_EQ(sh.find(100, 1), nullptr);
    ASSERT_NE(sh.find(3, 7), nullptr);
    // Text i sits at row 2 * i + 3, column 7 - i. The null string, i = 5, lands at row 13, column
    // 2, so a cell set to a null text still counts towards the last row. Column 7 comes from i = 0
    // in row 3.
    EXPECT_EQ(sh.lastRow(), 13);
    EXPECT_EQ(sh.lastCol(), 7);

    const QString path = QDir(programDir()).filePath("sparse.xlsx");
    QString error;
    ASSERT_TRUE(book.save(path, &error)) << error.toStdString();
    SheetData data;
    ASSERT_TRUE(readSheet(path, &data, &error)) << error.toStdString();
    EXPECT_EQ(data.text(1, 2), "7.25");
    // A lone surrogate has no valid UTF-8 form, so the expected text is passed through UTF-8 too.
    // For the other texts that conversion changes nothing.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(data.text(2 * i + 3, 7 - i), QString::fromUtf8(texts[i].toUtf8())) << i;
    EXPECT_EQ(data.text(2, 7), "");

    // A cell off the grid is refused as the writer's error, not written somewhere else.
    sh.set(0, 1, QStringLiteral("row zero"));
    EXPECT_FALSE(book.save(path, &error));
    EXPECT_FALSE(error.isEmpty());
}

// A sheet keeps a cell either as a value with a style index or whole (once cell() or find()
// gave it out); both ways write the same workbook, and a cell given out stays live.
TEST_F(ExcelTest, CellsKeptByStyleIndexOrWholeWriteTheSameWorkbook) {
    Style body;
    body.font.size = 10;
    body.shrink = true;
    Style number = body;
    number.numberFormat = QStringLiteral("#,##0");
    number.halign = HAlign::Right;
    const QVariant values[] = {QStringLiteral("가나"), 1234.5, QDate(2024, 2, 29), QVariant(), QStringLiteral("=A1")};
    // Fills a sheet with the same content in either way, then applies the same range formatting.
    // The formatting has to follow the values, because setting a cell with a style replaces the
    // style it had, borders included.
    auto fill = [&](Sheet& sh, bool whole) {
        const StyleId ids[] = {sh.addStyle(body), sh.addStyle(number)};
        for (int r = 1; r <= 6; ++r)
            for (int c = 1; c <= 5; ++c) {
                const bool isNumber = c == 2;
                if (whole) {
                    Cell& cell = sh.cell(r, c);
                    cell.value = values[c - 1];
                    cell.style = isNumber ? number : body;
                } else {
                    sh.set(r, c, values[c - 1], ids[isNumber ? 1 : 0]);
                }
            }
        sh.set(8, 2, 7, number); // below a gap row
        sh.setBorders(Range {1, 1, 6, 5}, Border::Medium, Border::Thin);
        // Row 1 framed on its own gets a medium line below it as well, where the larger frame had
        // drawn a thin inner one.
        sh.setBorders(Range {1, 1, 1, 5}, Border::Medium, Border::Thin);
        sh.setFill(Range {1, 1, 1, 5}, fromExcelColor(15780518));
        // This range reaches past the filled block, so bold also has to stick to E7 and E8, which
        // were never given a value.
        sh.styleRange(Range {6, 5, 8, 5}, [](Style& s) { s.font.bold = true; });
        sh.merge(Range {7, 1, 7, 3});
    };
    // Index 0 holds the output of cells set by style index, index 1 that of cells taken whole.
    QByteArray sheetXml[2], stylesXml[2];
    for (int whole = 0; whole < 2; ++whole) {
        Workbook book;
        Sheet& sh = book.addSheet();
        fill(sh, whole);
        // Mixed: a few cells of the kept sheet taken whole afterwards.
        if (!whole) {
            // The reference is kept across everything below. Storage for the cells added later
            // must not move this cell, or the reference would dangle.
            Cell& taken = sh.cell(2, 2);
            EXPECT_EQ(taken.style.bottom, Border::Thin);
            EXPECT_EQ(sh.find(6, 2)->style.bottom, Border::Medium);
            for (int r = 20; r < 200; ++r) // more cells after it was given out
                sh.set(r, 9, r);
            // This must be a copy: the set() that follows replaces the style behind the reference,
            // and the borders are needed again afterwards.
            const Style framed = taken.style;
            sh.set(2, 2, 1234.5, number); // a set() reaches the cell given out
            EXPECT_EQ(taken.style.bottom, Border::None);
            // Puts the frame back, since the sheet has to match the one built from whole cells in
            // the end.
            taken.style = framed;
            // Blanks the extra cells in column 9. The other branch creates the same blank cells,
            // so both sheets hold the same set of cells and can be compared.
            for (int r = 20; r < 200; ++r)
                sh.cell(r, 9) = Cell {};
        } else {
            for (int r = 20; r < 200; ++r)
                sh.cell(r, 9) = Cell {};
        }
        EXPECT_EQ(sh.styleAt(1, 1).fill, fromExcelColor(15780518));
        EXPECT_EQ(sh.styleAt(6, 2).numberFormat, QStringLiteral("#,##0"));
        EXPECT_TRUE(sh.styleAt(8, 5).font.bold);
        // Column 4 of row 7 lies just right of the merge A7:C7 and left of the bold range, so
        // neither of them may have created a cell there.
        EXPECT_EQ(sh.find(7, 4), nullptr);
        const QString path = QDir(programDir()).filePath(QStringLiteral("kept%1.xlsx").arg(whole));
        QString error;
        ASSERT_TRUE(book.save(path, &error)) << error.toStdString();
        XlsxPackage pkg;
        ASSERT_TRUE(pkg.open(path, false));
        sheetXml[whole] = pkg.read(pkg.worksheetPart({}, true));
        stylesXml[whole] = pkg.read("xl/styles.xml");
    }
    // Two failed reads would also compare equal, so the first result must have content.
    EXPECT_FALSE(sheetXml[0].isEmpty());
    // The comparison is byte for byte, so the style numbers in the sheet must agree as well, not
    // only the looks they stand for.
    EXPECT_EQ(sheetXml[0], sheetXml[1]);
    EXPECT_EQ(stylesXml[0], stylesXml[1]);
}

// Values kept by style index are held compactly (texts as UTF-8, numbers bare): each kind reads
// back through find() as the value it was set to and writes as a cell kept whole writes it.
TEST_F(ExcelTest, KeptValuesOfEveryKindReadBackAndWriteAsWholeCells) {
    // The list holds pairs that are easily confused: an empty and a null string, an int and a
    // number too large for 32 bits (2 to the 40th), a date and a date with time. A text with an
    // embedded null character shows whether lengths are kept.
    const QVariant values[] = {QStringLiteral("한글 항목 café"), QString(""), QString(),
                               QString::fromUtf8("\xF0\x9F\x98\x80 emoji"), QStringLiteral("a") + QChar(0xD800) + "b",
                               QStringLiteral("a") + QChar(0) + "b", -1234.5, 7, qlonglong(1) << 40, true,
                               QDate(2024, 2, 29), QDateTime(QDate(2024, 3, 1), QTime(23, 59, 59)), QVariant()};
    const int n = int(std::size(values));
    QByteArray sheetXml[2];
    for (int whole = 0; whole < 2; ++whole) {
        Workbook book;
        Sheet& sh = book.addSheet();
        Style st;
        st.shrink = true;
        const StyleId id = sh.addStyle(st);
        // Value i fills both columns of row i + 1. In the compact variant column 1 goes through
        // set(), while texts in column 2 go through setText(), so the two calls must store a text
        // alike.
        for (int i = 0; i < n; ++i)
            for (int c = 1; c <= 2; ++c) {
                if (whole)
                    sh.cell(i + 1, c) = Cell {values[i], st};
                else if (c == 2 && values[i].typeId() == QMetaType::QString)
                    sh.setText(i + 1, c, values[i].toString(), id);
                else
                    sh.set(i + 1, c, values[i], id);
            }
        for (int i = 0; i < n; ++i) { // column 1 is taken whole before writing, column 2 after
            const Cell* cell = sh.find(i + 1, 1);
            ASSERT_NE(cell, nullptr) << i;
            // The type is compared by itself because QVariant treats equal numbers of different
            // types as equal: 7 kept as a double would pass the value check alone.
            EXPECT_EQ(cell->value.typeId(), values[i].typeId()) << i;
            EXPECT_EQ(cell->value, values[i]) << i;
            // An empty and a null QString compare equal, so only this check tells whether the
            // difference survived storage.
            EXPECT_EQ(cell->value.toString().isNull(), values[i].toString().isNull()) << i;
        }
        const QString path = QDir(programDir()).filePath(QStringLiteral("kinds%1.xlsx").arg(whole));
        QString error;
        ASSERT_TRUE(book.save(path, &error)) << error.toStdString();
        XlsxPackage pkg;
        ASSERT_TRUE(pkg.open(path, false));
        // Texts are held in the shared strings part and the sheet refers to them by index, so both
        // parts are joined before comparing.
        sheetXml[whole] = pkg.read(pkg.worksheetPart({}, true)) + pkg.read("xl/sharedStrings.xml");
        // Column 2 is first asked for here, after saving, and must still give its value back.
        EXPECT_EQ(sh.find(1, 2)->value, values[0]);
    }
    EXPECT_FALSE(sheetXml[0].isEmpty());
    EXPECT_EQ(sheetXml[0], sheetXml[1]);
}

TEST_F(ExcelTest, SaveAndOpenWritesAUniqueFileInTheWorkFolderAndOpensIt) {
    Workbook book;
    book.addSheet().set(1, 1, "x");
    QString first, second;
    // The separators and dots in the name must not lead out of the work folder. The second call
    // uses the same name straight away and has to get a file of its own.
    ASSERT_TRUE(saveAndOpen(book, "목록/../x", &first));
    ASSERT_TRUE(saveAndOpen(book, "목록/../x", &second));
    EXPECT_NE(first, second);
    EXPECT_EQ(QFileInfo(first).absolutePath(), QFileInfo(Paths::excelDir()).absoluteFilePath());
    ASSERT_EQ(shell().calls.size(), 2);
    EXPECT_EQ(shell().calls[0].target, first);

    // From here the recorded shell reports failure. saveAndOpen() then returns false, yet the
    // saved workbook stays and its path is still handed back, so the user's data is not lost with
    // the failed opening.
    shell().result = false; // no spreadsheet program
    QString third;
    EXPECT_FALSE(saveAndOpen(book, "x", &third));
    EXPECT_TRUE(QFileInfo::exists(third));
}

// A workbook is written under a temporary name beside its final one and put under that name only
// once whole, never over a file that took the name meanwhile; a refused one leaves nothing. What a
// program ended meanwhile left is removed by the next start, unless a workbook is being written
// there at that moment, and no other file is touched.
TEST_F(ExcelTest, WorkbooksGoUnderTheirNamesOnlyWhole) {
    Workbook book;
    book.addSheet().set(1, 1, "x");
    const QDir folder(Paths::excelDir());
    QString part, written;
    // Starts as true so that the later check fails if the callback never ran.
    bool finalDuring = true;
    ASSERT_TRUE(writeAndOpen(
        "목록",
        [&](const QString& to) {
            part = to;
            const bool ok = book.save(to);
            // Cutting the five characters of .part gives the final name, which must not exist
            // while the part is being written.
            finalDuring = QFile::exists(to.chopped(5));
            return ok;
        },
        &written));
    EXPECT_EQ(part, written + ".part");
    EXPECT_FALSE(finalDuring);
    EXPECT_TRUE(QFile::exists(written));
    EXPECT_FALSE(QFile::exists(part));

    // Another program took the name while the workbook was written: the next free one.
    QString other;
    ASSERT_TRUE(writeAndOpen(
        "목록",
        [&](const QString& to) {
            // The callback itself plays the other program: it creates the final name after that
            // name was chosen but before the finished part is renamed.
            other = to.chopped(5);
            QFile taken(other);
            return taken.open(QIODevice::WriteOnly) && taken.write("other") == 5 && book.save(to);
        },
        &written));
    EXPECT_NE(written, other);
    QFile taken(other);
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    // The other program's five bytes must be intact, which shows the rename did not replace its
    // file.
    EXPECT_EQ(taken.readAll(), "other");

    // A refused write leaves neither the part nor the name.
    const QStringList before = folder.entryList(QDir::Files);
    // The callback leaves a partly written file behind and then reports failure. Comparing the
    // folder listing before and after shows that it was cleaned up.
    EXPECT_FALSE(writeAndOpen("거절", [](const QString& to) {
        QFile half(to);
        return half.open(QIODevice::WriteOnly) && half.write("PK") && false;
    }));
    EXPECT_EQ(folder.entryList(QDir::Files), before);

    // What ended programs left.
    const QStringList left{folder.filePath("목록_20260101_000000.xlsx.part"), folder.filePath("b.XLSX.part")};
    // Each of these has only half of the ending: notes.part is no workbook part and keep.xlsx is a
    // finished workbook.
    const QStringList others{folder.filePath("notes.part"), folder.filePath("keep.xlsx")};
    for (const QString& f : left + others) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    {
        // The mark lasts until the end of this block. While it is held, the clean-up must remove
        // nothing at all, since it could hit a part still being written.
        const PartFiles::Writing writing(folder.path()); // another program writes one now
        EXPECT_EQ(removeStaleWorkFiles(), QStringList());
    }
    QStringList removed = removeStaleWorkFiles();
    // Both lists are sorted because the order in which the files are removed is not part of the
    // contract.
    removed.sort();
    QStringList expected = left;
    expected.sort();
    EXPECT_EQ(removed, expected);
    for (const QString& f : others)
        EXPECT_TRUE(QFile::exists(f)) << f.toStdString();
}

TEST_F(ExcelTest, TemplateFillKeepsTheTemplateAndAddsStampsAtTheirCells) {
    // The organisation's template: a framed, filled title block and a formula.
    Workbook tpl;
    Sheet& sh = tpl.addSheet(QStringLiteral("양식"));
    Style boxed;
    boxed.fill = QColor(255, 255, 0);
    boxed.left = boxed.right = boxed.top = boxed.bottom = Border::Medium;
    sh.set(1, 1, QStringLiteral("작업 일지"), boxed);
    sh.merge(parseRange("A1:C1"));
    sh.set(3, 2, QString());
    sh.cell(3, 2).style = boxed;
    sh.set(10, 1, 5);
    sh.page.landscape = true;
    const QString tplPath = QDir(programDir()).filePath("template.xlsx");
    ASSERT_TRUE(tpl.save(tplPath));

    TemplateFill fill;
    // The flag before the font makes the fill apply that font. The other cells pass false with an
    // empty font and keep the look they have.
    TemplateCell heading {3, 2, QStringLiteral("2024년 3월"), true, Font {QStringLiteral("굴림체"), 14, Qt::blue, true}};
    // An invalid value empties a cell: A1 loses its title, but the merge A1:C1 that starts there
    // stays.
    fill.cells << heading << TemplateCell {12, 4, 1500.5, false, {}} << TemplateCell {1, 1, {}, false, {}};
    fill.pictures << Picture {5, 2, stamp("DI_IMG.JPG", Qt::red), {}, 50, 30}
                  << Picture {5, 3, stamp("EX_IMG.JPG", Qt::green), {}, 50, 30};
    QString written, error;
    ASSERT_TRUE(fillTemplateAndOpen(tplPath, QStringLiteral("작업일지"), fill, &written, &error)) << error.toStdString();
    EXPECT_TRUE(written.startsWith(Paths::excelDir()));
    EXPECT_EQ(shell().calls.value(0).target, written);

    SheetData data;
    ASSERT_TRUE(readSheet(written, &data, &error)) << error.toStdString();
    EXPECT_EQ(data.text(3, 2), QStringLiteral("2024년 3월"));
    EXPECT_EQ(data.text(12, 4), "1500.5");
    EXPECT_EQ(data.text(1, 1), "");      // cleared
    EXPECT_EQ(data.text(10, 1), "5");    // untouched
    EXPECT_EQ(data.merges, QList<Range>{parseRange("A1:C1")});
    ASSERT_EQ(data.pictures.size(), 2);
    EXPECT_EQ(std::make_pair(data.pictures[0].row, data.pictures[0].col), std::make_pair(5, 2));
    EXPECT_EQ(std::make_pair(data.pictures[1].row, data.pictures[1].col), std::make_pair(5, 3));
    EXPECT_NEAR(data.pictures[1].widthPt, 50, 0.5);

    // The heading cell got the new font on top of the template's fill and frame.
    XlsxPackage pkg;
    ASSERT_TRUE(pkg.open(written, false));
    const QString sheetXml = QString::fromUtf8(pkg.read(pkg.worksheetPart({}, false)));
    EXPECT_TRUE(sheetXml.contains(R"(orientation="landscape")"));
    EXPECT_TRUE(sheetXml.contains("<drawing"));
    // Captures the style index of B3, which is a position in the cellXfs list of the styles part.
    const QRegularExpression b3(R"re(<c r="B3" s="(\d+)")re");
    const auto m = b3.match(sheetXml);
    ASSERT_TRUE(m.hasMatch());
    const QString styles = QString::fromUtf8(pkg.read("xl/styles.xml"));
    // Starting at cellXfs skips the cellStyleXfs list, whose entries are also called xf and would
    // spoil the count.
    const int xfStart = int(styles.indexOf("<cellXfs"));
    QStringList xfs = styles.mid(xfStart).split("<xf ");
    // Piece 0 of the split is the text before the first entry, so style s is piece s + 1: for
    // s="3" it is piece 4.
    const QString xf = xfs.value(m.captured(1).toInt() + 1);
    EXPECT_TRUE(xf.contains(R"(applyFont="1")"));
    // Entry 0 of the fills and borders is the plain default, so another index shows that the
    // template's fill and frame are still there beneath the new font.
    EXPECT_FALSE(xf.contains(R"(fillId="0")"));
    EXPECT_FALSE(xf.contains(R"(borderId="0")"));
    EXPECT_TRUE(styles.contains(R"(<sz val="14")"));
    // The template had no pictures, so the fill must also declare the JPEG type. Without that
    // entry the package would hold images of no known content type.
    EXPECT_TRUE(pkg.read("[Content_Types].xml").contains("Extension=\"jpeg\""));
}

TEST_F(ExcelTest, ReadingAndFillingRefuseWhatIsNoWorkbook) {
    const QString bogus = QDir(programDir()).filePath("bogus.xlsx");
    QFile f(bogus);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a workbook");
    // Closing flushes the text to disk before the readers open the same path.
    f.close();
    SheetData data;
    QString error;
    // Covers a file that exists but is no package, then a missing one, and then the same bogus
    // file used as a template. Each must return false.
    EXPECT_FALSE(readSheet(bogus, &data, &error));
    EXPECT_FALSE(readSheet(QDir(programDir()).filePath("missing.xls"), &data, &error));
    EXPECT_FALSE(fillTemplate(bogus, QDir(programDir()).filePath("out.xlsx"), {}, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(ExcelTest, GeneratedWorkbookOpensInCalcWithoutRepair) {
    const QString soffice = QStandardPaths::findExecutable("soffice");
    // LibreOffice is optional on a test machine, so without it the test is skipped instead of
    // failing.
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const QString path = QDir(programDir()).filePath("calc.xlsx");
    ASSERT_TRUE(fullBook().save(path));
    // A workbook that needs repair does not convert.
    ASSERT_EQ(Shell::DesktopShell().startAndWait(soffice, {"--headless", "--convert-to", "csv", "--outdir", programDir(), path}, programDir()), 0);
    // The converter names its output after the input, so calc.xlsx becomes calc.csv in the given
    // folder. Finding R01, the text of A5, shows that the sheet's contents were really loaded.
    QFile csv(QDir(programDir()).filePath("calc.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(csv.readAll()).contains(QStringLiteral("R01")));
}
