// The diary's entry page: numbering, weekday, saving, loading, changing and deleting diaries,
// the checks before a save and the date lookup.
#include "DiaryTesting.h"
#include "common/registration/LookupDialog.h"

#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using DiaryRegister = DiaryFixture;

// A Saturday, so the entry page must show "토" in blue for it.
const QDate RegisterDay(2024, 1, 6);

// The room the main window leaves for a maximized screen on a 1280x1024 display, beside the
// tree menu.
const QSize MdiAreaAt1280x1024(1066, 890);

// Reads one diary as texts in the order of the columns asked for. The columns go into the SQL as
// they are, which lets a caller pass a CAST; only the date and number are bound. A diary that does
// not exist gives an empty list, and a NULL shows as "<null>" to tell it from an empty text.
QStringList diaryRow(const QStringList& columns, const QDate& day, int seq) {
    QSqlQuery q = DM->newQuery();
    EXPECT_TRUE(DM->OpenQuery(q, u"SELECT "_s + columns.join(u", "_s) + u" FROM TF_BSE_DY WHERE ACCP_DATE = ? AND ACCP_SEQ = ?"_s,
                              {day, seq}))
        << DM->lastError().toStdString();
    QStringList out;
    if (q.next())
        for (int i = 0; i < columns.size(); ++i)
            out << (q.value(i).isNull() ? u"<null>"_s : q.value(i).toString());
    return out;
}

const char* const Memos[] = {"MO_WOK_NO", "MO_WKCNT", "MO_PSCNT", "MO_PESULT", "MO_TMR_PRG_MT", "MO_IDCT_MT", "MO_SUA_MT"};

