/*
 * Checks the cause analysis of monthly issue and receipt amounts: the analysis code built from the
 * conditions, the comparison of one month, storing and deleting an analysis, the lookup and the
 * printed list. A test sets years, month and supplier, runs the query, and then reads the panel's
 * grid and memos or the rows of TF_RSU_ALY. The query comes before a save, because it brings in
 * the amounts that are stored with the memos. A derived fixture starts with three stored analyses
 * for the lookup and print tests.
 */
#include "AmountRows.h"
#include "common/cause/CauseAnalysisPanel.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "stock/FRM4036.h"
#include "support/ScreenTesting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSqlQueryModel>
#include <QTableView>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

class AmountCause : public AmountFixture {
protected:
    TFRM4036_F* open() { return Screens::showOrCreate<TFRM4036_F>(); }
    // Years, month and supplier are set in this order, and the analysis code follows each change.
    // The supplier is written even when left out, so a value from an earlier case does not stay
    // behind.
    static void conditions(const QWidget* s, const QString& y1, const QString& y2, const QString& month,
                           const QString& cust = {}) {
        child<MaskEdit>(s, u"ME_IOT_YEAR1"_s)->setMaskText(y1);
        child<MaskEdit>(s, u"ME_IOT_YEAR2"_s)->setMaskText(y2);
        ed(s, u"ED_IOT_MONTH"_s)->setText(month);
        ed(s, u"Ed_CUST_CD"_s)->setText(cust);
    }
    static QString code(const QWidget* s) { return ed(s, u"Ed_RSALY_CD"_s)->text(); }
    // Inserts one analysis directly, past the screen. The measure text is made from the month, so
    // month 01 stores "대책 01", which the lookup and print tests look for.
    void analysis(const QString& code, const QString& item, const QString& cust, const QString& part, const QString& y1,
                  const QString& y2, const QString& month, qint64 issue, qint64 receipt, const QString& cause) {
        exec(u"INSERT INTO TF_RSU_ALY (RSALY_CD, ITEM_CD, CUST_CD, PART_NM, RSU_YEAR1, RSU_YEAR2, RSU_MONTH, "
             u"RSU_PREMT, RSU_PERMT, RSIRA_CUS, RSIRA_CTS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
             {code, item, cust, part, y1, y2, month, issue, receipt, cause, u"대책 "_s + month});
    }
};

TEST_F(AmountCause, AnalysisCodeFollowsYearsMonthAndSupplier) {
    struct Case {
        const char* what;
        QString y1, y2, month, cust, code;
    };
    // The code is K, the last two digits of both years, the month as typed and the supplier code
    // from its sixth character on. For 2020, 2021, 03 and CST0015 that is K, 20, 21, 03 and 15.
    // CST1 has no sixth character and adds nothing, and CUST-123 adds 123.
    const QList<Case> cases{
        {"the supplier's sixth and seventh characters", u"2020"_s, u"2021"_s, u"03"_s, u"CST0015"_s, u"K20210315"_s},
        {"a supplier code shorter than seven characters", u"2020"_s, u"2021"_s, u"03"_s, u"CST1"_s, u"K202103"_s},
        {"the rest of a longer supplier code", u"2020"_s, u"2021"_s, u"03"_s, u"CUST-123"_s, u"K202103123"_s},
        {"a month as typed", u"2020"_s, u"2021"_s, u"3"_s, {}, u"K20213"_s},
    };
    auto* s = open();
    EXPECT_EQ(code(s), QString());
    // The code is derived, so its edit is closed to typing.
    EXPECT_FALSE(ed(s, u"Ed_RSALY_CD"_s)->isEnabled());
    // The cases share one screen, so each of them also shows that the code of the case before is
    // replaced and not extended.
    for (const Case& c : cases) {
        conditions(s, c.y1, c.y2, c.month, c.cust);
        EXPECT_EQ(code(s), c.code) << c.what;
    }
    // Years changed after the month make the code anew, so that the years shown are the code's.
    conditions(s, u"2020"_s, u"2021"_s, u"03"_s, u"CST0015"_s);
    child<MaskEdit>(s, u"ME_IOT_YEAR1"_s)->setMaskText(u"2019"_s);
    // Only the first pair of digits changes, from 20 to 19; month and supplier are kept.
    EXPECT_EQ(code(s), u"K19210315"_s);
    // The item code never enters it.
    ed(s, u"ED_ITEM_CD"_s)->setText(u"ELC001"_s);
    EXPECT_EQ(code(s), u"K19210315"_s);
}

