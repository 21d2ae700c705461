#include "MeterRows.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "metering/EOP1021.h"
#include "metering/FEG1021.h"
#include "support/ScreenTesting.h"

#include <QApplication>
#include <QLabel>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

const QDate Mar4(2026, 3, 4);
const QDate Mar5(2026, 3, 5);

class Readings : public MeterFixture {
protected:
    void SetUp() override {
        MeterFixture::SetUp();
        Session::writeOperatorId(u"OPER1"_s);
    }
    void TearDown() override {
        Screens::closeAll();
        MeterFixture::TearDown();
    }
    template <class T> T* open() {
        T* screen = Screens::showOrCreate<T>();
        EXPECT_NE(screen, nullptr);
        s = screen;
        return screen;
    }
    QLineEdit* e(const char* name) { return ed(s, QString::fromLatin1(name)); }
    QString label(const char* name) { return child<QLabel>(s, QString::fromLatin1(name))->text(); }
    void date(const QString& text) { child<MaskEdit>(s, u"ME_MT_DATE"_s)->setMaskText(text); }
    void time(const QString& text, const char* name = "ED_ENG_TIME") {
        child<MaskEdit>(s, QString::fromLatin1(name))->setMaskText(text);
    }
    // Statements the data module runs while f does.
    template <class F> quint64 statements(F f) {
        const quint64 before = DM->statementCount();
        f();
        return DM->statementCount() - before;
    }
    // Loads the day list's row of a code by a double click.
    void load(const QString& code) {
        auto* grid = child<QTableView>(s, u"DBGrid1"_s);
        for (int r = 0; r < s->dayRows()->rowCount(); ++r)
            if (s->dayRows()->value(r, u"ENG_CODE"_s).toString() == code ||
                s->dayRows()->value(r, u"EOP_CODE"_s).toString() == code)
                grid->setCurrentIndex(s->dayRows()->index(r, 0));
        s->DBGrid1DblClick();
    }
    // The first row of a select, its values joined by "|" (null as "<null>").
    std::string row(const QString& sql, const QVariantList& binds = {}) {
        QSqlQuery q = DM->newQuery();
        EXPECT_TRUE(DM->OpenQuery(q, sql, binds)) << DM->lastError().toStdString();
        QStringList out;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                out << (q.value(i).isNull() ? u"<null>"_s : q.value(i).toString());
        return out.join(u'|').toStdString();
    }
    ReadingEntry* s = nullptr;
};

TEST_F(Readings, DateProposesTheNextNumberOfEveryRowOfTheDay) {
    struct Case {
        const char* what;
        QDate day;
        QString next;
        QStringList listed;
    };
    // 3-02 has a reading whose department is gone and one of the upload with a large number;
    // 3-03 only the reading without department; 3-01 nothing.
    reading(QDate(2026, 3, 2), 3, u"GASA001"_s, u"09:00"_s, u"10"_s);
    reading(QDate(2026, 3, 2), 7, u"ELCB001"_s, u"09:00"_s, u"10"_s, u"0"_s, u"X"_s);
    reading(QDate(2026, 3, 2), 70000, u"ELCB001"_s, u"10:30"_s, u"11"_s, u"1"_s, u"B"_s);
    reading(QDate(2026, 3, 3), 5, u"WATX001"_s, u"09:00"_s, u"10"_s, u"0"_s, u"X"_s);
    const QList<Case> cases{
        {"an empty day", QDate(2026, 3, 1), u"1"_s, {}},
        {"listed, orphan and uploaded rows", QDate(2026, 3, 2), u"70001"_s, {u"ELCB001"_s, u"GASA001"_s}},
        {"orphan rows only", QDate(2026, 3, 3), u"6"_s, {}},
    };
    open<TFEG1021_F>();
    s->spAPPENDClick(1);
    for (const Case& c : cases) {
        EXPECT_EQ(statements([&] { date(c.day.toString(u"yyyy-MM-dd"_s)); }), 1u) << c.what;
        EXPECT_EQ(e("ED_SEQ_NO")->text(), c.next) << c.what;
        EXPECT_EQ(column(s->dayRows(), 2), c.listed) << c.what;
    }
    // A complete text that is no day: one box, nothing proposed.
    date(u"2026-02-30"_s);
    EXPECT_EQ(dialogs().texts(), QStringList{u"검침 일짜가 잘못 되었습니다.!!!"_s});
    EXPECT_EQ(e("ED_SEQ_NO")->text(), QString());
    EXPECT_EQ(s->dayRows()->rowCount(), 0);
}

