/*
 * Drives the item register screen as a user or another screen would, and checks the boxes it
 * raises and the rows it leaves in TF_RSU_ITEM and TF_ITEM_IMG. A test typically opens the screen,
 * picks a mode with spAPPENDClick (1 adds, 2 edits, 3 deletes), sets the code, fills the other
 * edits and saves, then reads the table back with SQL. The screen pointer is shared by the
 * helpers, so open() has to run before those that touch widgets. Answers to boxes are queued
 * before the click that raises them, because the box comes up inside that call. The later tests
 * cover the query, export and print tabs, the item lookup, the photos and the layout of the
 * supplier edits.
 */
#include "MaterialRows.h"
#include "materials/FRM4011.h"
#include "materials/FRM4021.h"
#include "materials/ITEM_CD.h"
#include "materials/ItemPhoto.h"
#include "platform/Excel.h"
#include "platform/Jpeg.h"

#include "platform/NumberFormat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

// The pointer s starts null in each test and is set by open(); e() and type() work through it,
// while column() needs only the database.
class ItemRegister : public MaterialsFixture {
protected:
    // Reports a wrong or missing screen with EXPECT, since the ASSERT macros return without a
    // value and cannot be used in a function that returns one.
    TFRM4011_F* open() {
        s = qobject_cast<TFRM4011_F*>(Screens::showOrCreate(u"TFRM4011_F"_s));
        EXPECT_NE(s, nullptr);
        return s;
    }
    QLineEdit* e(const char* name) { return ed(s, QString::fromLatin1(name)); }
    // An item typed in add mode.
    void type(const QString& code, const QString& name, const QString& in, const QString& out) {
        // The mode comes first, then the code, then the rest. Unit, quantity and supplier are
        // fixed, so callers vary only the code, the name and the two prices.
        s->spAPPENDClick(1);
        e("ED_ITEM_CD")->setText(code);
        fill(s, {{u"ED_ITEM_NM"_s, name}, {u"ED_UNIT"_s, u"EA"_s}, {u"ED_PP_QTY"_s, u"10"_s}, {u"ED_IN_PRICE"_s, in},
                 {u"ED_OUT_PRICE"_s, out}, {u"ED_CUST_CD"_s, u"CST0001"_s}});
    }
    // The column name is spliced in because SQL cannot bind an identifier; the code is bound. A
    // NULL comes back as an empty string.
    QString column(const QString& code, const char* col) {
        return scalar(u"SELECT %1 FROM TF_RSU_ITEM WHERE ITEM_CD = ?"_s.arg(QLatin1String(col)), {code}).toString();
    }
    // Screens finds and destroys the screen; the fixture never deletes it, and the pointer dangles
    // once the screen is destroyed.
    TFRM4011_F* s = nullptr;
};

TEST_F(ItemRegister, ThePriceFlagFollowsThePricesAsTheyShow) {
    struct Case {
        QString in, out, flag;
    };
    // In these cases the flag is Y exactly where one price is 10 or more: 0 and 10 give Y, while 5
    // and 9, both above zero, give none. An empty price counts like a small one.
    const QList<Case> cases{{u"5"_s, u"9"_s, {}},   {u"0"_s, u"10"_s, u"Y"_s}, {u"1,500"_s, u"0"_s, u"Y"_s},
                            {{}, {}, {}},           {u"15"_s, {}, u"Y"_s}};
    open();
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own code, ELC-1 to ELC-5, because a code already registered is
        // refused.
        const QString code = u"ELC-%1"_s.arg(++n);
        type(code, u"전선"_s, c.in, c.out);
        EXPECT_TRUE(s->BtnSAVEClick()) << dialogs().texts().join(u'|').toStdString();
        // An empty expected flag matches a NULL as well as an empty column.
        EXPECT_EQ(column(code, "PRC_CNT"), c.flag) << c.in.toStdString() << "/" << c.out.toStdString();
        // type() leaves the CK_EPM_YES box alone, so Y is what an untouched box stores.
        EXPECT_EQ(column(code, "EPM_YES"), u"Y"_s);
        EXPECT_EQ(column(code, "CHN_ID"), u"OPER1"_s);
    }
    // No query was run, so the label has to follow the saves themselves: five cases, five items.
    EXPECT_EQ(child<QLabel>(s, u"Lb_DnKunSu"_s)->text(), u" 총 [5] 건."_s);
}

