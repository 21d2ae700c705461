// Texts and dates of a sheet read as the spreadsheet shows them: the escapes of characters XML
// cannot hold decoded, texts the program writes read back as they were, dates kept as text read
// as dates, and a text formula without its result refused as the number formulas are.
#include "platform/Excel.h"
#include "platform/ExcelRows.h"
#include "platform/SheetBeside.h"
#include "platform/SheetRows.h"
#include "support/ConformingXml.h"
#include "support/XlsxParts.h"
#include "support/ZovekFixture.h"

#include <QDir>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

class SheetTextTest : public NoDatabaseFixture {
protected:
    QString file(const QString& name) const { return QDir(programDir()).filePath(name); }

    // Every cell of the active sheet, row by row, as the row reader gives them.
    QList<QStringList> streamed(const QString& path, QString* error) {
        QList<QStringList> out;
        if (!Excel::readSheetRows(
                path,
                [&](int, const QStringList& cells) {
                    out << cells;
                    return true;
                },
                error))
            out << QStringList{u"failed"_s};
        return out;
    }
    // The same through the whole-sheet reader.
    QList<QStringList> whole(const QString& path, QString* error) {
        Excel::SheetData data;
        if (!Excel::readSheet(path, &data, error))
            return {{u"failed"_s}};
        return data.rows;
    }
};

// Texts with a carriage return, a control character XML cannot hold, what reads like an escape
// or a character XML forbids, written by every writer of the program (whole workbooks, streamed
// ones, streamed beside the caller, copies written row by row, filled templates), come back as
// they were, and a conforming XML parser of another make reads every part of every file.
TEST_F(SheetTextTest, TextsEveryWriterWritesReadBackAsTheyWere) {
    const QStringList texts{u"비고\r\n둘째 줄"_s,     u"a\u0001b"_s,       u"_x005F_x0041_"_s, u"_x000D_"_s,
                            u"_x000d_ and _xABCD_"_s, u"_x00_ _x12345_"_s, u"탭\t끝"_s,        u"___x0041__"_s,
                            u"지시\u000B하나"_s,      u"\u001F끝\r"_s,     u"x\uFFFEy\uFFFF"_s, u"_x0041_"_s,
                            u"a"_s + QChar(0) + u"b"_s};
    const auto writeBook = [&](const QString& path, QString* error) {
        Excel::Workbook wb;
        Excel::Sheet& sheet = wb.addSheet(u"목록"_s);
        for (int i = 0; i < texts.size(); ++i)
            sheet.set(i + 1, 1, texts.at(i));
        return wb.save(path, error);
    };
    const auto writeStream = [&](const QString& path, QString* error) {
        Excel::Sheet head;
        Excel::SheetStream out(path, head);
        for (int i = 0; i < texts.size(); ++i)
            out.setText(i + 1, 1, texts.at(i), 0);
        return out.close(error);
    };
    const auto writeBeside = [&](const QString& path, QString* error) {
        Excel::Sheet head;
        Excel::SheetStreamBeside out(path, head);
        for (int i = 0; i < texts.size(); ++i)
            out.set(i + 1, 1, texts.at(i), 0);
        out.finish(head);
        return out.result(error);
    };
    const auto writeRows = [&](const QString& path, QString* error) {
        Excel::RowWriter out(path, u"목록"_s);
        for (const QString& t : texts)
            out.addRow({t});
        return out.close(error);
    };
    const auto writeTemplate = [&](const QString& path, QString* error) {
        Excel::Workbook form;
        form.addSheet(u"양식"_s).set(1, 2, u"양식"_s);
        const QString tpl = file(u"form.xlsx"_s);
        if (!form.save(tpl, error))
            return false;
        Excel::TemplateFill fill;
        for (int i = 0; i < texts.size(); ++i)
            fill.cells << Excel::TemplateCell{i + 1, 1, texts.at(i), false, {}};
        return Excel::fillTemplate(tpl, path, fill, error);
    };
    const struct {
        const char* what;
        std::function<bool(const QString&, QString*)> write;
    } writers[] = {{"whole", writeBook},     {"streamed", writeStream}, {"streamed beside", writeBeside},
                   {"row by row", writeRows}, {"template", writeTemplate}};
    QList<QStringList> expected;
    for (const QString& t : texts)
        expected << QStringList{t};
    for (const auto& w : writers) {
        SCOPED_TRACE(w.what);
        const QString path = file(u"escapes-%1.xlsx"_s.arg(QString::fromLatin1(w.what).replace(u' ', u'-')));
        QString error;
        ASSERT_TRUE(w.write(path, &error)) << error.toStdString();
        QList<QStringList> read = whole(path, &error);
        for (QStringList& row : read) // a template's own cells beside the filled ones
            row = row.mid(0, 1);
        EXPECT_EQ(read, expected) << error.toStdString();
        EXPECT_EQ(streamed(path, &error).mid(0, texts.size()).size(), texts.size()) << error.toStdString();
        const TestSupport::XmlVerdict parsed = TestSupport::readByConformingParser(path);
        if (parsed.ran) {
            EXPECT_EQ(parsed.refused.toStdString(), std::string());
        }
    }
}

