/*
 * Checks the advice the hour graphs give once an hour: at a set minute the screen queries again,
 * compares the hour with the same hour a year before, and shows a box that calls for the saving or
 * the normal mode, with a beep and a looping alarm. No test waits for real time. The fixture puts
 * its own clock under the screens, and at() moves it and calls tick(). Sounds and boxes go into
 * one log, so their order can be compared.
 */
#include "PeriodRows.h"
#include "core/DM.h"
#include "metering/EOP1035.h"
#include "metering/FEG1035.h"
#include "platform/SettingsFile.h"
#include "platform/SettingsNotifier.h"
#include "platform/Sound.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

// Scripted answers that note each box in the sound's log, and can run something while a box is
// open.
class RingDialogs : public Dialogs::ScriptedDialogs {
public:
    // Keeps a plain pointer to the recorder, which is owned elsewhere and has to outlive the
    // boxes.
    explicit RingDialogs(Sound::RecordingSound* s) : sound(s) {}
    int message(const Dialogs::Box& box) override {
        // Noted before the box is answered, so in the log it stands between the start of the alarm
        // and its stop.
        sound->calls << Sound::RecordingSound::Call{u"box"_s, box.text};
        // The callback is taken out before it runs. It may tick the clock and so bring up another
        // box, which would otherwise run the same callback again without end.
        if (whileOpen)
            std::exchange(whileOpen, {})();
        return ScriptedDialogs::message(box);
    }
    Sound::RecordingSound* sound;
    std::function<void()> whileOpen;
};

class HourAdviceTest : public PeriodFixture {
protected:
    void SetUp() override {
        PeriodFixture::SetUp();
        auto s = std::make_unique<Sound::RecordingSound>();
        // The plain pointer is taken before the move, after which the installed slot owns the
        // recorder. The dialogs below are handled the same way.
        sound = s.get();
        Sound::install(std::move(s));
        auto d = std::make_unique<RingDialogs>(sound);
        boxes = d.get();
        Dialogs::install(std::move(d));
        // The lambda reads the member at each call, so a test changes the time by assigning clock
        // alone.
        AlarmClock::setClock([this] { return clock; });
    }
    void TearDown() override {
        PeriodFixture::TearDown();
        Sound::install(nullptr);
    }
    // The energy screen opened at `at` with the advice minute in its file and the first sound chosen.
    TFEG1035_F* open(const QDateTime& at, const QString& minute = u"05:00"_s) {
        // Time and minute are set before the screen is made, because it shows both as soon as it
        // opens.
        clock = at;
        SettingsFile::writeLine(u"ElcGrpOut.TXT"_s, minute);
        auto* s = Screens::showOrCreate<TFEG1035_F>();
        child<QComboBox>(s, u"CB_WMP"_s)->setCurrentText(u"WMP1"_s);
        return s;
    }
    // Jumps straight to the given time; the ticks in between do not happen, just as if the program
    // had been busy.
    void at(HourGraph* s, const QTime& t, const QDate& day = {2024, 5, 10}) {
        clock = QDateTime(day, t);
        s->advice()->tick();
    }
    // One entry for each call, its kind alone; for a box the text follows, which RingDialogs put
    // in the path's place.
    QStringList log() const {
        QStringList out;
        for (const auto& c : sound->calls)
            out << c.kind + (c.kind == u"box"_s ? u":"_s + c.path : QString());
        return out;
    }
    // An empty file is enough: the recorder plays nothing, and the screen looks for the file
    // before it starts the alarm.
    QString wav() const {
        const QString path = QDir(programDir()).filePath(u"WMP1.WAV"_s);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        return path;
    }
    QDateTime clock;
    Sound::RecordingSound* sound = nullptr;
    RingDialogs* boxes = nullptr;
};

