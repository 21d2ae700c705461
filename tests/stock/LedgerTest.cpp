// The receipt and issue quantity ledger: its statement, its page, its Excel form and its print.
#include "StockTesting.h"
#include "common/approval/ApprovalPage.h"
#include "platform/Excel.h"
#include "stock/FRM4032.h"
#include "stock/InoutLedger.h"
#include "common/base/GridModel.h"
#include "support/TemplateStoreStandIn.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

// Gives each item one fixed stock figure and dated movements around March 2026, so that every
// ledger column has a known answer. The screen pointer is set by open(), which must run before
// query(); the statement test needs neither and works on the conditions directly.
class Ledger : public StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        item(u"ELC001"_s, u"전선"_s);
        item(u"ELC002"_s, u"차단기"_s);
        item(u"MEC001"_s, u"베어링"_s);
        item(u"XELC09"_s, u"가위"_s);
        item(u"OUT001"_s, u"외곽"_s);
        // These are the current stocks, and the movements added below do not change them: ELC001
        // still reads 100 after its five. The ledger therefore has to count backwards from them.
        setStock(u"ELC001"_s, u"100"_s);
        setStock(u"ELC002"_s, u"20"_s);
        setStock(u"MEC001"_s, u"8"_s);
        setStock(u"XELC09"_s, u"1"_s);
        setStock(u"OUT001"_s, u"50"_s);
        // March is the period: movements before, in and after it.
        move("2026-02-15", "입고", u"ELC001"_s, u"10"_s);
        move("2026-03-05", "입고", u"ELC001"_s, u"5"_s);
        move("2026-03-10", "출고", u"ELC001"_s, u"2"_s);
        move("2026-04-02", "입고", u"ELC001"_s, u"7"_s);
        move("2027-05-01", "출고", u"ELC001"_s, u"3"_s); // after today too
        move("2026-03-03", "입고", u"ELC002"_s, u"4"_s);
        move("2026-03-31", "입고", u"ELC002"_s, u"1.5"_s);
        // The first day of the period, as March 31 is the last for ELC002 above; both count as
        // inside it. OUT001 moves on April 1, one day past the end, and so stays out of March.
        move("2026-03-01", "출고", u"MEC001"_s, u"2"_s);
        move("2026-03-15", "출고", u"NOSTK1"_s, u"1"_s); // neither stock nor item row
        move("2026-03-20", "입고", u"XELC09"_s, u"1"_s);
        move("2026-02-01", "입고", u"OUT001"_s, u"1"_s);
        move("2026-04-01", "출고", u"OUT001"_s, u"1"_s);
    }
    TFRM4032_F* open() {
        s = qobject_cast<TFRM4032_F*>(Screens::showOrCreate(u"TFRM4032_F"_s));
        EXPECT_NE(s, nullptr);
        return s;
    }
    // Fills the three conditions and runs the query. An omitted code clears the field, so a filter
    // from an earlier call does not linger.
    void query(const QString& from, const QString& to, const QString& code = {}) {
        mask(s, "ME_Date1")->setMaskText(from);
        mask(s, "ME_Date2")->setMaskText(to);
        w<QLineEdit>(s, "Ed_Item_CD")->setText(code);
        s->btnOkClick();
    }
    void stampFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    TFRM4032_F* s = nullptr;
};

