#pragma once
#include "import/UploadSchedule.h"
#include "platform/AppSettings.h"

// Keeps one uploader's schedule between ticks: asks UploadSchedule only when something can have
// changed (a slot's time reached, a retry's minute passed, the settings or the marks changed,
// the clock set back), so that the one-second clock costs next to nothing while nothing is due,
// and keeps the marks in the settings after every outcome.
class UploadScheduler {
public:
    enum class Outcome {
        Imported,    // rows stored
        Refused,     // the workbook was read but its rows were not stored (rolled back): not retried
        NotReadable, // no workbook yet, or one that cannot be read: tried again a minute later
    };

    explicit UploadScheduler(const AppSettings::Key& marksKey);

    // The slots to run now, oldest first (none while nothing is due); *missed gets the slots that
    // have passed the look-back unimported (already marked, to be reported once).
    QList<UploadSlot> poll(const QDateTime& now, const UploadSettings& settings, QList<UploadSlot>* missed);
    // True when the slot was never tried before (report a missing workbook once).
    bool firstTry(const UploadSlot& slot) const { return !m_marks.tried.contains(slot.workbook); }
    void finished(const UploadSlot& slot, Outcome outcome, const QDateTime& now);

    const UploadMarks& marks() const { return m_marks; }
    // How many times the schedule itself was asked (benchmarks: a quiet day asks it rarely).
    int evaluations() const { return m_evaluations; }

private:
    void save();

    AppSettings::Key m_key;
    UploadMarks m_marks;
    UploadSettings m_last;
    qint64 m_lastNow = -1;   // wall-clock ms of the last tick
    qint64 m_nextCheck = -1; // wall-clock ms of the next moment that can change the plan; -1: never
    bool m_loaded = false;
    bool m_stale = true;
    int m_evaluations = 0;
};