// A wrong date typed in full is told once: the keystrokes that correct it (a digit taken out of
// the middle and typed again) bring no further box, its text is selected so that typing
// replaces it, a day then loads, and another wrong date is told once again.
TEST_F(Readings, AWrongDateIsToldOnceAndCanBeCorrected) {
    open<TFEG1021_F>();
    s->spAPPENDClick(1);
    auto* d = child<MaskEdit>(s, u"ME_MT_DATE"_s);
    d->clear();
    d->setFocus();
    d->setCursorPosition(0);
    dialogs().clear();
    QTest::keyClicks(d, u"20260230"_s);
    EXPECT_EQ(dialogs().texts(), QStringList{u"검침 일짜가 잘못 되었습니다.!!!"_s});
    EXPECT_EQ(e("ED_SEQ_NO")->text(), QString());
    EXPECT_EQ(d->selectedText(), d->text());

    d->setCursorPosition(6);
    QTest::keyClick(d, Qt::Key_Backspace); // "2026- 2-30"
    QTest::keyClick(d, Qt::Key_0);          // "2026-02-30" again
    QTest::keyClick(d, Qt::Key_Delete);     // "2026-02 30"? the dash stays: "2026-02- 0"
    EXPECT_EQ(dialogs().texts().size(), 1) << dialogs().texts().join(u" / "_s).toStdString();

    d->selectAll();
    QTest::keyClicks(d, u"20260228"_s);
    EXPECT_EQ(d->maskText(), u"2026-02-28"_s);
    EXPECT_EQ(e("ED_SEQ_NO")->text(), u"1"_s);
    EXPECT_EQ(dialogs().texts().size(), 1);

    d->selectAll();
    QTest::keyClicks(d, u"20260231"_s);
    EXPECT_EQ(dialogs().texts().size(), 2);
}

TEST_F(Readings, CodeBringsTheMetersOwnPreviousReading) {
    // The day before: a longer code sharing the prefix, and three readings of one meter.
    reading(Mar4, 1, u"GASA0011"_s, u"09:00"_s, u"500"_s);
    reading(Mar4, 2, u"ELCB001"_s, u"08:00"_s, u"100"_s, u"0"_s, u"B"_s);
    reading(Mar4, 3, u"ELCB001"_s, u"23:00"_s, u"123.45"_s, u"0"_s, u"B"_s);
    reading(Mar4, 4, u"ELCB001"_s, u"12:00"_s, u"110"_s, u"0"_s, u"B"_s);
    struct Case {
        QString code, previous, name, place;
    };
    const QList<Case> cases{
        {u"GASA001"_s, {}, u"본관 가스"_s, u"기계실"_s},
        {u"GASA0011"_s, u"500"_s, u"별관 가스"_s, u"별관"_s},
        {u"ELCB001"_s, u"123.45"_s, u"본관 전력"_s, u"전기실"_s},
        {u"NOPE"_s, {}, {}, {}},
    };
    open<TFEG1021_F>();
    s->spAPPENDClick(1);
    date(u"2026-03-05"_s);
    // The department typed is the reading's: no meter's own department replaces it.
    e("ED_PART_CD")->setText(u"B"_s);
    for (const Case& c : cases) {
        EXPECT_EQ(statements([&] { e("ED_ENG_CODE")->setText(c.code); }), 1u) << c.code.toStdString();
        EXPECT_EQ(e("ED_PVSD_QTY")->text(), c.previous) << c.code.toStdString();
        EXPECT_EQ(label("LB_ENG_NM"), c.name) << c.code.toStdString();
        EXPECT_EQ(label("LB_MTR_LOC"), c.place) << c.code.toStdString();
        EXPECT_EQ(e("ED_PART_CD")->text(), u"B"_s) << c.code.toStdString();
        EXPECT_EQ(label("LB_PART_NM"), u"관리팀"_s) << c.code.toStdString();
    }
    // Each typed character fetches once.
    e("ED_ENG_CODE")->clear();
    s->activateWindow();
    e("ED_ENG_CODE")->setFocus();
    EXPECT_EQ(statements([&] { QTest::keyClicks(e("ED_ENG_CODE"), u"elcb001"_s); }), 7u);
    EXPECT_EQ(e("ED_ENG_CODE")->text(), u"ELCB001"_s);
    EXPECT_EQ(e("ED_PVSD_QTY")->text(), u"123.45"_s);
}

