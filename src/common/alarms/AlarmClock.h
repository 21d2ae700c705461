#pragma once
// What the screens with a clock share (the pending-work alarms, the hourly saving-mode advice,
// the notice alarm): the clock they read, a schedule that runs once a day or once an hour as
// soon as its time has been reached, and the alarm box that rings while it asks. While an alarm
// box is open nothing scheduled starts, so boxes never stack; what fell due runs at the first
// tick after the box has closed.
#include "platform/Dialogs.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>

namespace AlarmClock {

// The time the screens' clocks read: the system's, or the one a test sets (empty: the system's).
QDateTime now();
void setClock(std::function<QDateTime()> clock);

// "HH:mm:ss" on a 24-hour clock, whatever the system's format.
QString timeText(const QDateTime& t);
// The change time the saves stamp as CHN_DT: "yyyy-MM-dd HH:mm:ss".
QString stampText(const QDateTime& t);

} // namespace AlarmClock

// Runs once a day (or once an hour) from the moment the clock has reached its time: a tick that
// misses that very second (the program was busy, the computer slept) still runs it at the next
// tick, and it does not run again until the next day (hour).
class ReachedSchedule {
public:
    enum class Every { Day, Hour };
    // For Every::Hour only the minute and second of `at` count.
    ReachedSchedule(Every every, const QTime& at);

    // Counts the current day (hour) as done when its time has passed already, so a screen opened
    // late does not run it at once.
    void start(const QDateTime& now);
    // True once per day (hour), at the first call at or after its time; the day (hour) is then done.
    bool due(const QDateTime& now);

private:
    // The day or the hour `now` falls in, and the moment within it that the schedule waits for.
    QDateTime periodStart(const QDateTime& now) const;
    QDateTime dueAt(const QDateTime& now) const;

    Every m_every;
    QTime m_at;
    QDateTime m_done; // start of the last day (hour) that ran
};

namespace AlarmBox {

// True while an alarm box is open anywhere in the program.
bool isOpen();

// Shows the box while the sound loops (no sound for an empty path); an answer in `stopOn` stops
// the sound, any other leaves it looping. Returns the answer.
int ring(const QString& wavPath, const Dialogs::Box& box, int stopOn);
// The reminders' question: Yes stops the sound, No leaves it looping. True for Yes.
bool ringAndAsk(const QString& wavPath, const QString& text, const QString& caption);

// The question of a reminder: its own lines, then how to end the alarm, lines joined by CR LF.
QString question(const QStringList& ownLines);

// The WAV of a sound entry beside the program: the entry with ".WAV" added unless it ends in it
// already, found without regard to letter case. Only an entry of the offered list names a
// file (typed text never becomes a path); empty for any other entry or a missing file.
QString soundFile(const QString& entry, const QStringList& offered);

} // namespace AlarmBox
