// Proper quantities: the months of a period, the proposals per item and for the sum row, the
// register written through its own screen, and the main window's left panel.
#include "StockTesting.h"
#include "common/statistics/StatGrid.h"
#include "materials/FRM4011.h"
#include "stock/FRM4034.h"
#include "platform/Excel.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

TEST(ProperMonthsTest, WholeThirtyDayMonths) {
    const QDate start(2026, 1, 1);
    const QList<std::pair<int, int>> cases{{29, 0}, {30, 1}, {59, 1}, {60, 2}, {365, 12}, {-5, 0}};
    for (const auto& [days, months] : cases)
        EXPECT_EQ(ProperMonths(start, start.addDays(days)), months) << days;
}

class Proper : public StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        item(u"ELC001"_s, u"전선"_s);
        item(u"ELC002"_s, u"차단기"_s);
        // A year of issues: 100 of one item, 24 of the other; receipts and another supplier's
        // issue are left out.
        QString block = u"EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 100) DO BEGIN "
                        "INSERT INTO TF_INOUT (IOT_DATE, SEQ_NO, INOUT, CUST_CD, ITEM_CD, OUT_QTY, IOT_YEAR, IOT_MONTH) "
                        "VALUES (DATEADD(:I * 3 DAY TO DATE '2025-01-01'), 1000 + :I, '출고', 'CST0001', 'ELC001', 1, "
                        "'2025', LPAD(CAST(EXTRACT(MONTH FROM DATEADD(:I * 3 DAY TO DATE '2025-01-01')) AS VARCHAR(2)), 2, '0')); "
                        "I = I + 1; END END"_s;
        exec(block);
        move("2025-02-10", "출고", u"ELC002"_s, u"24"_s);
        move("2025-02-11", "입고", u"ELC002"_s, u"50"_s);
        move("2025-02-12", "출고", u"ELC002"_s, u"7"_s, u"CUST-1"_s);
        // The main window's left panel.
        mainWindow.setObjectName(u"ZOVEK_F"_s);
        panel = new QWidget(&mainWindow);
        panel->setObjectName(u"pnl1"_s);
        mainWindow.show();
        s = qobject_cast<TFRM4034_F*>(Screens::showOrCreate(u"TFRM4034_F"_s));
        ASSERT_NE(s, nullptr);
    }
    void compute(const QString& from, const QString& to, const QString& cust = u"CST0001"_s) {
        mask(s, "ME_OUT_DATE1")->setMaskText(from);
        mask(s, "ME_OUT_DATE2")->setMaskText(to);
        w<QLineEdit>(s, "ED_CUST_CD")->setText(cust);
        s->btnOkClick();
    }
    // code|total|months|proposal|result of each grid row from the sum row.
    QStringList gridRows() {
        QStringList out;
        for (int r = 1; r < s->grid()->rowCount(); ++r)
            out << QStringList{s->grid()->cell(PqItem, r), s->grid()->cell(PqTotal, r), s->grid()->cell(PqMonths, r),
                               s->grid()->cell(PqProper, r), s->grid()->cell(PqResult, r)}
                       .join(u'|');
        return out;
    }
    QString proper(const QString& code) {
        return QString::number(scalar(u"SELECT PP_QTY FROM TF_RSU_ITEM WHERE ITEM_CD = ?"_s, {code}).toDouble());
    }
    QWidget mainWindow;
    QWidget* panel = nullptr;
    TFRM4034_F* s = nullptr;
};

