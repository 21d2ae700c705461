/*
 * Follows the cause analysis of a month's usage through the energy and operating-hours screens,
 * from typing and saving to lookup, print and workbook. The years, the month and, for energy, the
 * name form the analysis code; btnOk4Click fills the grid and brings a stored analysis of that
 * code into the panel's memos. BtnSAVE then adds, updates or deletes, depending on the mode button
 * clicked before it. The print tabs have inputs of their own, and their print calls return false
 * when nothing was printed. The last test uses a second server connection to play another
 * workstation.
 */
#include "MonthRows.h"
#include "common/cause/CauseAnalysis.h"
#include "common/cause/CauseAnalysisPanel.h"
#include "common/registration/LookupDialog.h"
#include "core/DM.h"
#include "metering/EOP1032.h"
#include "metering/FEG1032.h"
#include "platform/SettingsFile.h"
#include "support/ServerFixture.h"
#include "support/TemplateStoreStandIn.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

class MonthCause : public MonthFixture {
protected:
    TFEG1032_F* energy() {
        // The price file is written before the screen is asked for, since a new screen takes its
        // unit price from it. The amounts expected below follow from 12.5 without a test typing
        // it.
        SettingsFile::writeLine(QString::fromLatin1(MonthGraph::UnitPriceFile), u"12.5"_s);
        return Screens::showOrCreate<TFEG1032_F>();
    }
    void analysis(const QString& code, const QString& y1, const QString& y2, const QString& month,
                  const QString& name, const QString& part, int prev, int cur, const QString& cause) {
        // Stored amounts are ten times the quantity, not 12.5 times, so a print shows whether an
        // amount came from the stored row or was worked out from the screen's price.
        exec(u"INSERT INTO TF_ENG_ALY (ALY_CODE, ENG_YEAR1, ENG_YEAR2, ENG_MONTH, ENG_NM, PART_CD, PRE_QTY, PER_QTY, "
             u"PRE_AMT, PER_AMT, IRA_CUS, IRA_CTS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
             {code, y1, y2, month, name, part, prev, cur, prev * 10, cur * 10, cause, u"대책 "_s + month});
    }
    // The rows differ in how the month is written (03 and 3), in a previous quantity of 0, and in
    // department X, which has no master row. The second row's first year, 2022, puts it ahead of
    // the 2023 row in the lookup.
    void stored() {
        //        code             y1         y2         month    name          part     prev  cur  cause
        analysis(u"G232403본"_s, u"2023"_s, u"2024"_s, u"03"_s, u"본관 가스"_s, u"A"_s, 1000, 1100, u"첫째 줄\n둘째 줄"_s);
        analysis(u"G23243본"_s, u"2022"_s, u"2024"_s, u"3"_s, u"본관 전력"_s, u"B"_s, 0, 50, u"월 3"_s);
        analysis(u"G232412본"_s, u"2023"_s, u"2024"_s, u"12"_s, u"본관 가스"_s, u"X"_s, 5, 5, u"부서 없음"_s);
    }
};

