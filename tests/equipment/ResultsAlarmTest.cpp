// The A/S results screen's alarm on an injected clock with a recording sound and scripted
// answers: the pending plans of the watched division ring while the question is open, the
// ten-minute refresh, the boxes that never stack, and the night's day roll that keeps a
// result being typed.
#include "EquipTesting.h"
#include "common/alarms/AlarmClock.h"
#include "common/base/MaskEdit.h"
#include "common/alarms/PendingAlarm.h"
#include "equipment/FEM5022.h"
#include "platform/Sound.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QSqlQueryModel>
#include <QTableView>
#include <functional>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

const QDate Day(2024, 3, 5);

// Scripted answers that note each box in the sound's log, and can act while a box is open.
class AlarmDialogs : public Dialogs::ScriptedDialogs {
public:
    explicit AlarmDialogs(Sound::RecordingSound* s) : sound(s) {}
    int message(const Dialogs::Box& box) override {
        sound->calls << Sound::RecordingSound::Call{u"box"_s, box.caption};
        if (whileOpen)
            std::exchange(whileOpen, {})();
        return ScriptedDialogs::message(box);
    }
    Sound::RecordingSound* sound;
    std::function<void()> whileOpen;
};

class ResultsAlarm : public EquipFixture {
protected:
    void SetUp() override {
        EquipFixture::SetUp();
        auto recording = std::make_unique<Sound::RecordingSound>();
        sound = recording.get();
        Sound::install(std::move(recording));
        auto scripted = std::make_unique<AlarmDialogs>(sound);
        boxes = scripted.get();
        Dialogs::install(std::move(scripted));
        clock = QDateTime(Day, QTime(10, 0, 0));
        AlarmClock::setClock([this] { return clock; });
        addWorkType(u"JOB-0"_s, u"점검계획"_s);
        addEquipment(u"EQ-1"_s, u"냉각탑"_s);
        addEquipment(u"EQ-2"_s, u"보일러"_s);
        wav(u"WMP1.WAV"_s);
    }
    void TearDown() override {
        EquipFixture::TearDown();
        AlarmClock::setClock({});
        Sound::install(nullptr);
    }
    void wav(const QString& name) {
        QFile f(programDir() + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF");
    }
    TFEM5022_F* openScreen(const QString& division) {
        auto* s = open<TFEM5022_F>();
        s->alarm()->categoryCombo()->setEditText(division);
        return s;
    }
    // Moves the clock on and lets the screen's clock tick once.
    void after(TFEM5022_F* s, int seconds) {
        clock = clock.addSecs(seconds);
        s->alarm()->tick();
    }
    QStringList heard() const {
        QStringList out;
        for (const auto& c : sound->calls)
            out << c.kind + (c.kind == u"loop"_s ? u":"_s + QFileInfo(c.path).fileName() : QString());
        return out;
    }
    Sound::RecordingSound* sound = nullptr;
    AlarmDialogs* boxes = nullptr;
    QDateTime clock;
};

TEST_F(ResultsAlarm, APendingPlanOfTheDivisionRingsWhileTheQuestionIsOpen) {
    addPlan(Day.toString(u"yyyy-MM-dd"_s), 1, u"EQ-1"_s, u"월간"_s);
    addPlan(Day.toString(u"yyyy-MM-dd"_s), 2, u"EQ-2"_s, u"월간"_s);
    addPlan(Day.toString(u"yyyy-MM-dd"_s), 3, u"EQ-2"_s, u"주간"_s);
    TFEM5022_F* s = openScreen(u"월간"_s);
    EXPECT_EQ(s->alarm()->categoryCombo()->count(), 2); // the divisions the plans use
    boxes->answers << Dialogs::Yes << Dialogs::Yes;
    after(s, 1);
    // Yes stops the sound and the walk goes on to the next plan of the division.
    EXPECT_EQ(heard(), (QStringList{u"loop:WMP1.WAV"_s, u"box"_s, u"stop"_s, u"loop:WMP1.WAV"_s, u"box"_s,
                                    u"stop"_s}));
    const Dialogs::Box box = boxes->messages().first();
    EXPECT_EQ(box.caption, u" 접수된 작업내용 확인 "_s);
    EXPECT_EQ(box.icon, Dialogs::Icon::Question);
    EXPECT_EQ(box.text, u"  장비 점검계획 및 설정된 항목의 작업시간입니다.!!! \r\n  알람을 종료하려면 "
                        u"[예(Y)]를 선택하세요. \r\n"
                        "  [잠간].!!! [아니오(N)]를 선택하면 알람이 계속 울립니다."_s);
    // The first ring switched the ten-second check off; the ten-minute refresh checks again.
    sound->calls.clear();
    after(s, 10);
    after(s, 60);
    EXPECT_TRUE(heard().isEmpty());
    boxes->answers << Dialogs::No;
    after(s, 600);
    // No leaves the sound looping and ends the walk.
    EXPECT_EQ(heard(), (QStringList{u"loop:WMP1.WAV"_s, u"box"_s}));
    EXPECT_TRUE(sound->isPlaying());
}

TEST_F(ResultsAlarm, BoxesNeverStack) {
    addPlan(Day.toString(u"yyyy-MM-dd"_s), 1, u"EQ-1"_s, u"월간"_s);
    TFEM5022_F* s = openScreen(u"월간"_s);
    // The refresh falls due while the question is open: it waits for the box to close.
    boxes->whileOpen = [this, s] { after(s, 600); };
    boxes->answers << Dialogs::Yes;
    after(s, 1);
    EXPECT_EQ(boxes->messages().size(), 1);
    boxes->answers << Dialogs::Yes;
    after(s, 1);
    EXPECT_EQ(boxes->messages().size(), 2);
}

TEST_F(ResultsAlarm, WhatRingsAndWhatDoesNot) {
    struct Case {
        const char* what;
        QString division; // watched
        QString rowDivision;
        QString state;
        QString sound; // chosen entry
        QString file;  // present beside the program
        QString rings; // the file that loops; empty: silence and no box
    };
    const QList<Case> cases = {
        {"an empty division watches empty divisions",
         {},
         {},
         u"미처리"_s,
         u"WMP1"_s,
         u"WMP1.WAV"_s,
         u"WMP1.WAV"_s},
        {"a named division is not empty", {}, u"월간"_s, u"미처리"_s, u"WMP1"_s, u"WMP1.WAV"_s, {}},
        {"exactly the division", u"월"_s, u"월간"_s, u"미처리"_s, u"WMP1"_s, u"WMP1.WAV"_s, {}},
        {"a completed plan", u"월간"_s, u"월간"_s, u"완료"_s, u"WMP1"_s, u"WMP1.WAV"_s, {}},
        {"the WMP.WAV entry names WMP.WAV", u"월간"_s, u"월간"_s, u"미처리"_s, u"WMP.WAV"_s, u"WMP.WAV"_s,
         u"WMP.WAV"_s},
        {"a missing sound silences it", u"월간"_s, u"월간"_s, u"미처리"_s, u"WMP3"_s, {}, {}},
    };
    for (const Case& c : cases) {
        exec(u"DELETE FROM TF_EQM_CAD"_s);
        addPlan(Day.toString(u"yyyy-MM-dd"_s), 1, u"EQ-1"_s, c.rowDivision, c.state);
        if (!c.file.isEmpty())
            wav(c.file);
        TFEM5022_F* s = openScreen(c.division);
        s->alarm()->soundCombo()->setCurrentText(c.sound);
        sound->calls.clear();
        boxes->clear();
        boxes->answers << Dialogs::Yes;
        after(s, 1);
        const QStringList rings =
            c.rings.isEmpty() ? QStringList() : QStringList{u"loop:"_s + c.rings, u"box"_s, u"stop"_s};
        EXPECT_EQ(heard(), rings) << c.what;
        Screens::closeAll();
    }
}

// The night's roll, even when the program was busy at 00:02:00, shows the new day and keeps
// the result being typed; its save goes to the row that was taken.
TEST_F(ResultsAlarm, TheNightsRollKeepsATypedResult) {
    addPlan(Day.toString(u"yyyy-MM-dd"_s), 1, u"EQ-1"_s, u"월간"_s);
    addPlan(Day.addDays(1).toString(u"yyyy-MM-dd"_s), 1, u"EQ-2"_s, u"월간"_s);
    clock = QDateTime(Day, QTime(23, 50, 0));
    TFEM5022_F* s = openScreen(u"주간"_s);
    after(s, 1);
    s->pendingGrid()->selectRow(0);
    s->DBGrid1DblClick();
    child<QLineEdit>(s, u"ED_TRANS_NM"_s)->setText(u"야간조"_s);
    child<QComboBox>(s, u"CB_TRANS_DIV"_s)->setEditText(u"완료"_s);
    after(s, 600); // the refresh keeps the inputs
    EXPECT_EQ(child<QLineEdit>(s, u"ED_TRANS_NM"_s)->text(), u"야간조"_s);
    clock = QDateTime(Day.addDays(1), QTime(0, 1, 59));
    s->alarm()->tick();
    EXPECT_EQ(s->shownDay(), Day);
    after(s, 300); // busy: the next tick comes at 00:06:59
    EXPECT_EQ(s->shownDay(), Day.addDays(1));
    EXPECT_EQ(child<MaskEdit>(s, u"ME_AS_DATE"_s)->date(), Day.addDays(1));
    EXPECT_EQ(child<QLineEdit>(s, u"ED_TRANS_NM"_s)->text(), u"야간조"_s);
    EXPECT_EQ(s->pendingRows()->rowCount(), 1);
    s->BtnSAVEClick();
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join(u"|"_s).toStdString();
    EXPECT_EQ(scalar(u"SELECT LIST(AS_DATE || ':' || TRANS_DIV || ':' || COALESCE(TRANS_NM, ''), '|') FROM "
                     "(SELECT * FROM TF_EQM_CAD ORDER BY AS_DATE)"_s)
                  .toString(),
              u"2024-03-05:완료:야간조|2024-03-06:미처리:"_s);
    // Once a night.
    after(s, 3600);
    EXPECT_EQ(s->shownDay(), Day.addDays(1));
}

} // namespace
