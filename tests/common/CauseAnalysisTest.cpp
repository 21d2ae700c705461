/*
 * Exercises the shared cause-analysis functions: building the analysis code, comparing a month of
 * two years, and adding, updating, deleting and loading analysis records. Code and rate checks are
 * plain value tables, while the others run on a fixture holding a year model, a month grid, the
 * test database and recorded dialogs. Comparison data flows from the year model through
 * FillMonthCompareGrid into the grid, and from there into the form description. Save tests pass a
 * record with a mode number and then check the result, the message boxes and the stored rows.
 * Recorded dialogs accumulate, so a test clears them before counting again.
 */
#include "common/cause/CauseAnalysis.h"
#include "common/cause/CausePrints.h"
#include "support/ZovekFixture.h"

#include <QStandardItemModel>
#include <QTableWidget>

using namespace CauseAnalysis;
using namespace Qt::StringLiterals;

namespace {

// One row of the code test. The table is held as a function pointer and called only inside the
// loop, so the list itself touches no table description.
struct CodeCase {
    const AnalysisTable& (*table)();
    const char* year1;
    const char* year2;
    const char* month;
    QStringList tail;
    const char* expected;
};

// Gives a record that passes every save check, so a test can spoil one field and know which rule
// answered. The cause carries outer blanks, a line break and quotes on purpose: the load test
// expects the blanks trimmed and the rest unchanged.
AnalysisRecord workRecord(const QString& code) {
    AnalysisRecord r;
    r.code = code;
    r.desc = QStringList{u"전기"_s, u"PART-12"_s};
    r.year1 = u"2008"_s;
    r.year2 = u"2009"_s;
    r.month = u"03"_s;
    r.prev = 20;
    r.cur = 25;
    r.cause = u"  작업 증가\n'외주' 감소  "_s;
    r.measure = u"인원 보강"_s;
    return r;
}

} // namespace

TEST(CauseAnalysisCode, BuiltFromYearsMonthAndTail) {
    // A code is the table's letter, the last two digits of each year, the month as typed and then
    // the tail. For "2008", "2009", "03" and "PART-12" that is K + 08 + 09 + 03 + 12. The month is
    // not padded, so "3" gives a shorter code than "03". The energy tail is limited to two
    // positions, a Korean syllable taking both; in "A전기" the A leaves one position, too few for
    // the syllable, so only A stays. Operating hours take no tail at all.
    const QList<CodeCase> cases{
        {&WorkCounts, "2008", "2009", "03", {u"PART-12"_s}, "K08090312"},
        {&WorkCounts, "2008", "2009", "3", {u"PART-12"_s}, "K0809312"},
        {&WorkCounts, "2008", "2009", "3", {u"PART-1"_s}, "K080931"},
        // The department's whole number: PART-10 and PART-100 keep apart.
        {&WorkCounts, "2008", "2009", "03", {u"PART-10"_s}, "K08090310"},
        {&WorkCounts, "2008", "2009", "03", {u"PART-100"_s}, "K080903100"},
        {&WorkCounts, "2008", "2009", "03", {u""_s}, "K080903"},
        {&WorkCounts, "2008", "2009", "", {u""_s}, "K0809"},
        {&EnergyUsage, "2008", "2009", "12", {u"전기료"_s}, "G080912전"},
        {&EnergyUsage, "2008", "2009", "12", {u"A전기"_s}, "G080912A"},
        // Two positions are one character as a reader sees it, never a part of one.
        {&EnergyUsage, "2008", "2009", "12", {u"\U0001F600전기"_s}, "G080912\U0001F600"},
        {&EnergyUsage, "2008", "2009", "12", {u"\U0001F1F0\U0001F1F7전기"_s}, "G080912\U0001F1F0\U0001F1F7"},
        {&EnergyUsage, "2008", "2009", "12", {u"\u1112\u1161\u11AB전"_s}, "G080912\u1112\u1161\u11AB"},
        {&EnergyUsage, "2008", "2009", "12", {u"e\u0301전"_s}, "G080912e\u0301"},
        {&EnergyUsage, "2008", "2009", "12", {u"A\U0001F600"_s}, "G080912A"},
        {&OperatingHours, "2010", "2011", "1", {u"PART-12"_s}, "G10111"},
        {&ServiceCounts, "2008", "2009", "03", {u"PART-07"_s}, "E08090307"},
        {&MaterialAmounts, "2008", "2009", "03", {u"CUST-15"_s}, "K08090315"},
        {&MaterialAmounts, "2008", "2009", "03", {u"CUST-150"_s}, "K080903150"},
        {&Constructions, "2008", "2009", "03", {u"CUST-15"_s, u"CST-101"_s}, "S0809031510"},
    };
    // The expected text is also the failure message, because the loop would otherwise not tell
    // which row went wrong.
    for (const CodeCase& c : cases)
        EXPECT_EQ(MakeAnalysisCode(c.table(), QString::fromUtf8(c.year1), QString::fromUtf8(c.year2),
                                   QString::fromUtf8(c.month), c.tail),
                  QString::fromUtf8(c.expected))
            << c.expected;
}