// Closing is the current stock less the receipts after the period plus the issues after it;
// opening is closing less the period's receipts plus its issues. For ELC001 in March that is 100 -
// 7 + 3 = 96, then 96 - 5 + 2 = 93. The February receipt is already part of the opening and shows
// in no column.
TEST_F(Ledger, EveryColumnFollowsTheMovementsAndTheStock) {
    // code|name|spec|opening|in|in after|out|out after|closing|current|remark
    const QString elc1 = u"ELC001|전선|규격|93|5|7|2|3|96|100|"_s;
    // A period without issues leaves that column blank, while the columns for later movements show
    // 0. Fractions are kept: 20 - (4 + 1.5) = 14.5.
    const QString elc2 = u"ELC002|차단기|규격|14.5|5.5|0||0|20|20|"_s;
    const QString mec1 = u"MEC001|베어링|규격|10||0|2|0|8|8|"_s;
    // Without a stock row there is nothing to count back from, so opening, closing and current
    // stay blank instead of 0. The item is still listed because it moved.
    const QString none = u"NOSTK1|||||0|1|0|||"_s;
    const QString xelc = u"XELC09|가위|규격|0|1|0||0|1|1|"_s;
    struct Case {
        const char* what;
        LedgerConditions c;
        QStringList expect;
    };
    // After the dates and the code filter come the sort column, 0 for code and 1 for name, and 1
    // for descending. An item that did not move inside the period gets no row. The quote has to
    // arrive as plain data: the open succeeds and matches no code.
    const QList<Case> cases{
        {"the period", {u"2026-03-01"_s, u"2026-03-31"_s}, {elc1, elc2, mec1, none, xelc}},
        {"a filter inside codes, in both sources", {u"2026-03-01"_s, u"2026-03-31"_s, u"ELC"_s}, {elc1, elc2, xelc}},
        {"by name, descending", {u"2026-03-01"_s, u"2026-03-31"_s, u"ELC"_s, 1, 1}, {elc2, elc1, xelc}},
        {"by name, an item without a name first", {u"2026-03-01"_s, u"2026-03-31"_s, {}, 1}, {none, xelc, mec1, elc1, elc2}},
        {"by code, descending", {u"2026-03-01"_s, u"2026-03-31"_s, {}, 0, 1}, {xelc, none, mec1, elc2, elc1}},
        {"no later movements", {u"2026-03-01"_s, u"2027-12-31"_s, u"ELC001"_s}, {u"ELC001|전선|규격|93|12|0|5|0|100|100|"_s}},
        {"a period ending on the last movement", {u"2027-05-01"_s, u"2027-05-01"_s},
         {u"ELC001|전선|규격|103||0|3|0|100|100|"_s}},
        {"a month starting on the day after another's end", {u"2026-04-01"_s, u"2026-04-30"_s},
         {u"ELC001|전선|규격|96|7|0||3|103|100|"_s, u"OUT001|외곽|규격|51||0|1|0|50|50|"_s}},
        {"start after end", {u"2026-04-01"_s, u"2026-03-01"_s}, {}},
        {"a quote in the filter", {u"2026-03-01"_s, u"2026-03-31"_s, u"'"_s}, {}},
    };
    QSqlQueryModel model;
    for (const Case& c : cases) {
        ASSERT_TRUE(OpenLedger(&model, c.c)) << c.what;
        EXPECT_EQ(rows(&model), c.expect) << c.what;
        // Each statement on its own gives it: the one naming its plan (not only through the
        // fallback) and the one that names no index.
        for (const bool planned : {true, false}) {
            QString sql;
            QVariantList binds;
            ASSERT_TRUE(LedgerStatement(c.c, &sql, &binds, planned));
            ASSERT_TRUE(OpenListModel(&model, sql, binds, LedgerTitles())) << c.what << " planned " << planned;
            EXPECT_EQ(rows(&model), c.expect) << c.what << " planned " << planned;
        }
    }
    // February 30 is no date, so the open itself is refused; a start after the end opens and gives
    // no rows.
    EXPECT_FALSE(OpenLedger(&model, {u"2026-02-30"_s, u"2026-03-31"_s}));
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(Ledger, QueryShowsTheLedgerAndCopiesItsConditionsToThePrintPage) {
    open();
    query(u"2026-03-01"_s, u"2026-03-31"_s, u"ELC"_s);
    EXPECT_EQ(column(s->ledger()), (QStringList{u"ELC001"_s, u"ELC002"_s, u"XELC09"_s}));
    EXPECT_EQ(w<QLabel>(s, "Lb_JoKunSu")->text(), u" 총 [3] 건."_s);
    EXPECT_EQ(w<QComboBox>(s, "CB_PART_NM")->currentText(), u"전기"_s);
    EXPECT_EQ(w<QComboBox>(s, "CB_PPART_NM")->currentText(), u"전기"_s);
    EXPECT_EQ(w<QLineEdit>(s, "ED_PITEM_CD")->text(), u"ELC"_s);
    EXPECT_EQ(mask(s, "ME_PDATE2")->maskText(), u"2026-03-31"_s);
    // Built from the query as T, the start date as yymmdd and the code filter: 2026-03-01 and ELC
    // give T260301ELC.
    EXPECT_EQ(w<QLineEdit>(s, "ME_INOUT_CD")->text(), u"T260301ELC"_s);
    EXPECT_TRUE(w<QToolButton>(s, "btn_Excel")->isEnabled());
    // An exact code names the item; a malformed date empties the ledger without a box.
    w<QLineEdit>(s, "Ed_Item_CD")->setText(u"MEC001"_s);
    EXPECT_EQ(w<QLabel>(s, "Lb_ITEM_Nm")->text(), u"베어링"_s);
    EXPECT_EQ(w<QComboBox>(s, "CB_PART_NM")->currentText(), u"기계"_s);
    // The first query left three rows in the ledger, so a count of zero means the refused date
    // cleared them.
    query(u"2026-02-30"_s, u"2026-03-31"_s, u"MEC001"_s);
    EXPECT_EQ(s->ledger()->rowCount(), 0);
    EXPECT_TRUE(dialogs().messages().isEmpty());
    EXPECT_TRUE(w<QToolButton>(s, "btn_Excel")->isEnabled());
}

TEST_F(Ledger, PrintCountsItsPages) {
    // Enough moving items for several pages.
    for (int i = 0; i < 70; ++i) {
        const QString code = u"BLK%1"_s.arg(i, 3, 10, QLatin1Char('0'));
        item(code, u"품목"_s);
        move("2026-03-10", "입고", code, u"1"_s);
    }
    open();
    // The 70 new items and the five that already move in March make the 75 expected in the
    // summary.
    query(u"2026-03-01"_s, u"2026-03-31"_s);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"ledger.pdf"_s);
    ASSERT_TRUE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
    const QString words = pdfWords(pdf);
    int pages = 0;
    // The slash closes the page number, so a search for page 1 does not hit page 10.
    while (words.contains(u"Page:%1/"_s.arg(pages + 1)))
        ++pages;
    ASSERT_GE(pages, 2) << words.toStdString();
    for (int p = 1; p <= pages; ++p)
        EXPECT_TRUE(words.contains(u"Page:%1/%2"_s.arg(p).arg(pages))) << p;
    for (const QString& text : {u"2026년도03월자재입/출고대장"_s, u"입/출고일자:2026-03-01부터2026-03-31까지"_s,
                                u"인쇄조건:전체"_s, u"합계건수"_s, u"75건"_s})
        EXPECT_TRUE(words.contains(text)) << text.toStdString() << "\n" << words.toStdString();
    // Nothing moved: nothing printed, no box.
    mask(s, "ME_PDATE1")->setMaskText(u"2025-01-01"_s);
    mask(s, "ME_PDATE2")->setMaskText(u"2025-01-31"_s);
    // The ledger still holds the March rows and only the print page's dates have changed, so
    // printing goes by its own fields and not by the last query.
    EXPECT_FALSE(s->BtnPRINTClick(ListOutputMode::Pdf, dir.filePath(u"none.pdf"_s)));
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

} // namespace
