// The row reader of the uploads: values as the sheet shows them, the active sheet, rows wherever
// the used range starts, and damaged files that end in a Korean reason.
#include "platform/SheetRows.h"
#include "platform/XlsWorkbook.h"
#include "platform/Excel.h"
#include "support/MemoryRise.h"
#include "support/SheetFiles.h"
#include "support/XlsxParts.h"
#include "support/ZovekFixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <random>

using namespace Qt::StringLiterals;

namespace {

class SheetRowsTest : public NoDatabaseFixture {
protected:
    QString file(const QString& name) const { return QDir(programDir()).filePath(name); }
    // The rows read, "row:cell|cell" each.
    QStringList rows(const QString& path, QString* error = nullptr, int columns = 0) {
        QStringList out;
        Excel::RowReading how;
        how.columns = columns;
        const bool ok = Excel::readSheetRows(
            path,
            [&](int row, const QStringList& cells) {
                out << QString::number(row) + u':' + cells.join(u'|');
                return true;
            },
            error, how);
        if (!ok)
            out << u"failed"_s;
        return out;
    }
};

TEST_F(SheetRowsTest, CellsReadAsTheSheetShowsThemInBothFormats) {
    const SheetFiles::Rows sheet{{u"제목"_s},
                                 {},
                                 {u"코드 '1'"_s, 12, 3.5, QDate(2024, 2, 29), QTime(8, 30), u"1,250"_s},
                                 {QVariant(), u"둘"_s}};
    for (const QString& name : {u"shown.xlsx"_s, u"shown.xls"_s}) {
        ASSERT_TRUE(SheetFiles::write(file(name), {{u"Sheet1"_s, sheet}}));
        QString error;
        EXPECT_EQ(rows(file(name), &error),
                  (QStringList{u"1:제목"_s, u"3:코드 '1'|12|3.5|2024-02-29|08:30|1,250"_s, u"4:|둘"_s}))
            << name.toStdString() << " " << error.toStdString();
        EXPECT_EQ(rows(file(name), nullptr, 2), (QStringList{u"1:제목"_s, u"3:코드 '1'|12"_s, u"4:|둘"_s}));
    }
}

TEST_F(SheetRowsTest, AnOldWorkbookIsReadFromTheSheetItMarksActive) {
    ASSERT_TRUE(SheetFiles::writeXls(
        file(u"three.xls"_s),
        {{u"첫째"_s, {{u"a"_s}}}, {u"둘째"_s, {{u"b"_s}, {u"c"_s}}}, {u"셋째"_s, {{u"d"_s}}}}, 1));
    EXPECT_EQ(rows(file(u"three.xls"_s)), (QStringList{u"1:b"_s, u"2:c"_s}));
    const Excel::XlsLayout layout = Excel::readXlsLayout(file(u"three.xls"_s));
    ASSERT_TRUE(layout.found);
    EXPECT_EQ(layout.activeSheet, 1);
    EXPECT_EQ(layout.sheets.size(), 3);
    EXPECT_EQ(layout.sheets.at(1).name, u"둘째"_s);
    EXPECT_EQ(layout.sheets.at(1).rows, 2);
}

TEST_F(SheetRowsTest, MalformedPartsEndTheReadWithAReason) {
    struct Case {
        QByteArray data, shared, head;
        QString reason;
    };
    const QList<Case> cases{
        {R"(<row r="1"><c r="A1" t="s"><v>7</v></c></row>)",
         "<si><t>하나</t></si>",
         {},
         u"공유 문자열 번호"_s},
        {R"(<row r="1"><c r="A1" t="s"><v>-1</v></c></row>)",
         "<si><t>하나</t></si>",
         {},
         u"공유 문자열 번호"_s},
        {R"(<row r="1"><c r="1A"><v>1</v></c></row>)", {}, {}, u"셀 주소가 잘못되었습니다"_s},
        {R"(<row r="1"><c r="A2"><v>1</v></c></row>)", {}, {}, u"셀 주소가 잘못되었습니다"_s},
        {R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)", {}, {}, u"셀 주소가 잘못되었습니다"_s},
        {R"(<row r="1"><c r="AAAA1"><v>1</v></c></row>)", {}, {}, u"셀 주소가 잘못되었습니다"_s},
        {R"(<row r="1"><c r="A$"><v>1</v></c></row>)", {}, {}, u"셀 주소가 잘못되었습니다"_s},
        {R"(<row r="1"><c r="A1B"><v>1</v></c></row>)", {}, {}, u"셀 주소가 잘못되었습니다"_s},
        {R"(<row r="1"><c r="A99999999999"><v>1</v></c></row>)", {}, {}, u"셀 주소가 잘못되었습니다"_s},
        {R"(<row r="2"><c><v>1</v></c></row><row r="2"><c><v>1</v></c></row>)",
         {},
         {},
         u"행 번호가 잘못되었습니다"_s},
        {R"(<row r="1048577"><c><v>1</v></c></row>)", {}, {}, u"행 번호가 잘못되었습니다"_s},
        {R"(<row r="1"><c><v>1</v></c></row>)",
         {},
         R"(<dimension ref="A1:XFD99999999"/>)",
         u"시트의 범위가 잘못되었습니다"_s},
        {R"(<row r="1"><c><v>1</v></c></row><row r="2"><c><v>)", {}, {}, u"손상되었습니다"_s},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString path = file(u"bad%1.xlsx"_s.arg(++n));
        ASSERT_TRUE(XlsxParts::writeWorkbook(path, c.data, c.shared, c.head));
        QString error;
        EXPECT_EQ(rows(path, &error).constLast(), u"failed"_s) << n;
        EXPECT_TRUE(error.contains(c.reason)) << n << ": " << error.toStdString();
    }
}

// References as a spreadsheet may write them (fixed, small letters, blanks around, entities),
// numbers shown as their plain digits at the edges of the whole-number form (leading zeros
// dropped), shared-string indexes with blanks around.
TEST_F(SheetRowsTest, ReferencesAndNumbersAsWritten) {
    const QString path = file(u"refs.xlsx"_s);
    ASSERT_TRUE(XlsxParts::writeWorkbook(
        path,
        R"(<row r="1"><c r=" $b$1 "><v>5</v></c><c r="c1"><v>1E+3</v></c><c r="$E1"><v>-2</v></c></row>)"
        R"(<row r="2"><c r="A2"><v>999999999999999</v></c><c r="B2"><v>1E+15</v></c>)"
        R"(<c r="C2"><v>-123456789012</v></c><c r="D2"><v>0.1</v></c><c r="E2"><v>1.5E-7</v></c></row>)"
        R"(<row r="&#51;"><c r="A&#51;" t="&#115;"><v> 1 </v></c><c r="B3" t="s"><v>0</v></c><c r="C3"><v>007</v></c>)"
        R"(<c r="D3" s="x"><v>0</v></c><c r="E3"><v>+12</v></c><c r="F3"><v>1234567890123</v></c></row>)",
        "<si><t>하나</t></si><si><t>둘</t></si>", {}));
    QString error;
    EXPECT_EQ(rows(path, &error), (QStringList{u"1:|5|1000||-2"_s,
                                               u"2:999999999999999|1000000000000000|-123456789012|0.1|0.00000015"_s,
                                               u"3:둘|하나|7|0|12|1234567890123"_s}))
        << error.toStdString();
}

// A worksheet written in the ways XML allows reads the same: prefixed names, comments, CDATA,
// entities, single quotes, a declaration, a document type or UTF-16 (read by the stream reader);
// markup that is not well formed, or nested past any worksheet's depth, ends the read as a
// damaged file.
TEST_F(SheetRowsTest, WorksheetMarkupIsReadAsXmlAllows) {
    const QByteArray workbook =
        R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    const QByteArray rels =
        R"(<Relationships><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)";
    const QByteArray sheetRows =
        R"(<x:sheetData><!-- 주석 --><x:row r='1'><x:c r="A1" t="inlineStr"><x:is><x:t>가&amp;&#xAC01;&#44032;<![CDATA[<나>]]></x:t></x:is></x:c>)"
        R"(<x:c r="B1"><x:v>4.50</x:v></x:c></x:row></x:sheetData>)";
    const QByteArray body = R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" +
                            sheetRows + "</x:worksheet>";
    const QString utf16Text = QString::fromUtf8("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + body);
    QByteArray utf16("\xFF\xFE");
    utf16.append(reinterpret_cast<const char*>(utf16Text.utf16()), utf16Text.size() * 2);
    const QList<QByteArray> good{
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n" + body,
        "\xEF\xBB\xBF" + body,
        "<!DOCTYPE worksheet>" + body,
        utf16,
    };
    int n = 0;
    // The next workbook holding `sheet` as its one worksheet; empty when it could not be written.
    const auto workbookOf = [&](const QByteArray& sheet) {
        const QString path = file(u"xml%1.xlsx"_s.arg(++n));
        return XlsxParts::writeZip(path, {{u"xl/workbook.xml"_s, workbook},
                                          {u"xl/_rels/workbook.xml.rels"_s, rels},
                                          {u"xl/worksheets/sheet1.xml"_s, sheet}})
                   ? path
                   : QString();
    };
    for (const QByteArray& sheet : good) {
        const QString path = workbookOf(sheet);
        ASSERT_FALSE(path.isEmpty());
        QString error;
        EXPECT_EQ(rows(path, &error), QStringList{u"1:가&각가<나>|4.5"_s}) << n << " " << error.toStdString();
    }
    const QList<QByteArray> bad{
        R"(<worksheet><sheetData><row r="1"><c r="A1"><v>1</c></v></row></sheetData></worksheet>)",
        R"(<worksheet><sheetData><row r="1"><c r="A1" t="str"><v>&nbsp;</v></c></row></sheetData></worksheet>)",
        R"(<worksheet><sheetData><row r="1"><c r="A1" t="str"><v>&#0;</v></c></row></sheetData></worksheet>)",
        R"(<worksheet><sheetData><row r="1"><c r=A1><v>1</v></c></row></sheetData></worksheet>)",
        R"(<worksheet><sheetData><row r="1"><c r="A1" t="str"><v>)" "\xC3\x28" R"(</v></c></row></sheetData></worksheet>)",
        R"(<worksheet><sheetData><row r="1"><c r="A1"><v>1</v></c></row>)",
        "<worksheet>" + QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000) + "</worksheet>",
        "<!DOCTYPE worksheet><worksheet>" + QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000) +
            "</worksheet>",
        R"(<worksheet><sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData></worksheet><extra/>)",
    };
    for (const QByteArray& sheet : bad) {
        const QString path = workbookOf(sheet);
        ASSERT_FALSE(path.isEmpty());
        QString error;
        const QStringList read = rows(path, &error);
        if (n == int(good.size()) + int(bad.size())) {
            // Whatever follows the rows is not read.
            EXPECT_EQ(read, QStringList{u"1:1"_s}) << error.toStdString();
            continue;
        }
        EXPECT_EQ(read.constLast(), u"failed"_s) << n;
        EXPECT_TRUE(error.contains(u"손상되었습니다"_s)) << n << ": " << error.toStdString();
    }
}

