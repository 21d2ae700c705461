#include "MovementDesk.h"
#include "common/base/ExportCell.h"
#include "common/base/ListModel.h"
#include "common/base/ShownList.h"
#include "support/HeldReading.h"
#include "platform/Excel.h"
#include "support/PrintedPdf.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

class MovementLists : public MovementFixture {
protected:
    void SetUp() override {
        MovementFixture::SetUp();
        exec(u"INSERT INTO TF_CUSTOM (CUST_CD, CUST_NM) VALUES ('CST0002', '한빛전기')"_s);
        for (const char* item : {"ELC-1", "ELC-2", "MEC-1"})
            addItem(QString::fromLatin1(item));
        addMovement({2026, 3, 2}, 1, u"입고"_s, u"ELC-1"_s, u"2"_s);
        addMovement({2026, 3, 2}, 2, u"입고"_s, u"MEC-1"_s, u"1"_s, u"CST0002"_s);
        addMovement({2026, 3, 2}, 3, u"출고"_s, u"ELC-1"_s, u"1"_s);
        addMovement({2026, 3, 3}, 1, u"입고"_s, u"ELC-2"_s, u"4"_s);
        addMovement({2026, 3, 3}, 2, u"입고"_s, u"ELC-1"_s, u"1"_s, u"NOSUCH"_s); // supplier not in its master
        addMovement({2026, 3, 9}, 1, u"입고"_s, u"ELC-1"_s, u"9"_s);               // outside the period
        open(ReceiptScreen);
        for (const char* name : {"ME_QIN_DATE1", "ME_PIN_DATE1"})
            ed(name)->setText(u"2026-03-01"_s);
        for (const char* name : {"ME_QIN_DATE2", "ME_PIN_DATE2"})
            ed(name)->setText(u"2026-03-05"_s);
    }
    QStringList gridColumn(int col) {
        const QAbstractItemModel* grid = child<QTableView>(s, u"StringGrid1"_s)->model();
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->index(r, col).data().toString();
        return out;
    }
};

