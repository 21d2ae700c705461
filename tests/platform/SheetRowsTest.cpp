// The row reader of the uploads: values as the sheet shows them, the active sheet, rows wherever
// the used range starts, and damaged files that end in a Korean reason.
#include "platform/SheetRows.h"
#include "platform/XlsWorkbook.h"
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

// An old workbook whose sheet claims more rows than a sheet can have is refused before the sheet
// is laid out in memory.
TEST_F(SheetRowsTest, AnOldWorkbookClaimingAnImpossibleSizeIsRefused) {
    ASSERT_TRUE(SheetFiles::writeXls(file(u"wild.xls"_s), {{u"Sheet1"_s, {{u"a"_s}, {u"b"_s}}}}));
    QFile f(file(u"wild.xls"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    const qsizetype at = bytes.indexOf(QByteArray::fromHex("00020e00")); // DIMENSIONS, 14 bytes
    ASSERT_GE(at, 0);
    bytes.replace(at + 8, 4, QByteArray::fromHex("ffffff7f"));
    f.seek(0);
    f.write(bytes);
    f.close();
    QString error;
    EXPECT_EQ(rows(file(u"wild.xls"_s), &error), QStringList{u"failed"_s});
    EXPECT_TRUE(error.contains(u"시트의 범위가 잘못되었습니다"_s)) << error.toStdString();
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