TEST(CauseAnalysisCode, ChangeRates) {
    // The rate is the change divided by the previous figure: 3 to 3000 is 2997 / 3, shown as
    // 99,900.0 %. A previous figure of 0 gives an empty text, even when both are 0, while an
    // unchanged nonzero figure gives 0.0 %.
    const QList<std::tuple<qint64, qint64, QString>> cases{
        {20, 25, u"25.0 %"_s}, {20, 15, u"-25.0 %"_s}, {3, 3000, u"99,900.0 %"_s},
        {0, 5, QString()},     {0, 0, QString()},      {7, 7, u"0.0 %"_s},
        // 6.25 is exact: the half goes away from zero as every displayed number's does.
        {16, 17, u"6.3 %"_s},  {16, 15, u"-6.3 %"_s},
    };
    for (const auto& [prev, cur, text] : cases)
        EXPECT_EQ(ChangeRateText(prev, cur), text) << prev << " " << cur;
}

// Supplies a fresh year model and grid to each test, next to the database and dialog recorder of
// ZovekFixture. Index 0 of the model's rows and columns stays unused, so a month number is
// directly its column.
class CauseAnalysisTest : public ZovekFixture {
protected:
    // The year grid of a screen: row 1 the previous year, row 2 the current, columns 1-12.
    QStandardItemModel years{3, 13};
    // Given its rows and titles by InitMonthCompareGrid, which each grid test calls before
    // filling.
    QTableWidget grid;

    // Takes texts, as the fill reads them; an empty previous text stands for a year without a
    // figure.
    void setMonth(int m, const QString& prev, const QString& cur) {
        years.setData(years.index(1, m), prev);
        years.setData(years.index(2, m), cur);
    }
    // QTableWidget has no item for a cell that was never set, so a missing item reads as an empty
    // text. An expectation of an empty text therefore accepts both.
    QString text(int row, int column) const {
        const auto* item = grid.item(row, column);
        return item ? item->text() : QString();
    }
};