TEST_F(DiaryRegister, TwoDiariesOfADateAreNumberedLoadedChangedAndDeleted) {
    open();
    fillNew(1, u"2024-01-06"_s);
    EXPECT_EQ(w("ED_ACCP_SEQ")->text(), u"1"_s);
    EXPECT_EQ(w("ED_WEEK")->text(), u"토"_s);
    EXPECT_EQ(w("ED_WEEK")->palette().color(QPalette::Text), QColor(Qt::blue));
    EXPECT_EQ(w<QLabel>("LB_PART_NM")->text(), u"시설팀"_s);
    w<QComboBox>("CB_ACCP_NM")->setCurrentText(u"민원접수"_s);
    // An apostrophe and Korean text in every memo.
    for (const char* m : Memos)
        memo(m)->setPlainText(u"O'Neil 점검"_s.left(m == QByteArray("MO_WOK_NO") ? 10 : 20));
    // The grouped figure must be stored as 1234.00, and a typed zero as 0.00 rather than as NULL.
    w("ED_Gas")->setText(u"1,234"_s);
    w("ED_Elc")->setText(u"0"_s);
    ASSERT_TRUE(w<QToolButton>("BtnSAVE")->isEnabled());
    s->BtnSAVEClick();
    ASSERT_EQ(lastText(), u"데이타를 저장 하시겠습니까?"_s);
    // The CASTs turn the decimals into texts with a fixed scale, so they compare exactly. The ENG_
    // columns are parts of the diary's date: 2024-01-06 gives 2024, 2024-01, 01 and 06.
    EXPECT_EQ(diaryRow({u"WEEK"_s, u"TLOTS"_s, u"CHARGE"_s, u"PART_CD"_s, u"ACCP_NM"_s, u"SUA_MT"_s,
                        u"CAST(GAS AS VARCHAR(20))"_s, u"CAST(ELC AS VARCHAR(20))"_s, u"ENG_YEAR"_s, u"ENG_YRMH"_s,
                        u"ENG_MONTH"_s, u"ENG_DAY"_s, u"CHN_ID"_s},
                       RegisterDay, 1),
              (QStringList{u"토"_s, u"맑음"_s, u"홍길동"_s, u"PART-1"_s, u"민원접수"_s, u"O'Neil 점검"_s, u"1234.00"_s,
                           u"0.00"_s, u"2024"_s, u"2024-01"_s, u"01"_s, u"06"_s, u"OPER1"_s}));
    // The inputs start over on the same day with its next number; the mode stays.
    EXPECT_EQ(w("ED_ACCP_SEQ")->text(), u"2"_s);
    EXPECT_EQ(w("ED_TLOTS")->text(), QString());
    EXPECT_EQ(s->EditMode, 1);
    // Only weather, person and department are entered for the second diary. A save also needs a
    // date and a weekday, so the restarted inputs must still hold them.
    w("ED_TLOTS")->setText(u"흐림"_s);
    w("ED_CHARGE")->setText(u"이순신"_s);
    w("ED_PART_CD")->setText(u"PART-2"_s);
    s->BtnSAVEClick();
    EXPECT_EQ(diaryRow({u"CHARGE"_s, u"PART_CD"_s}, RegisterDay, 2), (QStringList{u"이순신"_s, u"PART-2"_s}));
    EXPECT_EQ(ScreenTesting::column(s->diaries()), (QStringList{u"1"_s, u"2"_s}));

    // Loading for a change shows every memo as stored.
    s->spAPPENDClick(2);
    load(1);
    EXPECT_EQ(w("ED_ACCP_SEQ")->text(), u"1"_s);
    // The text has 9 characters, so the cuts at 10 and 20 both keep it whole and each memo is
    // compared with the full text.
    for (const char* m : Memos)
        EXPECT_EQ(memo(m)->toPlainText(), u"O'Neil 점검"_s.left(m == QByteArray("MO_WOK_NO") ? 10 : 20)) << m;
    w("ED_TLOTS")->setText(u"비"_s);
    s->BtnSAVEClick();
    EXPECT_EQ(diaryRow({u"TLOTS"_s, u"CHARGE"_s}, RegisterDay, 1), (QStringList{u"비"_s, u"홍길동"_s}));
    // The second diary shares the date, so this shows that the update went by date and number
    // together.
    EXPECT_EQ(diaryRow({u"TLOTS"_s}, RegisterDay, 2), QStringList{u"흐림"_s});

    // The delete asks twice; No to either keeps the diary.
    for (int no : {0, 1}) {
        s->spAPPENDClick(3);
        load(2);
        dialogs().answers.clear();
        if (no == 1)
            dialogs().answers << Dialogs::Yes;
        // The first round queues No alone and stops at the first question; the second queues Yes,
        // then No, and stops at the second.
        dialogs().answers << Dialogs::No;
        s->BtnSAVEClick();
        EXPECT_EQ(rowCount(u"SELECT 1 FROM TF_BSE_DY"_s), 2) << no;
    }
    // The delete mode is still on after the refusals, so loading is enough. With no answer queued
    // both questions are accepted and the diary goes.
    load(2);
    s->BtnSAVEClick();
    EXPECT_EQ(diaryRow({u"TLOTS"_s}, RegisterDay, 2), QStringList{});
    EXPECT_EQ(rowCount(u"SELECT 1 FROM TF_BSE_DY"_s), 1);
}

