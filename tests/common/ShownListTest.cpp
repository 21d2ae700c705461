#include "common/base/ExportCell.h"
#include "common/base/GridModel.h"
#include "common/base/ListModel.h"
#include "common/base/ShownList.h"
#include "support/ZovekFixture.h"

#include <QAbstractItemModelTester>
#include <QFont>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int kShownRows = 3000;

// A list several pages long: codes in order, exact amounts with nulls among them, days, counts.
class ShownLists : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        exec(u"CREATE TABLE TX_SHOWN (CODE VARCHAR(20), AMOUNT NUMERIC(15,2), IN_DAY DATE, QTY INTEGER)"_s);
        exec(uR"(EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 3000) DO BEGIN
                 INSERT INTO TX_SHOWN VALUES ('C' || LPAD(:I, 6, '0'), IIF(MOD(:I, 5) = 0, NULL, :I * 1000.5),
                     DATEADD(MOD(:I, 400) DAY TO DATE '2024-01-01'), :I);
                 I = I + 1; END END)"_s);
    }
    bool open(const QString& where = {}) {
        return OpenListModel(&rows, u"SELECT CODE, AMOUNT, IN_DAY, QTY FROM TX_SHOWN "_s + where + u" ORDER BY CODE"_s,
                             {}, {});
    }
    qint64 sumOfQty() {
        QSqlQuery q = DM->newQuery();
        EXPECT_TRUE(q.exec(u"SELECT SUM(QTY) FROM TX_SHOWN"_s) && q.next());
        return q.value(0).toLongLong();
    }
    ListModel rows;
};

// Each column shows its field in the screen's text (a figure in its pattern, a day, a count with
// its digits, the screen's own text, a blank), keeps the value for the exports and names its kind
// on its title; the alignment choice places and bolds every cell.
TEST_F(ShownLists, ColumnsShowTheirFieldsAsTheScreenWritesThem) {
    ShownListModel shown(&rows, {u"코드"_s, u"금액"_s, u"일자"_s, u"수량"_s, u"표시"_s, u"빈칸"_s});
    QAbstractItemModelTester tester(&shown, QAbstractItemModelTester::FailureReportingMode::Fatal);
    shown.setColumns({{0, {}, {}},
                      {1, u"#,##0"_s, {}},
                      {2, {}, {}},
                      {3, {}, {}},
                      {0, {}, [](const QVariant& v) { return u"["_s + v.toString() + u"]"_s; }},
                      {-1, {}, {}}});
    ASSERT_TRUE(open());
    ASSERT_EQ(shown.rowCount(), kShownRows);
    struct Case {
        int row, column;
        QString text;
    };
    const QList<Case> cases{{1, 0, u"C000001"_s},     {1, 1, u"1,001"_s}, {3, 1, u"3,002"_s},
                            {0, 1, QString()},        {2, 2, u"2024-01-03"_s}, {1234, 3, u"1234"_s},
                            {7, 4, u"[C000007]"_s},  {7, 5, QString()}};
    for (const Case& c : cases)
        EXPECT_EQ(shown.shownText(c.row, c.column), c.text) << c.row << "," << c.column;
    EXPECT_EQ(shown.index(3, 1).data(StoredValueRole), rows.index(3, 1).data());
    EXPECT_FALSE(shown.index(0, 1).data(StoredValueRole).isValid()); // a null stays no value
    EXPECT_EQ(shown.headerData(1, Qt::Horizontal).toString(), u"금액"_s);
    EXPECT_EQ(DeclaredKind(&shown, 1), CellKind::Number);
    EXPECT_EQ(DeclaredKind(&shown, 2), CellKind::Date);
    EXPECT_EQ(DeclaredKind(&shown, 0), CellKind::Text);
    EXPECT_FALSE(shown.index(1, 0).data(Qt::TextAlignmentRole).isValid());
    shown.setAlignmentChoice(2);
    EXPECT_EQ(shown.index(1, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_TRUE(shown.index(1, 0).data(Qt::FontRole).value<QFont>().bold());
}

// Opened, the list holds its first page; the rest comes beside the window, each row handed to the
// walk once and in order, the walk's end once the last has come, whenever the rows arrive.
TEST_F(ShownLists, TheRestIsReadBesideTheWindowAndWalkedOnceInOrder) {
    ShownListView* grid = NewShownList(u"StringGrid1"_s, &rows, {u"코드"_s, u"수량"_s}, {80, 60}, QColor());
    std::unique_ptr<ShownListView> owner(grid);
    ShownListModel* shown = grid->list();
    shown->setColumns({{0, {}, {}}, {3, {}, {}}});
    ASSERT_TRUE(open());
    QList<int> walked;
    qint64 sum = 0;
    int ends = 0;
    shown->walkRows(
        [&](int r) {
            walked << r;
            sum += rows.index(r, 3).data().toLongLong();
        },
        [&] { ++ends; });
    EXPECT_LE(walked.size(), rows.heldRows());
    grid->resize(300, 200);
    grid->show();
    grid->scrollToBottom();
    grid->grab();
    // The walk ends on the model's step after the last row came: that end is what is waited for.
    ASSERT_TRUE(TestSupport::eventsUntil([&] { return ends > 0; }));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(shown->wholeRead());
    ASSERT_EQ(walked.size(), kShownRows);
    for (int r = 0; r < kShownRows; ++r)
        ASSERT_EQ(walked.at(r), r);
    EXPECT_EQ(sum, sumOfQty());
    EXPECT_EQ(shown->shownText(kShownRows - 1, 0), u"C002999"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 1);
}

// A list that finds nothing leaves the grid's lines in place, emptied, as a string grid does; a
// grid told to keep none (or shown another list) has only the rows it lists.
TEST_F(ShownLists, AListThatFindsNothingKeepsTheGridsLines) {
    ShownListModel shown(&rows, {u"코드"_s});
    shown.setColumns({{0, {}, {}}});
    EXPECT_EQ(shown.rowCount(), 1); // a string grid's one empty line
    ASSERT_TRUE(open(u"WHERE QTY < 3"_s));
    EXPECT_EQ(shown.rowCount(), 3);
    ASSERT_TRUE(open(u"WHERE QTY < 0"_s));
    EXPECT_EQ(shown.rowCount(), 3);
    EXPECT_EQ(shown.shownText(0, 0), QString());
    shown.setLeastRows(0);
    shown.setRows(nullptr);
    EXPECT_EQ(shown.rowCount(), 0);
    shown.setRows(&rows);
    EXPECT_EQ(shown.rowCount(), 0);
}

} // namespace