TEST_F(Readings, TodaysReadingGivesTheUsage) {
    struct Case {
        QString previous, today, usage;
    };
    const QList<Case> cases{
        {u"1000"_s, u"1234.5"_s, u"234.50"_s}, {u"1000"_s, u"2500000"_s, u"2,499,000.00"_s},
        {u"0"_s, u"1234.5"_s, u"0"_s},       // a previous reading of exactly 0
        {u"500"_s, u"490"_s, u"-10.00"_s},   // kept negative
        {u"500"_s, u"4.9.0"_s, u"-10.00"_s}, // no number yet: the last usage stays
        {{}, u"600"_s, u"-10.00"_s},         // no previous reading: nothing computed
    };
    open<TFEG1021_F>();
    s->spAPPENDClick(1);
    for (const Case& c : cases) {
        e("ED_PVSD_QTY")->setText(c.previous);
        e("ED_TOD_QTY")->setText(c.today);
        EXPECT_EQ(e("ED_EPM_QTY")->text(), c.usage)
            << c.previous.toStdString() << " " << c.today.toStdString();
    }
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

TEST_F(Readings, SaveWritesTheRowWithItsDatePartsAndStartsOver) {
    reading(Mar4, 1, u"GASA001"_s, u"22:00"_s, u"1000"_s);
    open<TFEG1021_F>();
    s->spAPPENDClick(1);
    date(u"2026-03-05"_s);
    time(u"09:30"_s);
    e("ED_ENG_CODE")->setText(u"GASA001"_s);
    e("ED_PART_CD")->setText(u"A"_s);
    e("ED_TOD_QTY")->setText(u"1100.25"_s);
    e("ED_ETC_USE")->setText(u"증가's"_s);
    EXPECT_EQ(e("ED_SEQ_NO")->text(), u"1"_s);
    ASSERT_TRUE(child<QToolButton>(s, u"BtnSAVE"_s)->isEnabled());
    s->BtnSAVEClick();
    ASSERT_TRUE(dialogs().messages().isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
    EXPECT_EQ(
        row(u"SELECT SEQ_NO, PART_CD, PVSD_QTY, TOD_QTY, EPM_QTY, ETC_USE, ENG_YEAR, ENG_YRMH, ENG_MONTH, "
            "ENG_DAY, ENG_TIME, BRAN_CD, CHN_ID, OPS_PRE FROM TF_ENG_USE WHERE MT_DATE = ?"_s,
            {Mar5}),
        "1|A|1000|1100.25|100.25|증가'S|2026|2026-03|03|05|09:30|GAS|OPER1|<null>");
    // The inputs start over on the same day and time with the next number.
    EXPECT_EQ(e("ED_ENG_CODE")->text(), QString());
    EXPECT_EQ(e("ED_TOD_QTY")->text(), u"0"_s);
    EXPECT_EQ(e("ED_SEQ_NO")->text(), u"2"_s);
    EXPECT_EQ(child<MaskEdit>(s, u"ED_ENG_TIME"_s)->maskText(), u"09:30"_s);
    EXPECT_EQ(column(s->dayRows(), 2), QStringList{u"GASA001"_s});
    EXPECT_EQ(s->EditMode, 1);

    // A blank time is stored as ":"; the reading of a new meter has no previous reading.
    time({});
    e("ED_ENG_CODE")->setText(u"ELCB001"_s);
    e("ED_PART_CD")->setText(u"B"_s);
    e("ED_TOD_QTY")->setText(u"7"_s);
    s->BtnSAVEClick();
    EXPECT_EQ(row(u"SELECT ENG_TIME, PART_CD, PVSD_QTY, EPM_QTY FROM TF_ENG_USE WHERE SEQ_NO = 2"_s),
              ":|B|0|0");
}

// A cycle of the entry: date, code, department, today's reading, save and the next number.
TEST_F(Readings, ReadingCycleCostsFiveStatements) {
    reading(Mar5, 1, u"GASA001"_s, u"08:00"_s, u"10"_s);
    reading(Mar4, 1, u"ELCB001"_s, u"08:00"_s, u"10"_s, u"0"_s, u"B"_s);
    open<TFEG1021_F>();
    s->spAPPENDClick(1);
    time(u"09:00"_s);
    const quint64 n = statements([&] {
        date(u"2026-03-05"_s);
        e("ED_ENG_CODE")->setText(u"ELCB001"_s);
        e("ED_PART_CD")->setText(u"B"_s); // its name is one statement
        e("ED_TOD_QTY")->setText(u"15"_s);
        s->BtnSAVEClick();
    });
    EXPECT_EQ(n, 5u);
    EXPECT_EQ(e("ED_SEQ_NO")->text(), u"3"_s);
    EXPECT_EQ(row(u"SELECT EPM_QTY FROM TF_ENG_USE WHERE SEQ_NO = 2"_s), "5");
}

TEST_F(Readings, UpdateAndDeleteReachOnlyTheLoadedRow) {
    // Two uploaded rows of the day share one number at a minute past the hour.
    reading(Mar5, 70000, u"ELCB001"_s, u"10:30"_s, u"123.45"_s, u"23.45"_s, u"B"_s);
    reading(Mar5, 70000, u"GASA001"_s, u"10:30"_s, u"50"_s, u"5"_s);
    open<TFEG1021_F>();
    s->spAPPENDClick(2);
    date(u"2026-03-05"_s);
    // What the screen writes itself fetches nothing.
    EXPECT_EQ(statements([&] { load(u"ELCB001"_s); }), 0u);
    EXPECT_EQ(e("ED_SEQ_NO")->text(), u"70000"_s);
    EXPECT_EQ(e("ED_TOD_QTY")->text(), u"123.45"_s);
    EXPECT_EQ(e("ED_EPM_QTY")->text(), u"23.45"_s);
    EXPECT_EQ(label("LB_ENG_NM"), u"본관 전력"_s);
    const QString both =
        u"SELECT LIST(ENG_CODE || ' ' || TOD_QTY || ' ' || EPM_QTY || ' ' || ENG_TIME || ' ' || "
        "COALESCE(NULLIF(ETC_USE, ''), '-') || ' ' || OPS_PRE, '|') FROM (SELECT * FROM TF_ENG_USE ORDER BY ENG_CODE)"_s;
    const QString before = scalar(both).toString();
    s->BtnSAVEClick(); // nothing retyped: nothing changes
    ASSERT_TRUE(dialogs().messages().isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
    EXPECT_EQ(scalar(both).toString(), before);

    load(u"ELCB001"_s);
    e("ED_ETC_USE")->setText(u"검침 정정"_s);
    s->BtnSAVEClick();
    EXPECT_EQ(scalar(both).toString(),
              u"ELCB001 123.45 23.45 10:30 검침 정정 0.95|GASA001 50.00 5.00 10:30 - 0.95"_s);

    s->spAPPENDClick(3);
    load(u"GASA001"_s);
    s->BtnSAVEClick();
    EXPECT_EQ(dialogs().texts().last(), u"정말 삭제 하시겠습니까?"_s);
    EXPECT_EQ(scalar(both).toString(), u"ELCB001 123.45 23.45 10:30 검침 정정 0.95"_s);
    EXPECT_EQ(column(s->dayRows(), 2), QStringList{u"ELCB001"_s});
}

TEST_F(Readings, RefusedSavesWriteNothingAndKeepTheInputs) {
    reading(Mar5, 1, u"GASA001"_s, u"09:00"_s, u"10"_s);
    struct Case {
        const char* what;
        int mode;
        QString code, part, today;
        QString text, caption;
    };
    const QList<Case> cases{
        {"no plain number", 1, u"ELCB001"_s, u"B"_s, u"12.3.4"_s,
         u"금일지침을 숫자로 정확하게 입력하세요...\n(숫자가 아닙니다)"_s, u"금일지침 점검"_s},
        {"letters in a number", 1, u"ELCB001"_s, u"B"_s, u"12kg"_s,
         u"금일지침을 숫자로 정확하게 입력하세요...\n(숫자가 아닙니다)"_s, u"금일지침 점검"_s},
        {"commas that group nothing", 1, u"ELCB001"_s, u"B"_s, u"1,62"_s,
         u"금일지침을 숫자로 정확하게 입력하세요...\n(천 단위 쉼표(,)의 자리가 맞지 않습니다)"_s,
         u"금일지침 점검"_s},
        {"more decimals than the column holds", 1, u"ELCB001"_s, u"B"_s, u"12.345"_s,
         u"금일지침을 숫자로 정확하게 입력하세요...\n(소수 2자리까지 넣을 수 있습니다)"_s, u"금일지침 점검"_s},
        {"more digits than the column holds", 1, u"ELCB001"_s, u"B"_s, u"12345678901"_s,
         u"금일지침을 숫자로 정확하게 입력하세요...\n(정수부는 10자리까지 넣을 수 있습니다)"_s, u"금일지침 점검"_s},
        {"a meter without its master", 1, u"NOPE1"_s, u"B"_s, u"5"_s,
         u"에너지 코드(NOPE1)가 등록되어 있지 않습니다. 코드를 확인후 작업하시요..."_s,
         u"에너지 코드 점검"_s},
        {"a department without its master", 1, u"ELCB001"_s, u"ZZ"_s, u"5"_s,
         u"부서코드(ZZ)가 등록되어 있지 않습니다. 부서코드를 확인후 작업하시요..."_s, u"부서코드 점검"_s},
        {"no department", 1, u"ELCB001"_s, u" "_s, u"5"_s, u"부서코드를 지정후 작업하시요..."_s,
         u"부서코드 점검"_s},
        {"the same meter, date and time", 1, u"GASA001"_s, u"A"_s, u"5"_s,
         u"에너지 TABLE 저장도중 REEOR 발생"_s, u"저장중 오류"_s},
        {"an update without a loaded row", 2, u"GASA001"_s, u"A"_s, u"5"_s,
         u"화면 아래쪽에서 자료를 가져온후 작업하세요..."_s, u"관리번호 점검"_s},
    };
    open<TFEG1021_F>();
    for (const Case& c : cases) {
        s->spAPPENDClick(c.mode);
        date(u"2026-03-05"_s);
        time(u"09:00"_s);
        e("ED_ENG_CODE")->setText(c.code);
        e("ED_PART_CD")->setText(c.part);
        e("ED_TOD_QTY")->setText(c.today);
        e("ED_ETC_USE")->setText(u"메모"_s);
        dialogs().clear();
        s->BtnSAVEClick();
        ASSERT_EQ(dialogs().messages().size(), 1) << c.what;
        EXPECT_EQ(dialogs().messages()[0].text, c.text) << c.what;
        EXPECT_EQ(dialogs().messages()[0].caption, c.caption) << c.what;
        EXPECT_EQ(e("ED_ETC_USE")->text(), u"메모"_s) << c.what;
        EXPECT_EQ(e("ED_TOD_QTY")->text(), c.today.toUpper()) << c.what;
        EXPECT_EQ(rowCount(u"SELECT * FROM TF_ENG_USE"_s), 1) << c.what;
    }
}

// Today's reading typed key by key or set at once: the usage follows the whole reading as it
// stands (grouping commas allowed), and the stored usage is today's less the previous reading.
TEST_F(Readings, TheUsageFollowsTheWholeReadingTypedOrSet) {
    reading(Mar4, 1, u"ELCB001"_s, u"09:00"_s, u"1500.5"_s, u"0"_s, u"B"_s);
    struct Case {
        const char* what;
        QString typed;
        bool keyByKey;
        QString usage; // shown before the save; stored as TOD_QTY - PVSD_QTY
        QString stored;
    };
    const QList<Case> cases{
        {"grouped, typed", u"1,620"_s, true, u"119.50"_s, u"1620.00|119.50"_s},
        {"grouped, set", u"1,620"_s, false, u"119.50"_s, u"1620.00|119.50"_s},
        {"decimals, typed", u"1620.75"_s, true, u"120.25"_s, u"1620.75|120.25"_s},
        {"below the previous, set", u"1,000.5"_s, false, u"-500.00"_s, u"1000.50|-500.00"_s},
    };
    open<TFEG1021_F>();
    int seq = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s->spAPPENDClick(1);
        date(Mar5.toString(u"yyyy-MM-dd"_s));
        time(u"%1:00"_s.arg(++seq, 2, 10, QLatin1Char('0')));
        e("ED_ENG_CODE")->setText(u"ELCB001"_s);
        e("ED_PART_CD")->setText(u"B"_s);
        EXPECT_EQ(e("ED_PVSD_QTY")->text(), u"1500.5"_s);
        if (c.keyByKey) {
            e("ED_TOD_QTY")->clear();
            e("ED_TOD_QTY")->setFocus();
            QTest::keyClicks(e("ED_TOD_QTY"), c.typed);
        } else {
            e("ED_TOD_QTY")->setText(c.typed);
        }
        EXPECT_EQ(e("ED_EPM_QTY")->text(), c.usage);
        dialogs().clear();
        s->BtnSAVEClick();
        EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u'|').toStdString();
        EXPECT_EQ(row(u"SELECT CAST(TOD_QTY AS VARCHAR(20)), CAST(EPM_QTY AS VARCHAR(20)) FROM TF_ENG_USE "
                      "WHERE MT_DATE = ? AND ENG_TIME = ?"_s,
                      {Mar5, u"%1:00"_s.arg(seq, 2, 10, QLatin1Char('0'))}),
                  c.stored.toStdString());
    }
    // Every stored usage is today's reading less the previous one.
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_ENG_USE WHERE MT_DATE = ? AND EPM_QTY <> TOD_QTY - PVSD_QTY"_s, {Mar5}), 0);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_ENG_USE WHERE MT_DATE = ?"_s, {Mar5}), cases.size());
}

