/*
 * Exercises the works register TFCT3012_F and the work lookup TCST_CODE_F against the table
 * TF_CST_MNGMT. The tests follow a work from entry, where typed codes fill in names and the rate
 * is calculated, through update and delete to the query, the print and the Excel list. Every test
 * starts with the contractors and the type MNG-1 in place and adds its own works, usually before
 * opening the screen. The last two tests cover the slots that tell a lookup which screen and edit
 * to fill, including a caller that is closed and a slot that has no caller.
 */
#include "common/base/TypingLimit.h"
#include "ConstructionRows.h"
#include "common/registration/LookupDialog.h"
#include "common/base/ListModel.h"
#include "common/base/MaskEdit.h"
#include "construction/CST_CODE.h"
#include "construction/FCT3012.h"
#include "masterdata/MasterLookups.h"
#include "platform/Excel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

class Works : public ConstructionFixture {
protected:
    void SetUp() override {
        // The base is set up first and the rows follow. The tests rely on them: C1 is 한빛건설, C2 is
        // 대한설비, and GONE is a contractor code that does not exist.
        ConstructionFixture::SetUp();
        addContractors();
        addType(u"MNG-1"_s, u"전기"_s);
    }
    // A column name cannot be bound as a parameter, so it is joined into the SQL and has to be a
    // literal from the test; the code is bound. A NULL comes back as an empty string, so a test
    // that must tell the two apart calls scalar itself.
    QString value(const QString& column, const QString& code) {
        return scalar(u"SELECT "_s + column + u" FROM TF_CST_MNGMT WHERE CST_CODE = ?"_s, {code}).toString();
    }
    QLabel* label(QWidget* s, const QString& name) { return child<QLabel>(s, name); }
};

TEST_F(Works, AddLoadsNamesAndStoresTheWorkWithItsStartMonth) {
    auto* s = qobject_cast<TFCT3012_F*>(Screens::showOrCreate(u"TFCT3012_F"_s));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), u"공사 내역 등록 프로그램"_s);
    EXPECT_EQ(TypingLimit::of(ed(s, u"ED_CST_NM"_s)), 30);
    EXPECT_EQ(TypingLimit::of(ed(s, u"ED_CST_UT"_s)), 10);
    EXPECT_EQ(TypingLimit::of(ed(s, u"ED_CST_PT"_s)), 5);
    click(s, u"spAPPEND"_s);
    EXPECT_EQ(ed(s, u"ED_CST_CODE"_s)->text(), u"CST-1"_s);
    // The quantities and amounts are typed with thousands separators, and the stored values below
    // must be without them: "1,200" becomes 1200. The apostrophes check that the texts reach the
    // table unharmed.
    fill(s, {{u"ED_CST_NM"_s, u"본관 O'Neil 보수"_s}, {u"ED_CUST_CD"_s, u"C1"_s}, {u"ED_MNG_CODE"_s, u"MNG-1"_s},
             {u"ED_CT_QTY"_s, u"1,200"_s}, {u"ED_CST_UT"_s, u"식'1"_s}, {u"ED_CST_PRC"_s, u"2,000,000"_s},
             {u"ED_RS_QTY"_s, u"300"_s}, {u"ED_RS_AMT"_s, u"500,000"_s}, {u"ED_ETC_USE"_s, u"비고'1"_s}});
    // The names appear as soon as the codes are set, before anything is saved.
    EXPECT_EQ(label(s, u"LB_CUST_NM"_s)->text(), u"한빛건설"_s);
    EXPECT_EQ(label(s, u"LB_MNG_NM"_s)->text(), u"전기"_s);
    qobject_cast<MaskEdit*>(ed(s, u"ME_IN_DATE"_s))->setMaskText(u"2009-11-05"_s);
    // The rate is the completed amount as a percentage of the price: 500,000 of 2,000,000 gives
    // 25.
    click(s, u"BTN_CALC"_s);
    EXPECT_EQ(ed(s, u"ED_CST_PT"_s)->text(), u"25"_s);
    click(s, u"BTNSAVE"_s);
    EXPECT_TRUE(dialogs().messages().isEmpty()) << lastText().toStdString();
    // Year and month have no edit of their own here. They come from the start date, so 2009-11-05
    // is stored with 2009 and 11 beside it.
    const QStringList stored = {value(u"CST_NM"_s, u"CST-1"_s),   value(u"CT_QTY"_s, u"CST-1"_s),
                                value(u"CST_PRC"_s, u"CST-1"_s),  value(u"RS_AMT"_s, u"CST-1"_s),
                                value(u"CST_PT"_s, u"CST-1"_s),   value(u"IN_DATE"_s, u"CST-1"_s),
                                value(u"CST_YEAR"_s, u"CST-1"_s), value(u"CST_MONTH"_s, u"CST-1"_s),
                                value(u"ETC_USE"_s, u"CST-1"_s),  value(u"CST_UT"_s, u"CST-1"_s),
                                value(u"CHN_ID"_s, u"CST-1"_s)};
    EXPECT_EQ(stored, (QStringList{u"본관 O'Neil 보수"_s, u"1200"_s, u"2000000"_s, u"500000"_s, u"25"_s,
                                   u"2009-11-05"_s, u"2009"_s, u"11"_s, u"비고'1"_s, u"식'1"_s, u"OPER1"_s}));
    EXPECT_EQ(ed(s, u"ED_CST_CODE"_s)->text(), u"CST-2"_s);
    EXPECT_EQ(label(s, u"LB_CUST_NM"_s)->text(), QString());

    // An untouched start date stores no date and no month.
    fill(s, {{u"ED_CST_NM"_s, u"별관"_s}, {u"ED_CUST_CD"_s, u"C2"_s}});
    click(s, u"BTNSAVE"_s);
    EXPECT_TRUE(value(u"IN_DATE"_s, u"CST-2"_s).isEmpty());
    // These two read through scalar and not through value, because value would show an empty
    // string and a NULL alike.
    EXPECT_TRUE(scalar(u"SELECT CST_YEAR FROM TF_CST_MNGMT WHERE CST_CODE = 'CST-2'"_s).isNull());
    EXPECT_TRUE(scalar(u"SELECT CST_MONTH FROM TF_CST_MNGMT WHERE CST_CODE = 'CST-2'"_s).isNull());
}