TEST_F(ItemRegister, KeepsTheStoredPricesBehindTheShownOnesAndRefusesWhatCannotBeStored) {
    // Both prices have decimals that the screen rounds away (1500.60 shows as 1,501 and 99.4 as
    // 99), so a save that wrote the shown text back would be caught.
    exec(u"INSERT INTO TF_RSU_ITEM (ITEM_CD, ITEM_NM, CUST_CD, IN_PRICE, OUT_PRICE, PP_QTY, EPM_YES, PRC_CNT) "
         "VALUES ('ELC-1', '전선', 'CST0001', 1500.60, 99.4, 3, 'Y', 'Y')"_s);
    open();
    // Shown rounded, saved as stored while they are not retyped; a retyped one as typed.
    s->spAPPENDClick(2);
    // Setting the code in mode 2 is what loads the row; nothing else is called before the edits
    // are read.
    e("ED_ITEM_CD")->setText(u"ELC-1"_s);
    EXPECT_EQ(e("ED_IN_PRICE")->text(), u"1,501"_s);
    EXPECT_EQ(child<QLabel>(s, u"Lb_CUST_NM"_s)->text(), u"대한상사"_s);
    e("ED_PP_QTY")->setText(u"12.5"_s);
    EXPECT_FALSE(s->BtnSAVEClick());
    EXPECT_EQ(dialogs().texts(), QStringList{u"적정수량은 소수점 없이 입력하세요..."_s});
    // The refusal has to come before any write, so the old quantity is still stored.
    EXPECT_EQ(column(u"ELC-1"_s, "PP_QTY").toDouble(), 3);
    // Only the faulty field is corrected: a refused save keeps the mode and the loaded item, and
    // the next save goes through.
    e("ED_PP_QTY")->setText(u"12"_s);
    // The box is the reverse of its column: checked stores N.
    child<QCheckBox>(s, u"CK_EPM_YES"_s)->setChecked(true);
    EXPECT_TRUE(s->BtnSAVEClick());
    EXPECT_EQ(NumberFormat::plain(column(u"ELC-1"_s, "IN_PRICE")), u"1500.6"_s);
    EXPECT_EQ(NumberFormat::plain(column(u"ELC-1"_s, "OUT_PRICE")), u"99.4"_s);
    EXPECT_EQ(column(u"ELC-1"_s, "PP_QTY").toDouble(), 12);
    EXPECT_EQ(column(u"ELC-1"_s, "EPM_YES"), u"N"_s);
    s->spAPPENDClick(2);
    e("ED_ITEM_CD")->setText(u"ELC-1"_s);
    EXPECT_EQ(e("ED_OUT_PRICE")->text(), u"99"_s);
    e("ED_OUT_PRICE")->setText(u"99"_s); // the same text typed again is still what was shown
    // This differs from the shown 1,501, so it replaces the stored 1500.6, while the other price
    // keeps its 99.4.
    e("ED_IN_PRICE")->setText(u"1,502"_s);
    EXPECT_TRUE(s->BtnSAVEClick());
    EXPECT_EQ(column(u"ELC-1"_s, "IN_PRICE").toDouble(), 1502);
    EXPECT_EQ(NumberFormat::plain(column(u"ELC-1"_s, "OUT_PRICE")), u"99.4"_s);

    // A code already registered cannot be added again; what was typed stays.
    dialogs().clear();
    type(u"ELC-1"_s, u"다른 전선"_s, u"100"_s, u"200"_s);
    EXPECT_FALSE(s->BtnSAVEClick());
    EXPECT_EQ(dialogs().texts(),
              QStringList{u"자재 아이템 테이블 추가도중 ERROR 발생!!!\n"
                          u"같은 코드[ELC-1]의 자료가 이미 저장되어 있어 저장하지 않았습니다."_s});
    EXPECT_EQ(e("ED_ITEM_NM")->text(), u"다른 전선"_s);
    EXPECT_EQ(rowCount(u"SELECT 1 FROM TF_RSU_ITEM"_s), 1);
}