// A time typed in part is refused with a box and nothing is written; a blank one is stored as ":".
TEST_F(Readings, AHalfTypedTimeIsRefusedAndABlankOneStoredAsTheColon) {
    open<TFEG1021_F>();
    struct Case {
        QString time;
        QString box; // empty: saved
        QString stored;
    };
    const QList<Case> cases{
        {u"1"_s, u"검침시간을 시:분(00:00)으로 정확하게 입력하세요...\n(끝까지 입력되지 않았습니다)"_s, {}},
        {u"125"_s, u"검침시간을 시:분(00:00)으로 정확하게 입력하세요...\n(끝까지 입력되지 않았습니다)"_s, {}},
        {u"2500"_s, u"검침시간을 시:분(00:00)으로 정확하게 입력하세요...\n(시간이 아닙니다)"_s, {}},
        {{}, {}, u":"_s},
        {u"0930"_s, {}, u"09:30"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time.toStdString());
        exec(u"DELETE FROM TF_ENG_USE"_s);
        s->spAPPENDClick(1);
        date(Mar5.toString(u"yyyy-MM-dd"_s));
        auto* t = child<MaskEdit>(s, u"ED_ENG_TIME"_s);
        t->clear();
        t->setFocus();
        t->setCursorPosition(0);
        QTest::keyClicks(t, c.time);
        e("ED_ENG_CODE")->setText(u"ELCB001"_s);
        e("ED_PART_CD")->setText(u"B"_s);
        e("ED_TOD_QTY")->setText(u"5"_s);
        dialogs().clear();
        s->BtnSAVEClick();
        if (c.box.isEmpty()) {
            EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u'|').toStdString();
            EXPECT_EQ(scalar(u"SELECT ENG_TIME FROM TF_ENG_USE"_s).toString(), c.stored);
        } else {
            EXPECT_EQ(dialogs().texts(), QStringList{c.box});
            EXPECT_EQ(rowCount(u"SELECT * FROM TF_ENG_USE"_s), 0);
        }
    }
}

