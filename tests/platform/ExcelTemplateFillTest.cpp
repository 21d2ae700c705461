/*
 * Builds small template workbooks, runs them through fillTemplate() and checks what the filled
 * copy holds. Each test saves a template into programDir(), describes the changes in a
 * TemplateFill and fills to a second file, leaving the template path for input only. The output is
 * then examined through readSheet() for merges, texts and pictures, or through FilledBook for the
 * look and type of single cells. The order matters: the template must be on disk before the fill,
 * and the fill must succeed before the result is read, so those steps are ASSERTs.
 */
#include "platform/Excel.h"
#include "platform/Jpeg.h"
#include "support/XlsxLook.h"
#include "support/ZovekFixture.h"

#include <QDir>

using namespace Excel;
using namespace Qt::StringLiterals;

using TestSupport::CellLook;
using TestSupport::FilledBook;

class ExcelTemplateFillTest : public NoDatabaseFixture {
protected:
    // Writes a solid 60 by 60 pixel JPEG and returns its path for use in a Picture. The check is
    // an EXPECT because an ASSERT returns without a value, which a function returning QString
    // cannot do.
    QString jpeg(const QString& name) {
        QImage img(60, 60, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString path = QDir(programDir()).filePath(name);
        EXPECT_TRUE(Jpeg::encodeFile(img, path));
        return path;
    }
};

TEST_F(ExcelTemplateFillTest, FinishingStepsMergeFrameAlignAndSetFonts) {
    // A template with its own logo at B2, a merge that the fill's merge overlaps, and taller rows.
    Workbook tpl;
    Sheet& sh = tpl.addSheet(u"대장"_s);
    sh.set(6, 1, u"접수일자"_s);
    sh.merge(parseRange("J7:L7"));
    sh.setRowHeight(1, 30);
    sh.addPicture(Picture{2, 2, jpeg("logo.jpg"), {}, 40, 20});
    const QString tplPath = QDir(programDir()).filePath("ledger.xlsx");
    ASSERT_TRUE(tpl.save(tplPath));

    TemplateFill fill;
    // Rows 7 to 9 get a number in column A and a text in column J, the first column of the merges
    // below. Row 8 gets 8 * 1.5 = 12, the number looked for in A8 later.
    for (int r = 7; r <= 9; ++r)
        fill.cells << TemplateCell{r, 1, r * 1.5, false, {}} << TemplateCell{r, 10, u"내용"_s, false, {}};
    TemplateFormat merges;
    merges.range = parseRange("J6:K9");
    // With eachRow, the block J6:K9 becomes four merges of one row each, J6:K6 down to J9:K9, not
    // one merge of eight cells.
    merges.merge = merges.eachRow = true;
    // No valign is set here, so the fill must leave the vertical alignment of row 6 alone.
    TemplateFormat frame;
    frame.range = parseRange("A6:P6");
    frame.outer = Border::Medium;
    frame.inner = Border::Thin;
    frame.halign = HAlign::Center;
    TemplateFormat body;
    body.range = parseRange("A7:P9");
    body.outer = Border::Medium;
    body.inner = Border::Thin;
    body.halign = HAlign::General;
    body.valign = VAlign::Center;
    body.shrink = true;
    body.font = Font{u"굴림체"_s, 10};
    fill.formats << merges << frame << body;
    fill.rowHeights.insert(6, 20);
    // The seal's offset reaches up into the row above its cell.
    fill.pictures << Picture{3, 8, jpeg("seal.jpg"), {}, 50, 50, 1, -14};

    const QString out = QDir(programDir()).filePath("filled.xlsx");
    QString error;
    ASSERT_TRUE(fillTemplate(tplPath, out, fill, &error)) << error.toStdString();

    SheetData data;
    ASSERT_TRUE(readSheet(out, &data, &error)) << error.toStdString();
    // The template's J7:L7 must be gone: it shares J7 and K7 with the new J7:K7, and merges in a
    // sheet may not overlap.
    EXPECT_EQ(data.merges, (QList<Range>{parseRange("J6:K6"), parseRange("J7:K7"), parseRange("J8:K8"),
                                         parseRange("J9:K9")}));
    EXPECT_EQ(data.text(6, 1), u"접수일자"_s);
    ASSERT_EQ(data.pictures.size(), 2);
    EXPECT_EQ(std::make_pair(data.pictures[0].row, data.pictures[0].col), std::make_pair(2, 2)); // not moved
    EXPECT_NEAR(data.pictures[0].widthPt, 40, 0.5);
    // Anchored at row 3 with an offset of -14, the seal reads back as starting in row 2, while its
    // column stays 8.
    EXPECT_EQ(std::make_pair(data.pictures[1].row, data.pictures[1].col), std::make_pair(2, 8));
    EXPECT_NEAR(data.pictures[1].heightPt, 50, 0.5);

    const FilledBook book(out);
    struct Case {
        const char* cell;
        const char* left;
        const char* right;
        const char* top;
        const char* bottom;
        const char* horizontal;
    };
    // Outer lines are medium and inner ones thin. The frame range is one row high, so A6 has an
    // outer line both above and below, and only its right side is inner. B8 touches no edge of
    // A7:P9; P9 is its bottom right corner, so its right and bottom are medium.
    for (const Case& c : {Case{"A6", "medium", "thin", "medium", "medium", "center"},
                          Case{"P6", "thin", "medium", "medium", "medium", "center"},
                          Case{"B8", "thin", "thin", "thin", "thin", "general"},
                          Case{"P9", "thin", "medium", "thin", "medium", "general"}}) {
        const CellLook l = book.look(QString::fromLatin1(c.cell));
        EXPECT_EQ(QStringList({l.left, l.right, l.top, l.bottom, l.horizontal}),
                  QStringList({c.left, c.right, c.top, c.bottom, c.horizontal}))
            << c.cell;
    }
    const CellLook a8 = book.look(u"A8"_s);
    EXPECT_EQ(a8.vertical, u"center"_s);
    EXPECT_TRUE(a8.shrink);
    EXPECT_EQ(a8.font, u"굴림체 10"_s);
    EXPECT_TRUE(a8.number);
    EXPECT_EQ(book.look(u"A6"_s).vertical, QString()); // the heading row keeps the template's
    EXPECT_EQ(book.sheet().select_node("//row[@r='6']").node().attribute("ht").as_double(), 20);
}

TEST_F(ExcelTemplateFillTest, NumbersDatesAndTimesAreTypedCellsInTheirFormats) {
    // A template of either date system whose cells already carry a font and a border: a typed
    // value gets its format and keeps the rest of the cell's look.
    for (const bool date1904 : {false, true}) {
        Workbook tpl;
        Sheet& sh = tpl.addSheet(u"양식"_s);
        Style framed;
        framed.font = Font{u"굴림체"_s, 9};
        framed.left = framed.right = Border::Thin;
        // The cells need content and style beforehand, so that the fill has a font and side
        // borders to keep while it replaces the value.
        for (int c = 1; c <= 8; ++c)
            sh.set(1, c, u"-"_s, framed);
        const QString tplPath = QDir(programDir()).filePath(u"typed%1.xlsx"_s.arg(date1904));
        ASSERT_TRUE(tpl.save(tplPath));
        if (date1904) {
            // The same template saved by a program that counts from 1904.
            XlsxPackage pkg;
            ASSERT_TRUE(pkg.open(tplPath, true));
            // The template's cells hold only text, so changing the date system here shifts none of
            // its values.
            QByteArray book = pkg.read(u"xl/workbook.xml"_s);
            book.replace("<workbookPr", "<workbookPr date1904=\"1\"");
            pkg.write(u"xl/workbook.xml"_s, book);
            ASSERT_TRUE(pkg.commit());
        }
        struct Case {
            QVariant value;
            QString format;
            QString type, shown, shownFormat;
        };
        // The expected text is the same for both date systems although the stored serial differs:
        // 2024-03-01 is 45352 counted from 1900 and 43890 counted from 1904, which is 1462 less.
        // An empty format makes a date show as yyyy-mm-dd and a time as hh:mm, and the text 00123
        // must keep its zeros instead of turning into a number.
        const QList<Case> cases{
            {1235667.0, u"#,##0"_s, u"number"_s, u"1235667"_s, u"#,##0"_s},
            {1234.5, u"#,##0.00"_s, u"number"_s, u"1234.5"_s, u"#,##0.00"_s},
            {0.25, u"0.0"_s, u"number"_s, u"0.25"_s, u"0.0"_s},
            {QDate(2024, 3, 1), {}, u"date"_s, u"2024-03-01"_s, u"yyyy-mm-dd"_s},
            {QDateTime(QDate(2024, 2, 29), QTime(9, 30)), u"yyyy-mm-dd hh:mm"_s, u"date"_s,
             u"2024-02-29 09:30:00"_s, u"yyyy-mm-dd hh:mm"_s},
            {QTime(23, 45), {}, u"date"_s, u"23:45:00"_s, u"hh:mm"_s},
            {u"00123"_s, {}, u"text"_s, u"00123"_s, u"General"_s},
        };
        TemplateFill fill;
        // Case i goes to row 1, column i + 1, so the first case fills A1 and the seventh G1.
        for (int i = 0; i < cases.size(); ++i) {
            TemplateCell cell{1, i + 1, cases[i].value, false, {}};
            cell.numberFormat = cases[i].format;
            fill.cells << cell;
        }
        const QString out = QDir(programDir()).filePath(u"typed-out%1.xlsx"_s.arg(date1904));
        QString error;
        ASSERT_TRUE(fillTemplate(tplPath, out, fill, &error)) << error.toStdString();
        const FilledBook book(out);
        for (int i = 0; i < cases.size(); ++i) {
            const QString ref = cellName(1, i + 1);
            const TestSupport::TypedCell t = book.typed(ref);
            EXPECT_EQ(QStringList({t.type, t.value, t.format}),
                      QStringList({cases[i].type, cases[i].shown, cases[i].shownFormat}))
                << ref.toStdString() << " 1904=" << date1904;
            // Giving a cell a number format must not swap its whole style: the template's font and
            // left border have to survive.
            EXPECT_EQ(book.look(ref).font, u"굴림체 9"_s) << ref.toStdString();
            EXPECT_EQ(book.look(ref).left, u"thin"_s) << ref.toStdString();
        }
    }
}