TEST_F(CauseAnalysisTest, MonthGridComparesTheTwoYears) {
    // Before a month is chosen the row titles hold a blank between the brackets; the fill below
    // replaces it with the month.
    InitMonthCompareGrid(&grid, WorkCounts());
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(text(0, 1), u"작업건수"_s);
    EXPECT_EQ(text(1, 0), u"전년도( )월 실적"_s);
    EXPECT_EQ(grid.columnWidth(0), 120);

    setMonth(3, u"20"_s, u"25"_s);
    // Month "3" selects column 3 of the model: 20 goes to row 1, 25 to row 2 and (25 - 20) / 20 to
    // row 3.
    EXPECT_EQ(FillMonthCompareGrid(&grid, WorkCounts(), u"3"_s, &years), CompareResult::Compared);
    EXPECT_EQ(text(1, 0), u"전년도(3)월 실적"_s);
    EXPECT_EQ(text(3, 0), u"년대비(3)월 증감"_s);
    EXPECT_EQ(text(1, 1), u"20"_s);
    EXPECT_EQ(text(2, 1), u"25"_s);
    EXPECT_EQ(text(3, 1), u"25.0 %"_s);
    // Reads the figure back from the grid's current-year row as a number, not as the displayed
    // text.
    EXPECT_EQ(GridFigure(&grid, 2), 25);
    EXPECT_TRUE(dialogs().records.isEmpty());
    EXPECT_EQ(PanelCaption(WorkCounts(), u"3"_s), u"[3월] 설비 작업건수 증감 원인분석"_s);

    // No previous figure: a box instead of a division by zero, the rate left empty.
    setMonth(4, u""_s, u"5"_s);
    // The month is read as a number: "04" finds the column set as 4, and the box below names it
    // without the zero.
    EXPECT_EQ(FillMonthCompareGrid(&grid, WorkCounts(), u"04"_s, &years), CompareResult::NoPrevious);
    EXPECT_EQ(text(3, 1), QString());
    // An assertion, not an expectation, since the next lines index into the list and would run
    // past its end if it were empty.
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages()[0].text, u"전년도 4월 설비 작업건수 기록이 없습니다."_s);
    EXPECT_EQ(dialogs().messages()[0].caption, u"작업건수 기록 확인"_s);

    dialogs().clear();
    // A number outside the year is answered only through the result, without a box, whereas "3월"
    // is not a number and does raise one. The single message counted at the end belongs to that
    // second call.
    EXPECT_EQ(FillMonthCompareGrid(&grid, WorkCounts(), u"13"_s, &years), CompareResult::OutOfRange);
    EXPECT_EQ(text(1, 1), QString());
    EXPECT_TRUE(dialogs().records.isEmpty());
    EXPECT_EQ(FillMonthCompareGrid(&grid, WorkCounts(), u"3월"_s, &years), CompareResult::BadMonth);
    EXPECT_EQ(dialogs().messages().size(), 1);
}

// The amounts of a unit price show as whole numbers; the form's figures hold them as computed.
TEST_F(CauseAnalysisTest, AmountsShownWholeGoToTheFormAsComputed) {
    InitMonthCompareGrid(&grid, EnergyUsage());
    setMonth(3, u"3"_s, u"5"_s);
    // At a unit price of 0.75 the amounts are 3 x 0.75 = 2.25 and 5 x 0.75 = 3.75, a change of
    // 1.5. The grid shows them rounded as 2, 4 and 2.
    ASSERT_EQ(FillMonthCompareGrid(&grid, EnergyUsage(), u"3"_s, &years, u"0.75"_s), CompareResult::Compared);
    EXPECT_EQ(QStringList({text(1, 2), text(2, 2), text(3, 2)}), QStringList({u"2"_s, u"4"_s, u"2"_s}));
    const FillDescription d = CauseGraphFill(u"그래프"_s, &grid, AnalysisRecord{}, true);
    QStringList figures;
    // Each figure is collected as its column, its shown text and its stored value, so one
    // comparison proves that rounding touched only the text.
    for (const HeadingCell& h : d.headings)
        if (h.kind == CellKind::Number)
            figures << QString::number(h.col) + u" "_s + h.text + u" "_s + h.stored.toString();
    EXPECT_EQ(figures, (QStringList{u"6 2 2.25"_s, u"9 4 3.75"_s, u"12 2 1.5"_s}));
    const Excel::TemplateFill fill = BuildTemplateFill(d);
    QStringList written;
    // Row 2 from column 6 on holds the three figures. The cell gets the unrounded value, and the
    // format "0" makes the sheet show it whole.
    for (const Excel::TemplateCell& c : fill.cells)
        if (c.row == 2 && c.col >= 6)
            written << c.value.toString() + u" "_s + c.numberFormat;
    EXPECT_EQ(written, (QStringList{u"2.25 0"_s, u"3.75 0"_s, u"1.5 0"_s}));
}

