#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

// The notice's on/off switch and its daily time window, as the main window last read them.
struct NoticeSwitch {
    QString onOff = QStringLiteral("TRUE"); // until the first refresh
    QString satTime;                        // "hh:mm:ss"
    QString endTime;
};

namespace NoticeRule {

// Due when the switch is exactly "TRUE" (trimmed) and the time of day lies in the window, both
// ends included. Compared as texts, so a window that spans midnight is never due.
bool isDue(const NoticeSwitch& sw, const QTime& now);

// A time of day typed as "hh:mm:ss" (00:00:00 to 23:59:59).
bool isValidTime(const QString& text);

// The alarm sounds ("WMP1".."WMP9") and periods ("10분".."5시간") offered on the main window.
QStringList soundNames();
QStringList periodTexts();
// The period's length in milliseconds; 0 for a text that is not in the list.
int periodMs(const QString& text);

} // namespace NoticeRule

// The alarm's timing: checks every second until the notice is first due, then waits the chosen
// period between checks. Driven by the clock the caller passes in, so it runs without a timer.
class NoticeAlarm {
public:
    static constexpr int CheckMs = 1000;

    // True when the alarm's interval has run out at `now`; the interval then starts again.
    bool intervalElapsed(const QDateTime& now);
    // The notice was due on an elapsed interval: restart the count with the chosen period.
    void fired(const QDateTime& now) { restart(now); }
    // A new period chosen: restart the count; a text not in the list keeps the interval.
    void setPeriod(const QString& text, const QDateTime& now);
    void restart(const QDateTime& now);

    QString periodText() const { return m_periodText; }
    int intervalMs() const { return m_intervalMs; }

private:
    QString m_periodText = QStringLiteral("1시간");
    int m_intervalMs = CheckMs;
    QDateTime m_started; // invalid: the first tick checks at once
};