TEST_F(Works, UpdateAndDeleteAddressTheWorkByItsCode) {
    addWork(u"CST-1"_s, u"본관"_s, u"C1"_s, u"1000"_s, u"2020-01-02"_s);
    addWork(u"CST-2"_s, u"별관"_s, u"C2"_s);
    auto* s = open<TFCT3012_F>();
    click(s, u"spUPDATE"_s);
    EXPECT_FALSE(enabled(s, u"BTNSAVE"_s)); // the proposed CST-3 has no row
    doubleClickRow(s, 0);
    EXPECT_EQ(ed(s, u"ED_CST_CODE"_s)->text(), u"CST-1"_s);
    EXPECT_TRUE(enabled(s, u"BTNSAVE"_s));
    EXPECT_EQ(ed(s, u"ED_RS_AMT"_s)->text(), u"1000"_s); // plain text
    EXPECT_EQ(ed(s, u"ME_IN_DATE"_s)->text(), u"2020-01-02"_s);
    // Changing the date must move the year and month along with it. Joined together they read
    // 202103, which also shows that the month keeps its leading zero.
    qobject_cast<MaskEdit*>(ed(s, u"ME_IN_DATE"_s))->setMaskText(u"2021-03-04"_s);
    ed(s, u"ED_CUST_CD"_s)->setText(u"C2"_s);
    click(s, u"BTNSAVE"_s);
    EXPECT_EQ(value(u"CUST_CD"_s, u"CST-1"_s), u"C2"_s);
    EXPECT_EQ(value(u"CST_YEAR"_s, u"CST-1"_s) + value(u"CST_MONTH"_s, u"CST-1"_s), u"202103"_s);

    click(s, u"spDELETE"_s);
    ed(s, u"ED_CST_CODE"_s)->setText(u"CST-2"_s);
    dialogs().answers << Dialogs::Yes;
    click(s, u"BTNSAVE"_s);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_CST_MNGMT"_s), 1);
    // The proposal counts the table alone: after deleting CST-2, CST-1 is the highest.
    EXPECT_EQ(ed(s, u"ED_CST_CODE"_s)->text(), u"CST-2"_s);
}

TEST_F(Works, ProposalCountsEveryWorkEvenWithoutItsContractor) {
    addWork(u"CST-1"_s, u"본관"_s, u"C1"_s);
    addWork(u"CST-7"_s, u"별관"_s, u"GONE"_s); // its contractor is missing: not listed
    auto* s = open<TFCT3012_F>();
    // The highest code in the table is CST-7, so CST-8 comes next. A proposal made from the list,
    // which shows only CST-1, would have been CST-2 and would sooner or later run into the hidden
    // CST-7.
    EXPECT_EQ(ed(s, u"ED_CST_CODE"_s)->text(), u"CST-8"_s);
    EXPECT_EQ(s->registerList()->rowCount(), 1);
}

