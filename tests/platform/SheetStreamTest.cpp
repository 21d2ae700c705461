// A streamed sheet writes most rows straight into the library's row file: what it writes is what
// the library itself writes for the same cells, byte for byte, and the library's own limits hold.
#include "platform/Excel.h"
#include "support/XlsxParts.h"
#include "support/ZovekFixture.h"

#include <QDate>
#include <QDir>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

class SheetStreamTest : public NoDatabaseFixture {
protected:
    QString file(const QString& name) const { return QDir(programDir()).filePath(name); }
};

struct StreamedCell {
    int col;
    QVariant value;
    int style; // index into the test's styles
};

// Rows of texts, numbers and blanks, as the straight path takes them, with what the library's
// writing turns on: entities, whitespace at either end, escapes, empty texts with and without a
// format, numbers of every form "%.16G" writes, far columns, and a row that keeps nothing.
const QList<QList<StreamedCell>>& streamedRows() {
    static const QList<QList<StreamedCell>> rows{
        {{1, u"평범한 글"_s, 1}, {2, u"a&b<c>d\"e'"_s, 1}, {3, u" 앞에 빈칸"_s, 2}, {4, u"끝에 빈칸 "_s, 0},
         {5, u"\t탭"_s, 0}, {6, u"줄\n"_s, 1}, {7, u"=SUM(A1:A2)"_s, 1}},
        {{1, u"_x0041_"_s, 0}, {2, u"a\u0001b\r"_s, 2}, {3, u"x\uFFFEy"_s, 1}, {4, QString(), 1}, {5, QString(), 0},
         {6, QVariant(), 2}, {7, QVariant(), 0}, {8, u"끝"_s, 3}},
        {{1, 0.0, 3}, {2, -0.0, 3}, {3, 1.5, 3}, {4, 0.1, 0}, {5, 1e21, 3}, {6, 1.5e-7, 3},
         {7, 123456789012345678.0, 3}, {8, 9007199254740993.0, 3}, {9, -1234.5, 0}, {10, 3.141592653589793, 3},
         {11, 42, 3}, {12, qint64(-7), 0}, {13, std::numeric_limits<double>::max(), 3}},
        {{5, QString(), 0}},
        {{26, u"Z"_s, 1}, {27, u"AA"_s, 2}, {702, u"ZZ"_s, 1}, {703, u"AAA"_s, 0}, {16384, u"XFD"_s, 3}},
        {{2, u"다음 행"_s, 1}},
    };
    return rows;
}

// Writes the rows under a title; `handed` gives each row's cells last column first, which the
// library takes cell by cell. The first row ends with a date in both, so that the library writes
// it and gives every style its format in the same order.
bool writeStreamed(const QString& path, bool handed, QString* error) {
    Excel::Sheet head(u"목록"_s);
    head.set(1, 1, u"제목"_s);
    head.setRowHeight(1, 30);
    Excel::Style framed;
    framed.left = framed.right = Excel::Border::Thin;
    Excel::Style bold;
    bold.font.bold = true;
    Excel::Style figure;
    figure.numberFormat = u"#,##0.00"_s;
    const Excel::StyleId styles[] = {0, head.addStyle(framed), head.addStyle(bold), head.addStyle(figure)};
    Excel::SheetStream out(path, head);
    for (int s = 0; s < 4; ++s)
        out.setText(3, s + 1, u"양식 %1"_s.arg(s), styles[s]);
    out.set(3, 5, QDate(2024, 3, 1), styles[1]);
    int row = 4;
    for (const QList<StreamedCell>& cells : streamedRows()) {
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const StreamedCell& c = cells.at(handed ? cells.size() - 1 - i : i);
            if (c.value.typeId() == QMetaType::QString)
                out.setText(row, c.col, c.value.toString(), styles[c.style]);
            else
                out.set(row, c.col, c.value, styles[c.style]);
        }
        ++row;
    }
    return out.close(error);
}

TEST_F(SheetStreamTest, RowsWrittenStraightAreWhatTheLibraryWrites) {
    const QString straight = file(u"straight.xlsx"_s), handed = file(u"handed.xlsx"_s);
    QString error;
    ASSERT_TRUE(writeStreamed(straight, false, &error)) << error.toStdString();
    ASSERT_TRUE(writeStreamed(handed, true, &error)) << error.toStdString();
    const QString sheet = u"xl/worksheets/sheet1.xml"_s;
    const QByteArray written = XlsxParts::partOf(straight, sheet);
    ASSERT_FALSE(written.isEmpty());
    EXPECT_EQ(written.toStdString(), XlsxParts::partOf(handed, sheet).toStdString());
    EXPECT_EQ(XlsxParts::partOf(straight, u"xl/styles.xml"_s), XlsxParts::partOf(handed, u"xl/styles.xml"_s));
    // What the comparison rests on: the rows are there, and the row that keeps nothing is not.
    EXPECT_TRUE(written.contains(R"(<dimension ref="A1:XFD9"/>)"));
    EXPECT_TRUE(written.contains(R"(<t xml:space="preserve"> 앞에 빈칸</t>)"));
    EXPECT_TRUE(written.contains(R"(<t>a&amp;b&lt;c&gt;d"e'</t>)"));
    EXPECT_TRUE(written.contains(R"(<v>1E+21</v>)"));
    EXPECT_FALSE(written.contains(R"(<row r="7")"));
    EXPECT_TRUE(written.contains(R"(<c r="XFD8")"));
}

// A text of the most characters a cell holds is written; one more is refused with its reason, and
// a cell above the row being written is refused as the library refuses it.
TEST_F(SheetStreamTest, TheLibrarysLimitsHoldForRowsWrittenStraight) {
    const auto write = [&](const QString& name, int row2, const QString& text, QString* error) {
        Excel::Sheet head;
        head.set(1, 1, u"제목"_s);
        Excel::SheetStream out(file(name), head);
        out.setText(2, 1, u"첫 행"_s, 0);
        out.setText(row2, 1, text, 0);
        out.setText(4, 1, u"끝"_s, 0);
        return out.close(error);
    };
    QString error;
    EXPECT_TRUE(write(u"most.xlsx"_s, 3, QString(32767, u'가'), &error)) << error.toStdString();
    EXPECT_FALSE(write(u"over.xlsx"_s, 3, QString(32768, u'가'), &error));
    EXPECT_EQ(error, u"한 셀에 담을 수 있는 글자 수(32,767자)를 넘는 값이 있어 엑셀 파일을 저장하지 못했습니다."_s);
    EXPECT_FALSE(QFile::exists(file(u"over.xlsx"_s)));
    error.clear();
    EXPECT_FALSE(write(u"above.xlsx"_s, 5, u"아래"_s, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(file(u"above.xlsx"_s)));
}

} // namespace
