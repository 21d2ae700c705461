/*
 * Runs the point table screens against the fixture's points and checks their queries, their look,
 * the department lookup and the cell alignment. The query test walks the declarations of
 * Metering::PointTables(), opens the screen each one names, sets the inputs, clicks "확인" and
 * compares the grid's text with the expected rows. Monthly, daily and hourly screens share the
 * cases and differ in the list they are held to. Each test works through the fixture's s, so a
 * screen is opened before anything is read or clicked.
 */
#include "PointTableFixture.h"
#include "common/registration/LookupDialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;
using Metering::PointTableScreen;

namespace {

// A query without results leaves the total row alone, with its value cells empty instead of 0.
const QStringList Empty{u"합계 (빈칸)"_s};

// Inputs stay on the screen from one case to the next, so each case sets the dates, name and
// sorting again before its click.
TEST_F(PointTables, QueriesOfTheSixMembers) {
    // item picks the sort key (0 code, 1 name) and type the direction (0 ascending, 1 descending).
    // An empty name or part means no filter, and spaces around either are ignored.
    struct Case {
        const char* what;
        QString from, to, name, part;
        int item, type;
        QStringList monthly, daily, hourly;
    };
    // Halves round to the even number, and a row's total is rounded from the exact sum: over two
    // years P1 has 5.5 in January and 3 in February, shown as 6 and 3, but 8.5 in total, shown as
    // 8. The total row adds the figures as shown: February is 3 + 4 = 7, although 3 + 3.5 = 6.5
    // would round to 6.
    const QList<Case> cases{
        {"a from-date after the to-date", u"2026-01-31"_s, u"2026-01-01"_s, {}, {}, 0, 0, Empty, Empty, Empty},
        // 2.5 and 2.5 show as 2 and 2, so the hour's total row is 4; the 09:30 reading of P1 is in
        // its total alone.
        {"a month, by name",
         u"2026-01-01"_s,
         u"2026-01-31"_s,
         {},
         {},
         1,
         0,
         {u"합계 01월=6 합계=6"_s, u"P2 별관 별관동 01월=2 합계=2"_s, u"P1 본관 기계실 01월=4 합계=4"_s},
         {u"합계 05일=6 합계=6"_s, u"P2 별관 별관동 05일=2 합계=2"_s, u"P1 본관 기계실 05일=4 합계=4"_s},
         {u"합계 09시=4 합계=6"_s, u"P2 별관 별관동 09시=2 합계=2"_s, u"P1 본관 기계실 09시=2 합계=4"_s}},
        // January of two years in one column (2.5 + 1 + 2 = 5.5 shows 6); a shared name brings both.
        {"two years, a shared name",
         u"2025-01-01"_s,
         u"2026-12-31"_s,
         u" 본관 "_s,
         {},
         0,
         0,
         {u"합계 01월=6 02월=7 합계=12"_s, u"P1 본관 기계실 01월=6 02월=3 합계=8"_s,
          u"P3 본관 보일러실 02월=4 합계=4"_s},
         {u"합계 05일=6 20일=2 28일=4 합계=12"_s, u"P1 본관 기계실 05일=6 20일=2 합계=8"_s,
          u"P3 본관 보일러실 28일=4 합계=4"_s},
         {u"합계 09시=6 10시=2 23시=4 합계=12"_s, u"P1 본관 기계실 09시=6 10시=2 합계=8"_s,
          u"P3 본관 보일러실 23시=4 합계=4"_s}},
        {"a name is matched whole", u"2025-01-01"_s, u"2026-12-31"_s, u"본"_s, {}, 0, 0, Empty, Empty, Empty},
        // February has no 31st: it shows 0 like every day without readings.
        {"descending codes",
         u"2026-02-01"_s,
         u"2026-02-28"_s,
         {},
         {},
         0,
         1,
         {u"합계 02월=7 합계=7"_s, u"P3 본관 보일러실 02월=4 합계=4"_s, u"P1 본관 기계실 02월=3 합계=3"_s},
         {u"합계 05일=3 28일=4 합계=7"_s, u"P3 본관 보일러실 28일=4 합계=4"_s, u"P1 본관 기계실 05일=3 합계=3"_s},
         {u"합계 09시=3 23시=4 합계=7"_s, u"P3 본관 보일러실 23시=4 합계=4"_s, u"P1 본관 기계실 09시=3 합계=3"_s}},
        // Only the reading taken for department B: a part of P1's usage.
        {"the readings' own department",
         u"2026-01-01"_s,
         u"2026-12-31"_s,
         {},
         u" B "_s,
         0,
         0,
         {u"합계 02월=3 합계=3"_s, u"P1 본관 기계실 02월=3 합계=3"_s},
         {u"합계 05일=3 합계=3"_s, u"P1 본관 기계실 05일=3 합계=3"_s},
         {}},
    };
    for (const Metering::PointTableDecl* d : Metering::PointTables()) {
        const QString member = QString::fromLatin1(d->screenClass);
        open(member);
        // The number of periods tells which expected list applies: 24 is hourly, 12 is monthly,
        // and any other size is taken as daily.
        const bool hourly = d->period.values.size() == 24;
        const bool monthly = d->period.values.size() == 12;
        // Carried through the cases, so their order matters. The first finds nothing while "엑셀" is
        // still disabled; the one for "본" finds nothing after filled grids and must leave it
        // enabled.
        bool filled = false;
        for (const Case& c : cases) {
            // The department case has no hourly rows to expect, because screens without a
            // department slot pass over it here.
            if (!c.part.isEmpty() && d->departmentSlot == 0)
                continue; // no department filter
            range(c.from, c.to);
            // Typed as text instead of picked from the list, so a partial name or one with spaces
            // around it reaches the query.
            names()->setEditText(c.name);
            if (auto* part = s->findChild<QLineEdit*>(u"ED_PART_CD"_s))
                part->setText(c.part);
            setRadio(s, u"RG_SORTITEM"_s, c.item);
            setRadio(s, u"RG_SORTTYPE"_s, c.type);
            // Counted from after the inputs are set, so only the click is measured. One statement
            // has to bring the rows and their totals, and it runs even for a reversed range.
            const quint64 before = DM->statementCount();
            click(s, u"btnOk"_s);
            const std::string what = member.toStdString() + ": " + c.what;
            EXPECT_EQ(DM->statementCount() - before, 1u) << what;
            const QStringList& expected = monthly ? c.monthly : hourly ? c.hourly : c.daily;
            EXPECT_EQ(table(), expected) << what;
            EXPECT_EQ(s->grid()->rowCount(), expected.size() + 1) << what; // a shorter result shrinks it
            // A query that fills the grid enables "엑셀"; one that finds nothing leaves it as it was.
            filled = filled || expected != Empty;
            EXPECT_EQ(excelEnabled(), filled) << what;
        }
        // A date that is no day, or not complete: a box, and the grid shows what it showed.
        const QStringList shown = table();
        for (const QString& bad : {u"2026-02-30"_s, u"2026-02-  "_s}) {
            // Emptied for each bad date, so the comparison below also proves that the click raised
            // exactly one box.
            dialogs().clear();
            range(u"2026-02-01"_s, bad);
            click(s, u"btnOk"_s);
            // The message opens with the declaration's own date caption, or with the one of its
            // side when that is empty.
            EXPECT_EQ(dialogs().texts(),
                      QStringList{(d->dateCaption.isEmpty() ? d->side.side.dateCaption : d->dateCaption) +
                                  u"가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s})
                << member.toStdString();
            EXPECT_EQ(table(), shown) << member.toStdString();
        }
        Screens::closeAll();
    }
}

// Checks each screen as it opens, before any query: captions, titles, widths, colours, buttons and
// starting values.
TEST_F(PointTables, EachMemberLooksAsItsRowSays) {
    struct Member {
        QString screen, caption, title, dateLabel, nameLabel;
        QStringList titles; // columns 0 to 3 and the last
        int columns;
        QList<int> widths; // columns 0, 1, 2, 3 and the last
        bool department;
        QStringList sortItems;
    };
    // The column count is three leading columns, the periods and the total: 3 + 12 + 1 = 16 for
    // months, 3 + 31 + 1 = 35 for days and 3 + 24 + 1 = 28 for hours.
    const QList<Member> members{
        {u"TFEG1031_F"_s, u"검침 장소별 월 에너지 사용량 조회 프로그램"_s, u"검침 장소별 월 에너지 사용량 조회"_s,
         u"검침일자"_s, u"에너지명"_s, {u"코드"_s, u"에너지명"_s, u"검침장소"_s, u"01월"_s, u"합계"_s}, 16,
         {70, 70, 100, 62, 74}, true, {u"에너자코드"_s, u"에너지명"_s}},
        {u"TFEG1034_F"_s, u"검침 장소별 일 에너지 사용량 조회 프로그램"_s, u"검침 장소별 일 에너지 사용량 조회"_s,
         u"검침일자"_s, u"에너지명"_s, {u"코드"_s, u"에너지명"_s, u"검침장소"_s, u"01일"_s, u"합계"_s}, 35,
         {60, 60, 100, 45, 70}, true, {u"에너자코드"_s, u"에너지명"_s}},
        {u"TFEG1036_F"_s, u"검침 장소별 일 에너지 사용량 조회 프로그램"_s,
         u"검침 장소별 시간별 에너지 사용량 조회"_s, u"검침일자"_s, u"에너지명"_s,
         {u"코드"_s, u"에너지명"_s, u"검침장소"_s, u"00시"_s, u"합계"_s}, 28, {60, 60, 100, 45, 43}, false,
         {u"에너자코드"_s, u"에너지명"_s}},
        {u"TEOP1031_F"_s, u"설치 장소별 월 가동시간 조회 프로그램"_s, u"설치장소 월 가동시간 조회"_s,
         u"가동일자"_s, u"장비명"_s, {u"장비코드"_s, u"장비명"_s, u"설치장소"_s, u"01월"_s, u"합계"_s}, 16,
         {70, 70, 100, 62, 74}, false, {u"장비코드"_s, u"장비명"_s}},
        {u"TEOP1034_F"_s, u"설치 장소별 일 가동시간 조회 프로그램"_s, u"설치장소 일 장비 가동시간 조회"_s,
         u"가동일자"_s, u"장비명"_s, {u"장비코드"_s, u"장비명"_s, u"설치장소"_s, u"01일"_s, u"합계"_s}, 35,
         {60, 60, 100, 45, 70}, false, {u"장비코드"_s, u"장비명"_s}},
        {u"TEOP1036_F"_s, u"검침 장소별 일 에너지 사용량 조회 프로그램"_s, u"설치장소 시간별 가동시간 조회"_s,
         u"검침일자"_s, u"장비명"_s, {u"코드"_s, u"장비명"_s, u"설치장소"_s, u"00시"_s, u"합계"_s}, 28,
         {60, 60, 100, 45, 43}, false, {u"장비코드"_s, u"장비명"_s}},
    };
    for (const Member& m : members) {
        open(m.screen);
        const std::string what = m.screen.toStdString();
        EXPECT_EQ(s->windowTitle(), m.caption) << what;
        EXPECT_EQ(child<QLabel>(s, u"Panel20"_s)->text(), m.title) << what;
        EXPECT_EQ(child<QLabel>(s, u"StaticText3"_s)->text(), m.dateLabel) << what;
        EXPECT_EQ(child<QLabel>(s, u"StaticText4"_s)->text(), m.nameLabel) << what;
        const StatGrid* g = s->grid();
        // A wrong count ends the test here, because the checks below use the last column's index.
        ASSERT_EQ(g->columnCount(), m.columns) << what;
        const int last = m.columns - 1;
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        EXPECT_EQ((QStringList{g->cell(0, 0), g->cell(1, 0), g->cell(2, 0), g->cell(3, 0), g->cell(last, 0)}),
                  m.titles)
            << what;
        EXPECT_EQ((QList<int>{g->columnWidth(0), g->columnWidth(1), g->columnWidth(2), g->columnWidth(3),
                              g->columnWidth(last)}),
                  m.widths)
            << what;
        // Before a query there are just the titles and the total row.
        EXPECT_EQ(g->rowCount(), 2) << what;
        EXPECT_EQ(g->cell(0, 1), u"합계"_s) << what;
        // Red belongs to the total row and the total column, not to an ordinary value. Row 2 does
        // not exist yet, so the answer has to depend on the position alone.
        EXPECT_TRUE(g->isRed(3, 1) && g->isRed(last, 2) && !g->isRed(3, 2)) << what;
        EXPECT_EQ(s->findChild<QLineEdit*>(u"ED_PART_CD"_s) != nullptr, m.department) << what;
        EXPECT_EQ(s->findChild<QLabel*>(u"LB_PART_NM"_s) != nullptr, m.department) << what;
        QStringList items;
        for (QRadioButton* r : child(s, u"RG_SORTITEM"_s)->findChildren<QRadioButton*>())
            items << r->text();
        EXPECT_EQ(items, m.sortItems) << what;
        QStringList buttons;
        for (const char* b : {"btnOk", "Btn_Excel", "BtnCLOSE"})
            buttons << child<QToolButton>(s, QString::fromLatin1(b))->text();
        EXPECT_EQ(buttons, (QStringList{u"확인"_s, u"엑셀"_s, u"종료"_s})) << what;
        EXPECT_FALSE(excelEnabled()) << what;
        // Both dates start as today; the two texts are joined so that one comparison covers them.
        const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
        EXPECT_EQ(child<MaskEdit>(s, u"ME_MT_DATE1"_s)->maskText() + child<MaskEdit>(s, u"ME_MT_DATE2"_s)->maskText(),
                  today + today)
            << what;
        // The name list holds each name of the register once.
        QStringList listed;
        for (int i = 0; i < names()->count(); ++i)
            listed << names()->itemText(i);
        EXPECT_EQ(listed.count(u"본관"_s), 1) << what;
        EXPECT_TRUE(listed.contains(u"별관"_s)) << what;
        // No name is preset, so a first query is not narrowed to one point.
        EXPECT_EQ(names()->currentText(), QString()) << what;
        click(s, u"BtnCLOSE"_s);
        // The screen is still read after its close button, so closing has to hide it without
        // destroying it at once.
        EXPECT_FALSE(s->isVisible()) << what;
    }
}

// Goes the whole way round: the button beside the department opens the lookup, CallerSlot tells
// which screen asked, and the chosen code and its name come back to that screen.
TEST_F(PointTables, DepartmentLookupWritesIntoItsSlot) {
    for (const auto& [screen, slot] : {std::pair{u"TFEG1031_F"_s, 25}, std::pair{u"TFEG1034_F"_s, 29}}) {
        open(screen);
        click(s, u"SP_PART_CD"_s);
        // Null when the lookup did not open or is of another type; the test stops there, as the
        // following lines use the pointer.
        auto* lookup = qobject_cast<LookupDialog*>(Screens::find(u"TPART_CD_F"_s));
        ASSERT_NE(lookup, nullptr);
        EXPECT_EQ(lookup->CallerSlot, slot);
        lookup->searchEdit()->setText(u"관리"_s);
        // The first row found is made current before the insert click, which then hands over "B".
        lookup->grid()->setCurrentIndex(lookup->list()->index(0, 0));
        lookup->BTN_INSERTClick();
        EXPECT_EQ(ed(s, u"ED_PART_CD"_s)->text(), u"B"_s);
        EXPECT_EQ(child<QLabel>(s, u"LB_PART_NM"_s)->text(), u"관리팀"_s);
        // A code without a department must clear the name, or "관리팀" would stand beside "Z".
        ed(s, u"ED_PART_CD"_s)->setText(u"Z"_s);
        EXPECT_EQ(child<QLabel>(s, u"LB_PART_NM"_s)->text(), QString());
        Screens::closeAll();
    }
}

TEST_F(PointTables, AlignmentRadiosPlaceEveryCell) {
    open(u"TFEG1036_F"_s);
    // For a text 20 wide in this cell, left is 10 + 2 = 12, centre is 10 + (45 - 20) / 2 = 22 with
    // the half dropped, and right is 10 + 45 - 20 - 2 = 33.
    const QRect cell(10, 0, 45, 20);
    const QList<std::tuple<const char*, int, int>> radios{{"RB1_Left", 0, 12}, {"RB1_Center", 1, 22}, {"RB1_Right", 2, 33}};
    for (const auto& [name, choice, x] : radios) {
        auto* r = child<QRadioButton>(s, QString::fromLatin1(name));
        // Clicked near the left edge, on the button's mark; the middle of a wide radio button can
        // lie outside the area that reacts.
        QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(4, r->height() / 2));
        EXPECT_EQ(s->grid()->alignment(), choice) << name;
        EXPECT_EQ(StatGrid::textX(cell, 20, choice), x) << name;
    }
    EXPECT_EQ(child<QRadioButton>(s, u"RB1_Left"_s)->text() + child<QRadioButton>(s, u"RB1_Center"_s)->text() +
                  child<QRadioButton>(s, u"RB1_Right"_s)->text(),
              u"왼쪽중앙오른쪽"_s);
}

} // namespace