TEST_F(DiaryRegister, RefusedSavesShowTheirBoxAndWriteNothing) {
    struct Case {
        const char* what;
        const char* control;
        QString value;
        QString text;
    };
    // Each case breaks one rule only: a weekday of a single blank, texts one character over their
    // limits (401 for 400, 201 for 200), and "1-2", which is made of number characters but is no
    // number.
    const QList<Case> cases{
        {"no week", "ED_WEEK", u" "_s, u"요일을 지정후 작업하시요..."_s},
        {"no person", "ED_CHARGE", {}, u"담당자 지정후 작업하시요..."_s},
        {"no department", "ED_PART_CD", {}, u"처리부서 코드 지정후 지정후 작업하시요..."_s},
        {"plan too long", "MO_TMR_PRG_MT", QString(401, u'가'), u"명일 예정사항은 400자까지 입력할수 있습니다..."_s},
        {"result too long", "MO_PESULT", QString(201, u'x'), u"결과는 200자까지 입력할수 있습니다..."_s},
        {"energy no number", "ED_Oil", u"1-2"_s, u"에너지 사용량을 숫자로 바르게 입력하세요..."_s},
    };
    open();
    for (const Case& c : cases) {
        fillNew(1, u"2024-01-07"_s);
        memo("MO_SUA_MT")->setPlainText(u"특이사항"_s);
        // A memo takes its text through setPlainText and a line edit through setText; the search
        // by type returns null for a line edit and so picks the branch.
        if (auto* m = s->findChild<QPlainTextEdit*>(QString::fromLatin1(c.control)))
            m->setPlainText(c.value);
        else
            w(c.control)->setText(c.value);
        // Boxes shown while filling are dropped, so the one box counted below comes from the save.
        // Being the only one, it also shows that the refusal comes before the save question.
        dialogs().clear();
        s->BtnSAVEClick();
        ASSERT_EQ(dialogs().texts().size(), 1) << c.what << lastText().toStdString();
        EXPECT_EQ(lastText(), c.text) << c.what;
        EXPECT_EQ(memo("MO_SUA_MT")->toPlainText(), u"특이사항"_s) << c.what;
        EXPECT_EQ(rowCount(u"SELECT 1 FROM TF_BSE_DY"_s), 0) << c.what;
    }
    // Without the weather the button stays off; a date that is no day gets the date's box.
    fillNew(1, u"2024-01-07"_s);
    w("ED_TLOTS")->clear();
    EXPECT_FALSE(w<QToolButton>("BtnSAVE")->isEnabled());
    dialogs().clear();
    date()->setMaskText(u"2024-02-30"_s);
    EXPECT_EQ(dialogs().texts(), QStringList{u"작성일자가 잘못되었습니다."_s});
    // The weather goes back in so that the refusal below is owed to the date alone.
    w("ED_TLOTS")->setText(u"맑음"_s);
    s->BtnSAVEClick();
    EXPECT_EQ(lastText(), u"작성일자를 정확하게 지정후 작업하세요..."_s);
    EXPECT_EQ(rowCount(u"SELECT 1 FROM TF_BSE_DY"_s), 0);
    // An update that names no diary says so.
    fillNew(2, u"2024-01-07"_s);
    // The weekday is given so that the save passes that check and reaches the update, which finds
    // no row in the empty table.
    w("ED_WEEK")->setText(u"일"_s);
    s->BtnSAVEClick();
    EXPECT_TRUE(lastText().contains(u"번이 없습니다"_s)) << lastText().toStdString();
    EXPECT_EQ(w("ED_TLOTS")->text(), u"맑음"_s);
}

TEST_F(DiaryRegister, WeekdayColours) {
    const QList<std::tuple<QString, QString, QColor>> cases{{u"2024-01-06"_s, u"토"_s, Qt::blue},
                                                            {u"2024-01-07"_s, u"일"_s, Qt::red},
                                                            {u"2024-01-08"_s, u"월"_s, Qt::black},
                                                            {u"2000-02-29"_s, u"화"_s, Qt::black}};
    open();
    s->spAPPENDClick(1);
    // The dates run through one open screen, so the Monday after the Sunday also proves that the
    // red is taken back to black.
    for (const auto& [day, name, colour] : cases) {
        date()->setMaskText(day);
        EXPECT_EQ(w("ED_WEEK")->text(), name) << day.toStdString();
        EXPECT_EQ(w("ED_WEEK")->palette().color(QPalette::Text), colour) << day.toStdString();
    }
}

