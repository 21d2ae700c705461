/*
 * Supplies the alarm screens with a replaceable clock, a once-per-period schedule and a message
 * box that rings. The schedule reads no clock itself but judges the time passed to it. ring()
 * keeps a program-wide count of open boxes, which isOpen() reports so that callers can hold back
 * their timed work.
 */
#include "common/alarms/AlarmClock.h"
#include "platform/Paths.h"
#include "platform/Sound.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace AlarmClock {

namespace {
std::function<QDateTime()>& clock() {
    static std::function<QDateTime()> c;
    return c;
}
} // namespace

QDateTime now() {
    return clock() ? clock()() : QDateTime::currentDateTime();
}
void setClock(std::function<QDateTime()> c) {
    clock() = std::move(c);
}

QString timeText(const QDateTime& t) {
    return t.time().toString(u"HH:mm:ss"_s);
}
QString stampText(const QDateTime& t) {
    return t.toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

} // namespace AlarmClock

ReachedSchedule::ReachedSchedule(Every every, const QTime& at) : m_every(every), m_at(at) {}

QDateTime ReachedSchedule::periodStart(const QDateTime& now) const {
    const QTime start = m_every == Every::Day ? QTime(0, 0) : QTime(now.time().hour(), 0);
    return QDateTime(now.date(), start);
}

QDateTime ReachedSchedule::dueAt(const QDateTime& now) const {
    if (m_every == Every::Day)
        return QDateTime(now.date(), m_at);
    // With a time of 00:15:30, a clock at 14:20 gives 14:00 plus 930 seconds, so 14:15:30.
    return periodStart(now).addSecs(m_at.minute() * 60 + m_at.second());
}

void ReachedSchedule::start(const QDateTime& now) {
    if (now >= dueAt(now))
        m_done = periodStart(now);
}

bool ReachedSchedule::due(const QDateTime& now) {
    const QDateTime period = periodStart(now);
    // m_done starts out invalid and equals no period, so without start() a time already passed is
    // due at once.
    if (m_done == period || now < dueAt(now))
        return false;
    // Marked before the caller does its work, so a nested call in the same period returns false.
    m_done = period;
    return true;
}

namespace AlarmBox {

namespace {
int& openBoxes() {
    static int n = 0;
    return n;
}
} // namespace

bool isOpen() {
    return openBoxes() > 0;
}

int ring(const QString& wavPath, const Dialogs::Box& box, int stopOn) {
    if (!wavPath.isEmpty())
        Sound::loop(wavPath);
    // Counted before the box opens, because timers go on firing while it waits.
    ++openBoxes();
    int answer = Dialogs::NoButton;
    try {
        answer = Dialogs::message(box.text, box.caption, box.icon, box.buttons);
    } catch (...) {
        // Without this a failed box would leave isOpen() true for good and block later alarms.
        --openBoxes();
        throw;
    }
    --openBoxes();
    // The answer is tested as a bit mask, so stopOn may combine several buttons.
    if (!wavPath.isEmpty() && (answer & stopOn))
        Sound::stop();
    return answer;
}

bool ringAndAsk(const QString& wavPath, const QString& text, const QString& caption) {
    return ring(wavPath, {caption, text, Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No},
                Dialogs::Yes) == Dialogs::Yes;
}

QString question(const QStringList& ownLines) {
    QStringList lines = ownLines;
    lines << u"  알람을 종료하려면 [예(Y)]를 선택하세요. "_s
          << u"  [잠간].!!! [아니오(N)]를 선택하면 알람이 계속 울립니다."_s;
    return lines.join(u"\r\n"_s);
}

QString soundFile(const QString& entry, const QStringList& offered) {
    const QString name = entry.trimmed();
    if (name.isEmpty() || !offered.contains(name, Qt::CaseInsensitive))
        return {};
    const QString wanted = name.endsWith(u".WAV"_s, Qt::CaseInsensitive) ? name : name + u".WAV"_s;
    const QDir dir(Paths::programDir());
    // The folder is searched rather than the path built, so "WMP1" finds "wmp1.wav" on a
    // case-sensitive file system too.
    for (const QString& f : dir.entryList(QDir::Files))
        if (f.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    return {};
}

} // namespace AlarmBox