// The rows of a workbook as the whole-sheet reader reads them, "row:cell|cell" each.
QStringList wholeSheet(const QString& path, QString* error) {
    Excel::SheetData data;
    if (!Excel::readSheet(path, &data, error))
        return {u"failed"_s};
    QStringList out;
    for (int r = 0; r < data.rowCount(); ++r) {
        QStringList cells = data.rows[r];
        while (!cells.isEmpty() && cells.constLast().isEmpty())
            cells.removeLast();
        if (!cells.isEmpty())
            out << QString::number(r + 1) + u':' + cells.join(u'|');
    }
    return out;
}

// An old workbook is read from what its cells use, whatever range its sheets state: one stating
// the largest sheet, an impossible one, too little, or the largest on every sheet. Both readers
// take the same files and read the same cells, and neither lays out more than the cells use.
TEST_F(SheetRowsTest, OldWorkbooksAreReadFromWhatTheirCellsUse) {
    struct Case {
        QString name;
        QByteArray rows, columns; // stated, little-endian; empty keeps what the file states
        int sheets = 1;
    };
    const QList<Case> cases{
        {u"as written"_s, {}, {}},
        {u"the largest sheet"_s, QByteArray::fromHex("00000100"), QByteArray::fromHex("0001")},
        {u"an impossible size"_s, QByteArray::fromHex("ffffff7f"), QByteArray::fromHex("ffff")},
        {u"too little"_s, QByteArray::fromHex("01000000"), QByteArray::fromHex("0100")},
        {u"the largest on every sheet"_s, QByteArray::fromHex("00000100"), QByteArray::fromHex("0001"), 3},
    };
    for (const Case& c : cases) {
        QList<SheetFiles::Sheet> sheets;
        for (int i = 0; i < c.sheets; ++i)
            sheets.append({u"시트%1"_s.arg(i + 1), {{u"제목"_s}, {u"a"_s, 12}, {QVariant(), u"둘"_s}}});
        const QString path = file(u"stated%1.xls"_s.arg(c.name.size()));
        ASSERT_TRUE(SheetFiles::writeXls(path, sheets));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        // Each sheet's DIMENSIONS record (14 bytes): first row, row after the last, first
        // column, column after the last.
        for (qsizetype at = bytes.indexOf(QByteArray::fromHex("00020e00")); at >= 0 && !c.rows.isEmpty();
             at = bytes.indexOf(QByteArray::fromHex("00020e00"), at + 1)) {
            bytes.replace(at + 8, 4, c.rows);
            bytes.replace(at + 14, 2, c.columns);
        }
        f.seek(0);
        f.write(bytes);
        f.close();
        QString rowsError, wholeError;
        MemoryRise rise;
        const QStringList streamed = rows(path, &rowsError);
        const QStringList whole = wholeSheet(path, &wholeError);
        EXPECT_LT(rise.megabytes(), 64) << c.name.toStdString();
        const QStringList expected{u"1:제목"_s, u"2:a|12"_s, u"3:|둘"_s};
        EXPECT_EQ(streamed, expected) << c.name.toStdString() << ": " << rowsError.toStdString();
        EXPECT_EQ(whole, expected) << c.name.toStdString() << ": " << wholeError.toStdString();
    }

    // Cells at the far corners of an old sheet use more places than a workbook we read may:
    // both readers refuse it, before anything is laid out.
    SheetFiles::Rows far(65536);
    far.first() = {u"a"_s};
    far.last() = QVariantList(256);
    far.last().last() = u"z"_s;
    ASSERT_TRUE(SheetFiles::writeXls(file(u"corners.xls"_s), {{u"Sheet1"_s, far}}));
    QString rowsError, wholeError;
    MemoryRise rise;
    EXPECT_EQ(rows(file(u"corners.xls"_s), &rowsError), QStringList{u"failed"_s});
    EXPECT_EQ(wholeSheet(file(u"corners.xls"_s), &wholeError), QStringList{u"failed"_s});
    EXPECT_LT(rise.megabytes(), 64);
    for (const QString& error : {rowsError, wholeError})
        EXPECT_TRUE(error.contains(u"사용 범위가 너무 넓습니다"_s)) << error.toStdString();
}