TEST_F(MovementLists, QueryListsThePeriodsReceiptsWithTheirTotal) {
    struct Case {
        QString cust, item;
        int sort, direction;
        QStringList items;
        QString total;
    };
    const QList<Case> cases{
        {{}, {}, 0, 0, {u"ELC-1"_s, u"MEC-1"_s, u"ELC-2"_s}, u"합계금액 : 7,000 원"_s},
        {{}, {}, 0, 1, {u"MEC-1"_s, u"ELC-1"_s, u"ELC-2"_s}, u"합계금액 : 7,000 원"_s}, // numbers of a day descending
        {{}, u"ELC"_s, 2, 0, {u"ELC-1"_s, u"ELC-2"_s}, u"합계금액 : 6,000 원"_s},
        {u"0002"_s, {}, 1, 0, {u"MEC-1"_s}, u"합계금액 : 1,000 원"_s},
    };
    for (const Case& c : cases) {
        fill(s, {{u"Ed_QCust_cd"_s, c.cust}, {u"Ed_QItem_CD"_s, c.item}});
        setRadio(s, u"Rg_SortItem"_s, c.sort);
        setRadio(s, u"Rg_SortType"_s, c.direction);
        s->btnOkClick();
        EXPECT_EQ(gridColumn(2).mid(0, c.items.size()), c.items) << c.cust.toStdString() << c.item.toStdString();
        EXPECT_EQ(label("LB_QIN_AMT"), c.total);
        EXPECT_EQ(label("Lb_JoKunSu"), Look::CountText(c.items.size()));
    }
    EXPECT_EQ(gridColumn(9).value(0), u"1"_s);
    EXPECT_EQ(gridColumn(11).value(0), u"1,000"_s);
    EXPECT_EQ(gridColumn(6).value(0), u"한빛전기"_s);
    // No row: the grid keeps its rows, emptied.
    ed("Ed_QItem_CD")->setText(u"NONE"_s);
    s->btnOkClick();
    EXPECT_EQ(gridColumn(2), QStringList{QString()});
    EXPECT_EQ(label("Lb_JoKunSu"), Look::CountText(0));
    // A date that is no day.
    ed("ME_QIN_DATE2")->setText(u"2026-02-30"_s);
    dialogs().clear();
    s->btnOkClick();
    EXPECT_EQ(dialogs().texts(), QStringList{u"입고 일자가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s});
}

// The supplier and item filters typed to their limit: with the "%" around them the text passes
// its column, and the list still holds what it matches, with no box.
// A list longer than its first page: the grid shows the list's own rows (no copy of them), the
// count and the total of the same rows (the movement whose supplier is not in its master left
// out) are there at once, the rest is read beside the window; Ctrl+End then stands on the last row.
TEST_F(MovementLists, ALongListIsShownFromItsModelWithItsCountAndTotalAtOnce) {
    auto* rows = qobject_cast<ListModel*>(s->queryRows());
    ASSERT_TRUE(rows);
    rows->setWindow(2, 1); // pages of two rows, one kept in memory
    auto* grid = child<QTableView>(s, u"StringGrid1"_s);
    auto* shown = qobject_cast<ShownListModel*>(grid->model());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->rows(), rows);
    TestSupport::HeldReading held;
    s->btnOkClick();
    EXPECT_EQ(label("Lb_JoKunSu"), Look::CountText(3));
    EXPECT_EQ(label("LB_QIN_AMT"), u"합계금액 : 7,000 원"_s);
    EXPECT_LT(rows->heldRows(), 3);
    held.release();
    ASSERT_TRUE(TestSupport::eventsUntil([&] { return shown->wholeRead(); }));
    EXPECT_EQ(gridColumn(2), (QStringList{u"ELC-1"_s, u"MEC-1"_s, u"ELC-2"_s}));
    EXPECT_EQ(gridColumn(11), (QStringList{u"2,000"_s, u"1,000"_s, u"4,000"_s}));
    EXPECT_EQ(shown->index(2, 11).data(StoredValueRole).toDouble(), 4000.0);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_FALSE(grid->grab().isNull());
}

TEST_F(MovementLists, FiltersTypedPastTheirColumnListWhatMatches) {
    struct Case {
        const char* what;
        QString edit, typed;
        QStringList items;
    };
    const QList<Case> cases{
        {"an item code no row holds", u"Ed_QItem_CD"_s, u"ELC"_s + QString(17, u'X'), {}},
        {"an item pattern", u"Ed_QItem_CD"_s, u"ELC"_s + QString(17, u'%'), {u"ELC-1"_s, u"ELC-2"_s}},
        {"a supplier code no row holds", u"Ed_QCust_cd"_s, u"CST"_s + QString(4, u'X'), {}},
        {"a supplier pattern", u"Ed_QCust_cd"_s, QString(6, u'%') + u"2"_s, {u"MEC-1"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill(s, {{u"Ed_QCust_cd"_s, {}}, {u"Ed_QItem_CD"_s, {}}});
        QLineEdit* e = ed(c.edit);
        e->setFocus();
        QTest::keyClicks(e, c.typed);
        ASSERT_EQ(e->text(), c.typed);
        dialogs().clear();
        click(s, u"btnOk"_s);
        EXPECT_TRUE(dialogs().messages().isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
        QStringList items = gridColumn(2);
        items.removeAll(QString());
        EXPECT_EQ(items, c.items);
    }
}

TEST_F(MovementLists, TheExcelListHoldsTheQueryWithNumbersAsNumbers) {
    s->btnOkClick();
    s->Btn_ExcelClick();
    EXPECT_FALSE(child<QAbstractButton>(s, u"Btn_Excel"_s)->isEnabled());
    ASSERT_EQ(shell().calls.size(), 1);
    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(shell().calls[0].target, &sheet));
    EXPECT_EQ(sheet.text(1, 1), u"전체 입고내역조회 LIST"_s);
    EXPECT_EQ(sheet.text(2, 1), u"조회기간: 2026-03-01 ~ 2026-03-05"_s);
    EXPECT_EQ(sheet.text(2, 5), u"조회건수 :  총 [3] 건."_s);
    EXPECT_EQ(sheet.text(3, 1), u"거래처명 : "_s);
    EXPECT_EQ(sheet.text(3, 8), u"합계금액 : 7,000 원"_s);
    EXPECT_EQ(sheet.rows.value(3).mid(0, 3), (QStringList{u"입고일지"_s, u"순번"_s, u"자재코드"_s}));
    EXPECT_EQ(sheet.text(5, 1), u"2026-03-02"_s);
    EXPECT_EQ(sheet.text(5, 12), u"2000"_s);
    EXPECT_EQ(sheet.rowCount(), 7);
}

// "엑셀" pressed while the list still reads: the sheet takes the rows, the count and the sum of one
// moment, the sum waiting for the last row as the screen's own label does.
TEST_F(MovementLists, AnExportPressedWhileTheListReadsTakesItsRowsCountAndSumOfOneMoment) {
    auto* rows = qobject_cast<ListModel*>(s->queryRows());
    ASSERT_TRUE(rows);
    rows->setWindow(2, 1); // pages of two rows: the rest is read beside the window
    TestSupport::HeldReading held;
    s->btnOkClick();
    ASSERT_LT(rows->heldRows(), 3); // still reading
    held.release();
    s->Btn_ExcelClick();
    ASSERT_EQ(shell().calls.size(), 1) << dialogs().texts().join(u'|').toStdString();
    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(shell().calls[0].target, &sheet));
    EXPECT_EQ(sheet.text(2, 5), u"조회건수 :  총 [3] 건."_s);
    EXPECT_EQ(sheet.text(3, 8), u"합계금액 : 7,000 원"_s);
    EXPECT_EQ(sheet.rowCount(), 7);
    EXPECT_EQ(sheet.text(7, 12), u"4000"_s);
    EXPECT_EQ(label("LB_QIN_AMT"), u"합계금액 : 7,000 원"_s);
}

// A backup or restore closes the connection while the list still reads: the grid then shows no
// lines of it under a count of what it had, and neither sum nor export of it is left; "확인"
// reads it again.
TEST_F(MovementLists, AListLetGoWhileItReadsLeavesNoLinesCountOrSumOfIt) {
    auto* rows = qobject_cast<ListModel*>(s->queryRows());
    ASSERT_TRUE(rows);
    rows->setWindow(2, 1);
    s->btnOkClick();
    ASSERT_TRUE(rows->reading());
    ASSERT_TRUE(m_dm->disconnect()) << m_dm->lastError().toStdString();
    EXPECT_EQ(gridColumn(2), QStringList{QString()});
    EXPECT_EQ(label("Lb_JoKunSu"), Look::CountText(0));
    EXPECT_TRUE(label("LB_QIN_AMT").isEmpty());
    EXPECT_FALSE(child<QAbstractButton>(s, u"Btn_Excel"_s)->isEnabled());

    ASSERT_TRUE(m_dm->ensureConnected());
    s->btnOkClick();
    EXPECT_EQ(label("Lb_JoKunSu"), Look::CountText(3));
    EXPECT_TRUE(child<QAbstractButton>(s, u"Btn_Excel"_s)->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(label("LB_QIN_AMT"), u"합계금액 : 7,000 원"_s, 20000);
}

TEST_F(MovementLists, TheReportGroupsByTheSortAndTotalsEachGroup) {
    const QString pdf = programDir() + u"/receipts.pdf"_s;
    // Grouped by item, each group with its line of totals.
    child(s, u"SORT_PITEM"_s)->findChildren<QRadioButton*>().at(2)->click();
    EXPECT_TRUE(child<QCheckBox>(s, u"CK_GROUP"_s)->isChecked());
    ASSERT_TRUE(s->printList(ListOutputMode::Pdf, pdf));
    QString words = pdfWords(pdf);
    EXPECT_TRUE(words.contains(u"자재입고LIST"_s)) << words.toStdString();
    EXPECT_TRUE(words.contains(u"입고일자:2026-03-01부터2026-03-05까지"_s)) << words.toStdString();
    // One line of totals per item and one for all; the PDF gives its words by position.
    EXPECT_EQ(words.count(u"중간합계"_s), 3);
    EXPECT_EQ(words.count(u"입고건수:"_s), 4);
    for (const QString& sum : {u"2,000원"_s, u"4,000원"_s, u"1,000원"_s, u"7,000원"_s})
        EXPECT_TRUE(words.contains(sum)) << sum.toStdString();
    EXPECT_TRUE(words.contains(u"3건."_s));
    EXPECT_TRUE(words.contains(u"전체합계"_s));
    EXPECT_TRUE(words.contains(u"PAGE=1"_s));

    // Without the group totals, and with conditions that list nothing: nothing printed, no box.
    child<QCheckBox>(s, u"CK_GROUP"_s)->setChecked(false);
    ASSERT_TRUE(s->printList(ListOutputMode::Pdf, pdf));
    words = pdfWords(pdf);
    EXPECT_EQ(words.count(u"중간합계"_s), 0);
    EXPECT_EQ(words.count(u"입고건수:"_s), 1);
    EXPECT_TRUE(words.contains(u"전체합계"_s));
    ed("ED_PITEM_CD")->setText(u"NONE"_s);
    EXPECT_FALSE(s->printList(ListOutputMode::Pdf, pdf));
    EXPECT_TRUE(dialogs().texts().isEmpty());
    ed("ME_PIN_DATE1")->clear();
    EXPECT_FALSE(s->printList(ListOutputMode::Pdf, pdf));
    EXPECT_EQ(dialogs().texts().size(), 1);
}

// The print tab's "인쇄" prints the pages the print dialog asks for: pages 2 to 3 of a list of
// several pages are two sheets, once each, and nothing is left beside the file printed.
TEST_F(MovementLists, ThePrintTabPrintsThePagesTheDialogAsksFor) {
    if (!PrintedPdf::toolsInstalled())
        GTEST_SKIP() << "poppler's tools are not installed";
    for (int i = 0; i < 80; ++i) // four pages
        addMovement({2026, 3, 4}, 10 + i, u"입고"_s, u"MEC-1"_s, u"1"_s);
    PrintedPdf::Dialogs* printing = PrintedPdf::install(programDir(), 2, 3);
    child<QAbstractButton>(s, u"BtnPRINT"_s)->click();
    ASSERT_EQ(printing->printed.size(), 1) << printing->texts().join(u"|"_s).toStdString();
    const QString pdf = printing->printed.first();
    EXPECT_EQ(PrintedPdf::pageCount(pdf), 2);
    EXPECT_EQ(PrintedPdf::pageNumbers(pdf), (QList<int>{2, 3}));
    EXPECT_EQ(PrintedPdf::pageSize(pdf), u"842 x 595"_s);
    EXPECT_TRUE(printing->texts().isEmpty());
    EXPECT_EQ(QDir(programDir()).entryList({u".print*"_s}, QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