TEST_F(MonthCause, AddUpdateAndDeleteAnAnalysis) {
    auto* s = energy();
    CauseAnalysisPanel* p = s->causePanel();
    inputs(s, u"ENG"_s, u"2023"_s, u"2024"_s, u"03"_s, u"본관 가스"_s);
    ed(s, u"ED_PART_CD"_s)->setText(u"A"_s);
    EXPECT_EQ(child<QLabel>(s, u"LB_PART_NM"_s)->text(), u"시설팀"_s);
    // The code is G, the last two digits of both years, the month as typed and the first letter of
    // the name: 2023, 2024, 03 and 본관 가스 give G232403본. The month 3 would give a different code
    // from 03.
    EXPECT_EQ(ed(s, u"Ed_ALY_CODE"_s)->text(), u"G232403본"_s);
    ASSERT_EQ(s->btnOk4Click(), MonthGraph::Outcome::Filled);
    // The quotes and the line break must come back unchanged from the database, so the text is
    // compared as a bound value and later against the memo.
    const QString cause = u"보일러 '교체'\n둘째 줄"_s;
    p->causeMemo()->setPlainText(cause);
    p->measureMemo()->setPlainText(u"점검 주기 유지"_s);

    click(s, u"sp_APP"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_TRUE(dialogs().records.isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
    // The amounts are the quantities at the price of 12.5: 1000 * 12.5 = 12500 and 1100 * 12.5 =
    // 13750.
    EXPECT_EQ(rowCount("SELECT * FROM TF_ENG_ALY WHERE ALY_CODE = 'G232403본' AND ENG_YEAR1 = '2023' AND ENG_MONTH = '03' "
                       "AND ENG_NM = '본관 가스' AND PART_CD = 'A' AND PRE_QTY = 1000 AND PER_QTY = 1100 "
                       "AND PRE_AMT = 12500 AND PER_AMT = 13750 AND IRA_CUS = ?",
                       {cause}),
              1);
    // Cleared after the save, the price "0".
    EXPECT_EQ(ed(s, u"ED_ENG_MONTH"_s)->text(), QString());
    EXPECT_EQ(ed(s, u"ED_ENG_UNIT"_s)->text(), u"0"_s);
    EXPECT_EQ(p->causeMemo()->toPlainText(), QString());

    // The same code again: the add box, everything typed kept; the stored memo came back.
    inputs(s, u"ENG"_s, u"2023"_s, u"2024"_s, u"03"_s, u"본관 가스"_s);
    // The save left the price at "0", so it has to be typed again before the query.
    ed(s, u"ED_ENG_UNIT"_s)->setText(u"12.5"_s);
    s->btnOk4Click();
    EXPECT_EQ(p->causeMemo()->toPlainText(), cause);
    p->causeMemo()->setPlainText(u"두 번째"_s);
    // No mode button is clicked again: the add mode outlasts the save, and so this save tries to
    // add a second row with the same code.
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(dialogs().texts(),
              QStringList{u"분석정보 테이블 추가도중 ERROR 발생!!!\n같은 코드[G232403본]의 자료가 이미 저장되어 있어 저장하지 않았습니다."_s});
    EXPECT_EQ(p->causeMemo()->toPlainText(), u"두 번째"_s);
    EXPECT_EQ(ed(s, u"ED_ENG_MONTH"_s)->text(), u"03"_s);

    // The refused add kept the inputs and the memo, so switching to the update mode is enough to
    // store the text already typed.
    click(s, u"sp_UP"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(scalar("SELECT IRA_CUS FROM TF_ENG_ALY WHERE ALY_CODE = 'G232403본'").toString(), u"두 번째"_s);

    inputs(s, u"ENG"_s, u"2023"_s, u"2024"_s, u"03"_s, u"본관 가스"_s);
    click(s, u"SP_DL"_s);
    dialogs().clear();
    // The answer has to be queued before the click, because the question comes up while the save
    // is running.
    dialogs().answers.enqueue(Dialogs::Yes);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(dialogs().messages().value(0).text, u"정말로 삭제 하시겠습니까?"_s);
    EXPECT_EQ(rowCount("SELECT * FROM TF_ENG_ALY"), 0);

    // A figure wider than the column: a box before the save, nothing written.
    dialogs().clear();
    CauseAnalysis::AnalysisRecord big;
    big.code = u"G1"_s;
    big.year1 = u"2023"_s;
    big.year2 = u"2024"_s;
    big.prev = 1'000'000'000'000;
    // The save function is called directly, without a screen. The descriptor passed first picks
    // the table and the wording: here TF_EOP_ALY and a box that speaks of operating hours.
    EXPECT_EQ(CauseAnalysis::SaveAnalysisRecord(CauseAnalysis::OperatingHours(), 1, big),
              CauseAnalysis::SaveResult::TooLong);
    EXPECT_EQ(dialogs().texts(), QStringList{u"가동시간이 너무 커서 저장할 수 없습니다."_s});
    EXPECT_EQ(rowCount("SELECT * FROM TF_EOP_ALY"), 0);
}

TEST_F(MonthCause, OperatingHoursAnalysis) {
    auto* s = Screens::showOrCreate<TEOP1032_F>();
    inputs(s, u"EOP"_s, u"2023"_s, u"2024"_s, u"3"_s, u"공조기"_s);
    ASSERT_EQ(s->btnOk4Click(), MonthGraph::Outcome::Filled);
    s->causePanel()->causeMemo()->setPlainText(u"가동 축소"_s);
    click(s, u"sp_APP"_s);
    click(s, u"BtnSAVE"_s);
    // The operating-hours code has no letter of the name at its end, and the month 3 stays one
    // digit: G, 23, 24 and 3.
    EXPECT_EQ(rowCount("SELECT * FROM TF_EOP_ALY WHERE ALY_CODE = 'G23243' AND EOP_NM = '공조기' AND PRE_QTY = 800 "
                       "AND PER_QTY = 700 AND IRA_CUS = '가동 축소'"),
              1);
}

TEST_F(MonthCause, LookupFindsTheMonthAnywhereAndFillsEachTab) {
    stored();
    auto* s = energy();
    click(s, u"SP_ENG_MONTH"_s);
    auto* lookup = qobject_cast<LookupDialog*>(Screens::find(u"TEng_Aly_F"_s));
    ASSERT_NE(lookup, nullptr);
    // Months 3 and 03 alike, by first year; the analysis whose department is gone is not listed.
    lookup->searchEdit()->setText(u"3"_s);
    EXPECT_EQ(column(lookup->list()), (QStringList{u"G23243본"_s, u"G232403본"_s}));
    // A stored analysis for month 12 does exist, but its department X is not in TF_PART, so the
    // list stays empty.
    lookup->searchEdit()->setText(u"12"_s);
    EXPECT_EQ(lookup->list()->rowCount(), 0);
    // The search text 03 does not match a month stored as 3, so the insert takes the 2023 analysis
    // without a row being picked first.
    lookup->searchEdit()->setText(u"03"_s);
    lookup->BTN_INSERTClick();
    EXPECT_EQ(child<MaskEdit>(s, u"ME_ENG_YEAR1"_s)->maskText(), u"2023"_s);
    EXPECT_EQ(ed(s, u"Ed_ALY_CODE"_s)->text(), u"G232403본"_s);
    EXPECT_EQ(child<QLabel>(s, u"LB_PART_NM"_s)->text(), u"시설팀"_s);
    // The insert already puts the analysis into the panel's record; the memo is checked after
    // btnOk4Click has run.
    EXPECT_EQ(s->causePanel()->record().cause, u"첫째 줄\n둘째 줄"_s);
    s->btnOk4Click();
    EXPECT_EQ(s->causePanel()->measureMemo()->toPlainText(), u"대책 03"_s);

    for (const auto& [button, slot, edit, value] :
         {std::tuple{u"SP_PALY_CODE"_s, 1, u"Ed_PALY_CODE"_s, u"G232403본"_s},
          std::tuple{u"SP_AS_RMONTH"_s, 2, u"ED_RPART_CD"_s, u"A"_s}}) {
        click(s, button);
        // One dialog serves three tabs, so the button that opens it records in CallerSlot where
        // the insert has to go: 1 for the cause list print and 2 for the graph print. The same
        // lookup pointer is used throughout, so the dialog must outlive its insert.
        EXPECT_EQ(lookup->CallerSlot, slot);
        lookup->searchEdit()->setText(u"03"_s);
        lookup->BTN_INSERTClick();
        EXPECT_EQ(ed(s, edit)->text(), value);
    }
    EXPECT_EQ(child<QLabel>(s, u"LB_RPART_NM"_s)->text(), u"시설팀"_s);

    // The operating-hours lookup lists every analysis of the month.
    exec(u"INSERT INTO TF_EOP_ALY (ALY_CODE, EOP_YEAR1, EOP_YEAR2, EOP_MONTH) VALUES ('G23243', '2023', '2024', '3')"_s);
    auto* h = Screens::showOrCreate<TEOP1032_F>();
    click(h, u"SP_EOP_MONTH"_s);
    auto* hoursLookup = qobject_cast<LookupDialog*>(Screens::find(u"TEop_Aly_F"_s));
    ASSERT_NE(hoursLookup, nullptr);
    hoursLookup->searchEdit()->setText(u"3"_s);
    hoursLookup->BTN_INSERTClick();
    EXPECT_EQ(ed(h, u"Ed_ALY_CODE"_s)->text(), u"G23243"_s);
}

TEST_F(MonthCause, CauseListPrint) {
    stored();
    auto* s = energy();
    const QString pdf = QDir(programDir()).filePath(u"cause.pdf"_s);
    ed(s, u"ED_ENG_PMONTH"_s)->setText(u"3"_s);
    // The month is bound as a parameter and compared with LIKE, so 3 also finds 03. The inner join
    // drops an analysis whose department is missing from TF_PART.
    EXPECT_EQ(s->causeStatement().sql,
              u"SELECT A.*, B.PART_NM FROM TF_ENG_ALY A JOIN TF_PART B ON A.PART_CD = B.PART_CD "
              u"WHERE A.ENG_MONTH LIKE CAST(? AS VARCHAR(8000)) "
              u"ORDER BY A.ALY_CODE ASC"_s);
    // Both the 03 and the 3 row are printed. The previous total is 1000 + 0 = 1,000 and the
    // current one 1100 + 50 = 1,150, a rise of 150, or 150 / 1,000 = 15.0%. The amount of 10,000
    // is the stored one.
    ASSERT_TRUE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
    QString text = pdfWords(pdf);
    // A condition is given, so the totals print whatever the choice; the rate of the totals.
    for (const QString& word :
         {u"월별에너지사용량원인분석"_s, u"검침월:3"_s, u"G232403본"_s, u"첫째줄"_s, u"전체합계"_s, u"전년사용량:1,000"_s,
          u"당년사용량:1,150"_s, u"증감사용량;150루배"_s, u"증감울;15.0%"_s, u"전년금액:10,000원"_s, u"한빛병원"_s})
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(u"인쇄조건:전체"_s));
    EXPECT_FALSE(text.contains(u"G232412본"_s)); // its department is gone

    // No condition: the totals only when shown.
    ed(s, u"ED_ENG_PMONTH"_s)->clear();
    ASSERT_TRUE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
    text = pdfWords(pdf);
    EXPECT_TRUE(text.contains(u"인쇄조건:전체"_s));
    EXPECT_FALSE(text.contains(u"전체합계"_s));
    // Index 0 of this group switches the totals on for a print without a condition.
    setRadio(s, u"RG_ALLAMT"_s, 0);
    ASSERT_TRUE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
    EXPECT_TRUE(pdfWords(pdf).contains(u"전체합계"_s));

    // A previous total of 0 leaves the rate empty; nothing matching prints nothing.
    child<QComboBox>(s, u"CB_PENG_NM"_s)->setEditText(u"전력"_s);
    // The name 전력 leaves one row, which goes from 0 to 50. There is no rate to work out from 0, so
    // the percent sign stands alone.
    ASSERT_TRUE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
    EXPECT_TRUE(pdfWords(pdf).contains(u"증감울;%"_s));
    QFile::remove(pdf);
    child<QComboBox>(s, u"CB_PENG_NM"_s)->setEditText(u"없음"_s);
    EXPECT_FALSE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(dialogs().records.isEmpty());
}

TEST_F(MonthCause, GraphPrintWithTheCause) {
    stored();
    auto* s = energy();
    const QString pdf = QDir(programDir()).filePath(u"graph.pdf"_s);
    // The inputs of the graph print tab are filled here, not those of the graph tab.
    // BtnPREVIEW1Click runs the query with them and copies them across, which the month check
    // after it shows.
    child<MaskEdit>(s, u"ME_ENG_RYEAR1"_s)->setMaskText(u"2023"_s);
    child<MaskEdit>(s, u"ME_ENG_RYEAR2"_s)->setMaskText(u"2024"_s);
    ed(s, u"ED_ENG_RMONTH"_s)->setText(u"03"_s);
    child<QComboBox>(s, u"CB_RENG_NM"_s)->setEditText(u"본관 가스"_s);
    ed(s, u"ED_RPART_CD"_s)->setText(u"A"_s);
    ASSERT_TRUE(s->BtnPREVIEW1Click(ListOutputMode::Pdf, pdf)) << dialogs().texts().join(u"|"_s).toStdString();
    EXPECT_EQ(ed(s, u"ED_ENG_MONTH"_s)->text(), u"03"_s);
    const QString text = pdfWords(pdf);
    // The figures come from the readings and the price: (1,100 - 1,000) / 1,000 = 10.0% and 1,000
    // * 12.5 = 12,500, where the stored analysis holds 10,000. The cause and measure texts come
    // from the stored row.
    for (const QString& word :
         {u"월별에너지사용량그래프인쇄"_s, u"검침년도:2023년도부터2024년도까지"_s, u"검침월:03월"_s, u"부서명:시설팀"_s,
          u"에너지명:본관가스"_s, u"01월"_s, u"합계"_s, u"전년대비"_s, u"[03월]본관가스사용량증감원인분석"_s,
          u"전년도(03)월실적"_s, u"10.0%"_s, u"12,500"_s, u"첫째줄"_s, u"대책03"_s, u"한빛병원"_s})
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(s->graphReport().chartTitle, u"2023~2024년도 03월 에너지 사용량 그래프"_s);

    // April has no previous usage: its box, and the print goes on with an empty rate.
    dialogs().clear();
    ed(s, u"ED_ENG_RMONTH"_s)->setText(u"4"_s);
    ASSERT_TRUE(s->BtnPREVIEW1Click(ListOutputMode::Pdf, pdf));
    EXPECT_EQ(dialogs().texts(), QStringList{u"전년도 4월 사용량 기록이 없습니다."_s});
    // A month that is no number, or no reading matching, prints nothing.
    for (const QString& month : {u"3월"_s, u"11"_s}) {
        // The PDF of the print before is removed, so a file found afterwards could only come from
        // the call under test.
        QFile::remove(pdf);
        ed(s, u"ED_ENG_RMONTH"_s)->setText(month);
        EXPECT_FALSE(s->BtnPREVIEW1Click(ListOutputMode::Pdf, pdf));
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
    // A check that refuses (a month or a year left out) prints nothing either: the page still
    // shows the last query, which is not what the labels would name.
    ed(s, u"ED_ENG_RMONTH"_s)->setText(u"03"_s);
    // A good print comes first, so the page holds a filled query when the inputs are emptied. That
    // is the state in which a refused print could pick up old figures.
    ASSERT_TRUE(s->BtnPREVIEW1Click(ListOutputMode::Pdf, pdf));
    for (const char* empty : {"ED_ENG_RMONTH", "ME_ENG_RYEAR1"}) {
        QFile::remove(pdf);
        dialogs().clear();
        ed(s, QString::fromLatin1(empty))->clear();
        EXPECT_FALSE(s->BtnPREVIEW1Click(ListOutputMode::Pdf, pdf)) << empty;
        EXPECT_FALSE(QFileInfo::exists(pdf)) << empty;
        EXPECT_EQ(dialogs().messages().size(), 1) << empty;
        // Both inputs are restored, whichever was emptied, so the next round again has just one of
        // them missing.
        ed(s, u"ED_ENG_RMONTH"_s)->setText(u"03"_s);
        child<MaskEdit>(s, u"ME_ENG_RYEAR1"_s)->setMaskText(u"2023"_s);
    }
}

// A 확인 on the graph page that refuses, or that shows a month without previous usage, leaves
// nothing for the graph print to print: its page is emptied, so its print refuses as well, rather
// than printing the query before it and switching the graph back to it.
TEST_F(MonthCause, GraphPrintAfterARefusedQueryPrintsNothing) {
    stored();
    auto* s = energy();
    const QString pdf = QDir(programDir()).filePath(u"graph.pdf"_s);
    inputs(s, u"ENG"_s, u"2023"_s, u"2024"_s, u"03"_s, u"본관 가스"_s);
    ASSERT_EQ(s->btnOk4Click(), MonthGraph::Outcome::Filled);
    // Nothing is typed on the print tab: a filled query passes its own inputs on to it, so the
    // print works at once.
    ASSERT_TRUE(s->BtnPREVIEW1Click(ListOutputMode::Pdf, pdf)); // the good query prints
    struct Case {
        const char* input;
        QString typed;
    } const cases[] = {{"ME_ENG_YEAR1", {}},
                       {"ED_ENG_MONTH", {}},
                       {"ED_ENG_MONTH", u"3월"_s},
                       {"ED_ENG_MONTH", u"4"_s}}; // "전년도 4월 사용량 기록이 없습니다."
    for (const Case& c : cases) {
        inputs(s, u"ENG"_s, u"2023"_s, u"2024"_s, u"03"_s, u"본관 가스"_s);
        // Each round starts from a filled query, so there is something on the print tab that the
        // failing one has to clear.
        ASSERT_EQ(s->btnOk4Click(), MonthGraph::Outcome::Filled) << c.input;
        if (c.typed.isEmpty())
            ed(s, QString::fromLatin1(c.input))->clear();
        else
            ed(s, QString::fromLatin1(c.input))->setText(c.typed);
        dialogs().clear();
        EXPECT_NE(s->btnOk4Click(), MonthGraph::Outcome::Filled) << c.input;
        ASSERT_EQ(dialogs().messages().size(), 1) << c.input;
        // The text is trimmed because an emptied mask may still return blanks.
        EXPECT_EQ(child<MaskEdit>(s, u"ME_ENG_RYEAR1"_s)->maskText().trimmed(), QString()) << c.input;
        QFile::remove(pdf);
        dialogs().clear();
        EXPECT_FALSE(s->BtnPREVIEW1Click(ListOutputMode::Pdf, pdf)) << c.input;
        EXPECT_FALSE(QFileInfo::exists(pdf)) << c.input;
        // The message is the same in the four cases, whichever input was wrong on the graph page:
        // the print tab's first year is empty by now, and the print stops there.
        EXPECT_EQ(dialogs().texts(), QStringList{u"전년도를 입력후 작업하시요..."_s}) << c.input;
    }
}

// The panel's "저장" before a mode is chosen says that "추가" or "수정" comes first and keeps
// everything typed; "삭제" of a code without a record says so and keeps it too.
TEST_F(MonthCause, TypedCauseStaysWithoutAModeAndADeleteOfNothingSaysSo) {
    auto* s = energy();
    CauseAnalysisPanel* p = s->causePanel();
    inputs(s, u"ENG"_s, u"2023"_s, u"2024"_s, u"03"_s, u"본관 가스"_s);
    ASSERT_EQ(s->btnOk4Click(), MonthGraph::Outcome::Filled);
    p->causeMemo()->setPlainText(u"보일러 교체"_s);
    p->measureMemo()->setPlainText(u"점검 주기 유지"_s);
    dialogs().clear();
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(dialogs().texts(), QStringList{u"먼저 추가,수정버튼중 하나를 선택하세요!"_s});
    EXPECT_EQ(p->causeMemo()->toPlainText(), u"보일러 교체"_s);
    EXPECT_EQ(p->measureMemo()->toPlainText(), u"점검 주기 유지"_s);
    EXPECT_EQ(ed(s, u"ED_ENG_MONTH"_s)->text(), u"03"_s);
    EXPECT_EQ(rowCount("SELECT * FROM TF_ENG_ALY"), 0);

    dialogs().clear();
    click(s, u"SP_DL"_s);
    // One box is expected, the one for the missing record. The question whether to delete does not
    // come up when there is nothing to delete.
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(dialogs().texts(),
              QStringList{u"분석정보 테이블에 삭제할 자료가 없습니다. 분석코드를 확인후 작업하세요..."_s});
    EXPECT_EQ(p->causeMemo()->toPlainText(), u"보일러 교체"_s);
    EXPECT_EQ(ed(s, u"Ed_ALY_CODE"_s)->text(), u"G232403본"_s);

    // Added afterwards, the same code is found and deleted.
    click(s, u"sp_APP"_s);
    click(s, u"BtnSAVE"_s);
    ASSERT_EQ(rowCount("SELECT * FROM TF_ENG_ALY"), 1);
    // The successful add cleared the inputs, so they are needed once more to form the code of the
    // row to delete.
    inputs(s, u"ENG"_s, u"2023"_s, u"2024"_s, u"03"_s, u"본관 가스"_s);
    click(s, u"SP_DL"_s);
    dialogs().clear();
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(dialogs().texts(), QStringList{u"정말로 삭제 하시겠습니까?"_s});
    EXPECT_EQ(rowCount("SELECT * FROM TF_ENG_ALY"), 0);
}

TEST_F(MonthCause, ExcelFill) {
    stored();
    // The template has to be in place before the export button is clicked, as the export fills a
    // copy of it. Its path is cleared at the end so that it does not reach later tests.
    ASSERT_TRUE(TestSupport::standInMonthTemplate(programDir()));
    QString& templ = TestSupport::storedTemplate();

    auto* s = energy();
    inputs(s, u"ENG"_s, u"2023"_s, u"2024"_s, u"03"_s, u"본관 가스"_s);
    ed(s, u"ED_PART_CD"_s)->setText(u"A"_s);
    ASSERT_EQ(s->btnOk4Click(), MonthGraph::Outcome::Filled);
    click(s, u"BtnExcel"_s);
    EXPECT_FALSE(child<QToolButton>(s, u"BtnExcel"_s)->isEnabled());
    Excel::SheetData sheet;
    ASSERT_EQ(readNewestWorkbook(&sheet), 1) << dialogs().texts().join(u"|"_s).toStdString();
    // The entries are row, column and expected text, counted from 1. Month m of the grid is in
    // column m + 1, so March is column 4, and the year's total is column 14. The difference in
    // amount is 13750 - 12500 = 1250 and the rate 100 / 1000 = 10.00. Quantities with a unit are
    // text and keep their thousands comma, while number cells read back without one.
    const QList<std::tuple<int, int, QString>> cells{
        {1, 1, u"2023 ~ 2024년도 03월 본관 가스 에너지 사용량 조회"_s},
        {3, 1, u"예너지명: 본관 가스"_s},
        {3, 4, u"부서명: 시설팀"_s},
        {2, 6, u"12500"_s}, // the amounts are number cells
        {2, 9, u"13750"_s},
        {2, 12, u"1250"_s},
        {10, 11, u"전년도(03)월 실적"_s},
        {10, 13, u"1,000 [㎥]"_s},
        {11, 13, u"1,100 [㎥]"_s},
        {12, 13, u"10.00 [%]"_s},
        {15, 11, u"첫째 줄\n둘째 줄"_s},
        {24, 11, u"대책 03"_s},
        {4, 1, u"양식"_s},
        {5, 1, u" 전년도"_s},
        {5, 4, u"1000"_s},
        {7, 14, u"168"_s},
    };
    for (const auto& [r, c, text] : cells)
        EXPECT_EQ(sheet.text(r, c), text) << r << "," << c;
    templ.clear();
}

// Two workstations on one Firebird server add the same analysis: the second gets the add box and
// keeps its memos; the stored row is the first's.
class MonthCauseOnServer : public ServerFixture {
protected:
    // The base is the server fixture and not MonthFixture, which is why the test below calls
    // inputs() by its qualified name.
    MonthCauseOnServer() : ServerFixture(u"engaly"_s) {}
};

TEST_F(MonthCauseOnServer, SecondStationAddingTheSameCodeKeepsItsMemos) {
    auto* s = Screens::showOrCreate<TFEG1032_F>();
    ASSERT_NE(s, nullptr);
    MonthFixture::inputs(s, u"ENG"_s, u"2023"_s, u"2024"_s, u"03"_s, u"본관 가스"_s);
    s->causePanel()->causeMemo()->setPlainText(u"이쪽 원인\n둘째 줄"_s);
    click(s, u"sp_APP"_s);

    // The other station's row arrives after this screen has been filled in and the add mode
    // chosen. The screen cannot have seen it, so the duplicate has to be noticed during the save
    // itself.
    QSqlQuery q(other());
    ASSERT_TRUE(q.exec(u"INSERT INTO TF_ENG_ALY (ALY_CODE, ENG_YEAR1, ENG_YEAR2, ENG_MONTH, IRA_CUS) "
                       u"VALUES ('G232403본', '2023', '2024', '03', '저쪽 원인')"_s))
        << q.lastError().text().toStdString();

    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(dialogs().texts(),
              QStringList{u"분석정보 테이블 추가도중 ERROR 발생!!!\n같은 코드[G232403본]의 자료가 이미 저장되어 있어 저장하지 않았습니다."_s});
    // Both sides are checked: the memo still holds this station's text, and the stored row still
    // holds the other station's cause, so the refused add overwrote neither.
    EXPECT_EQ(s->causePanel()->causeMemo()->toPlainText(), u"이쪽 원인\n둘째 줄"_s);
    EXPECT_EQ(scalar("SELECT IRA_CUS FROM TF_ENG_ALY WHERE ALY_CODE = 'G232403본'").toString(), u"저쪽 원인"_s);
}

} // namespace