// A cell longer than a cell may hold refuses the sheet as it is read, naming its row and column,
// before its text is kept: inline or shared, in either reader. A cell of the most a cell holds is
// read, and a long cell in a column the reading leaves out does not count.
TEST_F(SheetRowsTest, ACellLongerThanACellHoldsRefusesTheSheetNamingIt) {
    const QByteArray huge(1000000, 'a');
    const QByteArray most(Excel::Limits::MaxCellChars, 'b');
    struct Case {
        QString name;
        QByteArray data, shared;
    };
    const QList<Case> cases{
        {u"inline"_s, R"(<row r="1"><c r="A1" t="inlineStr"><is><t>제목</t></is></c></row><row r="3"><c r="A3"><v>1</v></c><c r="B3" t="inlineStr"><is><t>)" + huge + "</t></is></c></row>", {}},
        {u"shared"_s, R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row><row r="3"><c r="A3"><v>1</v></c><c r="B3" t="s"><v>1</v></c></row>)", "<si><t>제목</t></si><si><r><t>" + huge + "</t></r><r><t>" + huge + "</t></r></si>"},
        {u"number"_s, R"(<row r="1"><c r="A1"><v>1</v></c></row><row r="3"><c r="A3"><v>1</v></c><c r="B3"><v>)" + QByteArray(40000, '9') + "</v></c></row>", {}},
    };
    for (const Case& c : cases) {
        const QString path = file(c.name + u".xlsx"_s);
        ASSERT_TRUE(XlsxParts::writeWorkbook(path, c.data, c.shared));
        MemoryRise rise;
        QString rowsError, wholeError;
        EXPECT_EQ(rows(path, &rowsError).constLast(), u"failed"_s) << c.name.toStdString();
        EXPECT_EQ(wholeSheet(path, &wholeError), QStringList{u"failed"_s}) << c.name.toStdString();
        for (const QString& error : {rowsError, wholeError})
            EXPECT_TRUE(error.contains(u"3행 B열"_s)) << c.name.toStdString() << ": " << error.toStdString();
        EXPECT_LT(rise.megabytes(), 80) << c.name.toStdString();
        // Reading column A only, the long cell is left out.
        EXPECT_EQ(rows(path, nullptr, 1).constLast(), u"3:1"_s) << c.name.toStdString();
    }
    ASSERT_TRUE(XlsxParts::writeWorkbook(file(u"most.xlsx"_s),
                                         R"(<row r="1"><c r="A1" t="inlineStr"><is><t>)" + most + "</t></is></c></row>"));
    EXPECT_EQ(rows(file(u"most.xlsx"_s)), QStringList{u"1:"_s + QString::fromLatin1(most)});

    // An old workbook: both readers refuse the same cell.
    if (SheetFiles::writeXls(file(u"long.xls"_s), {{u"Sheet1"_s, {{u"제목"_s}, {}, {1, QString(40000, u'가')}}}})) {
        QString rowsError, wholeError;
        EXPECT_EQ(rows(file(u"long.xls"_s), &rowsError), QStringList{u"failed"_s});
        EXPECT_EQ(wholeSheet(file(u"long.xls"_s), &wholeError), QStringList{u"failed"_s});
        for (const QString& error : {rowsError, wholeError})
            EXPECT_TRUE(error.contains(u"3행 B열"_s)) << error.toStdString();
    }
}