TEST_F(Readings, ModesCursorAndInitialise) {
    reading(Mar5, 1, u"GASA001"_s, u"09:00"_s, u"10"_s);
    reading(Mar5, 2, u"ELCB001"_s, u"09:00"_s, u"10"_s, u"0"_s, u"B"_s);
    open<TFEG1021_F>();
    // Before a mode: no typing into the inputs but the date, which still shows its day.
    QTest::keyClicks(e("ED_ENG_CODE"), u"G"_s);
    EXPECT_EQ(e("ED_ENG_CODE")->text(), QString());
    EXPECT_EQ(dialogs().texts(), QStringList{u"먼저 추가,수정,삭제버튼중 하나를 선택하세요!"_s});
    QTest::keyClicks(child<MaskEdit>(s, u"ME_MT_DATE"_s), u"20260305"_s);
    EXPECT_EQ(e("ED_SEQ_NO")->text(), u"3"_s);
    EXPECT_EQ(s->dayRows()->rowCount(), 2);
    EXPECT_FALSE(child<QToolButton>(s, u"BtnSAVE"_s)->isEnabled());

    // "커셔이동" goes to the code's row of the day.
    s->spAPPENDClick(2);
    e("ED_ENG_CODE")->setText(u"GASA001"_s);
    dialogs().clear();
    s->BTN_NEXTClick();
    EXPECT_EQ(dialogs().texts(),
              QStringList{u"마우스 커셔가 있는 항목을 더블 클릭하면 데이터가 입력창으로 이동됩니다."_s});
    EXPECT_EQ(s->dayRows()->value(child<QTableView>(s, u"DBGrid1"_s)->currentIndex().row(), u"ENG_CODE"_s),
              u"GASA001"_s);

    // "초기화" empties the inputs and proposes the number again.
    e("ED_ETC_USE")->setText(u"메모"_s);
    s->BtnINITClick();
    EXPECT_EQ(e("ED_ETC_USE")->text(), QString());
    EXPECT_EQ(e("ED_ENG_CODE")->text(), QString());
    EXPECT_EQ(e("ED_SEQ_NO")->text(), u"3"_s);
    EXPECT_EQ(e("ED_PVSD_QTY")->text(), u"0"_s);
}