TEST_F(AmountCause, ComparisonOfTheMonth) {
    auto* s = open();
    CauseAnalysisPanel* p = s->causePanel();
    StatGrid* g = p->grid();
    // cell() takes the column first and then the row: row 0 holds the captions and column 0 the
    // row titles. The blank in "( )월" is where the month goes once a query has run.
    EXPECT_EQ((QStringList{g->cell(0, 0), g->cell(1, 0), g->cell(2, 0), g->cell(0, 1), g->cell(0, 3)}),
              (QStringList{u"구 분"_s, u"입/출고금액"_s, u"비  고"_s, u"출고금액( )월 실적"_s, u"년대비( )월 증감"_s}));
    EXPECT_EQ((QList<int>{g->columnWidth(0), g->columnWidth(1), g->columnWidth(2)}), (QList<int>{140, 80, 50}));
    EXPECT_EQ(p->captionPanel()->text(), u"입/출고금액 증감 원인분석"_s);

    struct Case {
        QString month, issue, receipt, rate;
    };
    // Issues 400, 300, 1000 and receipts 1000, 100, 2500 in months 1 to 3.
    const QList<Case> cases{
        {u"01"_s, u"400"_s, u"1000"_s, u"150.0 %"_s},
        {u"2"_s, u"300"_s, u"100"_s, u"-66.7 %"_s},
        {u"3"_s, u"1000"_s, u"2500"_s, u"150.0 %"_s},
    };
    // The rate is the receipts' change against the issues: (1000 - 400) / 400 gives 150.0 %, and
    // (100 - 300) / 300 gives -66.7 %. Months "2" and "3" find the same data as a two-digit month
    // would, but the titles show them as typed.
    for (const Case& c : cases) {
        conditions(s, u"2023"_s, u"2024"_s, c.month);
        ASSERT_TRUE(s->btnOk4Click());
        EXPECT_EQ((QStringList{g->cell(0, 1), g->cell(1, 1), g->cell(1, 2), g->cell(1, 3)}),
                  (QStringList{u"출고금액("_s + c.month + u")월 실적"_s, c.issue, c.receipt, c.rate}));
        EXPECT_EQ(p->captionPanel()->text(), u"["_s + c.month + u"월] 입/출고금액 증감 원인분석"_s);
    }
    EXPECT_TRUE(dialogs().records.isEmpty());

    // A month without issues: its box, the amounts without a rate, the memos as typed.
    p->causeMemo()->setPlainText(u"작성중"_s);
    conditions(s, u"2023"_s, u"2024"_s, u"12"_s);
    // The query still succeeds. With issues of 0 the rate would divide by zero, so its cell stays
    // empty while the receipts of 1234567 are shown.
    EXPECT_TRUE(s->btnOk4Click());
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages()[0].text, u"12월 시작년도 자재 입/출고 금액 기록이 없습니다."_s);
    EXPECT_EQ(dialogs().messages()[0].caption, u"입/출고 금액 기록 확인"_s);
    EXPECT_EQ((QStringList{g->cell(1, 1), g->cell(1, 2), g->cell(1, 3)}), (QStringList{u"0"_s, u"1234567"_s, QString()}));
    EXPECT_EQ(p->causeMemo()->toPlainText(), u"작성중"_s);
    // The graph print tab no longer holds the month before, which the page no longer shows.
    EXPECT_EQ(ed(s, u"ED_RSU_RMONTH"_s)->text(), QString());
    EXPECT_EQ(child<MaskEdit>(s, u"ED_RSU_RYEAR1"_s)->maskText().trimmed(), QString());
}