TEST_F(Works, BadInputGetsABoxAndNothingIsWritten) {
    addWork(u"CST-1"_s, u"본관"_s, u"C1"_s);
    auto* s = open<TFCT3012_F>();
    click(s, u"spAPPEND"_s);
    struct Case {
        QString edit, text, box;
    };
    // A bad quantity is named in its box, while an unreadable amount or date gets the general one.
    // 100000 is one more than the 99,999 that five digits can hold.
    const QList<Case> cases = {
        {u"ED_CT_QTY"_s, u"1.5"_s, u"계약수량은 정수로 입력하시요..."_s},
        {u"ED_RS_QTY"_s, u"2.5"_s, u"기성수량은 정수로 입력하시요..."_s},
        // past the column's five digits: named with its limit
        {u"ED_CT_QTY"_s, u"100000"_s, u"계약수량이 너무 커서 저장할 수 없습니다.\n(계약수량은 99,999까지 저장할 수 있습니다.)"_s},
        {u"ED_RS_AMT"_s, u"1.2.3"_s, u"날짜나 숫자를 바르게 입력하세요."_s},
        {u"ME_OUT_DATE"_s, u"2020-13-40"_s, u"날짜나 숫자를 바르게 입력하세요."_s},
    };
    for (const Case& c : cases) {
        // The required name and contractor are filled in each time, so the only thing left to
        // refuse is the bad edit.
        fill(s, {{u"ED_CST_NM"_s, u"신관"_s}, {u"ED_CUST_CD"_s, u"C1"_s}});
        dialogs().clear();
        ed(s, c.edit)->setText(c.text);
        click(s, u"BTNSAVE"_s);
        EXPECT_EQ(lastText(), c.box) << c.edit.toStdString();
        EXPECT_EQ(rowCount(u"SELECT * FROM TF_CST_MNGMT"_s), 1) << c.edit.toStdString();
        EXPECT_EQ(ed(s, c.edit)->text(), c.text);
        EXPECT_EQ(ed(s, u"ED_CST_NM"_s)->text(), u"신관"_s);
        // Refused input stays in its edit, so it is cleared here. Otherwise the next case could be
        // stopped by this value and show the wrong box.
        ed(s, c.edit)->clear();
    }
    // A text longer than its column (set by the program past the typing limit) is refused, not cut.
    ed(s, u"ED_CST_UT"_s)->setText(u"가나다라마바사아자차카"_s);
    click(s, u"BTNSAVE"_s);
    // The text has eleven syllables, one more than the column takes.
    EXPECT_EQ(lastText(), u"단위는 10자까지 입력할수 있습니다..."_s);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_CST_MNGMT"_s), 1);
    EXPECT_EQ(ed(s, u"ED_CST_UT"_s)->text(), u"가나다라마바사아자차카"_s);
    ed(s, u"ED_CST_UT"_s)->clear();

    // Letters never reach the completed quantity; the texts stop at their columns' widths.
    typeText(ed(s, u"ED_RS_QTY"_s), u"1a-2"_s);
    EXPECT_EQ(ed(s, u"ED_RS_QTY"_s)->text(), u"1-2"_s);
    // Typed letters are turned into capitals, and the eleventh and twelfth are not accepted.
    typeText(ed(s, u"ED_CST_UT"_s), u"abcdefghijkl"_s);
    EXPECT_EQ(ed(s, u"ED_CST_UT"_s)->text(), u"ABCDEFGHIJ"_s);

    // 비율 with a zero or unreadable price: a box, the rate as it was.
    struct Rate {
        QString price, amount, box;
    };
    // A zero price would mean dividing by zero, and 1.0.0 is not a number. Each has its own box.
    const QList<Rate> rates = {
        {u"0"_s, u"500"_s, u"단가가 0 이면 비율을 계산할수 없습니다. 단가를 입력후 작업하세요..."_s},
        {u"1.0.0"_s, u"500"_s, u"단가와 기성금액을 숫자로 입력후 작업하세요..."_s},
    };
    for (const Rate& r : rates) {
        // The rate is set to 7 first, so that any change made by a failed calculation would show.
        fill(s, {{u"ED_CST_PT"_s, u"7"_s}, {u"ED_CST_PRC"_s, r.price}, {u"ED_RS_AMT"_s, r.amount}});
        click(s, u"BTN_CALC"_s);
        EXPECT_EQ(lastText(), r.box);
        EXPECT_EQ(lastCaption(), u"비율 계산"_s);
        EXPECT_EQ(ed(s, u"ED_CST_PT"_s)->text(), u"7"_s);
    }
    fill(s, {{u"ED_CST_PRC"_s, u"200"_s}, {u"ED_RS_AMT"_s, u"27"_s}});
    click(s, u"BTN_CALC"_s);
    // 27 of 200 is 13.5 percent, which is rounded to 14 and not cut to 13.
    EXPECT_EQ(ed(s, u"ED_CST_PT"_s)->text(), u"14"_s);
}