// The month goes into the analysis code: only 1 to 12 is stored; anything else is refused with
// its box before anything is written, in an add and in an update.
TEST_F(CauseAnalysisTest, OnlyAMonthIsStored) {
    // Both "3" and "03" are accepted. Refused are zero, negative and too large numbers, an empty
    // month, and a full-width digit, although it is a digit to Unicode.
    const struct {
        QString month;
        bool stored;
    } cases[] = {{u"3"_s, true},     {u"03"_s, true},   {u"12"_s, true},         {u"ABC"_s, false},
                 {u"☃️"_s, false}, {u"13"_s, false},  {u"0"_s, false},         {u"00"_s, false},
                 {QString(), false}, {u"-1"_s, false}, {u"１"_s, false}};
    for (const auto& c : cases)
        for (int mode : {1, 2}) {
            // Names the month and mode in every failure of this round; the two loops make 22
            // rounds out of the same lines.
            SCOPED_TRACE(c.month.toStdString() + " mode " + std::to_string(mode));
            // Each round starts from an empty table, because a row left by the previous one would
            // make the add fail on its key.
            exec(u"DELETE FROM TF_WOK_ALY"_s);
            if (mode == 2) {
                // An update needs a row to change, so one is stored first with the old cause.
                ASSERT_EQ(SaveAnalysisRecord(WorkCounts(), 1, workRecord(u"K0809031"_s)), SaveResult::Saved);
            }
            dialogs().clear();
            AnalysisRecord r = workRecord(u"K0809031"_s);
            r.month = c.month;
            // The new cause marks what this save wrote. In a refused update the old row is still
            // there, so counting all rows could not show that nothing changed.
            r.cause = u"새 원인"_s;
            EXPECT_EQ(SaveAnalysisRecord(WorkCounts(), mode, r), c.stored ? SaveResult::Saved : SaveResult::BadMonth);
            EXPECT_EQ(dialogs().texts(), c.stored ? QStringList{} : QStringList{u"월을 1에서 12 사이로 지정후 작업하시요..."_s});
            EXPECT_EQ(rowCount(u"SELECT * FROM TF_WOK_ALY WHERE WKIRA_CUS = '새 원인'"_s), c.stored ? 1 : 0);
        }
}

TEST_F(CauseAnalysisTest, SaveLoadUpdateAndDelete) {
    const QString code = u"K08090312"_s;
    AnalysisRecord loaded;
    // Loading reports a code without a row by returning false.
    EXPECT_FALSE(LoadAnalysisRecord(WorkCounts(), code, &loaded));

    ASSERT_EQ(SaveAnalysisRecord(WorkCounts(), 1, workRecord(code)), SaveResult::Saved);
    // The code is found in spite of the blanks around it.
    ASSERT_TRUE(LoadAnalysisRecord(WorkCounts(), u" K08090312 "_s, &loaded));
    EXPECT_EQ(loaded.desc, (QStringList{u"전기"_s, u"PART-12"_s}));
    EXPECT_EQ(loaded.month, u"03"_s);
    EXPECT_EQ(loaded.prev, 20);
    EXPECT_EQ(loaded.cur, 25);
    EXPECT_EQ(loaded.cause, u"작업 증가\n'외주' 감소"_s);
    EXPECT_EQ(loaded.measure, u"인원 보강"_s);

    // The same code again (whatever the category) is refused by the key.
    AnalysisRecord again = workRecord(code);
    // A different category does not make a different record: the code alone is the key, so this
    // add is refused and the first row stays.
    again.desc[0] = u"기계"_s;
    EXPECT_EQ(SaveAnalysisRecord(WorkCounts(), 1, again), SaveResult::Failed);
    EXPECT_EQ(dialogs().texts(),
              QStringList{u"분석정보 테이블 추가도중 ERROR 발생!!!\n같은 코드[K08090312]의 자료가 이미 저장되어 있어 저장하지 않았습니다."_s});

    again.cause = u"변경"_s;
    again.cur = 30;
    // The record just refused as an add passes as an update, because its code now has to exist.
    EXPECT_EQ(SaveAnalysisRecord(WorkCounts(), 2, again), SaveResult::Saved);
    ASSERT_TRUE(LoadAnalysisRecord(WorkCounts(), code, &loaded));
    EXPECT_EQ(loaded.cause, u"변경"_s);
    EXPECT_EQ(loaded.cur, 30);
    EXPECT_EQ(loaded.desc[0], u"기계"_s);

    // Updating a code without a row is reported, not passed as saved.
    dialogs().clear();
    EXPECT_EQ(SaveAnalysisRecord(WorkCounts(), 2, workRecord(u"K0809311"_s)), SaveResult::Failed);
    EXPECT_EQ(dialogs().texts(), QStringList{u"분석정보 테이블 수정도중 ERROR 발생!!!"_s});

    dialogs().clear();
    // The answer is queued before the call since the delete asks at once. No leaves the row, Yes
    // removes it.
    dialogs().answers.enqueue(Dialogs::No);
    EXPECT_EQ(SaveAnalysisRecord(WorkCounts(), 3, workRecord(code)), SaveResult::Cancelled);
    EXPECT_EQ(dialogs().messages()[0].caption, u"삭제확인"_s);
    EXPECT_EQ(rowCount("SELECT * FROM TF_WOK_ALY"), 1);
    dialogs().answers.enqueue(Dialogs::Yes);
    EXPECT_EQ(SaveAnalysisRecord(WorkCounts(), 3, workRecord(code)), SaveResult::Saved);
    EXPECT_EQ(rowCount("SELECT * FROM TF_WOK_ALY"), 0);
}