TEST_F(ItemRegister, AStockRowKeepsTheItemWhateverItsQuantity) {
    addItem(u"A"_s);
    addItem(u"B"_s);
    // A gets a stock row of quantity zero and B gets none, so the two differ in whether the row
    // exists, not in how much is in stock.
    setStock(u"A"_s, u"0"_s);
    open();
    for (const char* code : {"A", "B"}) {
        dialogs().clear();
        s->spAPPENDClick(3);
        e("ED_ITEM_CD")->setText(QString::fromLatin1(code));
        // Answers the delete question that BtnSAVEClick raises in mode 3.
        dialogs().answers.enqueue(Dialogs::Yes);
        s->BtnSAVEClick();
    }
    EXPECT_EQ(rowCount(u"SELECT 1 FROM TF_RSU_ITEM WHERE ITEM_CD = 'A'"_s), 1);
    EXPECT_EQ(rowCount(u"SELECT 1 FROM TF_RSU_ITEM WHERE ITEM_CD = 'B'"_s), 0);
    s->spAPPENDClick(3);
    e("ED_ITEM_CD")->setText(u"A"_s);
    dialogs().clear();
    s->BtnSAVEClick();
    // The question comes first and the stock check after it. No answer was queued this time, and
    // the unanswered question still lets the deletion go on to that check.
    EXPECT_EQ(dialogs().texts(), (QStringList{u"정말로 삭제 하시겠습니까?"_s, u"현재고가 있는 아이템은 삭제불가!!!"_s}));
}

TEST_F(ItemRegister, TheProperQuantityDriveStoresOnlyAKnownItem) {
    addItem(u"A"_s);
    open();
    // As the proper-quantity screen drives it: mode, code, quantity, save, free.
    s->spUPDATEClick();
    // A code that is no item, such as a total row's label, disables the save button.
    e("ED_ITEM_CD")->setText(u"합계"_s);
    EXPECT_FALSE(child<QAbstractButton>(s, u"BtnSAVE"_s)->isEnabled());
    e("ED_PP_QTY")->setText(u"30"_s);
    // The direct call bypasses the disabled button, so the method has to refuse by itself.
    EXPECT_FALSE(s->BtnSAVEClick());
    // value(0) gives an empty message when no box came up, so the comparison fails instead of
    // reading past the end.
    EXPECT_EQ(dialogs().messages().value(0).text, u"품명을 지정후 작업하시요..."_s);
    EXPECT_EQ(dialogs().messages().value(0).caption, u"품명 점검"_s);
    // The refused quantity must not be left counting as unsaved input.
    EXPECT_FALSE(s->holdsUnsavedInput());
    e("ED_ITEM_CD")->setText(u"A"_s);
    EXPECT_TRUE(child<QAbstractButton>(s, u"BtnSAVE"_s)->isEnabled());
    e("ED_PP_QTY")->setText(u"30"_s);
    EXPECT_TRUE(s->BtnSAVEClick());
    EXPECT_EQ(column(u"A"_s, "PP_QTY").toDouble(), 30);
    EXPECT_EQ(column(u"A"_s, "ITEM_NM"), u"품목 A"_s); // the rest as loaded
    EXPECT_EQ(column(u"A"_s, "PRC_CNT"), u"Y"_s);
    // The screen is gone when this returns, so the check after it looks the name up and does not
    // touch s.
    Screens::destroyNow(s);
    EXPECT_EQ(Screens::find(u"TFRM4011_F"_s), nullptr);
}

