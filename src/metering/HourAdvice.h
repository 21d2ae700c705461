#pragma once
// The hourly saving-mode advice of the hourly graphs: a one-second clock shows the time, rolls
// the two days once a night when the roll time has been reached, and once an hour, when the
// advice minute of that hour has been reached, re-runs the graph, compares the hour's two cells
// and rings the chosen alarm while a box advises saving mode (the hour used as much or more) or
// normal mode (it used less). The advice minute ("mm:ss") is the first line of the side's file,
// read at creation and whenever the time dialog's "불러오기" announces it.
#include "common/alarms/AlarmClock.h"

#include <QDate>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>

class MaskEdit;
class QButtonGroup;
class QComboBox;
class QTimer;
class QToolButton;
class QWidget;

struct HourAdviceDecl {
    QString minuteFile;       // "ElcGrpOut.TXT"
    const char* minuteEdit;   // "ElcGrpOut"
    const char* timeButton;   // "ElcOutTime"
    const char* reloadButton; // "ElcOutOpen"
    QString timeDialog;       // "TElcGrpOut_F"
    QTime rollAt;             // 00:02:00
    QString amount;           // "사용량": the word of the message's ending
    QSet<int> openLabelHours; // hours whose normal-mode label ends in "[" instead of "]"
    QString timerCaption;     // "타이머 On/Off"
    QString soundHint;
};

class HourAdvice : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> query;                                 // "확인"
        std::function<std::optional<qint64>(int col, int row)> cell; // a grid cell's whole number
        std::function<QString()> dayText;                            // the current day as shown
        std::function<QString()> nameText;                           // the name filter as shown
        std::function<void(const QDate&)> roll;                      // the days of the given date
    };

    HourAdvice(const HourAdviceDecl& decl, Hooks hooks, QWidget* screen);

    // The clock, the advice minute with "설정", "타이머 On/Off" and "알람음설정", for the screen
    // to lay out.
    QWidget* settings() const { return m_settings; }
    static const QStringList& sounds(); // "WMP1" .. "WMP9"

    // The clock shown and the advice minute read: at creation, after the screen has emptied its
    // inputs.
    void start();
    // The clock's second: the time shown, then the roll and the advice when they fall due. Nothing
    // starts while an alarm box is open; the advice of an hour then waits until it has closed.
    void tick();
    // The hidden reload button: the advice minute read from its file.
    void reload();
    // "설정": the time dialog.
    void openTimeDialog();
    // 확인 switches the advice on or off as "타이머 On/Off" then stands.
    void followSwitch();
    bool enabled() const { return m_enabled; }
    // The advice minute in force; invalid when the edit holds no "mm:ss".
    QTime minute() const;
    // The WAV of the chosen sound; empty when none is chosen or the file is missing.
    QString soundFile() const;

    // The box's text for an hour; `saving` when the hour used as much as the comparison or more.
    static QString message(const HourAdviceDecl& decl, int hour, const QString& day, const QString& name,
                           bool saving);
    static QString noFigures(const HourAdviceDecl& decl, int hour);

private:
    void advise(int hour);
    void minuteChanged();

    HourAdviceDecl m_decl;
    Hooks m_hooks;
    QWidget* m_settings = nullptr;
    MaskEdit* m_nowTime = nullptr;
    MaskEdit* m_minute = nullptr;
    QButtonGroup* m_switch = nullptr;
    QComboBox* m_sound = nullptr;
    QTimer* m_clock = nullptr;
    ReachedSchedule m_roll;
    std::optional<ReachedSchedule> m_advice;
    bool m_enabled = true; // the advice timer: on from creation, then as 확인 leaves it
};