// Follows one analysis, K23240101, through add, refused update, update, refused insert and delete.
// The table holds at most this one row, so the queries without a condition read it.
TEST_F(AmountCause, AddUpdateAndDeleteAnAnalysis) {
    auto* s = open();
    CauseAnalysisPanel* p = s->causePanel();
    conditions(s, u"2023"_s, u"2024"_s, u"01"_s, u"CST0001"_s);
    ed(s, u"ED_ITEM_CD"_s)->setText(u"ELC"_s);
    // The query supplies the 400 and 1000 that the save stores; no step of the test enters them.
    ASSERT_TRUE(s->btnOk4Click());
    // Quotes and a line break have to come back from the table unchanged.
    const QString cause = u"작업자의 'LED' 교체\n입고 증가"_s;
    p->causeMemo()->setPlainText(cause);
    p->measureMemo()->setPlainText(u"예산 조정"_s);
    click(s, u"sp_APP"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_TRUE(dialogs().records.isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
    // The department '전기' was not entered either: it comes from the item code ELC.
    EXPECT_EQ(rowCount("SELECT * FROM TF_RSU_ALY WHERE RSALY_CD = 'K23240101' AND ITEM_CD = 'ELC' AND "
                       "CUST_CD = 'CST0001' AND PART_NM = '전기' AND RSU_MONTH = '01' AND RSU_PREMT = 400 AND "
                       "RSU_PERMT = 1000 AND RSIRA_CUS = ? AND RSIRA_CTS = '예산 조정'",
                       {cause}),
              1);
    // A successful save empties the inputs, so the next step has to set the conditions again.
    EXPECT_EQ(ed(s, u"ED_IOT_MONTH"_s)->text(), QString());
    EXPECT_EQ(code(s), QString());
    EXPECT_EQ(p->causeMemo()->toPlainText(), QString());

    // A memo over 500 bytes is refused before anything is written, and stays.
    conditions(s, u"2023"_s, u"2024"_s, u"01"_s, u"CST0001"_s);
    ASSERT_TRUE(s->btnOk4Click());
    EXPECT_EQ(p->causeMemo()->toPlainText(), cause); // the stored analysis
    // Each of these letters counts as two bytes, so 251 of them make 502, just over the limit; 250
    // would fit.
    const QString tooLong(251, u'가');
    p->causeMemo()->setPlainText(tooLong);
    click(s, u"sp_UP"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(dialogs().texts(), QStringList{u"증감원인과 대책은 각각 500바이트(한글 250자)까지 입력할 수 있습니다."_s});
    EXPECT_EQ(p->causeMemo()->toPlainText(), tooLong);
    EXPECT_EQ(scalar("SELECT RSIRA_CUS FROM TF_RSU_ALY").toString(), cause);

    // The update stores the text as typed; an insert of the same code fails and keeps it.
    p->causeMemo()->setPlainText(u"수정된 원인 '재고'"_s);
    dialogs().clear();
    // Update mode outlasts the refused save, so the button sp_UP is not pressed again.
    click(s, u"BtnSAVE"_s);
    EXPECT_TRUE(dialogs().records.isEmpty());
    EXPECT_EQ(scalar("SELECT RSIRA_CUS FROM TF_RSU_ALY").toString(), u"수정된 원인 '재고'"_s);
    // The conditions give the stored code once more. With add mode chosen, the save becomes an
    // insert that meets the existing row.
    conditions(s, u"2023"_s, u"2024"_s, u"01"_s, u"CST0001"_s);
    p->causeMemo()->setPlainText(u"두 번째"_s);
    click(s, u"sp_APP"_s);
    click(s, u"BtnSAVE"_s);
    ASSERT_EQ(dialogs().texts().size(), 1);
    // Start and end are compared apart from each other, so the check covers the wording around the
    // code and only the first part of the code itself.
    EXPECT_TRUE(dialogs().texts()[0].startsWith(u"분석정보 테이블 추가도중 ERROR 발생!!!\n같은 코드[K232401"_s) &&
                dialogs().texts()[0].endsWith(u"]의 자료가 이미 저장되어 있어 저장하지 않았습니다."_s))
        << dialogs().texts()[0].toStdString();
    EXPECT_EQ(p->causeMemo()->toPlainText(), u"두 번째"_s);
    // A save without the years.
    dialogs().clear();
    // Just the second year is emptied; the other conditions and the memo stay, so the box can only
    // be about that year.
    child<MaskEdit>(s, u"ME_IOT_YEAR2"_s)->setMaskText({});
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(dialogs().texts(), QStringList{u"당년도를 지정후 작업하시요..."_s});

    // Deleting asks; Yes removes the analysis.
    conditions(s, u"2023"_s, u"2024"_s, u"01"_s, u"CST0001"_s);
    click(s, u"SP_DL"_s);
    dialogs().clear();
    dialogs().answers.enqueue(Dialogs::No);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(rowCount("SELECT * FROM TF_RSU_ALY"), 1);
    // After No the mode and the code are still in place, so the same button asks again.
    dialogs().answers.enqueue(Dialogs::Yes);
    click(s, u"BtnSAVE"_s);
    // The boxes were not cleared between the two presses, so this is the first question, the one
    // answered No.
    EXPECT_EQ(dialogs().messages().value(0).text, u"정말로 삭제 하시겠습니까?"_s);
    EXPECT_EQ(rowCount("SELECT * FROM TF_RSU_ALY"), 0);
}

// Adds three stored analyses. The first has item, supplier and department; the other two leave
// them out, to show how empty columns are listed and printed.
class AmountCauseStored : public AmountCause {
protected:
    void SetUp() override {
        AmountCause::SetUp();
        analysis(u"K23240101"_s, u"ELC"_s, u"CST0001"_s, u"전기"_s, u"2023"_s, u"2024"_s, u"01"_s, 400, 1000, u"입고 증가"_s);
        analysis(u"K232403"_s, {}, {}, {}, u"2023"_s, u"2024"_s, u"03"_s, 1000, 2500, u"펌프 교체"_s);
        analysis(u"K222212"_s, {}, {}, {}, u"2022"_s, u"2022"_s, u"12"_s, 0, 0, u"없음"_s);
    }
};

TEST_F(AmountCauseStored, LookupWritesEachTabBySlot) {
    auto* s = open();
    click(s, u"SP_IOT_MONTH"_s);
    auto* lookup = qobject_cast<LookupDialog*>(Screens::find(u"TRSALY_CD_F"_s));
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(lookup->CallerSlot, 0);
    lookup->searchEdit()->setText(u"1"_s);
    // The search matches inside the code: K222212 and K23240101 contain a 1, K232403 does not. The
    // hits come in ascending order.
    EXPECT_EQ(column(lookup->list()), (QStringList{u"K222212"_s, u"K23240101"_s}));
    EXPECT_EQ(column(lookup->list(), 6), (QStringList{QString(), u"전기"_s}));
    lookup->searchEdit()->setText(u"01"_s);
    // The test picks no row in the list; "01" leaves a single hit, and that one is inserted.
    lookup->BTN_INSERTClick();
    struct Write {
        QString edit, text;
    };
    const QList<Write> graphTab{{u"ME_IOT_YEAR1"_s, u"2023"_s}, {u"ED_IOT_MONTH"_s, u"01"_s}, {u"ED_ITEM_CD"_s, u"ELC"_s},
                                {u"Ed_CUST_CD"_s, u"CST0001"_s}, {u"Ed_PART_NM"_s, u"전기"_s},
                                {u"Ed_RSALY_CD"_s, u"K23240101"_s}};
    for (const Write& w : graphTab)
        EXPECT_EQ(ed(s, w.edit)->text(), w.text) << w.edit.toStdString();
    // The lookup already fills the panel's record, but the memos are checked only after the query
    // has run.
    EXPECT_EQ(s->causePanel()->record().cause, u"입고 증가"_s);
    ASSERT_TRUE(s->btnOk4Click());
    EXPECT_EQ(s->causePanel()->causeMemo()->toPlainText(), u"입고 증가"_s);
    EXPECT_EQ(s->causePanel()->measureMemo()->toPlainText(), u"대책 01"_s);

    struct Case {
        const char* button;
        int slot;
        QList<Write> writes;
    };
    const QList<Case> cases{
        {"TS_PRSALY_CD", 1, {{u"Ed_PRSALY_CD"_s, u"K23240101"_s}, {u"ED_RSU_PYEAR2"_s, u"2024"_s},
                             {u"ED_RSU_PMONTH"_s, u"01"_s}, {u"ED_PITEM_CD"_s, u"ELC"_s}, {u"Ed_PCUST_CD"_s, u"CST0001"_s},
                             {u"Ed_PPART_NM"_s, u"전기"_s}}},
        {"AdvToolButton3", 2, {{u"ED_RSU_RYEAR1"_s, u"2023"_s}, {u"ED_RSU_RMONTH"_s, u"01"_s}, {u"ED_RITEM_CD"_s, u"ELC"_s},
                               {u"ED_RCUST_CD"_s, u"CST0001"_s}, {u"Ed_RPART_NM"_s, u"전기"_s}}},
    };
    for (const Case& c : cases) {
        // Clearing first makes sure that the texts checked below come from this lookup. The name
        // test is broad: "R" also occurs in ED_RSU_PYEAR2, so edits of other tabs are emptied too.
        for (QLineEdit* e : s->findChildren<QLineEdit*>())
            if (e->objectName().contains(c.slot == 1 ? u"P"_s : u"R"_s))
                e->clear();
        click(s, QString::fromLatin1(c.button));
        // One lookup window serves all three tabs; only its slot changes between the buttons.
        EXPECT_EQ(lookup->CallerSlot, c.slot);
        lookup->searchEdit()->setText(u"01"_s);
        lookup->BTN_INSERTClick();
        for (const Write& w : c.writes)
            EXPECT_EQ(ed(s, w.edit)->text(), w.text) << c.button << " " << w.edit.toStdString();
    }
    // The supplier's name follows from the code written in the first round. Ed_PCUST_CD has no "R"
    // in its name, so the second round did not clear it.
    EXPECT_EQ(child<QLabel>(s, u"LB_PCUST_NM"_s)->text(), u"대한상사"_s);
}

TEST_F(AmountCauseStored, CauseListPrint) {
    auto* s = open();
    const QString pdf = QDir(programDir()).filePath(u"cause.pdf"_s);
    ed(s, u"Ed_PRSALY_CD"_s)->setText(u"K2324"_s);
    child<MaskEdit>(s, u"ED_RSU_PYEAR1"_s)->setMaskText(u"2023"_s);
    child<MaskEdit>(s, u"ED_RSU_PYEAR2"_s)->setMaskText(u"2024"_s);
    setRadio(s, u"RG_SORTTYPE"_s, 1);
    // The values are bound and stay out of the text. Index 1 of the sort group gives the
    // descending order.
    EXPECT_EQ(s->causeStatement().sql,
              u"SELECT * FROM TF_RSU_ALY WHERE RSALY_CD LIKE CAST(? AS VARCHAR(8000)) AND RSU_YEAR1 >= ? AND "
              u"RSU_YEAR2 <= ? ORDER BY RSALY_CD DESC"_s);
    ASSERT_TRUE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
    QString text = pdfWords(pdf);
    // The issue total is 400 + 1000 and the receipt total 1000 + 2500, from the two analyses of
    // 2023 to 2024. Words are compared without spaces, as pdfWords returns them.
    for (const QString& word : {u"월별입/출고금액원인분석"_s, u"분석코드:K2324"_s, u"입/출고년도:2023년도부터2024년도까지"_s,
                                u"K23240101"_s, u"K232403"_s, u"입고증가"_s, u"대책03"_s, u"2,500"_s, u"전체합계"_s,
                                u"출고금액:1,400원"_s, u"입고금액:3,500원"_s, u"증감금액;600원"_s, u"증감울;150.0%"_s,
                                u"PAGE=1"_s})
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
    // K222212 fails both the code condition and the first year.
    EXPECT_FALSE(text.contains(u"K222212"_s));
    EXPECT_FALSE(text.contains(u"인쇄조건:전체"_s));

    // No condition: "전체", and with "감추기" no summary; "보이기" shows it.
    for (QLineEdit* e : s->findChildren<QLineEdit*>())
        if (e->objectName().contains(u"P"_s))
            e->clear();
    // The print goes to the same path again, so the text has to be read anew before it is checked.
    ASSERT_TRUE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
    text = pdfWords(pdf);
    EXPECT_TRUE(text.contains(u"인쇄조건:전체"_s));
    EXPECT_TRUE(text.contains(u"K222212"_s));
    EXPECT_FALSE(text.contains(u"전체합계"_s));
    setRadio(s, u"RG_ALLAMT"_s, 0);
    ASSERT_TRUE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
    EXPECT_TRUE(pdfWords(pdf).contains(u"전체합계"_s));

    // Nothing matching prints nothing.
    QFile::remove(pdf);
    // The old PDF is gone by now, so a file found after this print could only be a new one.
    ed(s, u"ED_PITEM_CD"_s)->setText(u"NONE"_s);
    EXPECT_FALSE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(dialogs().records.isEmpty());
}

} // namespace