TEST_F(ItemRegister, QueryListsTheKindOfItemsAndExportsThem) {
    addItem(u"ELC-1"_s);
    addItem(u"ELC-2"_s, u"Y"_s, u"N"_s); // discontinued
    addItem(u"MEC-1"_s);
    open();
    child<QTabWidget>(s, u"PageControl1"_s)->setCurrentIndex(1);
    // Sets every condition on each run, so none carries over from the query before. The check box
    // picks one kind: unchecked lists the current items, checked only the discontinued ones.
    const auto query = [this](const QString& code, bool single, const QString& supplier = {}) {
        fill(s, {{u"Ed_QItem_CD"_s, code}, {u"ED_QCUST_CD"_s, supplier}});
        child<QCheckBox>(s, u"Ed_QEPM_YES"_s)->setChecked(single);
        s->btnOk2Click();
        return ScreenTesting::column(s->queryList());
    };
    EXPECT_EQ(query(u"ELC"_s, false), QStringList{u"ELC-1"_s});
    EXPECT_EQ(query(u"ELC"_s, true), QStringList{u"ELC-2"_s});
    EXPECT_EQ(query({}, false, u"CUST-1"_s), QStringList{}); // no item of that supplier
    // This query has to stay the last one: the grid, the count label and the exported sheet below
    // all show its two rows.
    EXPECT_EQ(query({}, false, u"CST0001"_s), (QStringList{u"ELC-1"_s, u"MEC-1"_s}));
    const QAbstractItemModel* grid = child<QTableView>(s, u"StringGrid1"_s)->model();
    EXPECT_EQ(grid->index(0, 6).data().toString(), u"1,500"_s);
    EXPECT_EQ(child<QLabel>(s, u"Lb_JoKunSu"_s)->text(), u" 총 [2] 건."_s);

    s->Btn_ExcelClick();
    // The export hands its file to the shell, which records the call here; without one, calls[0]
    // would be out of range.
    ASSERT_EQ(shell().calls.size(), 1);
    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(shell().calls[0].target, &sheet));
    // Rows and columns count from 1: the title is in row 1, conditions and count in rows 2 and 3,
    // headings in row 4, and the two items in rows 5 and 6.
    EXPECT_EQ(sheet.text(1, 1), u"전체 자재 아이템 등록 조회 LIST"_s);
    EXPECT_EQ(sheet.text(2, 4), u"거래처명 : 대한상사"_s);
    EXPECT_EQ(sheet.text(3, 4), u"조회건수 :  총 [2] 건."_s);
    EXPECT_EQ(sheet.text(4, 11), u"재한키"_s);
    EXPECT_EQ(sheet.text(5, 1), u"ELC-1"_s);
    EXPECT_EQ(sheet.text(6, 1), u"MEC-1"_s);

    // The print: conditions matched anywhere, the given ones printed, the count at the end.
    fill(s, {{u"ED_PITEM_CD"_s, u"LC-"_s}});
    const QString pdf = programDir() + u"/items.pdf"_s;
    ASSERT_TRUE(s->printList(ListOutputMode::Pdf, pdf));
    // "LC-" occurs in ELC-1 and ELC-2, but the discontinued ELC-2 is not printed.
    EXPECT_EQ(ScreenTesting::column(s->printRows()), QStringList{u"ELC-1"_s});
    const QString words = pdfWords(pdf);
    for (const QString& w : {u"자재아이템등록LIST"_s, u"코드:LC"_s, u"ELC-1"_s, u"대한상사"_s, u"합계건수"_s})
        EXPECT_TRUE(words.contains(w)) << w.toStdString() << "\n" << words.toStdString();
    EXPECT_FALSE(words.contains(u"MEC-1"_s));
}

TEST_F(ItemRegister, TheItemLookupWritesIntoAnOpenCallerOnly) {
    // Added before ELC-1, so a list in order of insertion would fail the check for order by code.
    addItem(u"ELC-2"_s, u"Y"_s, u"N"_s);
    addItem(u"ELC-1"_s);
    exec(u"UPDATE TF_RSU_ITEM SET ITEM_NM = '전선 굵은' WHERE ITEM_CD = 'ELC-2'"_s);
    addItem(u"MEC-1"_s);
    exec(u"UPDATE TF_RSU_ITEM SET ITEM_NM = '전선 가는' WHERE ITEM_CD = 'ELC-1'"_s);
    auto* d = qobject_cast<TITEM_CD_F*>(LookupDialog::open(u"TITEM_CD_F"_s, 20));
    ASSERT_NE(d, nullptr);
    // Discontinued items are listed too, by code.
    d->searchEdit()->setText(u"전선"_s);
    EXPECT_EQ(ScreenTesting::column(d->list()), (QStringList{u"ELC-1"_s, u"ELC-2"_s}));
    // The register is closed: nothing is written and the dialog closes.
    d->BTN_INSERTClick();
    EXPECT_FALSE(d->isVisible());

    // Slot 5 fills the receipt screen's item and moves its day list there.
    addMovement(QDate(2026, 3, 5), 1, u"입고"_s, u"MEC-1"_s, u"1"_s);
    // The wanted item is the second movement of the day, so the cursor has to leave the first row
    // to reach it.
    addMovement(QDate(2026, 3, 5), 2, u"입고"_s, u"ELC-1"_s, u"1"_s);
    auto* r = Screens::showOrCreate<TFRM4021_F>();
    r->spAPPENDClick(2);
    ed(r, u"ME_IN_DATE"_s)->setText(u"2026-03-05"_s);
    d = qobject_cast<TITEM_CD_F*>(LookupDialog::open(u"TITEM_CD_F"_s, 5));
    // Only ELC-1 has this word in its name, so the insert has a single item to take.
    d->searchEdit()->setText(u"가는"_s);
    d->BTN_INSERTClick();
    EXPECT_EQ(ed(r, u"ED_ITEM_Cd"_s)->text(), u"ELC-1"_s);
    EXPECT_EQ(child<QTableView>(r, u"DBGrid1"_s)->currentIndex().row(), 1);
    r->DBGrid1DblClick();
    // The double click fetches the row under the cursor, so sequence 2 confirms that the lookup
    // really moved it.
    EXPECT_EQ(r->fetchedRow().seq, 2);
}

} // namespace