// A long worksheet is inflated a few pieces ahead of its reading: a reader that stops early, a
// stream damaged midway and a cut file end the read at once, with the rows before kept and a
// reason for the damage.
TEST_F(SheetRowsTest, ALongSheetStopsOrEndsMidway) {
    QByteArray data;
    for (int r = 1; r <= 40000; ++r) {
        const QByteArray n = QByteArray::number(r);
        data += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"inlineStr\"><is><t>" +
                QByteArray::number(quint32(r) * 2654435761u) + "</t></is></c></row>";
    }
    const QString path = file(u"long.xlsx"_s);
    ASSERT_TRUE(XlsxParts::writeWorkbook(path, data));
    int seen = 0;
    EXPECT_TRUE(Excel::readSheetRows(path, [&seen](int, const QStringList&) { return ++seen < 10; }));
    EXPECT_EQ(seen, 10);
    EXPECT_EQ(rows(path).size(), 40000);

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    for (const QByteArray& bytes : {QByteArray(good).replace(good.size() / 2, 64, QByteArray(64, '\x5A')),
                                    good.left(good.size() * 3 / 4)}) {
        const QString bad = file(u"long-bad.xlsx"_s);
        QFile out(bad);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        QString error;
        const QStringList read = rows(bad, &error);
        ASSERT_FALSE(read.isEmpty());
        EXPECT_EQ(read.constLast(), u"failed"_s);
        EXPECT_TRUE(error.contains(QRegularExpression(u"[가-힣]"_s))) << error.toStdString();
    }
}