// What a spreadsheet program writes, read by both readers: escapes in shared, inline and
// formula texts (either case of hex digits; a malformed one stays as it is), dates kept as ISO
// text, and an empty text result that is there.
TEST_F(SheetTextTest, EscapesAndIsoDatesAsTheSheetShowsThem) {
    const QString path = file(u"shown-texts.xlsx"_s);
    ASSERT_TRUE(XlsxParts::writeWorkbook(
        path,
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is><t>x_x0001_y</t></is></c>)"
        R"(<c r="C1" t="str"><f>"_x"</f><v>_x005F_x0041_</v></c><c r="D1" t="s"><v>1</v></c>)"
        R"(<c r="E1" t="str"><f>""</f><v></v></c><c r="F1"><v>1</v></c></row>)"
        R"(<row r="2"><c r="A2" t="d"><v>2024-03-05</v></c><c r="B2" t="d"><v>2024-02-29T00:00:00Z</v></c>)"
        R"(<c r="C2" t="d"><v>2024-03-05T08:30:15.000</v></c><c r="D2" t="d"><v>1899-12-30T08:30:00</v></c>)"
        R"(<c r="E2" t="d"><v>2024-13-01</v></c><c r="F2" t="d"><v>2024-03-05T25:00:00</v></c></row>)",
        "<si><t>줄_x000D__x000a_끝</t></si><si><r><t>_x00G0_</t></r><r><t>_X000D_</t></r></si>"));
    QString error;
    const QStringList first{u"줄\r\n끝"_s, u"x\u0001y"_s, u"_x0041_"_s, u"_x00G0__X000D_"_s, QString(), u"1"_s};
    const QList<QStringList> rowsRead = streamed(path, &error);
    ASSERT_EQ(rowsRead.size(), 2) << error.toStdString();
    EXPECT_EQ(rowsRead.at(0), first);
    EXPECT_EQ(rowsRead.at(1), (QStringList{u"2024-03-05"_s, u"2024-02-29"_s, u"2024-03-05 08:30:15"_s, u"08:30"_s,
                                           u"2024-13-01"_s, u"2024-03-05T25:00:00"_s}));
    const QList<QStringList> wholeRead = whole(path, &error);
    ASSERT_EQ(wholeRead.size(), 2) << error.toStdString();
    EXPECT_EQ(wholeRead.at(0), first);
    EXPECT_EQ(wholeRead.at(1), (QStringList{u"2024-03-05"_s, u"2024-02-29"_s, u"2024-03-05 08:30:15"_s,
                                            u"08:30:00"_s, u"2024-13-01"_s, u"2024-03-05T25:00:00"_s}));
}

// A text formula the file keeps no result for refuses the sheet naming its row and column, in
// both readers, as a number formula does.
TEST_F(SheetTextTest, ATextFormulaWithoutItsResultIsRefused) {
    const QString path = file(u"text-formula.xlsx"_s);
    ASSERT_TRUE(XlsxParts::writeWorkbook(
        path, R"(<row r="1"><c r="A1" t="str"><v>제목</v></c></row>)"
              R"(<row r="2"><c r="A2"><v>1</v></c><c r="C2" t="str"><f>A1&amp;"!"</f></c></row>)"));
    for (bool wholeSheet : {false, true}) {
        QString error;
        const QList<QStringList> read = wholeSheet ? whole(path, &error) : streamed(path, &error);
        EXPECT_EQ(read.constLast(), QStringList{u"failed"_s}) << wholeSheet;
        EXPECT_TRUE(error.contains(u"2행 C열"_s) && error.contains(u"수식의 결과"_s)) << error.toStdString();
    }
}

// Texts of characters of several bytes read whole wherever the pieces the sheet is inflated in
// end: the same rows shifted by one and two bytes put a piece's end inside a character.
TEST_F(SheetTextTest, CharactersAcrossThePiecesOfALongSheetReadWhole) {
    for (int shift = 0; shift < 3; ++shift) {
        QByteArray data;
        QList<QStringList> expected;
        const QString text = u"가나다라마바사아자차카타파하"_s.repeated(40);
        for (int r = 1; r <= 200; ++r) {
            const QString cell = QString(shift, u'x') + text + QString::number(r);
            data += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) +
                    "\" t=\"inlineStr\"><is><t>" + cell.toUtf8() + "</t></is></c></row>";
            expected << QStringList{cell};
        }
        const QString path = file(u"pieces%1.xlsx"_s.arg(shift));
        ASSERT_TRUE(XlsxParts::writeWorkbook(path, data));
        QString error;
        EXPECT_EQ(streamed(path, &error), expected) << shift << error.toStdString();
    }
}

} // namespace