TEST_F(CauseAnalysisTest, RefusedSavesStoreNothing) {
    AnalysisRecord r = workRecord(u"K08090312"_s);
    EXPECT_EQ(SaveAnalysisRecord(WorkCounts(), 0, r), SaveResult::NoMode);
    EXPECT_EQ(dialogs().texts(), QStringList{u"먼저 추가,수정버튼중 하나를 선택하세요!"_s});
    dialogs().clear();

    // Blanks alone count as a missing year.
    r.year1 = u"  "_s;
    EXPECT_EQ(SaveAnalysisRecord(WorkCounts(), 1, r), SaveResult::MissingYear1);
    // The first year is restored before the second is emptied, so that only the second check can
    // refuse.
    r.year1 = u"2008"_s;
    r.year2.clear();
    EXPECT_EQ(SaveAnalysisRecord(WorkCounts(), 1, r), SaveResult::MissingYear2);
    // Dialogs were not cleared between the two calls, so both messages stand here in order.
    EXPECT_EQ(dialogs().texts(), (QStringList{u"전년도를 지정후 작업하시요..."_s, u"당년도를 지정후 작업하시요..."_s}));

    // 251 Korean characters are 502 bytes in the old encoding.
    r = workRecord(u"K08090312"_s);
    // The limit is 500 bytes at two per syllable: 250 syllables fill it exactly and are saved, one
    // more is refused.
    r.measure = QString(251, QChar(0xAC00));
    EXPECT_EQ(SaveAnalysisRecord(WorkCounts(), 1, r), SaveResult::TooLong);
    r.measure = QString(250, QChar(0xAC00));
    EXPECT_EQ(SaveAnalysisRecord(WorkCounts(), 1, r), SaveResult::Saved);
    // Only the last save left a row; none of the refused ones did.
    EXPECT_EQ(rowCount("SELECT * FROM TF_WOK_ALY"), 1);
}

// The work records above leave the amounts unset. Here a table that has amount columns must return
// them beside the counts.
TEST_F(CauseAnalysisTest, TablesWithAmountsKeepThem) {
    AnalysisRecord r;
    r.code = u"E08090307"_s;
    r.desc = QStringList{u"펌프"_s, u"PART-07"_s};
    r.year1 = u"2008"_s;
    r.year2 = u"2009"_s;
    r.month = u"03"_s;
    r.prev = 4;
    r.cur = 6;
    r.prevAmt = 1200000;
    r.curAmt = 1500000;
    ASSERT_EQ(SaveAnalysisRecord(ServiceCounts(), 1, r), SaveResult::Saved);
    AnalysisRecord loaded;
    ASSERT_TRUE(LoadAnalysisRecord(ServiceCounts(), r.code, &loaded));
    EXPECT_EQ(loaded.prevAmt, 1200000);
    EXPECT_EQ(loaded.curAmt, 1500000);
    EXPECT_EQ(loaded.cur, 6);
}