TEST_F(Works, QueryFiltersSortsAndTotalsBeyondThirtyTwoBits) {
    addWork(u"CST-1"_s, u"본관 보수"_s, u"C2"_s, u"1000000"_s);
    addWork(u"CST-10"_s, u"가 별관"_s, u"C1"_s, u"2500000"_s);
    // This price alone is above 2,147,483,647, the most a signed 32-bit integer can hold, so a
    // total kept in one would overflow.
    addWork(u"CST-2"_s, u"나 O'Neil"_s, u"C1"_s, u"3000000000"_s);
    addWork(u"CST-3"_s, u"다 주차장"_s, u"GONE"_s, u"7"_s); // no contractor: not listed
    auto* s = open<TFCT3012_F>();
    struct Case {
        QString code, cust, name;
        int item, type;
        QStringList rows;
        QString total;
    };
    // The full total is 1,000,000 + 2,500,000 + 3,000,000,000 = 3,003,500,000; the 7 of the
    // unlisted CST-3 is not in it. Filters narrow the total with the rows: C1 has CST-10 and
    // CST-2, which make 3,002,500,000. A query that finds nothing shows 0 and not the total of the
    // query before.
    const QList<Case> cases = {
        {{}, {}, {}, 0, 0, {u"CST-1"_s, u"CST-10"_s, u"CST-2"_s}, u"합계금액 : 3,003,500,000원"_s},
        {{}, {}, {}, 0, 1, {u"CST-2"_s, u"CST-10"_s, u"CST-1"_s}, u"합계금액 : 3,003,500,000원"_s},
        {{}, {}, {}, 2, 0, {u"CST-10"_s, u"CST-2"_s, u"CST-1"_s}, u"합계금액 : 3,003,500,000원"_s},
        {u"1"_s, {}, {}, 0, 0, {u"CST-1"_s, u"CST-10"_s}, u"합계금액 : 3,500,000원"_s},
        {{}, u"C1"_s, {}, 2, 1, {u"CST-2"_s, u"CST-10"_s}, u"합계금액 : 3,002,500,000원"_s},
        {{}, {}, u"'"_s, 0, 0, {u"CST-2"_s}, u"합계금액 : 3,000,000,000원"_s},
        {u"9"_s, {}, {}, 0, 0, {}, u"합계금액 : 0원"_s},
    };
    // A list of one page, and one of several: that one is counted with its total in one pass.
    for (const int pageRows : {ListModel::PageRows, 1}) {
        // The same cases run twice, so the page size is added to every failure message to tell the
        // two passes apart.
        SCOPED_TRACE(pageRows);
        // With one row to a page, a query that finds several works no longer fits on its first
        // page. Rows and totals must still come out the same.
        qobject_cast<ListModel*>(s->queryList())->setWindow(pageRows, ListModel::WindowPages);
        for (const Case& c : cases) {
            query(s, c.code, c.cust, c.name, c.item, c.type);
            EXPECT_EQ(column(s->queryList()), c.rows) << c.code.toStdString() << c.cust.toStdString();
            EXPECT_EQ(label(s, u"LB_QRS_AMT"_s)->text(), c.total);
        }
    }
    // The query grid shows the first eleven columns.
    EXPECT_FALSE(child<QTableView>(s, u"DBGrid2"_s)->isColumnHidden(10));
    EXPECT_TRUE(child<QTableView>(s, u"DBGrid2"_s)->isColumnHidden(11));
    // A work's code fills its contractor, the contractor's name and the work's name.
    ed(s, u"ED_QCST_CODE"_s)->setText(u"CST-10"_s);
    EXPECT_EQ(ed(s, u"ED_QCUST_CD"_s)->text(), u"C1"_s);
    EXPECT_EQ(label(s, u"LB_QCUST_NM"_s)->text(), u"한빛건설"_s);
    EXPECT_EQ(ed(s, u"ED_QCST_NM"_s)->text(), u"가 별관"_s);
}