namespace {

// Adds picture files and the photo part of the screen to the register's helpers; store() and
// shown() need open() first.
class ItemPhotos : public ItemRegister {
protected:
    // A picture file of one colour (JPEG unless format says otherwise); noise makes it large.
    QString picture(const QString& name, QColor colour, int side = 40, bool noise = false, const char* format = nullptr) {
        // The noise changes sharply from pixel to pixel, which JPEG compresses badly: pixel (1, 2)
        // becomes (33, 2, 63). A flat colour would stay small at any side.
        QImage image(side, side, QImage::Format_RGB888);
        image.fill(colour);
        if (noise)
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    image.setPixelColor(x, y, QColor::fromRgb((x * 7919 + y * 104729) % 256, (x * y) % 256, (x + y * 31) % 256));
        const QString path = programDir() + u"/"_s + name;
        // An explicit format makes Qt ignore the file's extension when it writes.
        if (format)
            image.save(path, format);
        else
            Jpeg::encodeFile(image, path, {100});
        return path;
    }
    void store(const QString& file) {
        // The file is queued first because the click opens the file dialog at once.
        dialogs().fileAnswers.enqueue(file);
        s->photo()->ImageBtnClick();
    }
    // JPEG does not keep colours exactly, so the tests compare one channel with a bound and not
    // the whole colour.
    QColor shown() { return s->photo()->shownPicture().pixelColor(5, 5); }
    // Matches the whole code, so the photo of ELC-10 is not counted for ELC-1.
    int photos(const QString& code) { return rowCount(u"SELECT 1 FROM TF_ITEM_IMG WHERE ITMIMG_CD = ?"_s, {code}); }
};

TEST_F(ItemPhotos, OnePhotoPerItemReplacedAndDeletedForThatItemOnly) {
    addItem(u"ELC-1"_s);
    addItem(u"ELC-10"_s);
    open();
    s->spAPPENDClick(2);
    e("ED_ITEM_CD")->setText(u"ELC-10"_s);
    store(picture(u"blue.jpg"_s, Qt::blue));
    EXPECT_EQ(s->photo()->shownCode(), u"ELC-10"_s);
    EXPECT_GT(shown().blue(), 200);
    // A code that only begins another item's shows no photo of it.
    e("ED_ITEM_CD")->setText(u"ELC-1"_s);
    EXPECT_TRUE(s->photo()->shownPicture().isNull());
    EXPECT_EQ(s->photo()->shownCode(), QString());

    dialogs().clear();
    store(picture(u"red.jpg"_s, Qt::red));
    // A small file raises only this question, without the size warning.
    EXPECT_EQ(dialogs().texts(), QStringList{u"선택하신 파일을 저장하시겠습니까?"_s});
    EXPECT_GT(shown().red(), 200);
    EXPECT_EQ(scalar(u"SELECT ITMIMG_NM FROM TF_ITEM_IMG WHERE ITMIMG_CD = 'ELC-1'"_s).toString(), u"품목 ELC-1"_s);
    EXPECT_EQ(scalar(u"SELECT IN_USER FROM TF_ITEM_IMG WHERE ITMIMG_CD = 'ELC-1'"_s).toString(), u"OPER1"_s);
    // A second photo replaces the first.
    store(picture(u"green.jpg"_s, Qt::green));
    EXPECT_EQ(photos(u"ELC-1"_s), 1);
    EXPECT_GT(shown().green(), 200);
    // A bitmap is no JPEG: the box, and the item keeps its photo.
    dialogs().clear();
    store(picture(u"yellow.bmp"_s, Qt::yellow, 40, false, "BMP"));
    // The save question comes first and the load error second.
    ASSERT_EQ(dialogs().texts().size(), 2);
    EXPECT_TRUE(dialogs().texts().at(1).contains(u"\rwhile trying to load "_s + programDir() + u"/yellow.bmp"_s));
    EXPECT_GT(shown().green(), 200);
    // Yellow is as strong in green as green is, so the low red is what shows that the bitmap did
    // not get in.
    EXPECT_LT(shown().red(), 100);
    // Above 500 KB: the warning, then stored all the same.
    dialogs().clear();
    const QString big = picture(u"big.jpg"_s, Qt::white, 1200, true);
    // Makes sure the generated file really is above the limit before the warning is expected.
    ASSERT_GT(QFileInfo(big).size(), 500000);
    store(big);
    ASSERT_EQ(dialogs().texts().size(), 2);
    EXPECT_TRUE(dialogs().texts().at(0).startsWith(u" [주의] 현재 선택하신 파일 용량은 ["_s));
    // The earlier pictures are 40 wide, so this width can only come from the new file.
    EXPECT_EQ(s->photo()->shownPicture().width(), 1200);

    // "삭제" after "취소" removes this item's photo only.
    ScreenTesting::click(s, u"Sp_Cancel"_s);
    ScreenTesting::click(s, u"St_Delete"_s);
    EXPECT_EQ(photos(u"ELC-1"_s), 0);
    EXPECT_EQ(photos(u"ELC-10"_s), 1);
    EXPECT_TRUE(s->photo()->shownPicture().isNull());
    // The other item's photo is still there.
    e("ED_ITEM_CD")->setText(u"ELC-10"_s);
    EXPECT_FALSE(s->photo()->shownPicture().isNull());
}

} // namespace

