// The stock screens' workbooks read back cell by cell with their types: the days of the
// movements are dates, the quantities, prices and amounts numbers in the grid's "#,##0", the
// codes and names texts as the grid shows them (leading zeros kept), and a sum over an amount
// column is the total the screen shows.
#include "StockTesting.h"
#include "common/statistics/StatGrid.h"
#include "stock/FRM4033.h"
#include "stock/FRM4034.h"
#include "support/XlsxLook.h"

#include <QLabel>
#include <QRegularExpression>
#include <functional>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;
using TestSupport::FilledBook;
using TestSupport::TypedCell;

namespace {

using TestSupport::figureIn;

class StockExports : public StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        item(u"00123"_s, u"퓨즈"_s, u"2500"_s);
        item(u"ELC001"_s, u"전선"_s);
        setStock(u"00123"_s, u"4"_s);
        setStock(u"ELC001"_s, u"1234"_s);
        move("2026-03-01", "입고", u"00123"_s, u"123"_s);
        move("2026-03-02", "입고", u"ELC001"_s, u"2"_s);
        move("2026-03-05", "출고", u"00123"_s, u"3"_s);
        move("2026-04-02", "출고", u"ELC001"_s, u"2"_s);
    }
    void TearDown() override {
        Screens::closeAll();
        StockFixture::TearDown();
    }
};

TEST_F(StockExports, DaysAreDatesFiguresNumbersAndCodesTexts) {
    struct Case {
        QString screen;
        std::function<void(QWidget*)> query;
        QString excelButton;
        QList<TestSupport::ExpectedCell> cells;
        QString sumColumn; // the figures of these rows ...
        int sumFirst, sumLast;
        std::function<double(QWidget*)> total; // ... add up to the screen's total
    };
    auto period = [](const char* from, const char* to) {
        return [from, to](QWidget* s) {
            ScreenTesting::child<MaskEdit>(s, QString::fromLatin1(from))->setMaskText(u"2026-03-01"_s);
            ScreenTesting::child<MaskEdit>(s, QString::fromLatin1(to))->setMaskText(u"2026-05-31"_s);
            click(s, u"btnOk"_s);
        };
    };
    const QList<Case> cases{
        // Current stock: rows from 5, by code.
        {u"TFRM4031_F"_s, [](QWidget* s) { click(s, u"btnOk"_s); }, u"Btn_Excel"_s,
         {{u"A5"_s, u"text"_s, u"00123"_s, u"General"_s},
          {u"B5"_s, u"text"_s, u"퓨즈"_s, u"General"_s},
          {u"E5"_s, u"number"_s, u"2500"_s, u"#,##0"_s},
          {u"G6"_s, u"number"_s, u"1234"_s, u"#,##0"_s},
          {u"H6"_s, u"number"_s, u"1234000"_s, u"#,##0"_s}},
         u"H"_s, 5, 6, [](QWidget* s) { return figureIn(child<QLabel>(s, u"LB_SC_AMT"_s)->text()); }},
        // Receipt and issue amounts: titles in row 5, the movements from 6 by day.
        {u"TFRM4033_F"_s, period("ME_Date1", "ME_Date2"), u"btn_Excel"_s,
         {{u"A6"_s, u"date"_s, u"2026-03-01"_s, u"yyyy-mm-dd"_s},
          {u"A8"_s, u"date"_s, u"2026-03-05"_s, u"yyyy-mm-dd"_s},
          {u"B6"_s, u"text"_s, u"입고"_s, u"General"_s},
          {u"C6"_s, u"text"_s, u"00123"_s, u"General"_s},
          {u"F6"_s, u"text"_s, u"CST0001"_s, u"General"_s},
          {u"J6"_s, u"number"_s, u"123"_s, u"#,##0"_s},
          {u"L6"_s, u"number"_s, u"123000"_s, u"#,##0"_s},
          {u"O8"_s, u"number"_s, u"3000"_s, u"#,##0"_s}},
         u"L"_s, 6, 9,
         [](QWidget* s) { return figureIn(qobject_cast<TFRM4033_F*>(s)->totals().inAmt); }},
        // Proper quantities: titles in row 4, the sum row in 5, the items from 6.
        {u"TFRM4034_F"_s, period("ME_OUT_DATE1", "ME_OUT_DATE2"), u"Btn_Excel"_s,
         {{u"A5"_s, u"text"_s, u"합계"_s, u"General"_s},
          {u"A6"_s, u"text"_s, u"00123"_s, u"General"_s},
          {u"F6"_s, u"number"_s, u"3"_s, u"#,##0"_s},
          {u"P5"_s, u"number"_s, u"5"_s, u"#,##0"_s},
          {u"G7"_s, u"number"_s, u"2"_s, u"#,##0"_s},
          {u"Q6"_s, u"number"_s, u"3"_s, u"#,##0"_s},
          {u"R6"_s, u"number"_s, u"1"_s, u"#,##0"_s}},
         u"P"_s, 6, 7, [](QWidget* s) { return figureIn(qobject_cast<TFRM4034_F*>(s)->grid()->cell(PqTotal, 1)); }},
    };
    for (const Case& c : cases) {
        const std::string what = c.screen.toStdString();
        QWidget* s = Screens::showOrCreate(c.screen);
        ASSERT_NE(s, nullptr) << what;
        c.query(s);
        const qsizetype before = shell().calls.size();
        click(s, c.excelButton);
        ASSERT_GT(shell().calls.size(), before) << what << dialogs().texts().join(u'|').toStdString();
        const FilledBook book(shell().calls.last().target);
        TestSupport::expectCells(book, c.cells, what);
        double sum = 0;
        for (const TypedCell& t : book.column(c.sumColumn, c.sumFirst, c.sumLast)) {
            EXPECT_EQ(t.type, u"number"_s) << what << " " << t.value.toStdString();
            sum += t.number;
        }
        EXPECT_EQ(sum, c.total(s)) << what;
        EXPECT_GT(sum, 0) << what;
        Screens::closeAll();
    }
}

} // namespace