TEST_F(Works, NameListsAreReadEachTimeTheScreenIsShown) {
    addWork(u"CST-1"_s, u"본관"_s, u"C1"_s);
    addWork(u"CST-2"_s, u"본관"_s, u"C2"_s);
    auto* s = open<TFCT3012_F>();
    // Returns the entries in the order the combo box shows them, so the comparisons below check
    // order as well as content.
    auto items = [s](const QString& name) {
        QStringList out;
        auto* c = child<QComboBox>(s, name);
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    };
    // Two works share this name, and the list offers it once.
    EXPECT_EQ(items(u"ED_QCST_NM"_s), QStringList{u"본관"_s});
    click(s, u"spAPPEND"_s);
    fill(s, {{u"ED_CST_NM"_s, u"별관"_s}, {u"ED_CUST_CD"_s, u"C1"_s}});
    click(s, u"BTNSAVE"_s);
    // A half-typed print filter is left in place, because refilling the list behind it must not
    // wipe or complete the text.
    ed(s, u"ED_PCST_NM"_s)->setText(u"본"_s);
    s->hide();
    s->show();
    EXPECT_EQ(items(u"ED_QCST_NM"_s), (QStringList{u"본관"_s, u"별관"_s}));
    EXPECT_EQ(items(u"ED_PCST_NM"_s), (QStringList{u"본관"_s, u"별관"_s}));
    EXPECT_EQ(ed(s, u"ED_PCST_NM"_s)->text(), u"본"_s);
}

TEST_F(Works, PrintGroupsPerContractorOnceASortItemIsChosen) {
    addWork(u"CST-1"_s, u"본관"_s, u"C2"_s, u"1000000"_s);
    addWork(u"CST-2"_s, u"별관"_s, u"C1"_s, u"2500000"_s);
    addWork(u"CST-3"_s, u"주차장"_s, u"C1"_s, u"3000000000"_s);
    auto* s = open<TFCT3012_F>();
    auto* group = child<QCheckBox>(s, u"CK_GROUP"_s);
    EXPECT_FALSE(group->isChecked());
    const QString pdf = programDir() + u"/works.pdf"_s;

    // As the tab starts: by contractor, no subtotals.
    ASSERT_TRUE(s->printList(ListOutputMode::Pdf, pdf));
    // Column 14 of the print rows holds the contractor's code. CST-1 belongs to C2 and therefore
    // comes last, although its own code is the lowest.
    EXPECT_EQ(column(s->printRows(), 14), (QStringList{u"C1"_s, u"C1"_s, u"C2"_s}));
    QString text = flatPdf(pdf);
    EXPECT_TRUE(text.contains(u"전체공사내역정보List"_s));
    EXPECT_FALSE(text.contains(u"업체별합계"_s));
    EXPECT_TRUE(text.contains(u"전체합계"_s));
    EXPECT_TRUE(text.contains(u"3,003,500,000"_s));
    // The report is laid out directly here, since the PDF text can only show that a string occurs
    // somewhere, not which band it stands in.
    EXPECT_EQ(bandTexts(LayoutListReport(s->listSpec(false), s->printRows(), {}), Report::BandKind::Summary),
              (QStringList{u"전체합계"_s, u"금액합계"_s, u"3,003,500,000"_s}));

    // A click on 정렬항목 ticks the subtotals; each contractor's total stands alone.
    child(s, u"RG_SORTPITEM"_s)->findChildren<QRadioButton*>().at(1)->click();
    EXPECT_TRUE(group->isChecked());
    ASSERT_TRUE(s->printList(ListOutputMode::Pdf, pdf));
    text = flatPdf(pdf);
    EXPECT_EQ(text.count(u"업체별합계"_s), 2);
    EXPECT_TRUE(text.contains(u"3,002,500,000"_s));
    // The sum starts over with each contractor: C1 has 2,500,000 + 3,000,000,000 and C2 has only
    // 1,000,000. A running total would have ended with 3,003,500,000.
    EXPECT_EQ(bandTexts(LayoutListReport(s->listSpec(false), s->printRows(), {}), Report::BandKind::GroupFooter),
              (QStringList{u"업체별합계"_s, u"3,002,500,000"_s, u"업체별합계"_s, u"1,000,000"_s}));

    // The print filters match as the query's do; the given conditions are printed.
    fill(s, {{u"ED_PCST_CODE"_s, u"CST"_s}, {u"ED_PCUST_CD"_s, u"C1"_s}, {u"ED_PCST_NM"_s, u"관"_s}});
    ASSERT_TRUE(s->printList(ListOutputMode::Pdf, pdf));
    // All three filters have to match. CST fits every code, C1 leaves CST-2 and CST-3, and of
    // their names only 별관 contains 관.
    EXPECT_EQ(column(s->printRows()), QStringList{u"CST-2"_s});
    text = flatPdf(pdf);
    // The filtered title is also the tail of the full one, so finding it proves nothing until the
    // longer title has been ruled out.
    EXPECT_FALSE(text.contains(u"전체공사내역정보List"_s));
    EXPECT_TRUE(text.contains(u"공사내역정보List"_s));
    // The contractor was given as C1, but the print shows the name that belongs to the code.
    for (const QString& c : {u"공사코드:CST"_s, u"공사업체명:한빛건설"_s, u"공사명:관"_s})
        EXPECT_TRUE(text.contains(c)) << c.toStdString();
    EXPECT_TRUE(bandTexts(LayoutListReport(s->listSpec(false), s->printRows(), {}), Report::BandKind::Summary)
                    .contains(u"2,500,000"_s));

    // ClearInputs unticks the subtotals.
    s->BtnINITClick();
    EXPECT_FALSE(group->isChecked());
}

