#include "shell/DailyBackup.h"
#include "core/DM.h"
#include "platform/AppSettings.h"
#include "platform/SettingsFile.h"
#include "platform/SettingsNotifier.h"
#include "shell/DatabaseBackup.h"
#include "shell/TimeMaskEdit.h"

DailyBackup::DailyBackup(QObject* parent, std::function<bool()> run)
    : QObject(parent), m_run(run ? std::move(run) : std::function<bool()>(&DatabaseBackup::backup)) {
    reload();
    SettingsNotifier::listen(this, QString::fromLatin1(FileName), [this] { reload(); });
}

void DailyBackup::reload() {
    m_text = SettingsFile::readLine(QString::fromLatin1(FileName));
    m_time = TimeMaskEdit::parse(m_text, TimeMaskEdit::HoursMinutesSeconds);
    const QDateTime kept = QDateTime::fromString(AppSettings::value(AppSettings::LastDailyBackup), Qt::ISODate);
    if (kept.isValid() && (!m_lastRun.isValid() || kept > m_lastRun))
        m_lastRun = kept;
}

bool DailyBackup::due(const QDateTime& now) const {
    if (!m_time.isValid() || now.time() < m_time)
        return false;
    // Already made today at or after the set time (a time moved later the same day runs again).
    return !(m_lastRun.isValid() && m_lastRun.date() == now.date() && m_lastRun.time() >= m_time);
}

bool DailyBackup::tick(const QDateTime& now) {
    // A box shown by the backup keeps the clock ticking; the flag keeps it from starting twice.
    if (m_running || !due(now))
        return false;
    // A save under way (perhaps waiting on a question between two writes) keeps the connection;
    // the backup waits for a later tick.
    if (DM && DM->busy())
        return false;
    m_running = true;
    // A failed backup is not tried again every second; the next start tries again.
    m_lastRun = now;
    if (m_run())
        AppSettings::setValue(AppSettings::LastDailyBackup, now.toString(Qt::ISODate));
    m_running = false;
    return true;
}
