// A list of a decimal column (a NUMERIC(15,2) price) exported and printed: every figure the column
// holds is a number cell of its stored value and prints as its digits, never "3e+05".
#include "common/base/GridModel.h"
#include "common/base/ListModel.h"
#include "common/output/ListOutput.h"
#include "support/XlsxLook.h"
#include "support/ZovekFixture.h"

#include <QDir>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace {

// One price in three forms: the literal put into the INSERT, and the value and number format
// expected back from the workbook cell.
struct Figure {
    const char* stored;
    QString value, format; // the cell
};

// Round figures are the ones a shortest-form conversion of a double turns into an exponent (300000
// into 3e+05). 9999999999999.99 fills all 15 digits of the column. The expected format has as many
// decimals as the value shows, so 7.5 takes 0.0 although the column's scale is 2.
const QList<Figure> kFigures{
    {"300000", u"300000"_s, u"0"_s},
    {"2000000", u"2000000"_s, u"0"_s},
    {"50000000", u"50000000"_s, u"0"_s},
    {"1000000", u"1000000"_s, u"0"_s},
    {"9999999999999.99", u"9999999999999.99"_s, u"0.00"_s},
    {"300000.5", u"300000.5"_s, u"0.0"_s},
    {"0.35", u"0.35"_s, u"0.00"_s},
    {"7.5", u"7.5"_s, u"0.0"_s},
    {"-300000", u"-300000"_s, u"0"_s},
};

class ListFigures : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        exec(u"CREATE TABLE T_PRICE (SEQ INTEGER, PRICE NUMERIC(15,2))"_s);
        int seq = 0;
        for (const Figure& f : kFigures)
            exec(u"INSERT INTO T_PRICE VALUES (%1, %2)"_s.arg(++seq).arg(QLatin1String(f.stored)));
        // The NULL price comes last, after every figure, so its sheet row follows theirs.
        exec(u"INSERT INTO T_PRICE VALUES (%1, NULL)"_s.arg(++seq));
        // Opened only after the inserts; ORDER BY SEQ keeps the rows in the order of kFigures,
        // which the cell addresses in the export test rely on.
        ASSERT_TRUE(OpenListModel(&m_list, u"SELECT SEQ, PRICE FROM T_PRICE ORDER BY SEQ"_s, {}, {}));
        m_spec.title = u"단가 LIST"_s;
        m_spec.columns << ListColumn{u"순번"_s, 0, 6, Qt::AlignLeft, {}}
                       << ListColumn{u"단가"_s, 1, 20, Qt::AlignRight, {}};
    }
    ListModel m_list;
    ListSpec m_spec;
};

TEST_F(ListFigures, ExportedListAndItsStringGridWriteNumberCellsOfTheStoredValues) {
    QTableWidget grid(0, 2);
    grid.setHorizontalHeaderLabels({u"순번"_s, u"단가"_s});
    FillStringGrid(&grid, &m_list, {0, 1});
    for (const auto& [name, rows] : {std::pair<const char*, const QAbstractItemModel*>{"list", &m_list},
                                     {"string grid", grid.model()}}) {
        // Named after the source, so the second workbook doesn't overwrite the first.
        const QString path = QDir(programDir()).filePath(QString::fromLatin1(name) + u".xlsx"_s);
        ASSERT_TRUE(WriteListWorkbook(m_spec, rows, QDate(2024, 3, 5), path)) << name;
        const TestSupport::FilledBook book(path);
        // Data starts at sheet row 5, so the nine figures fill B5 to B13.
        int row = 5;
        for (const Figure& f : kFigures) {
            const TestSupport::TypedCell t = book.typed(u"B%1"_s.arg(row++));
            EXPECT_EQ(QStringList({t.type, t.value, t.format}), QStringList({u"number"_s, f.value, f.format}))
                << name << ' ' << f.stored;
        }
        // The loop leaves row at 14, the NULL price, whose cell must be empty.
        EXPECT_EQ(book.typed(u"B%1"_s.arg(row)).value, QString()) << name;
    }
}

TEST_F(ListFigures, PrintedListShowsTheStoredDigits) {
    const Report::Layout layout = LayoutListReport(m_spec, &m_list, u"회사"_s);
    QStringList printed;
    for (const Report::Page& page : layout.pages)
        printed << page.texts();
    // A list's contains matches whole texts, so 300000 isn't satisfied by a longer number holding
    // those digits.
    for (const Figure& f : kFigures)
        EXPECT_TRUE(printed.contains(f.value)) << f.stored << "\n" << printed.join(u'|').toStdString();
    // Joined into one string, the texts are searched for an exponent anywhere inside them.
    EXPECT_FALSE(printed.join(u'|').contains(u"e+"_s)) << printed.join(u'|').toStdString();
}

} // namespace