TEST_F(Works, ExcelListIsThePartsTable) {
    addWork(u"CST-1"_s, u"본관"_s, u"C1"_s, u"1234567"_s, u"2020-01-02"_s);
    auto* s = open<TFCT3012_F>();
    ed(s, u"ED_QCUST_CD"_s)->setText(u"C1"_s);
    click(s, u"BtnOK"_s);
    const ListSpec spec = s->listSpec(true);
    const Excel::Workbook book = ListWorkbook(spec, s->queryList(), QDate(2026, 1, 2));
    const Excel::Sheet& sheet = book.sheets()[0];
    const Excel::Cell* a1 = sheet.find(1, 1);
    ASSERT_NE(a1, nullptr);
    // Without a work name in the filter the title speaks of all works. Further down, 본관 is given
    // and takes the place of 전체.
    EXPECT_EQ(a1->value.toString(), u" 전체 공사 내역 LIST"_s);
    EXPECT_EQ(a1->style.font.size, 24);
    EXPECT_EQ(sheet.find(3, 1)->value.toString(), u"거래처명(한빛건설)"_s);
    EXPECT_EQ(sheet.find(3, 1)->style.font.size, 14);
    // The total is a formatted text with separators, while the amount in the data row keeps the
    // plain digits of the field.
    EXPECT_EQ(sheet.find(3, 8)->value.toString(), u"합계금액 : 1,234,567원"_s);
    EXPECT_EQ(sheet.find(4, 11)->value.toString(), u"비율"_s);
    EXPECT_EQ(sheet.find(4, 11)->style.font.size, 12);
    // The titles stop at column 11, like the visible columns of the query grid.
    EXPECT_EQ(sheet.find(4, 12), nullptr);
    EXPECT_EQ(sheet.find(5, 10)->value.toString(), u"1234567"_s); // the field's own text
    EXPECT_EQ(sheet.find(5, 10)->style.font.size, 10);
    EXPECT_TRUE(sheet.page.landscape);

    // The contractor filter C1 is still set, so this query applies both conditions. It has to run
    // before the export, which works from the queried list.
    ed(s, u"ED_QCST_NM"_s)->setText(u"본관"_s);
    click(s, u"BtnOK"_s);
    click(s, u"BTN_Excel"_s);
    EXPECT_FALSE(enabled(s, u"BTN_Excel"_s));
    // This reads back the file that was written, whereas the checks above looked at a workbook in
    // memory.
    const Excel::SheetData read = writtenSheet();
    EXPECT_EQ(read.text(1, 1), u"본관 공사 내역 LIST"_s);
    EXPECT_EQ(read.text(5, 1), u"CST-1"_s);
    EXPECT_EQ(read.text(5, 2), u"한빛건설"_s);
    EXPECT_EQ(read.text(5, 4), u"2020-01-02"_s);
}