TEST_F(Readings, OperatingHoursTwin) {
    hours(Mar5, 4, u"AHU-10"_s, u"08:00"_s, u"3"_s);
    open<TEOP1021_F>();
    EXPECT_EQ(s->findChild<QLineEdit*>(u"ED_PART_CD"_s), nullptr);
    EXPECT_EQ(s->findChild<QLineEdit*>(u"ED_PVSD_QTY"_s), nullptr);
    // Before a mode even the date takes no typing.
    QTest::keyClicks(child<MaskEdit>(s, u"ME_MT_DATE"_s), u"2"_s);
    EXPECT_EQ(dialogs().texts(), QStringList{u"먼저 추가,수정,삭제버튼중 하나를 선택하세요!"_s});
    dialogs().clear();

    s->spAPPENDClick(1);
    date(u"2026-03-05"_s);
    EXPECT_EQ(e("ED_SEQ_NO")->text(), u"5"_s);
    time(u"17:00"_s, "ED_EOP_TIME");
    s->activateWindow();
    QApplication::setActiveWindow(s);
    e("ED_EOP_CODE")->setFocus();
    // The hours take the focus once the code names an equipment, so longer codes can be typed.
    QTest::keyClicks(e("ED_EOP_CODE"), u"ahu-"_s);
    EXPECT_TRUE(e("ED_EOP_CODE")->hasFocus());
    QTest::keyClicks(e("ED_EOP_CODE"), u"1"_s);
    EXPECT_EQ(label("LB_EOP_NM"), u"공조기 1호"_s);
    EXPECT_TRUE(e("ED_EPM_QTY")->hasFocus());
    e("ED_EPM_QTY")->setText(u"7.5"_s);
    s->BtnSAVEClick();
    ASSERT_TRUE(dialogs().messages().isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
    EXPECT_EQ(row(u"SELECT SEQ_NO, EOP_CODE, EPM_QTY, EOP_YEAR, EOP_YRMH, EOP_MONTH, EOP_DAY, EOP_TIME, "
                  u"BRAN_CD, CHN_ID "
                  "FROM TF_EOP_USE WHERE MT_DATE = ? AND EOP_TIME = '17:00'"_s,
                  {Mar5}),
              "5|AHU-1|7.5|2026|2026-03|03|05|17:00|AHU|OPER1");
    EXPECT_EQ(e("ED_SEQ_NO")->text(), u"6"_s);
    EXPECT_EQ(column(s->dayRows(), 2), (QStringList{u"AHU-1"_s, u"AHU-10"_s}));

    // An update of the loaded hours.
    s->spAPPENDClick(2);
    load(u"AHU-10"_s);
    EXPECT_EQ(e("ED_EPM_QTY")->text(), u"3"_s);
    e("ED_EPM_QTY")->setText(u"4.25"_s);
    s->BtnSAVEClick();
    EXPECT_EQ(row(u"SELECT EPM_QTY, EOP_TIME FROM TF_EOP_USE WHERE EOP_CODE = 'AHU-10'"_s), "4.25|08:00");
}

} // namespace

