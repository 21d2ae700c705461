/*
 * Drives the notice alarm with made-up times instead of waiting, and checks what is shown,
 * sounded, asked and stored. A test sets the switch and its time window, names a sound, passes a
 * time to Notices::tick, and then looks at the screen found through Screens, the calls kept in
 * m_sound and the boxes kept by the scripted dialogs. Switch, sound and period are state shared
 * inside Notices, so a second scenario within one test starts with Notices::reset. An answer other
 * than the default has to be queued before the tick that opens the box.
 */
#include "NoticeTestSupport.h"
#include "shell/Motice.h"
#include "shell/MoticeMenu.h"
#include "shell/NoticeAlarmPanel.h"
#include "shell/NoticeText.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QComboBox>

namespace {

// Scripted answers that also note each box in the sound's log, so the order of sound calls and
// boxes can be checked, and whether the sound was playing while the box was open.
class LoggingDialogs : public Dialogs::ScriptedDialogs {
public:
    explicit LoggingDialogs(Sound::RecordingSound* s) : sound(s) {}
    // Both notes are taken before the base class answers, so the log shows the box ahead of
    // anything the answer causes, such as the "stop" after Yes.
    int message(const Dialogs::Box& box) override {
        playingWhileAsked << sound->isPlaying();
        sound->calls << Sound::RecordingSound::Call{QStringLiteral("message"), box.caption};
        return ScriptedDialogs::message(box);
    }
    // Not owned; the fixture's m_sound is passed in and has to outlive the installed dialogs.
    Sound::RecordingSound* sound;
    QList<bool> playingWhileAsked;
};

class NoticeAlarmTest : public NoticeFixture {
protected:
    QStringList soundLog() const {
        QStringList out;
        for (const auto& c : m_sound->calls)
            out << c.kind;
        return out;
    }
    // Four bytes are enough because the tests check the path and the calls, not the audio. The
    // file is closed when f goes out of scope, so it is complete before the next tick. A failed
    // ASSERT leaves just this helper, not the calling test.
    void placeSound(const QString& fileName) {
        QFile f(programDir() + QLatin1Char('/') + fileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF");
    }
};

TEST_F(NoticeAlarmTest, SoundLoopsWhileQuestionIsOpenAndStopsOnYes) {
    auto d = std::make_unique<LoggingDialogs>(m_sound);
    // The raw pointer is taken before the move, since install receives the ownership and d is
    // empty afterwards.
    LoggingDialogs* log = d.get();
    Dialogs::install(std::move(d));
    placeSound(QStringLiteral("wmp3.wav")); // names match without regard to case
    setSwitch(QStringLiteral("TRUE"), QStringLiteral("09:00:00"), QStringLiteral("18:00:00"));
    Notices::setAlarmSound(QStringLiteral("WMP3"));

    Notices::tick(at(QStringLiteral("08:59:59"))); // not due yet: nothing
    EXPECT_TRUE(m_sound->calls.isEmpty());
    EXPECT_EQ(Screens::find<TMotice_F>(), nullptr);

    log->answers.enqueue(Dialogs::No);
    // The start of the window counts as inside it, and the first alarm does not wait for a period
    // to pass: 09:00:00 itself brings up the notice.
    Notices::tick(at(QStringLiteral("09:00:00")));
    ASSERT_NE(Screens::find<TMotice_F>(), nullptr);
    EXPECT_TRUE(Screens::find<TMotice_F>()->isVisible());
    EXPECT_EQ(soundLog(), (QStringList{"loop", "message"}));
    EXPECT_TRUE(m_sound->calls[0].path.endsWith(QLatin1String("wmp3.wav")));
    EXPECT_EQ(log->records.last().box.caption, QStringLiteral(" 공지사항 확인 "));
    EXPECT_EQ(log->records.last().box.text, Notices::alarmQuestion());
    EXPECT_EQ(log->records.last().box.buttons, Dialogs::Yes | Dialogs::No);
    EXPECT_TRUE(m_sound->playing); // No: the sound goes on
    // One hour, 60 * 60 * 1000 ms, is the period when none has been chosen.
    EXPECT_EQ(Notices::alarm().intervalMs(), 3600000);

    Notices::tick(at(QStringLiteral("09:30:00"))); // inside the hour: nothing new
    EXPECT_EQ(soundLog().size(), 2);

    log->answers.enqueue(Dialogs::Yes);
    // Exactly 3600 s after the alarm of 09:00:00, so a period that has just run out is already
    // due. The sound is started again although No had left it playing.
    Notices::tick(at(QStringLiteral("10:00:00")));
    EXPECT_EQ(soundLog(), (QStringList{"loop", "message", "loop", "message", "stop"}));
    EXPECT_EQ(log->playingWhileAsked, (QList<bool>{true, true}));
    EXPECT_FALSE(m_sound->playing);
}

TEST_F(NoticeAlarmTest, WithoutSoundFileShowsNoticeWithoutSoundOrBox) {
    setSwitch(QStringLiteral("TRUE"), QStringLiteral("00:00:00"), QStringLiteral("23:59:59"));
    for (const QString& sound : {QString(), QStringLiteral("WMP5")}) { // none chosen; file missing
        // Without the reset the second pass would tick at the same time as the first, inside the
        // running period. The switch is read again after it, because reset comes before the sound
        // and tick of this pass.
        Notices::reset();
        Notices::refreshSwitch();
        Notices::setAlarmSound(sound);
        Notices::tick(at(QStringLiteral("12:00:00")));
        EXPECT_NE(Screens::find<TMotice_F>(), nullptr) << sound.toStdString();
    }
    EXPECT_TRUE(m_sound->calls.isEmpty());
    EXPECT_TRUE(dialogs().records.isEmpty());
}

TEST_F(NoticeAlarmTest, SwitchOffShowsNothing) {
    // The sound file exists and the window covers the time, so the silence can come from the
    // switch alone.
    placeSound(QStringLiteral("WMP1.WAV"));
    setSwitch(QStringLiteral("FALSE"), QStringLiteral("00:00:00"), QStringLiteral("23:59:59"));
    Notices::setAlarmSound(QStringLiteral("WMP1"));
    EXPECT_EQ(Notices::showIfDue(at(QStringLiteral("12:00:00"))), nullptr);
    Notices::tick(at(QStringLiteral("12:00:00")));
    EXPECT_EQ(Screens::find<TMotice_F>(), nullptr);
    EXPECT_TRUE(m_sound->calls.isEmpty());
}

TEST_F(NoticeAlarmTest, AlarmReloadsStoredNoticeButNotOverUnsavedEdits) {
    exec(QStringLiteral("INSERT INTO TF_MOTICE (MOTICE_CD, MOTICE_NM, ONOFF, SAT_TIME, END_TIME) "
                        "VALUES ('MOT001', ?, 'TRUE', '00:00:00', '23:59:59')"),
         {QByteArray("<p>first</p>")});
    Notices::refreshSwitch();
    // Showing the notice this way does not start the period: the tick one second later still
    // raises the alarm and reloads the text.
    auto* w = qobject_cast<TMotice_F*>(Notices::showIfDue(at(QStringLiteral("08:00:00"))));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->RI_MOTICE_NM->toPlainText(), QStringLiteral("first"));

