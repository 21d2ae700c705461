#include "import/UploadScheduler.h"

namespace {
bool sameSettings(const UploadSettings& a, const UploadSettings& b) {
    return a.dailyTime == b.dailyTime && a.hourlyTime == b.hourlyTime && a.period == b.period &&
           a.folder == b.folder && a.names.hourlyPrefix == b.names.hourlyPrefix &&
           a.names.dailyPrefix == b.names.dailyPrefix && a.names.extension == b.names.extension;
}
// The clock's reading as the wall shows it, in ms: cheap to take from a local time, unlike the
// time-zone conversion a comparison of two date-times makes.
qint64 wallMs(const QDateTime& t) {
    return t.isValid() ? t.date().toJulianDay() * 86400000LL + t.time().msecsSinceStartOfDay() : -1;
}
} // namespace

UploadScheduler::UploadScheduler(const AppSettings::Key& marksKey) : m_key(marksKey) {}

QList<UploadSlot> UploadScheduler::poll(const QDateTime& now, const UploadSettings& settings,
                                        QList<UploadSlot>* missed) {
    if (!m_loaded) {
        m_marks = UploadMarks::fromText(AppSettings::value(m_key));
        m_loaded = true;
    }
    const qint64 wall = wallMs(now);
    const bool clockBack = wall < m_lastNow;
    m_lastNow = wall;
    if (!m_stale && !clockBack && (m_nextCheck < 0 || wall < m_nextCheck) && sameSettings(settings, m_last))
        return {};
    ++m_evaluations;
    m_last = settings;
    m_stale = false;
    const bool firstEver = !m_marks.since.isValid();
    const UploadPlan plan = UploadSchedule(now, settings, m_marks);
    m_nextCheck = wallMs(plan.nextCheck);
    m_marks.since = plan.since;
    for (const UploadSlot& slot : plan.missed) {
        m_marks.done.insert(slot.workbook, slot.at);
        m_marks.tried.remove(slot.workbook);
    }
    if (missed)
        *missed = plan.missed;
    if (firstEver || !plan.missed.isEmpty())
        save();
    if (!plan.due.isEmpty())
        m_stale = true; // the outcomes decide what is due next
    return plan.due;
}

void UploadScheduler::finished(const UploadSlot& slot, Outcome outcome, const QDateTime& now) {
    m_stale = true;
    if (outcome == Outcome::NotReadable) {
        m_marks.tried.insert(slot.workbook, now);
        return;
    }
    m_marks.tried.remove(slot.workbook);
    m_marks.done.insert(slot.workbook, slot.at);
    save();
}

void UploadScheduler::save() {
    // A day's workbook is named by triggers all through its day, so a mark is kept a day longer
    // than the look-back; older ones can never matter again.
    const QDateTime keepFrom = m_marks.since.addSecs(-UploadTiming::LookBackSecs);
    for (auto it = m_marks.done.begin(); it != m_marks.done.end();)
        it = it.value() < keepFrom ? m_marks.done.erase(it) : std::next(it);
    AppSettings::setValue(m_key, m_marks.toText());
}
