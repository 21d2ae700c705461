#pragma once
// common/alarms: the once-when-due clock, the pending-work alarm and lookup, the window tray.
// Uses common/registration (the pending lookup) and common/base.
//
// The pending-work alarm of the screens that list a day's pending rows (work processing, A/S
// results): while the screen is open it rings for the pending rows of the shown day in a chosen
// category, re-runs the screen's lists every ten minutes and moves the screen to the new day
// shortly after midnight. A screen declares what it watches and hands over its pending list
// and three hooks:
//
//   static const PendingAlarmDecl alarmDecl{.categoryCombo = "CB_ACCP_NM", .categoryColumn = "ACCP_NM",
//                                           .dateColumn = "ACCP_DATE", .firstLine = u"  예방 점검계획
//                                           ..."_s};
//   m_alarm = new PendingAlarm(alarmDecl, {DBGrid1, dayText, refreshKeepingEdits, showDay}, this);
//   bar->addWidget(m_alarm->settings());
//
// One one-second clock (Timer1) drives everything from AlarmClock::now(): it writes the change
// time (ST_CHN_DT) and the clock text (ME_NowTime), rolls the day once a night when the clock
// has reached 00:02:00, and runs the refresh and the alarm check when they fall due. None of
// them starts while an alarm box is open; they run at the first tick after it has closed.
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/alarms/AlarmClock.h"

class MaskEdit;
class QComboBox;
class QLabel;
class QTableView;
class QTimer;
class QWidget;

struct PendingAlarmDecl {
    const char* categoryCombo = "";  // "CB_ACCP_NM": the category whose pending rows ring
    const char* categoryColumn = ""; // "ACCP_NM"
    const char* dateColumn = "";     // "ACCP_DATE": compared with the shown day
    QString firstLine = {};          // the question's own line
    QString categoryHint = {};
    // The period is chosen in CB_ArmTime; without it the check runs every FixedPeriodMs from
    // one second after the screen opens.
    bool choosePeriod = true;
    QString startSound = {}; // the sound chosen when the screen opens ("" none)
    QTime rollAt = QTime(0, 2, 0);
};

class PendingAlarm : public QObject {
    Q_OBJECT
public:
    static constexpr int RefreshMs = 600000;
    static constexpr int FixedPeriodMs = 10000;
    static constexpr int FirstMs = 1000; // the first refresh (and a fixed period's first check)

    // "WMP.WAV", "WMP1" .. "WMP10" and "10초" .. "1분".
    static const QStringList& sounds();
    static const QStringList& periods();
    // The period of a listed text in ms; 0 for any other text.
    static int periodMs(const QString& text);
    static QString caption();

    struct Hooks {
        QTableView* list = nullptr;       // the pending list: a QSqlQueryModel with the declared columns
        std::function<QString()> dayText; // the shown day, "yyyy-MM-dd"
        std::function<void()> refresh;    // re-runs the lists without clearing an order being edited
        std::function<void(const QDate&)> roll; // shows the given day
    };

    PendingAlarm(const PendingAlarmDecl& decl, Hooks hooks, QWidget* screen);
    ~PendingAlarm() override;

    // "알람설정", "알람음" and "알람시간" with their combo boxes, for the screen to lay out.
    QWidget* settings() const { return m_settings; }
    QComboBox* categoryCombo() const { return m_category; }
    QComboBox* soundCombo() const { return m_sound; }
    QComboBox* periodCombo() const { return m_period; } // nullptr without a period choice
    // The change time that saves stamp (ST_CHN_DT).
    QString changeTime() const;

    void tick();         // Timer1Timer: the clock, and whatever has fallen due
    void check();        // Timer2Timer: the alarm check
    void refresh();      // Timer3Timer: re-runs the lists, then checks
    void periodChosen(); // CB_ArmTimeChange: the period counts anew

    // The WAV of the chosen entry; empty when none is chosen or the file is missing.
    QString soundFile() const;
    int periodMs() const { return m_periodMs; }
    // When the next check and refresh fall due; an invalid check waits for a period choice or
    // the next refresh (the first ring stops the periodic check).
    QDateTime nextCheck() const { return m_nextCheck; }
    QDateTime nextRefresh() const { return m_nextRefresh; }

private:
    void showClock(const QDateTime& now);
    void rearm(const QDateTime& now);

    PendingAlarmDecl m_decl;
    Hooks m_hooks;
    QWidget* m_settings = nullptr;
    QComboBox* m_category = nullptr;
    QComboBox* m_sound = nullptr;
    QComboBox* m_period = nullptr;
    QLabel* m_stamp = nullptr;
    MaskEdit* m_nowTime = nullptr;
    QTimer* m_clock = nullptr;
    ReachedSchedule m_roll;
    int m_periodMs = 0;
    QDateTime m_nextCheck;
    QDateTime m_nextRefresh;
    bool m_looping = false; // a No left this alarm's sound looping
};