TEST_F(DiaryRegister, DateLookupWritesTheChosenDiaryIntoAnOpenScreenOnly) {
    addDiary(RegisterDay, 1, u"PART-1"_s);
    addDiary(RegisterDay, 2, u"PART-2"_s);
    open();
    s->spAPPENDClick(2);
    auto* lookup = LookupDialog::open(u"TBSEDY_DATE_F"_s, 0);
    ASSERT_NE(lookup, nullptr);
    // The search must leave only the second diary. Its number 2 then shows that the chosen row was
    // written, not a first number the screen might give by itself.
    lookup->searchEdit()->setText(u"전기"_s);
    ASSERT_EQ(lookup->list()->rowCount(), 1);
    lookup->BTN_INSERTClick();
    EXPECT_EQ(date()->maskText(), u"2024-01-06"_s);
    EXPECT_EQ(w("ED_ACCP_SEQ")->text(), u"2"_s);
    // A closed caller receives nothing.
    Screens::closeAll();
    lookup = LookupDialog::open(u"TBSEDY_DATE_F"_s, 0);
    lookup->searchEdit()->setText(QString());
    EXPECT_EQ(lookup->list()->rowCount(), 2);
    lookup->BTN_INSERTClick();
    // Inserting without a caller must not open a new screen either.
    EXPECT_EQ(Screens::find<TFWK2051_F>(), nullptr);
}

} // namespace

// At the size the screen gets on a 1280x1024 display beside the tree menu, every input of the
// entry tab shows whole, without scrolling: the weather a save needs, the category, the
// alignment radios and the quantity column of the material lines. A grey "저장" says what it
// waits for.
TEST_F(DiaryRegister, InputsFitTheWindowOfA1280x1024ScreenAndAGreySaveSaysWhy) {
    open();
    // Leaves the maximized state first, since a maximized window would not keep the size given
    // next.
    s->showNormal();
    s->resize(MdiAreaAt1280x1024);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
    // The visible region is clipped by the parents, such as a scrolled area, so its bounding box
    // equals the widget's own rectangle only when no edge is cut off. Using the box lets opaque
    // children cover the inside without failing the check.
    const auto whole = [](QWidget* w) {
        return w->isVisible() && !w->visibleRegion().isEmpty() && w->visibleRegion().boundingRect() == w->rect();
    };
    for (const char* name : {"ME_ACCP_DATE", "ED_WEEK", "ED_TLOTS", "ED_CHARGE", "ED_PART_CD", "CB_ACCP_NM",
                             "CB_PROC_NM", "RB_Left1", "RB_Center1", "RB_Right1", "LEK_EXCEL", "Rg_SortType",
                             "BtnSAVE", "Btn_Energy", "MO_WKCNT", "MO_SUA_MT"})
        EXPECT_TRUE(whole(w<QWidget>(name))) << name;
    LineGrid* g = s->materials();
    EXPECT_TRUE(whole(g));
    // A column's right edge is its position in the viewport plus its width; past the viewport's
    // width it could be reached only by scrolling.
    for (int c = 0; c < g->columnCount(); ++c)
        EXPECT_LE(g->columnViewportPosition(c) + g->columnWidth(c), g->viewport()->width()) << c;

    QLabel* hint = w<QLabel>("LB_SAVE_HINT");
    EXPECT_FALSE(w<QToolButton>("BtnSAVE")->isEnabled());
    EXPECT_EQ(hint->text(), u"먼저 추가,수정,삭제버튼중 하나를 선택하세요!"_s);
    // With a mode chosen, the hint must move on from asking for a mode to naming the missing
    // weather.
    s->spAPPENDClick(1);
    w("ED_TLOTS")->clear();
    EXPECT_FALSE(w<QToolButton>("BtnSAVE")->isEnabled());
    EXPECT_EQ(hint->text(), u"날씨를 입력하면 저장할 수 있습니다."_s);
    EXPECT_EQ(w<QToolButton>("BtnSAVE")->toolTip(), hint->text());
    EXPECT_TRUE(whole(hint));
    w("ED_TLOTS")->setText(u"맑음"_s);
    EXPECT_TRUE(w<QToolButton>("BtnSAVE")->isEnabled());
    EXPECT_TRUE(hint->text().isEmpty());
}
