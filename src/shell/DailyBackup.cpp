#include "shell/DailyBackup.h"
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
    m_running = true;
    m_lastRun = now;
    m_run();
    m_running = false;
    return true;
}
