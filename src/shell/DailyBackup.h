#pragma once
#include <QDateTime>
#include <QObject>
#include <QTime>
#include <functional>

// The daily database backup: the main window's one-second clock calls tick(). The backup runs
// once a day as soon as the time in BAKTIME.TXT has been reached, also when the clock skipped
// that very second (the window was busy), and not again that day, also across restarts: the
// time of the last successful daily backup is kept in the settings. It waits while a save is
// under way.
class DailyBackup : public QObject {
    Q_OBJECT
public:
    static constexpr const char* FileName = "BAKTIME.TXT";

    // Reads the backup time; re-reads it whenever the backup-time dialog asks ("불러오기").
    // `run` makes the backup (DatabaseBackup::backup when empty).
    explicit DailyBackup(QObject* parent = nullptr, std::function<bool()> run = {});

    // Re-reads BAKTIME.TXT (BakOpenClick). A missing, empty or malformed time turns the daily
    // backup off.
    void reload();
    QString backupTimeText() const { return m_text; }
    QTime backupTime() const { return m_time; }

    // Called every second with the current time; true when it started the backup.
    bool tick(const QDateTime& now);

    // When the last daily backup ran (invalid before the first).
    QDateTime lastRun() const { return m_lastRun; }

private:
    bool due(const QDateTime& now) const;

    std::function<bool()> m_run;
    QString m_text;
    QTime m_time;
    QDateTime m_lastRun;
    bool m_running = false;
};