// A round reading comes back whole: the driver hands 100000 over as "1e+05", which once filled
// "1E+05", computed no usage and could not be saved.
TEST_F(Readings, ARoundReadingIsThePreviousOneAndSavedAgainWhole) {
    reading(Mar4, 1, u"GASA001"_s, u"09:00"_s, u"100000"_s, u"99999.99"_s);
    open<TFEG1021_F>();
    s->spAPPENDClick(1);
    date(u"2026-03-05"_s);
    time(u"09:00"_s);
    e("ED_ENG_CODE")->setText(u"GASA001"_s);
    e("ED_PART_CD")->setText(u"A"_s);
    e("ED_PVSD_QTY")->clear();
    s->Btn_PVSDClick();
    EXPECT_EQ(e("ED_PVSD_QTY")->text(), u"100000"_s);
    e("ED_TOD_QTY")->setText(u"100250.5"_s);
    s->Btn_TotalClick();
    EXPECT_EQ(e("ED_EPM_QTY")->text(), u"250.50"_s);
    s->BtnSAVEClick();
    // As the engine writes them (the driver would hand 100000 over as "1e+05").
    const QString figures = u"SELECT CAST(PVSD_QTY AS VARCHAR(20)), CAST(TOD_QTY AS VARCHAR(20)), "
                            "CAST(EPM_QTY AS VARCHAR(20)) FROM TF_ENG_USE WHERE MT_DATE = ?"_s;
    EXPECT_EQ(row(figures, {Mar5}), "100000.00|100250.50|250.50");

    // The stored row fetched again shows every digit and is saved again as it is stored.
    s->spAPPENDClick(2);
    date(u"2026-03-04"_s);
    load(u"GASA001"_s);
    EXPECT_EQ(e("ED_TOD_QTY")->text(), u"100000"_s);
    EXPECT_EQ(e("ED_EPM_QTY")->text(), u"99999.99"_s);
    e("ED_ETC_USE")->setText(u"메모"_s);
    s->BtnSAVEClick();
    EXPECT_EQ(row(figures, {Mar4}), "0.00|100000.00|99999.99");
    EXPECT_EQ(row(u"SELECT ETC_USE FROM TF_ENG_USE WHERE MT_DATE = ?"_s, {Mar4}), "메모");
}