TEST_F(Works, LookupsFillTheRegisterTheirSlotsName) {
    addWork(u"CST-1"_s, u"본관 보수"_s, u"C1"_s);
    addWork(u"CST-2"_s, u"별관 도장"_s, u"C2"_s);
    addWork(u"CST-3"_s, u"대한 기념관"_s, u"C1"_s);
    auto* s = open<TFCT3012_F>();

    // The work lookup searches the work's name and the contractor's name.
    s->SP_QCST_CODEClick();
    auto* d = Screens::find<TCST_CODE_F>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), u"공사명 검색 프로그램"_s);
    struct Search {
        QString text;
        QStringList codes;
    };
    // 대한 finds CST-2 through its contractor 대한설비 and CST-3 through its own name 대한 기념관. The lone
    // apostrophe matches nothing, but it must not break the search.
    const QList<Search> searches = {
        {{}, {u"CST-1"_s, u"CST-2"_s, u"CST-3"_s}},
        {u"도장"_s, {u"CST-2"_s}},               // the work's name
        {u"한빛"_s, {u"CST-1"_s, u"CST-3"_s}},    // the contractor's name
        {u"대한"_s, {u"CST-2"_s, u"CST-3"_s}},    // either
        {u"'"_s, {}},
    };
    for (const Search& c : searches) {
        d->searchEdit()->setText(c.text);
        EXPECT_EQ(column(d->list()), c.codes) << c.text.toStdString();
    }
    d->searchEdit()->setText(u"도장"_s);
    EXPECT_EQ(column(d->list(), 1), QStringList{u"대한설비"_s});
    // One row is left after the search, and it is taken without being selected first.
    d->BTN_INSERTClick();
    EXPECT_EQ(ed(s, u"ED_QCST_CODE"_s)->text(), u"CST-2"_s);
    // The lookup writes only the work's code; the contractor follows because a change of that edit
    // fills the ones beside it.
    EXPECT_EQ(ed(s, u"ED_QCUST_CD"_s)->text(), u"C2"_s);
    s->SP_PCST_CODEClick();
    // The dialog is the same one with another slot, and its search still holds 도장, so CST-2 is
    // inserted again, this time into the print filter.
    EXPECT_EQ(d->CallerSlot, 1);
    d->BTN_INSERTClick();
    EXPECT_EQ(ed(s, u"ED_PCST_CODE"_s)->text(), u"CST-2"_s);
    EXPECT_EQ(label(s, u"LB_PCUST_NM"_s)->text(), u"대한설비"_s);

    // The supplier lookup's slots 14 to 16 and the work-type lookup's slot 2.
    click(s, u"spAPPEND"_s);
    struct Slot {
        QString button, dialog, edit;
    };
    // Each entry names the button to press, the lookup it opens and the edit that must receive the
    // code. The first three share one lookup, so only the slot can steer the code to the right
    // edit.
    const QList<Slot> callers = {{u"SP_CUST_CD"_s, u"TCUST_CD_F"_s, u"ED_CUST_CD"_s},
                               {u"Sp_QCUST_CD"_s, u"TCUST_CD_F"_s, u"ED_QCUST_CD"_s},
                               {u"Sp_PCUST_CD"_s, u"TCUST_CD_F"_s, u"ED_PCUST_CD"_s},
                               {u"SP_MNG_CODE"_s, u"TCSTMNG_CD_F"_s, u"ED_MNG_CODE"_s}};
    for (const Slot& c : callers) {
        // An empty edit at the start means that the code found afterwards was put there by this
        // lookup.
        ed(s, c.edit)->clear();
        click(s, c.button);
        auto* lookup = qobject_cast<LookupDialog*>(Screens::find(c.dialog));
        ASSERT_NE(lookup, nullptr);
        lookup->searchEdit()->clear();
        lookup->grid()->setCurrentIndex(lookup->list()->index(0, 0));
        lookup->BTN_INSERTClick();
        EXPECT_EQ(ed(s, c.edit)->text(), lookup->list()->index(0, 0).data().toString()) << c.button.toStdString();
        // Without this check the comparison above would also pass if the list were empty and
        // nothing had been written.
        EXPECT_FALSE(ed(s, c.edit)->text().isEmpty());
    }
    EXPECT_EQ(label(s, u"LB_MNG_NM"_s)->text(), u"전기"_s);

    // A closed register receives nothing.
    s->close();
    // Closing only schedules the deletion. It is carried out here, so that the register is really
    // gone when the lookup looks for it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Screens::find<TFCT3012_F>(), nullptr);
    LookupDialog::open(u"TCST_CODE_F"_s, 0);
    // The lookup outlives the register that opened it. With no caller to fill it just closes,
    // without a box.
    d->BTN_INSERTClick();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