TEST_F(HourAdviceTest, Messages) {
    struct Case {
        bool hours;
        int hour;
        bool saving;
        QString text;
    };
    HourAdviceDecl energy;
    energy.amount = u"사용량"_s;
    HourAdviceDecl operating;
    operating.amount = u"가동시간"_s;
    // At these hours the normal advice closes the hour with "[" instead of "]". The saving advice
    // is not affected, as the two cases for hour 10 show.
    operating.openLabelHours = {6, 10};
    // The texts are compared to the last blank: the advice for hours 3 and 9 starts without one,
    // that for 0, 6, 10 and 13 with one.
    const QList<Case> cases{
        {false, 13, true,
         u" 당년도 2024-05-10 [13시] 본관 사용량이 전년도보다 같거나 많으므로 절약모드로 전환하십시요."_s},
        {false, 13, false,
         u" 당년도 2024-05-10 [13시] 본관 사용량이 전년도보다 적으므로 정상모드로 전환하십시요."_s},
        {false, 3, false,
         u"당년도 2024-05-10 [03시] 본관 사용량이 전년도보다 적으므로 정상모드로 전환하십시요."_s},
        {false, 9, true,
         u"당년도 2024-05-10 [09시] 본관 사용량이 전년도보다 같거나 많으므로 절약모드로 전환하십시요."_s},
        {false, 6, false,
         u" 당년도 2024-05-10 [06시] 본관 사용량이 전년도보다 적으므로 정상모드로 전환하십시요."_s},
        {true, 6, false,
         u" 당년도 2024-05-10 [06시[ 본관 가동시간이 전년도보다 적으므로 정상모드로 전환하십시요."_s},
        {true, 10, false,
         u" 당년도 2024-05-10 [10시[ 본관 가동시간이 전년도보다 적으므로 정상모드로 전환하십시요."_s},
        {true, 10, true,
         u" 당년도 2024-05-10 [10시] 본관 가동시간이 전년도보다 같거나 많으므로 절약모드로 전환하십시요."_s},
        {true, 0, false,
         u" 당년도 2024-05-10 [00시] 본관 가동시간이 전년도보다 적으므로 정상모드로 전환하십시요."_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            HourAdvice::message(c.hours ? operating : energy, c.hour, u"2024-05-10"_s, u"본관"_s, c.saving),
            c.text)
            << c.hour;
}

TEST_F(HourAdviceTest, OnceAnHourAfterAFreshQuery) {
    const QString path = wav();
    auto* s = open({{2024, 5, 10}, {0, 3, 0}});
    EXPECT_EQ(child<MaskEdit>(s, u"ElcGrpOut"_s)->maskText(), u"05:00"_s);
    EXPECT_EQ(child<MaskEdit>(s, u"ME_NowTime"_s)->maskText(), u"00:03:00"_s);
    // Nothing due: the clock alone, no statement.
    const quint64 before = DM->statementCount();
    // One second before the minute 05:00 is reached.
    at(s, {3, 4, 59});
    EXPECT_EQ(child<MaskEdit>(s, u"ME_NowTime"_s)->maskText(), u"03:04:59"_s);
    EXPECT_EQ(DM->statementCount(), before);
    EXPECT_TRUE(sound->calls.isEmpty());

    const QString saving = u" 사용량이 전년도보다 같거나 많으므로 절약모드로 전환하십시요."_s;
    const QString normal = u" 사용량이 전년도보다 적으므로 정상모드로 전환하십시요."_s;
    struct Case {
        QTime tick;
        QString text; // empty: no advice
    };
    // An equal amount calls for saving, so 0 against 0 does too, while 14 against 20 is less and
    // calls for the normal mode. The tick at 13:05:02 shows that a due second may be missed, and
    // 13:59:00 falls in an hour already advised.
    const QList<Case> cases{
        {{3, 5, 0}, u"당년도 2024-05-10 [03시] "_s + saving},   // 0 against 0
        {{3, 5, 1}, {}},                                        // once an hour
        {{9, 5, 0}, u"당년도 2024-05-10 [09시] "_s + saving},   // 12 against 0
        {{10, 5, 0}, u" 당년도 2024-05-10 [10시] "_s + normal}, // 14 against 20
        {{13, 5, 2}, u" 당년도 2024-05-10 [13시] "_s + saving}, // the exact second skipped
        {{13, 59, 0}, {}},
    };
    for (const Case& c : cases) {
        sound->calls.clear();
        const quint64 count = DM->statementCount();
        at(s, c.tick);
        if (c.text.isEmpty()) {
            EXPECT_TRUE(sound->calls.isEmpty()) << c.tick.toString().toStdString();
            EXPECT_EQ(DM->statementCount(), count);
            continue;
        }
        // A fresh query, the beep, the alarm looping while the box is open, stopped after.
        EXPECT_EQ(DM->statementCount() - count, 2u);
        EXPECT_EQ(log(), (QStringList{u"beep"_s, u"loop"_s, u"box:"_s + c.text, u"stop"_s}))
            << c.tick.toString().toStdString();
        // Entry 1 is the loop; it must play the file that belongs to the sound chosen in CB_WMP.
        EXPECT_EQ(sound->calls.value(1).path, path);
    }
    EXPECT_EQ(boxes->messages().value(0).caption, Dialogs::applicationTitle());
}

TEST_F(HourAdviceTest, BoxesNeverStackAndTheDaysRoll) {
    wav();
    auto* s = open({{2024, 5, 10}, {23, 0, 0}}, u"01:30"_s);
    // A box left open past the next hour's minute: no second box; that hour's advice comes once
    // the box has closed.
    boxes->whileOpen = [&] { at(s, {0, 1, 30}, {2024, 5, 11}); };
    at(s, {23, 1, 30});
    EXPECT_EQ(boxes->texts().size(), 1);
    // The hour 00 advice came before the roll: still the previous pair of days.
    at(s, {0, 1, 31}, {2024, 5, 11});
    // Fatal, because the next line reads the second text.
    ASSERT_EQ(boxes->texts().size(), 2);
    EXPECT_TRUE(boxes->texts()[1].contains(u"2024-05-10 [00시]"_s)) << boxes->texts()[1].toStdString();
    // The roll at or after 00:02:00, once.
    const quint64 before = DM->statementCount();
    // Three seconds late on purpose. Both dates move on by one day and the graph is queried again.
    at(s, {0, 2, 3}, {2024, 5, 11});
    EXPECT_EQ(child<MaskEdit>(s, u"ME_MT_Date1"_s)->maskText(), u"2023-05-11"_s);
    EXPECT_EQ(child<MaskEdit>(s, u"ME_MT_Date2"_s)->maskText(), u"2024-05-11"_s);
    EXPECT_EQ(DM->statementCount() - before, 2u);
    at(s, {0, 2, 4}, {2024, 5, 11});
    at(s, {0, 30, 0}, {2024, 5, 11});
    // Counted from the same start as above, so it is still the two statements of the one roll.
    EXPECT_EQ(DM->statementCount() - before, 2u);
    EXPECT_EQ(boxes->texts().size(), 2);
}

TEST_F(HourAdviceTest, OffMissingSoundEmptyGridAndReload) {
    auto* s = open({{2024, 5, 10}, {0, 3, 0}});
    // "Off": no advice, not even after turning it on later in the hour.
    s->findChild<QWidget*>(u"RG_SORTITEM"_s)->findChildren<QRadioButton*>()[1]->setChecked(true);
    at(s, {3, 5, 0});
    s->findChild<QWidget*>(u"RG_SORTITEM"_s)->findChildren<QRadioButton*>()[0]->setChecked(true);
    at(s, {3, 6, 0});
    EXPECT_TRUE(sound->calls.isEmpty());
    // "On" again: advice with the beep alone while the sound file is missing.
    at(s, {4, 5, 0});
    EXPECT_EQ(log().value(0), u"beep"_s);
    EXPECT_EQ(log().value(1).left(4), u"box:"_s);
    EXPECT_EQ(log().size(), 2);

    // The time dialog's reload takes effect at once; a typed minute holds until then.
    SettingsFile::writeLine(u"ElcGrpOut.TXT"_s, u"20:00"_s);
    child<MaskEdit>(s, u"ElcGrpOut"_s)->setMaskText(u"10:00"_s);
    sound->calls.clear();
    // Hour 4 already had its advice at 04:05. With 10:00 typed in since, it is given again at
    // 04:10, so a changed minute makes the hour due anew.
    at(s, {4, 10, 0});
    EXPECT_EQ(log().size(), 2);
    // Names the file that changed; the screen reads it again and 20:00 replaces the typed 10:00.
    // Hence nothing at 05:10, but advice at 05:20.
    SettingsNotifier::notify(u"ElcGrpOut.TXT"_s);
    EXPECT_EQ(child<MaskEdit>(s, u"ElcGrpOut"_s)->maskText(), u"20:00"_s);
    sound->calls.clear();
    at(s, {5, 10, 0});
    EXPECT_TRUE(sound->calls.isEmpty());
    at(s, {5, 20, 0});
    EXPECT_EQ(log().size(), 2);

    // A malformed or missing minute: no advice.
    for (const QString& minute : {u"7"_s, QString()}) {
        SettingsFile::writeLine(u"ElcGrpOut.TXT"_s, minute);
        child<QAbstractButton>(s, u"ElcOutOpen"_s)->click();
        sound->calls.clear();
        // Ticks through each minute of the hour, so a "7" taken for 07:00, or an empty line taken
        // for 00:00, would be noticed.
        for (int m = 0; m < 60; ++m)
            at(s, {6, m, 0});
        EXPECT_TRUE(sound->calls.isEmpty()) << minute.toStdString();
    }

    // A grid without numbers: its box, no alarm.
    SettingsFile::writeLine(u"ElcGrpOut.TXT"_s, u"05:00"_s);
    child<QAbstractButton>(s, u"ElcOutOpen"_s)->click();
    exec(u"DELETE FROM TF_ENG_USE"_s);
    // The grid still shows the old numbers after the delete. With both emptied, the query made for
    // the advice can't fill it again.
    s->graph().clearValues();
    sound->calls.clear();
    at(s, {7, 5, 0});
    // The box is the single entry: neither the beep nor the alarm was started.
    EXPECT_EQ(log(), QStringList{u"box:[07시] 사용량이 조회되지 않아 절약모드 안내를 할 수 없습니다."_s});
}

TEST_F(HourAdviceTest, OperatingHoursRollEarlierAndTheirLabels) {
    clock = QDateTime({2024, 5, 10}, {5, 0, 0});
    // This screen reads its minute from a file of its own; 00:30 is half a minute past the hour.
    SettingsFile::writeLine(u"EopGrpOut.TXT"_s, u"00:30"_s);
    auto* s = Screens::showOrCreate<TEOP1035_F>();
    periods(s, u"2023-05-10"_s, u"2024-05-10"_s, {}, u"ME_MT_Date1"_s, u"ME_MT_Date2"_s, u"CB_GEOP_NM"_s);
    at(s, {6, 0, 30});
    // 2 hours against 3.
    EXPECT_EQ(
        boxes->texts(),
        QStringList{u" 당년도 2024-05-10 [06시[  가동시간이 전년도보다 적으므로 정상모드로 전환하십시요."_s});
    // One minute past midnight is enough here, where the energy screen still kept the old pair of
    // days at 00:01:31.
    at(s, {0, 1, 0}, {2024, 5, 11});
    EXPECT_EQ(child<MaskEdit>(s, u"ME_MT_Date2"_s)->maskText(), u"2024-05-11"_s);
}

} // namespace