    exec(QStringLiteral("UPDATE TF_MOTICE SET MOTICE_NM = ?"), {QByteArray("<p>second</p>")});
    Notices::tick(at(QStringLiteral("08:00:01")));
    EXPECT_EQ(w->RI_MOTICE_NM->toPlainText(), QStringLiteral("second"));

    w->RI_MOTICE_NM->moveCursor(QTextCursor::End);
    // Typed through key events, so that the editor holds unsaved edits when the next alarm comes.
    typeText(w->RI_MOTICE_NM, QStringLiteral(" 수정중"));
    exec(QStringLiteral("UPDATE TF_MOTICE SET MOTICE_NM = ?"), {QByteArray("<p>third</p>")});
    // One hour after the tick of 08:00:01, so the alarm is due again and the kept text is not just
    // the result of a tick that did nothing.
    Notices::tick(at(QStringLiteral("09:00:01")));
    EXPECT_EQ(w->RI_MOTICE_NM->toPlainText(), QStringLiteral("second 수정중"));
}

TEST_F(NoticeAlarmTest, PanelChoosesSoundAndRestartsPeriod) {
    placeSound(QStringLiteral("WMP2.WAV"));
    setSwitch(QStringLiteral("TRUE"), QStringLiteral("00:00:00"), QStringLiteral("23:59:59"));
    QDateTime clock = at(QStringLiteral("10:00:00"));
    // The panel takes the start of the new period from this clock, while the ticks below bring
    // their own times. The lambda refers to a local variable.
    Notices::setClock([&] { return clock; });
    NoticeAlarmPanel panel;
    EXPECT_EQ(panel.CB_WMP->currentText(), QString());
    EXPECT_EQ(panel.CB_Mot_Time->currentText(), QStringLiteral("1시간"));
    panel.CB_WMP->setCurrentText(QStringLiteral("WMP2"));
    EXPECT_TRUE(Notices::alarmSoundFile().endsWith(QLatin1String("WMP2.WAV")));

    panel.CB_Mot_Time->setCurrentText(QStringLiteral("10분")); // the count starts at 10:00:00
    // Ten minutes are 600000 ms: counted from 10:00:00, 10:09:59 is one second short and 10:10:00
    // is due.
    Notices::tick(at(QStringLiteral("10:09:59")));
    EXPECT_TRUE(m_sound->calls.isEmpty());
    Notices::tick(at(QStringLiteral("10:10:00")));
    EXPECT_EQ(m_sound->calls.size(), 2); // loop, and Yes stops it
    EXPECT_EQ(Notices::alarm().intervalMs(), 600000);
    // Removes the lambda before the local clock it refers to goes out of scope.
    Notices::setClock({});
}

TEST_F(NoticeAlarmTest, SwitchScreenStoresSwitchAndWindow) {
    auto* s = Screens::showOrCreate<TMoticeMenu_F>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ED_MOTICE_CD->text(), QStringLiteral("MOT001"));
    EXPECT_EQ(s->mode(), TMoticeMenu_F::Update);

