/*
 * Decides whether the notice is due and how long the alarm waits between checks. Notices::tick
 * asks intervalElapsed first, then isDue, and calls fired only when both hold; that call replaces
 * the one-second check with the chosen period.
 */
#include "shell/NoticeRule.h"

#include <utility>

namespace NoticeRule {

namespace {
// The one source for both periodTexts and periodMs, so every text offered has a length.
const QList<std::pair<QString, int>>& periods() {
    static const QList<std::pair<QString, int>> table = {
        {QStringLiteral("10분"), 600000},    {QStringLiteral("20분"), 1200000},
        {QStringLiteral("30분"), 1800000},   {QStringLiteral("40분"), 2400000},
        {QStringLiteral("50분"), 3000000},   {QStringLiteral("1시간"), 3600000},
        {QStringLiteral("2시간"), 7200000},  {QStringLiteral("3시간"), 10800000},
        {QStringLiteral("4시간"), 14400000}, {QStringLiteral("5시간"), 18000000},
    };
    return table;
}
} // namespace

bool isDue(const NoticeSwitch& sw, const QTime& now) {
    if (sw.onOff.trimmed() != QLatin1String("TRUE"))
        return false;
    // Zero-padded texts of equal width sort like times: "08:59:59" comes before a start of
    // "09:00:00". An empty end time is never due.
    const QString t = now.toString(QStringLiteral("hh:mm:ss"));
    return t >= sw.satTime && t <= sw.endTime;
}

bool isValidTime(const QString& text) {
    return text.size() == 8 && QTime::fromString(text, QStringLiteral("hh:mm:ss")).isValid();
}

QStringList soundNames() {
    QStringList out;
    for (int i = 1; i <= 9; ++i)
        out << QStringLiteral("WMP%1").arg(i);
    return out;
}

QStringList periodTexts() {
    QStringList out;
    for (const auto& p : periods())
        out << p.first;
    return out;
}

int periodMs(const QString& text) {
    for (const auto& p : periods())
        if (p.first == text)
            return p.second;
    return 0;
}

} // namespace NoticeRule

// An invalid start counts as elapsed. At 1000 ms a tick 499 ms after the start is refused and one
// at 500 ms passes.
bool NoticeAlarm::intervalElapsed(const QDateTime& now) {
    // The main window's clock ticks about once a second; half a second of slack keeps a tick
    // that arrives a little early from waiting a whole extra second.
    if (m_started.isValid() && m_started.msecsTo(now) < qint64(m_intervalMs) - 500)
        return false;
    m_started = now;
    return true;
}

void NoticeAlarm::setPeriod(const QString& text, const QDateTime& now) {
    m_periodText = text;
    restart(now);
}

void NoticeAlarm::restart(const QDateTime& now) {
    m_started = now;
    // An unlisted text gives 0 and keeps the interval; the default "1시간" turns 1000 into 3600000
    // at the first restart.
    if (const int ms = NoticeRule::periodMs(m_periodText))
        m_intervalMs = ms;
}