// Truncated and byte-flipped copies of good workbooks of both formats, with a fixed seed: each
// ends in a clean read or a Korean reason.
TEST_F(SheetRowsTest, DamagedWorkbooksEndInRowsOrAReason) {
    SheetFiles::Rows sheet{{u"제목"_s, u"둘"_s}};
    for (int r = 0; r < 300; ++r)
        sheet << QVariantList{u"코드%1"_s.arg(r), r * 1.5, QDate(2024, 1, 1).addDays(r), u"한글 %1"_s.arg(r)};
    std::mt19937 random(40);
    for (const QString& name : {u"good.xlsx"_s, u"good.xls"_s}) {
        ASSERT_TRUE(SheetFiles::write(file(name), {{u"Sheet1"_s, sheet}}));
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray good = f.readAll();
        QList<QByteArray> bad;
        for (int cut : {1, 5, 20, 50, 80, 95, 99})
            bad << good.left(good.size() * cut / 100);
        for (int i = 0; i < 60; ++i) {
            QByteArray b = good;
            for (int k = 1 + int(random() % 8); k > 0; --k)
                b[qsizetype(random() % quint32(b.size()))] = char(random() & 0xFF);
            bad << b;
        }
        int n = 0;
        for (const QByteArray& bytes : bad) {
            const QString path = file(u"bad%1-%2"_s.arg(++n).arg(name));
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(bytes);
            out.close();
            QString error;
            const QStringList read = rows(path, &error);
            if (!read.isEmpty() && read.constLast() == u"failed"_s) {
                EXPECT_TRUE(error.contains(QRegularExpression(u"[가-힣]"_s)))
                    << name.toStdString() << n << error.toStdString();
            }
        }
    }
}

} // namespace
