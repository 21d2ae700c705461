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
    for (int r = 7; r <= 9; ++r)
        fill.cells << TemplateCell{r, 1, r * 1.5, false, {}} << TemplateCell{r, 10, u"내용"_s, false, {}};
    TemplateFormat merges;
    merges.range = parseRange("J6:K9");
    merges.merge = merges.eachRow = true;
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
    EXPECT_EQ(data.merges, (QList<Range>{parseRange("J6:K6"), parseRange("J7:K7"), parseRange("J8:K8"),
                                         parseRange("J9:K9")}));
    EXPECT_EQ(data.text(6, 1), u"접수일자"_s);
    ASSERT_EQ(data.pictures.size(), 2);
    EXPECT_EQ(std::make_pair(data.pictures[0].row, data.pictures[0].col), std::make_pair(2, 2)); // not moved
    EXPECT_NEAR(data.pictures[0].widthPt, 40, 0.5);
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
