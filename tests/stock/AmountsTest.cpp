// The receipt and issue amounts: the list, its totals rounded row by row, the stock totals, the
// total line, the workbook and the print.
#include "StockTesting.h"
#include "common/statistics/StatGrid.h"
#include "platform/Excel.h"
#include "stock/FRM4033.h"
#include "stock/FRM40331.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

// Two items, their stock and five movements around March 2026, with the screen opened on them. Of
// the five, three should be listed for March: one has a supplier code without a supplier row, one
// lies in April.
class Amounts : public StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        item(u"ELC001"_s, u"전선"_s);
        item(u"ELC002"_s, u"차단기"_s);
        // These feed the stock total. At a price of 1,000 they give 3 x 1,000 and, as 2.5 rounds
        // to 2, 2 x 1,000, so 5,000 together.
        setStock(u"ELC001"_s, u"3"_s);
        setStock(u"ELC002"_s, u"2.5"_s);
        move("2026-03-01", "입고", u"ELC001"_s, u"1.5"_s);
        move("2026-03-01", "입고", u"ELC001"_s, u"2.5"_s);
        move("2026-03-02", "출고", u"ELC002"_s, u"1"_s);
        move("2026-03-03", "출고", u"ELC002"_s, u"1"_s, u"NOCUST"_s); // no supplier row: not listed
        // Outside the queried month, so a period condition that lets it through shows up as a
        // fourth row and a changed receipt total.
        move("2026-04-01", "입고", u"ELC002"_s, u"9"_s);
        s = qobject_cast<TFRM4033_F*>(Screens::showOrCreate(u"TFRM4033_F"_s));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use s
        // without checking it.
        ASSERT_NE(s, nullptr);
    }
    // The code field is set on each call, so leaving out the code also removes the filter of an
    // earlier query.
    void query(const QString& from, const QString& to, const QString& code = {}) {
        mask(s, "ME_Date1")->setMaskText(from);
        mask(s, "ME_Date2")->setMaskText(to);
        w<QLineEdit>(s, "Ed_Item_CD")->setText(code);
        s->btnOkClick();
    }
    // Row 0 holds the headings and is skipped. The chosen columns are date, kind and item, then
    // quantity, price and amount of the receipt (9 to 11) and of the issue (12 to 14). Note that
    // cell() takes the column first.
    QStringList gridRows() {
        QStringList out;
        StatGrid* g = s->grid();
        for (int r = 1; r < g->rowCount(); ++r) {
            QStringList cells;
            for (int c : {0, 1, 2, 9, 10, 11, 12, 13, 14})
                cells << g->cell(c, r);
            out << cells.join(u'|');
        }
        return out;
    }
    QString totalLine() { return w<QLabel>(s, "ST_TOTAL")->text(); }
    TFRM4033_F* s = nullptr;
};