// Which edit each slot of the work lookup fills: every construction screen that points at a
// work, the daily log's code with its "커셔이동", and no caller for slot 7.
TEST_F(Works, WorkLookupSlotsAsData) {
    struct Row {
        int slot;
        QString screen, edit, button;
    };
    // Only slot 5 names a button; the others leave it empty, so nothing is pressed after the code
    // is written. The numbers skip 7, which is checked separately below.
    const QList<Row> rows = {
        {0, u"TFCT3012_F"_s, u"ED_QCST_CODE"_s, {}},  {1, u"TFCT3012_F"_s, u"ED_PCST_CODE"_s, {}},
        {2, u"TFCT3021_F"_s, u"ED_CST_CODE"_s, {}},   {3, u"TFCT3021_F"_s, u"ED_QCST_CODE"_s, {}},
        {4, u"TFCT3021_F"_s, u"ED_PCST_CODE"_s, {}},  {5, u"TFCT3022_F"_s, u"ED_CST_CODE"_s, u"BTN_NEXT"_s},
        {6, u"TFCT3022_F"_s, u"ED_QCST_CODE"_s, {}},  {8, u"TFCT3101_F"_s, u"ED_QCST_CODE"_s, {}},
        {9, u"TFCT3102_F"_s, u"ED_CST_CODE"_s, {}},   {10, u"TFCT3102_F"_s, u"ED_PCST_CODE"_s, {}},
        {11, u"TFCT3102_F"_s, u"ED_RCST_CODE"_s, {}},
    };
    for (const Row& r : rows) {
        const CallerSlots::Slot* slot = CallerSlots::find(u"TCST_CODE_F"_s, r.slot);
        // The lookup returns null for an unknown slot, so the test stops here before the fields
        // are read.
        ASSERT_NE(slot, nullptr) << r.slot;
        EXPECT_EQ(slot->callerClass, r.screen) << r.slot;
        EXPECT_EQ(slot->edit, r.edit) << r.slot;
        EXPECT_EQ(slot->button, r.button) << r.slot;
    }
    EXPECT_EQ(CallerSlots::find(u"TCST_CODE_F"_s, 7), nullptr);
    EXPECT_EQ(CallerSlots::find(u"TCST_CODE_F"_s, 12), nullptr);

    // Slot 5 writes the code and then presses the log's button; slot 7 only closes. The daily
    // log is stood in for by a form with the two controls until it is built.
    if (Screens::isRegistered(u"TFCT3022_F"_s))
        GTEST_SKIP() << "the daily log is built: its own tests drive slot 5";
    // This part runs only while TFCT3022_F is not registered, because the skip above leaves the
    // test. The checks of the slot table have already been made by then.
    addWork(u"CST-1"_s, u"본관"_s, u"C1"_s);
    int pressed = 0;
    // The factory and the button's handler both refer to the local counter, so neither may be used
    // once the test has ended.
    Screens::registerScreen(u"TFCT3022_F"_s, [&pressed] {
        auto* w = new QWidget;
        auto* code = new QLineEdit(w);
        code->setObjectName(u"ED_CST_CODE"_s);
        auto* next = new QPushButton(w);
        next->setObjectName(u"BTN_NEXT"_s);
        QObject::connect(next, &QPushButton::clicked, [&pressed] { ++pressed; });
        return w;
    });
    QWidget* log = Screens::showOrCreate(u"TFCT3022_F"_s);
    auto* d = qobject_cast<TCST_CODE_F*>(LookupDialog::open(u"TCST_CODE_F"_s, 7));
    ASSERT_NE(d, nullptr);
    // The form is open and has both controls, so an empty edit and no press show that slot 7
    // really leads nowhere.
    d->BTN_INSERTClick();
    EXPECT_EQ(ed(log, u"ED_CST_CODE"_s)->text(), QString());
    EXPECT_EQ(pressed, 0);
    // Opening the lookup again changes only the slot. The single work is then written and the
    // button pressed exactly once.
    LookupDialog::open(u"TCST_CODE_F"_s, 5);
    d->BTN_INSERTClick();
    EXPECT_EQ(ed(log, u"ED_CST_CODE"_s)->text(), u"CST-1"_s);
    EXPECT_EQ(pressed, 1);
    Screens::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Screens::registerScreen(u"TFCT3022_F"_s, nullptr);
}

} // namespace
