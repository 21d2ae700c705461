// The processing screen's alarm and timers with the screens' clock set by the test: what rings,
// and the refresh and the night's day roll around an order being edited.
#include "ProcessingTesting.h"
#include "common/alarms/PendingAlarm.h"
#include "common/base/InputText.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using ProcessingTimers = ProcessingFixture;

TEST_F(ProcessingTimers, OnlyPendingOrdersOfTheChosenCategoryRing) {
    placeSound(u"WMP3.WAV"_s);
    order(Day, 1, u"09:00"_s, u"미처리"_s, u"DLY-0"_s, u"민원"_s);
    order(Day, 2, u"09:10"_s, u"완료"_s, u"0"_s, u"민원"_s); // completed: no ring
    order(Day, 3, u"09:20"_s, u"미처리"_s, u"DLY-0"_s, u"점검"_s);
    open();
    combo("CB_ACCP_NM")->setEditText(u"민원"_s);
    combo("CB_WMP")->setCurrentText(u"WMP3"_s);
    combo("CB_ArmTime")->setCurrentText(u"10초"_s);
    EXPECT_EQ(s->alarm()->nextCheck(), QDateTime(Day, QTime(10, 0, 10)));
    clock = QDateTime(Day, QTime(10, 0, 1));
    s->Timer1Timer(); // the first refresh checks once
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages().first().caption, u" 접수된 작업내용 확인 "_s);
    EXPECT_TRUE(dialogs().messages().first().text.startsWith(
        u"  예방 점검계획 및 설정된 항목의 작업시간입니다.!!! \r\n"_s));
    EXPECT_EQ(w<QTableView>("DBGrid1")->currentIndex().row(), 0);
    ASSERT_EQ(sound->calls.size(), 2); // looped while asked, stopped by Yes
    EXPECT_TRUE(sound->calls.first().path.endsWith(u"/WMP3.WAV"_s));
}

// The refresh and the roll re-run the lists under an order being edited: its fields stay and
// it is saved under its own day and number.
TEST_F(ProcessingTimers, RefreshAndDayRollLeaveAnOrderBeingEditedAsItIs) {
    const QDate next = Day.addDays(1);
    order(Day, 1, u"09:00"_s);
    order(Day, 3, u"09:30"_s);
    order(next, 3, u"08:00"_s);
    open();
    load(3);
    w("ED_PART_CD")->setText(u"PART-1"_s);
    w("ED_EQJOB_CD")->setText(u"EQJOB-1"_s);
    w("ED_PROC_ID")->setText(u"KIM"_s);
    combo("CB_PROC_MEMO")->setEditText(u"교체함"_s);
    order(Day, 4, u"09:40"_s); // received meanwhile on another PC

    clock = QDateTime(Day, QTime(10, 0, 1));
    s->Timer1Timer();
    EXPECT_EQ(seqs(s->pendingRows()), (QStringList{u"1"_s, u"3"_s, u"4"_s}));
    EXPECT_EQ(w("ED_ACCP_SEQ")->text(), u"3"_s);
    EXPECT_EQ(w("ED_PROC_ID")->text(), u"KIM"_s);

    struct Tick {
        QDateTime at;
        QString day;
    };
    const Tick ticks[] = {{QDateTime(next, QTime(0, 1, 59)), u"2026-03-05"_s},
                          {QDateTime(next, QTime(0, 2, 3)), u"2026-03-06"_s}, // 00:02:00 itself was missed
                          {QDateTime(next, QTime(0, 2, 4)), u"2026-03-06"_s}};
    for (const Tick& t : ticks) {
        clock = t.at;
        s->Timer1Timer();
        EXPECT_EQ(mask("ME_ACCP_DATE")->maskText(), t.day) << t.at.toString().toStdString();
    }
    EXPECT_EQ(seqs(s->pendingRows()), QStringList{u"3"_s});
    EXPECT_EQ(label("ST_CHN_DT"), u"2026-03-06 00:02:04"_s);
    EXPECT_EQ(w("ED_ACCP_SEQ")->text(), u"3"_s);
    EXPECT_EQ(w("ED_PROC_ID")->text(), u"KIM"_s);
    mask("ME_END_DT2")->setMaskText(u"11:00"_s);
    EXPECT_EQ(w("ED_REQ_DT")->text(), u" 1.50"_s); // from the order's own reception
    s->BtnSAVEClick();
    ASSERT_TRUE(dialogs().messages().isEmpty()) << lastText().toStdString();
    EXPECT_EQ(orderRow(Day, 3, {u"PROC_NM"_s, u"PROC_ID"_s, u"END_DT"_s, u"CHN_DT"_s}),
              (QStringList{u"완료"_s, u"KIM"_s, u"2026-03-05 11:00"_s, u"2026-03-06 00:02:04"_s}));
    EXPECT_EQ(orderRow(next, 3, {u"PROC_NM"_s, u"PROC_ID"_s}), (QStringList{u"미처리"_s, u"<null>"_s}));

    // "업데이트" pressed by hand starts the inputs over.
    load(3, true, next);
    s->BtnINITClick();
    EXPECT_EQ(w("ED_ACCP_SEQ")->text(), QString());
}