TEST_F(Amounts, ListTotalsRoundEachRowAndTheLineFollowsTheItem) {
    query(u"2026-03-01"_s, u"2026-03-31"_s);
    // A quantity cell shows 2.5 as 3, while the amount beside it comes from the unrounded
    // quantity: 2.5 x 1,000 = 2,500. The quantity total below rounds differently, 2.5 to 2.
    EXPECT_EQ(gridRows(), (QStringList{u"2026-03-01|입고|ELC001|2|1,000|1,500|0|0|0"_s,
                                       u"2026-03-01|입고|ELC001|3|1,000|2,500|0|0|0"_s,
                                       u"2026-03-02|출고|ELC002|0|0|0|1|1,000|1,000"_s}));
    EXPECT_EQ(w<QLabel>(s, "Lb_JoKunSu")->text(), u" 총 [3] 건."_s);
    // 1.5 and 2.5 each round to 2 before they are added.
    EXPECT_EQ(s->totals().inQty, u"입고수량: 4 개"_s);
    // Without a single known item the line leaves out the quantities and gives amounts only.
    EXPECT_EQ(totalLine(), u"입고금액: 4,000 원  출고금액: 1,000 원  재고금액 : 5,000 원"_s);
    EXPECT_TRUE(w<QToolButton>(s, "btn_Excel")->isEnabled());

    // One known item: all six totals; by code and descending, a day's numbers turn.
    setRadio(s, u"Rg_SortType"_s, 1);
    query(u"2026-03-01"_s, u"2026-03-31"_s, u"ELC001"_s);
    // Both receipts share day and code, so only the reversed order within the day brings the 2.5
    // row to the top.
    EXPECT_EQ(gridRows().value(0), u"2026-03-01|입고|ELC001|3|1,000|2,500|0|0|0"_s);
    EXPECT_EQ(totalLine(), u"입고수량: 4 개  입고금액: 4,000 원  출고수량: 0 개  출고금액: 0 원  재고수량 : 3 개  "
                           u"재고금액 : 3,000 원"_s);
    EXPECT_EQ(w<QLineEdit>(s, "ED_PITEM_CD")->text(), u"ELC001"_s);
    EXPECT_EQ(w<QComboBox>(s, "CB_PPART_NM")->currentText(), u"전기"_s);

    // A period without rows keeps the totals; a date that is no day says so.
    s->btn_ExcelClick();
    // The count drops to 0, but the totals of the previous query stay. The Excel button is off
    // because of the export just before, and a query without rows does not turn it on again.
    query(u"2025-01-01"_s, u"2025-01-31"_s, u"ELC"_s);
    EXPECT_EQ(w<QLabel>(s, "Lb_JoKunSu")->text(), u" 총 [0] 건."_s);
    EXPECT_EQ(s->totals().inAmt, u"입고금액: 4,000 원"_s);
    EXPECT_FALSE(w<QToolButton>(s, "btn_Excel")->isEnabled());
    dialogs().clear();
    query(u"2026-02-30"_s, u"2026-03-31"_s);
    EXPECT_EQ(dialogs().texts(), QStringList{u"입고 일자가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s});
}

TEST_F(Amounts, WorkbookAndPrintCarryTheListAndItsTotals) {
    query(u"2026-03-01"_s, u"2026-03-31"_s);
    s->btn_ExcelClick();
    ASSERT_EQ(shell().calls.size(), 1);
    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(shell().calls[0].target, &sheet));
    // Positions are (row, column), counted from 1: titles in rows 2 to 4, headings in row 5, data
    // from row 6. Amounts are stored as plain numbers, so the grid's "1,500" reads "1500" here.
    const QList<std::pair<std::pair<int, int>, QString>> cells{
        {{1, 1}, QString()},
        {{2, 1}, u"2026년도 03월 전체 자재 입/출고 재고금액"_s},
        {{3, 1}, u"조회기간: 2026-03-01 ~ 2026-03-31"_s},
        {{4, 1}, u"합계: 입고금액: 4,000 원  출고금액: 1,000 원  재고금액 : 5,000 원"_s},
        {{5, 1}, u"입출고일지"_s},
        {{5, 15}, u"출고금액"_s},
        {{6, 3}, u"ELC001"_s},
        {{6, 12}, u"1500"_s},
        {{8, 15}, u"1000"_s}};
    for (const auto& [at, text] : cells)
        EXPECT_EQ(sheet.text(at.first, at.second), text) << at.first << "," << at.second;
    EXPECT_FALSE(w<QToolButton>(s, "btn_Excel")->isEnabled());

    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"amounts.pdf"_s);
    ASSERT_TRUE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
    // The expected texts are written without blanks, because the words of the PDF are compared run
    // together.
    const QString words = pdfWords(pdf);
    for (const QString& text : {u"2026년도03월전체자재입/출고재고금액"_s, u"입/출고일자:2026-03-01부터2026-03-31까지"_s,
                                u"합계:입고금액:4,000원출고금액:1,000원재고금액:5,000원"_s, u"합계금액"_s, u"4,000"_s,
                                u"PAGE=1"_s})
        EXPECT_TRUE(words.contains(text)) << text.toStdString() << "\n" << words.toStdString();
    // A print date that is no day is refused, whatever the query's dates.
    mask(s, "ME_PDATE2")->setMaskText(u"2026-13-01"_s);
    dialogs().clear();
    // The print checks its own date fields. It has to return false before it writes, so no file
    // may appear at the path.
    EXPECT_FALSE(s->BtnPRINTClick(ListOutputMode::Pdf, dir.filePath(u"bad.pdf"_s)));
    EXPECT_EQ(dialogs().texts(), QStringList{u"입고 일자가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s});
    EXPECT_FALSE(QFile::exists(dir.filePath(u"bad.pdf"_s)));
}

// With a department the title leaves out "전체" and the rule is 530 wide; without one the title has
// the word and the rule is 600 wide.
TEST(AmountReport, TitleAndRuleFollowTheDepartment) {
    struct Case {
        AmountReportTexts texts;
        QString title;
        int rule;
    };
    const QList<Case> cases{
        {{u"2026-03-01"_s, u"2026-03-31"_s, u"전기"_s}, u"2026년도 03월 자재 입/출고 재고금액"_s, 530},
        {{u"2026-03-01"_s, u"2026-03-31"_s, {}}, u"2026년도 03월 전체 자재 입/출고 재고금액"_s, 600},
    };
    for (const Case& c : cases) {
        const TFRM40331_F report(c.texts);
        EXPECT_EQ(report.spec().title, c.title);
        EXPECT_EQ(report.ruleWidth(), c.rule);
        const Report::Document doc = report.document({}, QDateTime::currentDateTime());
        for (const Report::Item& item : doc.bands.front().items) {
            if (item.kind == Report::ItemKind::Line) {
                // The rule width is in pixels at 96 to the inch and the document is in
                // millimetres: 530 x 25.4 / 96 = 140.23, and 600 gives 158.75.
                EXPECT_NEAR(item.rect.width(), c.rule * 25.4 / 96, 0.01);
            }
        }
    }
}

} // namespace
