// The pending-work alarm with an injected clock and a recording sound: ringing and asking,
// the periods, the refresh, the night's day roll and the guard against stacked boxes.
#include "common/alarms/PendingAlarm.h"
#include "common/alarms/AlarmClock.h"
#include "common/base/MaskEdit.h"
#include "platform/Sound.h"
#include "support/ZovekFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QWidget>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The clock starts on this day, and orders and the shown day default to it, so an order counts as
// another day's only when a test passes another date.
const QDate Day(2026, 3, 5);

// Scripted answers that note each box in the sound's log (and whether the sound played while it
// was open), and can run something while a box is open.
class RingDialogs : public Dialogs::ScriptedDialogs {
public:
    // The sound is borrowed and must not be null: message() writes to its log for each box.
    explicit RingDialogs(Sound::RecordingSound* s) : sound(s) {}
    // The box is logged and the sound sampled before whileOpen runs and before the base class
    // gives the answer. A stop caused by the answer therefore lands after "box" in the log, and
    // playingWhileAsked shows the state at the moment of asking.
    int message(const Dialogs::Box& box) override {
        sound->calls << Sound::RecordingSound::Call{u"box"_s, box.caption};
        playingWhileAsked << sound->isPlaying();
        if (whileOpen)
            whileOpen();
        return ScriptedDialogs::message(box);
    }
    Sound::RecordingSound* sound;
    QList<bool> playingWhileAsked;
    std::function<void()> whileOpen;
};

// One shared constant object, handed out by reference. A test that needs other settings copies it
// first, as the fixed-period test does.
const PendingAlarmDecl& workDecl() {
    static const PendingAlarmDecl d{.categoryCombo = "CB_ACCP_NM",
                                    .categoryColumn = "ACCP_NM",
                                    .dateColumn = "ACCP_DATE",
                                    .firstLine = u"  예방 점검계획 및 설정된 항목의 작업시간입니다.!!! "_s};
    return d;
}