    // Invalid input: a box each, nothing stored.
    struct Bad {
        const char* onOff;
        const char* from;
        const char* to;
        const char* box;
    };
    // One field is wrong in each case and the others are valid, so the box can be traced to that
    // field. "25:00:00" has the right shape but an hour out of range.
    for (const Bad& b : {Bad{"", "09:00:00", "18:00:00", "제어명명을 지정후 작업하시요..."},
                         Bad{"TRUE", "", "18:00:00", "시간을 [00:00:00] 형식으로 바르게 입력하세요..."},
                         Bad{"TRUE", "09:00:00", "25:00:00", "시간을 [00:00:00] 형식으로 바르게 입력하세요..."}}) {
        dialogs().clear();
        s->MoticeOnOff->setText(QString::fromUtf8(b.onOff));
        s->ME_SAT_TIME->setText(QString::fromUtf8(b.from));
        s->ME_END_TIME->setText(QString::fromUtf8(b.to));
        QTest::mouseClick(s->BakSave, Qt::LeftButton);
        // Comparing the whole list also proves that the save question was not asked.
        EXPECT_EQ(dialogs().texts(), QStringList{QString::fromUtf8(b.box)});
    }
    EXPECT_EQ(rowCount(QStringLiteral("SELECT * FROM TF_MOTICE")), 0);

    // Typed in lower case, stored in upper case; the missing row is created.
    dialogs().clear();
    // The last bad case left "TRUE" in the field, and typing would be added to it.
    s->MoticeOnOff->clear();
    QTest::keyClicks(s->MoticeOnOff, QStringLiteral("true"));
    s->ME_SAT_TIME->setText(QStringLiteral("22:00:00"));
    s->ME_END_TIME->setText(QStringLiteral("23:00:00"));
    QTest::mouseClick(s->BakSave, Qt::LeftButton);
    EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("입력된 제어명을 저장 하시겠습니까?")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT ONOFF || '|' || SAT_TIME || '|' || END_TIME FROM TF_MOTICE "
                                    "WHERE MOTICE_CD = 'MOT001'"))
                  .toString(),
              QStringLiteral("TRUE|22:00:00|23:00:00"));
    // "TRUE" shows the notice at once, outside the window too; the main window's switch follows.
    EXPECT_NE(Screens::find<TMotice_F>(), nullptr);
    // No refreshSwitch is called here, so the save itself must have passed the new values on.
    EXPECT_EQ(Notices::currentSwitch().satTime, QStringLiteral("22:00:00"));
    EXPECT_FALSE(Notices::isDue(at(QStringLiteral("12:00:00"))));

    // Adding the row again is refused by the key.
    dialogs().clear();
    // The earlier save in update mode created MOT001; append mode now tries to insert the same
    // code a second time, and the row count must stay at 1.
    QTest::mouseClick(s->spAPPEND, Qt::LeftButton);
    QTest::mouseClick(s->BakSave, Qt::LeftButton);
    EXPECT_EQ(dialogs().texts().last(), QStringLiteral("공지사항 테이블 추가도중 ERROR 발생!!!"));
    EXPECT_EQ(rowCount(QStringLiteral("SELECT * FROM TF_MOTICE")), 1);
}

} // namespace