TEST_F(Proper, ProposalsPerItemAndForTheSumRow) {
    compute(u"2025-01-01"_s, u"2026-01-01"_s);
    EXPECT_EQ(gridRows(), (QStringList{u"합계|124|12|10|"_s, u"ELC001|100|12|8|"_s, u"ELC002|24|12|2|"_s}));
    EXPECT_EQ(s->grid()->cell(PqMonth1 + 1, 3), u"24"_s); // February
    EXPECT_EQ(w<QLabel>(s, "Lb_JoKunSu")->text(), u" 총 [2] 건."_s);
    EXPECT_FALSE(panel->isVisible());

    // Fewer than 30 days: the months' issues, no proposal, a note.
    compute(u"2025-02-01"_s, u"2025-02-20"_s);
    EXPECT_EQ(gridRows(), (QStringList{u"합계|30|0||"_s, u"ELC001|6|0||"_s, u"ELC002|24|0||"_s}));
    EXPECT_FALSE(w<QLabel>(s, "LB_NOTE")->text().isEmpty());
    // Any supplier: the other supplier's issue counts too.
    compute(u"2025-02-01"_s, u"2025-03-05"_s, {});
    EXPECT_EQ(gridRows().value(2), u"ELC002|31|1|31|"_s);

    // The workbook: the title, the period, the titles in row 4 and the sum row under them.
    s->Btn_ExcelClick();
    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(shell().calls.value(0).target, &sheet));
    EXPECT_EQ(sheet.text(1, 1), u"아이템 적정수량 적용 조회"_s);
    EXPECT_EQ(sheet.text(2, 1), u"조회기간: 2025-02-01 ~ 2025-03-05"_s);
    EXPECT_EQ(sheet.text(3, 1), u"검색조건 : 전체"_s);
    EXPECT_EQ(sheet.text(4, 18), u"적정수량"_s);
    EXPECT_EQ(sheet.text(5, 1), u"합계"_s);
    EXPECT_EQ(sheet.text(7, 18), u"31"_s);

    // However the screen closes, the panel comes back.
    s->close();
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(Proper, ApplyingWritesTheRegisterThroughItsScreen) {
    compute(u"2025-01-01"_s, u"2026-01-01"_s);
    s->setApplyMode(1);
    s->StringGrid1MouseUp(2, PqApply);
    EXPECT_EQ(proper(u"ELC001"_s), u"8"_s);
    EXPECT_EQ(s->grid()->cell(PqResult, 2), u" [적용]"_s);
    EXPECT_EQ(Screens::find(u"TFRM4011_F"_s), nullptr);

    // No keeps the item as it was, and the marker.
    dialogs().answers.enqueue(Dialogs::No);
    s->StringGrid1MouseUp(3, PqApply);
    EXPECT_EQ(proper(u"ELC002"_s), u"0"_s);
    EXPECT_EQ(s->grid()->cell(PqResult, 3), u" [적용]"_s);

    // The sum row's "합계" is no item: the register refuses it with its own box.
    dialogs().clear();
    s->StringGrid1MouseUp(1, PqApply);
    EXPECT_TRUE(dialogs().texts().contains(u"품명을 지정후 작업하시요..."_s)) << dialogs().texts().join(u'|').toStdString();

    // Removing stores 0 and leaves the marker in the proposal.
    s->setApplyMode(2);
    dialogs().clear();
    s->StringGrid1MouseUp(2, PqApply);
    EXPECT_EQ(proper(u"ELC001"_s), u"0"_s) << dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(s->grid()->cell(PqProper, 2), u" [적용]"_s);
    EXPECT_EQ(Screens::find(u"TFRM4011_F"_s), nullptr);

    // A register the operator is typing in is not wiped without asking; No leaves it be.
    auto* reg = qobject_cast<TFRM4011_F*>(Screens::showOrCreate(u"TFRM4011_F"_s));
    ASSERT_NE(reg, nullptr);
    reg->spAPPENDClick(1);
    QTest::keyClicks(w<QLineEdit>(reg, "ED_ITEM_CD"), u"NEW001"_s);
    QTest::keyClicks(w<QLineEdit>(reg, "ED_ITEM_NM"), u"NEW ITEM"_s);
    ASSERT_TRUE(reg->holdsUnsavedInput());
    s->setApplyMode(1);
    dialogs().answers.enqueue(Dialogs::Yes); // store the proposal ...
    dialogs().answers.enqueue(Dialogs::No);  // ... but not over the typed input
    s->StringGrid1MouseUp(3, PqApply);
    EXPECT_EQ(Screens::find(u"TFRM4011_F"_s), reg);
    EXPECT_EQ(w<QLineEdit>(reg, "ED_ITEM_NM")->text(), u"NEW ITEM"_s);
    EXPECT_EQ(proper(u"ELC002"_s), u"0"_s);
}

} // namespace