// Fixture that drives one alarm by hand: a test sets the clock, calls tick() and reads what the
// recording sound, the scripted boxes and the hooks noted. No real time passes and no event loop
// has to run.
class PendingAlarmTest : public ZovekFixture {
protected:
    // The sound is made before the dialogs, which need its pointer. Both raw pointers are taken
    // before the move, since a moved-from unique_ptr is null.
    void SetUp() override {
        ZovekFixture::SetUp();
        auto s = std::make_unique<Sound::RecordingSound>();
        sound = s.get();
        Sound::install(std::move(s));
        auto d = std::make_unique<RingDialogs>(sound);
        boxes = d.get();
        Dialogs::install(std::move(d));
        clock = QDateTime(Day, QTime(10, 0, 0));
        // The alarm reads the member through this lambda, so assigning to clock is all it takes to
        // move time. The lambda holds this and has to be unset before the fixture goes.
        AlarmClock::setClock([this] { return clock; });
        screen.resize(600, 300);
        list = new QTableView(&screen);
        list->setModel(&rows);
    }
    // The alarm goes first, while the clock and the recording sound are still installed: ending it
    // silences a sound that is still looping.
    void TearDown() override {
        alarm.reset();
        AlarmClock::setClock({});
        Sound::install(nullptr);
        ZovekFixture::TearDown();
    }
    // Writes to the table only. The alarm walks the rows of the opened list, so a new order counts
    // from the next openList() or refresh.
    void addOrder(int seq, const QString& category, const QDate& day = Day,
                  const QString& state = u"미처리"_s) {
        exec(u"INSERT INTO TF_WK_INOUT (ACCP_DATE, ACCP_SEQ, RPI_CODE, PART_CD, EQJOB_CD, DLY_CODE, PROC_NM, "
             u"ACCP_NM) "
             "VALUES (?, ?, 'RPI-1', 'PART-0', 'EQJOB-0', 'DLY-0', ?, ?)"_s,
             {day, seq, state, category});
    }
    // The pending list as the screens open it.
    void openList() {
        QSqlQuery q = DM->newQuery();
        // ACCP_SEQ has to stay the first column because currentSeq() reads column 0, and the
        // ordering decides which order rings first. A failed assertion leaves this helper only:
        // the model keeps its former query and the test runs on.
        ASSERT_TRUE(
            DM->OpenQuery(q, u"SELECT ACCP_SEQ, ACCP_DATE, ACCP_NM FROM TF_WK_INOUT WHERE PROC_NM = '미처리' "
                             "ORDER BY ACCP_DATE, ACCP_SEQ"_s));
        rows.setQuery(std::move(q));
    }
    // Four bytes are no playable sound, but the tests need no more than a file that exists under
    // the right name.
    void placeSound(const QString& name) {
        QFile f(programDir() + u"/"_s + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF");
    }
    // Set the clock before calling this, as the alarm's times count from its creation: created at
    // 10:00:00, it first refreshes at 10:00:01. The refresh hook reopens the list as a screen
    // would, while the roll hook only notes the date and leaves shownDay as it is.
    void create(const PendingAlarmDecl& decl = workDecl()) {
        openList();
        PendingAlarm::Hooks hooks{list, [this] { return shownDay; },
                                  [this] {
                                      ++refreshes;
                                      openList();
                                  },
                                  [this](const QDate& d) { rolls << d; }};
        alarm = std::make_unique<PendingAlarm>(decl, hooks, &screen);
    }
    // Category, sound and period chosen.
    void arm(const QString& category = u"민원"_s, const QString& wmp = u"WMP1"_s,
             const QString& period = u"10초"_s) {
        // Choosing the period starts its count at the clock's present time, so 10초 chosen at
        // 10:00:00 gives a check at 10:00:10. An empty period leaves the periodic check off, and
        // the period box is null when the declaration offers no choice.
        alarm->categoryCombo()->setEditText(category);
        alarm->soundCombo()->setCurrentText(wmp);
        if (alarm->periodCombo())
            alarm->periodCombo()->setCurrentText(period);
    }
    // The clock moves before the tick that reads it. Times between two calls get no tick at all,
    // which is how the tests imitate a busy screen.
    void tickAt(const QTime& t, const QDate& d = Day) {
        clock = QDateTime(d, t);
        alarm->tick();
    }
    QStringList log() const {
        QStringList out;
        for (const auto& c : sound->calls)
            out << c.kind;
        return out;
    }
    // Gives 0 when no row is current: row -1 makes an invalid index, whose empty data converts to
    // 0.
    int currentSeq() const { return rows.index(list->currentIndex().row(), 0).data().toInt(); }

    Sound::RecordingSound* sound = nullptr;
    RingDialogs* boxes = nullptr;
    QDateTime clock;
    QWidget screen;
    QTableView* list = nullptr;
    QSqlQueryModel rows;
    // The day filter the alarm asks for through its hook, as text. Orders of other dates stay
    // silent.
    QString shownDay = Day.toString(u"yyyy-MM-dd"_s);
    int refreshes = 0;
    QList<QDate> rolls;
    // Declared last, so it is destroyed before the screen, list and model it works on, even if
    // TearDown() did not get to reset it.
    std::unique_ptr<PendingAlarm> alarm;
};

TEST_F(PendingAlarmTest, TwoMatchingOrdersRingOneAfterTheOtherUntilBothAreAnswered) {
    placeSound(u"WMP1.WAV"_s);
    addOrder(1, u"민원"_s);
    addOrder(2, u"점검"_s);                  // another category
    addOrder(3, u"민원"_s, Day.addDays(-1)); // another day
    addOrder(4, u"민원"_s);
    addOrder(5, u"민원"_s, Day, u"완료"_s); // completed: not in the pending list
    create();
    arm();
    QList<int> ringing;
    boxes->whileOpen = [&] { ringing << currentSeq(); };
    boxes->answers << Dialogs::Yes << Dialogs::Yes;
    // The 10-second check is not due before 10:00:10, so this ring comes from the refresh. The
    // list holds orders 3, 1, 2 and 4 in that sequence, and the walk passes over 3 for its date
    // and 2 for its category.
    tickAt(QTime(10, 0, 1)); // the first refresh checks
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(log(), (QStringList{u"loop"_s, u"box"_s, u"stop"_s, u"loop"_s, u"box"_s, u"stop"_s}));
    EXPECT_EQ(ringing, (QList<int>{1, 4}));
    EXPECT_EQ(boxes->playingWhileAsked, (QList<bool>{true, true}));
    EXPECT_TRUE(sound->calls.first().path.endsWith(u"/WMP1.WAV"_s));
    const Dialogs::Box box = boxes->messages().first();
    EXPECT_EQ(box.caption, u" 접수된 작업내용 확인 "_s);
    EXPECT_EQ(
        box.text,
        u"  예방 점검계획 및 설정된 항목의 작업시간입니다.!!! \r\n  알람을 종료하려면 [예(Y)]를 선택하세요. "
        "\r\n  [잠간].!!! [아니오(N)]를 선택하면 알람이 계속 울립니다."_s);
    EXPECT_EQ(box.icon, Dialogs::Icon::Question);
    EXPECT_EQ(box.buttons, Dialogs::Yes | Dialogs::No);
    EXPECT_FALSE(sound->playing);

    // The ring stopped the periodic check: nothing more until the refresh.
    EXPECT_FALSE(alarm->nextCheck().isValid());
    // Runs from 10:00:02 to 10:09:57, well past the 10:00:10 check that was pending before the
    // ring and just short of the refresh at 10:10:01.
    for (int s = 2; s <= 600; s += 7)
        tickAt(QTime(10, 0, 0).addSecs(s));
    EXPECT_EQ(boxes->records.size(), 2);
    // One No is enough although two orders match: it ends the walk at order 1, so the count rises
    // from 2 to 3 and not to 4.
    boxes->answers << Dialogs::No;
    tickAt(QTime(10, 10, 1)); // the next refresh, ten minutes after the first
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(boxes->records.size(), 3);
}

TEST_F(PendingAlarmTest, NoEndsTheWalkWithTheSoundLoopingUntilTheScreenCloses) {
    placeSound(u"WMP1.WAV"_s);
    addOrder(1, u"민원"_s);
    addOrder(2, u"민원"_s);
    create();
    arm();
    boxes->answers << Dialogs::No;
    // The first refresh and the 10-second check are both due at this tick, yet only one box opens.
    tickAt(QTime(10, 0, 10));
    EXPECT_EQ(log(), (QStringList{u"loop"_s, u"box"_s}));
    EXPECT_TRUE(sound->playing);
    EXPECT_EQ(currentSeq(), 1); // the row answered with No stays current
    // A new period choice checks again one period later and rings again.
    alarm->periodCombo()->setCurrentText(u"20초"_s);
    tickAt(QTime(10, 0, 29));
    EXPECT_EQ(boxes->records.size(), 1);
    // Yes moves the walk on from order 1 and No ends it at order 2: two more boxes, three in all,
    // with row 2 left current and the sound looping.
    boxes->answers << Dialogs::Yes << Dialogs::No;
    tickAt(QTime(10, 0, 30));
    EXPECT_EQ(boxes->records.size(), 3);
    EXPECT_EQ(currentSeq(), 2);
    alarm.reset(); // closing the screen silences it
    EXPECT_FALSE(sound->playing);
}

TEST_F(PendingAlarmTest, WithoutAPeriodOnlyTheRefreshChecks) {
    placeSound(u"WMP1.WAV"_s);
    addOrder(1, u"민원"_s);
    create();
    EXPECT_EQ(alarm->nextRefresh(), QDateTime(Day, QTime(10, 0, 1)));
    arm(u"민원"_s, u"WMP1"_s, {});
    EXPECT_EQ(alarm->periodMs(), 0);
    EXPECT_FALSE(alarm->nextCheck().isValid());
    struct Tick {
        QTime at;
        int refreshes, boxes;
    };
    // Each refresh is timed from the tick that did the last one, not from a fixed grid. The late
    // refresh at 10:20:09 puts the next at 10:30:09, so 10:30:08 still does nothing.
    const Tick ticks[] = {{QTime(10, 0, 0), 0, 0},
                          {QTime(10, 0, 1), 1, 1},
                          {QTime(10, 5, 0), 1, 1},
                          {QTime(10, 10, 0), 1, 1},
                          {QTime(10, 10, 1), 2, 2},
                          {QTime(10, 10, 2), 2, 2},
                          // a busy GUI missed 10:20:01: the next tick still refreshes
                          {QTime(10, 20, 9), 3, 3},
                          {QTime(10, 30, 8), 3, 3},
                          {QTime(10, 30, 9), 4, 4}};
    for (const Tick& t : ticks) {
        // Queued for every tick, also those that open no box. The leftovers do no harm, as all the
        // answers are the same.
        boxes->answers << Dialogs::Yes;
        tickAt(t.at);
        EXPECT_EQ(refreshes, t.refreshes) << t.at.toString().toStdString();
        EXPECT_EQ(boxes->records.size(), t.boxes) << t.at.toString().toStdString();
    }
}

TEST_F(PendingAlarmTest, PeriodsCountFromTheirChoice) {
    addOrder(1, u"민원"_s);
    create();
    arm(u"민원"_s, u"WMP1"_s, u"30초"_s); // no sound file: silence, no box
    EXPECT_EQ(alarm->periodMs(), 30000);
    EXPECT_EQ(alarm->nextCheck(), QDateTime(Day, QTime(10, 0, 30)));
    // The offered periods rise in steps of ten seconds from 10초, so the entry at index 2 must give
    // 30000 ms. A text that is not offered gives 0, the same as no period.
    for (const QString& p : PendingAlarm::periods())
        EXPECT_EQ(PendingAlarm::periodMs(p), (PendingAlarm::periods().indexOf(p) + 1) * 10000)
            << p.toStdString();
    EXPECT_EQ(PendingAlarm::periodMs(u"2분"_s), 0);
    tickAt(QTime(10, 0, 30));
    EXPECT_EQ(alarm->nextCheck(), QDateTime(Day, QTime(10, 1, 0))); // no ring: the check repeats
    EXPECT_TRUE(sound->calls.isEmpty());
    EXPECT_TRUE(boxes->records.isEmpty());
}

// A pending list whose statement failed is closed: its checks find nothing to walk and show no
// box, tick after tick, until a refresh opens it again.
TEST_F(PendingAlarmTest, ClosedListRingsNothingAndSaysNothing) {
    placeSound(u"WMP1.WAV"_s);
    addOrder(1, u"민원"_s);
    create();
    arm();
    QSqlQuery bad = DM->newQuery();
    EXPECT_FALSE(DM->OpenQuery(bad, u"SELECT NO_SUCH_COLUMN FROM TF_WK_INOUT"_s));
    rows.setQuery(std::move(bad));
    // Calls check() directly because a tick would also run the refresh due since 10:00:01, whose
    // hook would reopen the list and hide the case under test.
    for (int s = 10; s <= 40; s += 10) {
        clock = QDateTime(Day, QTime(10, 0, 0).addSecs(s));
        alarm->check();
    }
    EXPECT_TRUE(boxes->records.isEmpty());
    EXPECT_TRUE(sound->calls.isEmpty());
    boxes->answers << Dialogs::Yes;
    alarm->refresh();
    EXPECT_EQ(boxes->records.size(), 1);
}

TEST_F(PendingAlarmTest, SoundFilesOfListedEntriesOnly) {
    struct Case {
        QString entry;
        QStringList files;
        QString found; // file name found, empty for silence
    };
    const QList<Case> cases{
        {u"WMP1"_s, {u"WMP1.WAV"_s}, u"WMP1.WAV"_s},
        {u"WMP10"_s, {u"wmp10.wav"_s}, u"wmp10.wav"_s}, // letter case of the file does not matter
        {u"WMP.WAV"_s, {u"WMP.WAV"_s}, u"WMP.WAV"_s},   // no second ".WAV"
        {u"WMP.WAV"_s, {u"WMP.WAV.WAV"_s}, QString()},
        {u"WMP5"_s, {u"WMP1.WAV"_s}, QString()},    // missing file
        {QString(), {u".WAV"_s}, QString()},        // nothing chosen
        {u"../WMP1"_s, {u"WMP1.WAV"_s}, QString()}, // not an entry of the list
        {u"WMP11"_s, {u"WMP11.WAV"_s}, QString()},
    };
    for (const Case& c : cases) {
        for (const QString& f : c.files)
            placeSound(f);
        const QString file = AlarmBox::soundFile(c.entry, PendingAlarm::sounds());
        // Silence is an empty path, whose file name is empty too, so one comparison covers both
        // outcomes.
        EXPECT_EQ(QFileInfo(file).fileName(), c.found) << c.entry.toStdString();
        if (!file.isEmpty()) {
            EXPECT_EQ(QFileInfo(file).absolutePath(), QFileInfo(programDir()).absoluteFilePath());
        }
        // Each case must start without the files of the one before: a WMP.WAV left by the third
        // case would be found by the fourth, which expects silence.
        for (const QString& f : c.files)
            QFile::remove(programDir() + u"/"_s + f);
    }
}

TEST_F(PendingAlarmTest, DayRollsOnceANightWhenTheClockHasReachedTwoMinutesPastMidnight) {
    // Created after this day's 00:02:00 has passed, so the first roll due is that of the next
    // night.
    clock = QDateTime(Day, QTime(23, 59, 58));
    create();
    const QDate d2 = Day.addDays(1), d3 = Day.addDays(2);
    struct Tick {
        QDate day;
        QTime at;
        int rolls;
    };
    // The roll needs the clock to have reached 00:02:00 on a day not yet rolled. A tick at
    // 00:02:07 therefore still counts, and later ticks of that day do not.
    const Tick ticks[] = {{Day, QTime(23, 59, 59), 0},
                          {d2, QTime(0, 0, 0), 0},
                          {d2, QTime(0, 1, 59), 0},
                          {d2, QTime(0, 2, 0), 1},
                          {d2, QTime(0, 2, 1), 1},
                          {d2, QTime(12, 0, 0), 1},
                          // no tick fell on 00:02:00 of the next night: the next one rolls
                          {d3, QTime(0, 1, 59), 1},
                          {d3, QTime(0, 2, 7), 2},
                          {d3, QTime(23, 0, 0), 2}};
    for (const Tick& t : ticks) {
        tickAt(t.at, t.day);
        EXPECT_EQ(rolls.size(), t.rolls)
            << t.day.toString().toStdString() << " " << t.at.toString().toStdString();
    }
    EXPECT_EQ(rolls, (QList<QDate>{d2, d3}));
    // The clock fields follow every tick.
    EXPECT_EQ(screen.findChild<QLabel*>(u"ST_CHN_DT"_s)->text(),
              d3.toString(u"yyyy-MM-dd"_s) + u" 23:00:00"_s);
    EXPECT_EQ(alarm->changeTime(), d3.toString(u"yyyy-MM-dd"_s) + u" 23:00:00"_s);
    EXPECT_EQ(screen.findChild<MaskEdit*>(u"ME_NowTime"_s)->maskText(), u"23:00:00"_s);

    // A screen opened after 00:02:00 does not roll that day.
    alarm.reset();
    rolls.clear();
    // Back to the first day at ten in the morning, set before create() so that the new alarm takes
    // 00:02:00 as already passed.
    clock = QDateTime(Day, QTime(10, 0, 0));
    create();
    tickAt(QTime(10, 0, 5));
    EXPECT_TRUE(rolls.isEmpty());
}

TEST(ReachedScheduleTest, HourlyAtItsMinuteAndSecondOncePerHour) {
    // For an hourly schedule only the minute and second of the time count: it is due from five
    // minutes past each hour.
    ReachedSchedule s(ReachedSchedule::Every::Hour, QTime(0, 5, 0));
    const QDate d(2026, 3, 5);
    s.start(QDateTime(d, QTime(12, 30, 0))); // hour 12 has passed its advice minute
    struct Tick {
        QTime at;
        bool due;
    };
    // A late tick still counts for its own hour, as at 14:05:03, but a missed hour is not made up.
    // Nothing ticks between 15:05:00 and 16:05:00, and 16:30:00 is due once, for hour 16.
    const Tick ticks[] = {{QTime(12, 40, 0), false}, {QTime(13, 4, 59), false},  {QTime(13, 5, 0), true},
                          {QTime(13, 5, 1), false},  {QTime(13, 59, 59), false}, {QTime(14, 5, 3), true},
                          {QTime(15, 0, 0), false},  {QTime(16, 30, 0), true}};
    for (const Tick& t : ticks)
        EXPECT_EQ(s.due(QDateTime(d, t.at)), t.due) << t.at.toString().toStdString();
}

TEST_F(PendingAlarmTest, NothingStartsWhileAnAlarmBoxIsOpen) {
    placeSound(u"WMP1.WAV"_s);
    addOrder(1, u"민원"_s);
    clock = QDateTime(Day, QTime(0, 1, 0));
    create();
    arm(u"민원"_s, u"WMP1"_s, {});
    tickAt(QTime(0, 1, 1)); // the first refresh rings
    ASSERT_EQ(boxes->records.size(), 1);
    ASSERT_EQ(refreshes, 1);
    // While the next box is open the clock runs past the roll and the next refresh.
    alarm->periodCombo()->setCurrentText(u"10초"_s);
    // Counts the boxes opened from here on. If the inner tick wrongly opened one, the count would
    // already be 2 when the outer tick returns.
    int openTicks = 0;
    boxes->whileOpen = [&] {
        if (openTicks++ > 0)
            return; // the inner tick must not open a box of its own
        EXPECT_TRUE(AlarmBox::isOpen());
        // 00:12:00 lies past both the roll at 00:02:00 and the refresh due at 00:11:01, ten
        // minutes after the first. Both have to wait while the box is open, but the clock field
        // still moves on.
        tickAt(QTime(0, 12, 0));
        EXPECT_EQ(rolls.size(), 0);
        EXPECT_EQ(refreshes, 1);
        EXPECT_EQ(screen.findChild<MaskEdit*>(u"ME_NowTime"_s)->maskText(), u"00:12:00"_s);
    };
    boxes->answers << Dialogs::Yes;
    tickAt(QTime(0, 1, 11));
    EXPECT_EQ(openTicks, 1);
    EXPECT_FALSE(AlarmBox::isOpen());
    // Closed: the next tick rolls and refreshes, and the refresh's check rings.
    boxes->answers << Dialogs::Yes;
    // Nothing held back is lost: the roll gets the clock's date, and the refresh rings order 1
    // again, which makes the second counted box.
    tickAt(QTime(0, 12, 1));
    EXPECT_EQ(rolls, QList<QDate>{Day});
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(openTicks, 2);
}

TEST_F(PendingAlarmTest, FixedPeriodChecksEveryTenSecondsUntilTheFirstRing) {
    // A copy, since the shared declaration is constant and serves the other tests.
    PendingAlarmDecl decl = workDecl();
    decl.choosePeriod = false;
    decl.startSound = u"WMP1"_s;
    placeSound(u"WMP1.WAV"_s);
    create(decl);
    EXPECT_EQ(alarm->periodCombo(), nullptr);
    EXPECT_EQ(alarm->soundCombo()->currentText(), u"WMP1"_s);
    // With no period to choose, checking starts by itself one second after creation and then
    // repeats ten seconds after each check that did not ring.
    EXPECT_EQ(alarm->nextCheck(), QDateTime(Day, QTime(10, 0, 1)));
    alarm->categoryCombo()->setEditText(u"민원"_s);
    tickAt(QTime(10, 0, 1));
    EXPECT_EQ(alarm->nextCheck(), QDateTime(Day, QTime(10, 0, 11)));
    addOrder(1, u"민원"_s);
    // The next refresh is only due at 10:10:01, so the list is reopened here for the check at
    // 10:00:11 to see the new order.
    openList();
    boxes->answers << Dialogs::Yes;
    tickAt(QTime(10, 0, 11));
    EXPECT_EQ(boxes->records.size(), 1);
    EXPECT_FALSE(alarm->nextCheck().isValid());
}

} // namespace