namespace {

// The page of the screen's tabs that holds the widget, made current.
void showPageOf(QWidget* w) {
    // QTabWidget keeps its pages in an inner stacked widget, so a page's grandparent is the tab
    // widget, and indexOf confirms that it is a page. The walk ends at the innermost tab widget,
    // and a widget outside any tabs changes nothing.
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr);
            tabs && tabs->indexOf(p) >= 0) {
            tabs->setCurrentWidget(p);
            return;
        }
}

} // namespace

// A supplier's code shows whole on each tab at the size of a 1280x1024 screen, however long the
// name the lookup puts beside it.
TEST_F(ItemRegister, SupplierCodesShowWholeBesideALongName) {
    exec(u"INSERT INTO TF_CUSTOM (CUST_CD, CUST_NM) VALUES ('CST0002', ?)"_s,
         {u"주식회사 한빛 종합 시설관리 및 기계설비 전문 유지보수 공사"_s});
    open();
    // A maximized window would not keep the size set next, so that state is dropped first.
    s->showNormal();
    s->resize(1066, 890);
    s->spAPPENDClick(1);
    for (const char* name : {"ED_CUST_CD", "ED_QCUST_CD", "ED_PCUST_CD"}) {
        QLineEdit* code = e(name);
        showPageOf(code);
        code->setText(u"CST0002"_s);
        // Widgets on a hidden page are not shown, so the width is read only after the page is
        // current and the edit visible.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(s)) << name;
        ASSERT_TRUE(QTest::qWaitFor([code] { return code->isVisible() && code->width() > 0; }, 20000)) << name;
        QCoreApplication::sendPostedEvents(); // the rows laid out for the name just shown
        const int room = code->contentsRect().width() - 8; // the frame's and text margins
        EXPECT_LE(code->fontMetrics().horizontalAdvance(code->text()), room) << name << " " << code->width();
    }
}