// An entry typed before any order is loaded is the operator's work too: the ten-minute refresh
// and the night's roll read the lists and ring around it, and every input keeps what was typed.
TEST_F(ProcessingTimers, RefreshAndDayRollLeaveANewEntryBeingTypedAsItIs) {
    placeSound(u"WMP3.WAV"_s);
    order(Day, 1, u"09:00"_s);
    open();
    s->show();
    QApplication::setActiveWindow(s);
    combo("CB_ACCP_NM")->setEditText(u"민원"_s);
    combo("CB_WMP")->setCurrentText(u"WMP3"_s);
    struct Typed {
        const char* input;
        QString keys;
    };
    const Typed typed[] = {{"ED_PART_CD", u"PART-1"_s}, {"ED_PROC_ID", u"KIM"_s},
                           {"CB_PROC_MEMO", u"pump check"_s}, {"ME_END_DT2", u"1100"_s}};
    for (const Typed& t : typed) {
        s->findChild<QWidget*>(QString::fromLatin1(t.input))->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), t.keys);
    }
    const char* const shown[] = {"ED_PART_CD", "ED_PROC_ID", "CB_PROC_MEMO", "ED_DLY_CODE", "ME_END_DT2",
                                 "CB_PROC_NM"};
    const auto inputs = [&] {
        QStringList out{label("ST_PART_NM")};
        for (const char* name : shown)
            out << InputText::of(s->findChild<QWidget*>(QString::fromLatin1(name)));
        return out;
    };
    const QStringList entry = inputs();
    EXPECT_EQ(entry, (QStringList{u"전기"_s, u"PART-1"_s, u"KIM"_s, u"pump check"_s, u"0"_s, u"11:00"_s,
                                  u"완료"_s}));
    order(Day, 2, u"09:40"_s); // received meanwhile on another PC

    s->Timer3Timer(); // the refresh, as its timer fires it
    EXPECT_EQ(seqs(s->pendingRows()), (QStringList{u"1"_s, u"2"_s}));
    ASSERT_EQ(dialogs().messages().size(), 2); // and the alarm rang for the two pending orders
    EXPECT_EQ(dialogs().messages().last().caption, u" 접수된 작업내용 확인 "_s);
    EXPECT_EQ(inputs(), entry);

    order(Day.addDays(1), 1, u"08:00"_s);
    clock = QDateTime(Day.addDays(1), QTime(0, 2, 1));
    s->Timer1Timer(); // the night's roll to the new day
    EXPECT_EQ(mask("ME_ACCP_DATE")->maskText(), u"2026-03-06"_s);
    EXPECT_EQ(seqs(s->pendingRows()), QStringList{u"1"_s});
    EXPECT_EQ(inputs(), entry);
}

} // namespace
