#include "import/UploadScheduler.h"
#include "support/ZovekFixture.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {
class UploadSchedulerTest : public NoDatabaseFixture {};

UploadSettings hourly(const QString& minuteSecond) {
    UploadSettings s;
    s.hourlyTime = minuteSecond;
    s.folder = QStringLiteral("/srv/upload");
    s.names = {QStringLiteral("P"), QStringLiteral("EOP"), QStringLiteral(".xls")};
    return s;
}
} // namespace

// A day of one-second ticks: every hour's workbook is imported once; one that arrives late is
// tried once a minute until it is there; a restart the next morning makes up the hours it was
// closed and repeats none.
TEST_F(UploadSchedulerTest, ADayOfTicksImportsEachWorkbookOnceAndARestartMakesUp) {
    const UploadSettings s = hourly(QStringLiteral("05:30"));
    const QDateTime start(QDate(2010, 3, 5), QTime(0, 0, 0));
    QMap<QString, QDateTime> imported;
    int tries = 0;
    {
        UploadScheduler scheduler(AppSettings::OperatingHoursUploadMarks);
        for (int i = 0; i < 86400; ++i) {
            const QDateTime now = start.addSecs(i);
            for (const UploadSlot& slot : scheduler.poll(now, s, nullptr)) {
                ++tries;
                // The workbook of 03 o'clock is copied into the folder at 03:10.
                if (slot.workbook == QStringLiteral("P2010030503") && now.time() < QTime(3, 10)) {
                    scheduler.finished(slot, UploadScheduler::Outcome::NotReadable, now);
                    continue;
                }
                EXPECT_FALSE(imported.contains(slot.workbook)) << slot.workbook.toStdString();
                imported.insert(slot.workbook, now);
                scheduler.finished(slot, UploadScheduler::Outcome::Imported, now);
            }
        }
        EXPECT_LT(scheduler.evaluations(), 24 * 10);
    }
    EXPECT_EQ(imported.size(), 24);
    EXPECT_EQ(imported.value(QStringLiteral("P2010030514")), QDateTime(QDate(2010, 3, 5), QTime(14, 5, 30)));
    EXPECT_EQ(imported.value(QStringLiteral("P2010030503")), QDateTime(QDate(2010, 3, 5), QTime(3, 10, 30)));
    EXPECT_EQ(tries, 24 + 5);

    UploadScheduler restarted(AppSettings::OperatingHoursUploadMarks);
    QStringList due;
    for (const UploadSlot& slot : restarted.poll(QDateTime(QDate(2010, 3, 6), QTime(2, 0, 0)), s, nullptr))
        due << slot.workbook;
    EXPECT_EQ(due, (QStringList{"P2010030600", "P2010030601"}));
}

// Missing all day: reported as missed once, a day after its time, and never tried again.
TEST_F(UploadSchedulerTest, AWorkbookMissingForADayIsReportedOnce) {
    const UploadSettings s = hourly(QStringLiteral("00:00"));
    UploadScheduler scheduler(AppSettings::EnergyUploadMarks);
    const QDateTime start(QDate(2010, 3, 5), QTime(9, 0, 0));
    int reported = 0;
    for (int i = 0; i <= 86400 + 120; i += 30) {
        const QDateTime now = start.addSecs(i);
        QList<UploadSlot> missed;
        for (const UploadSlot& slot : scheduler.poll(now, s, &missed))
            scheduler.finished(slot, slot.workbook == QStringLiteral("P2010030509") ? UploadScheduler::Outcome::NotReadable
                                                                                    : UploadScheduler::Outcome::Imported,
                               now);
        for (const UploadSlot& slot : missed) {
            EXPECT_EQ(slot.workbook, QStringLiteral("P2010030509"));
            ++reported;
        }
    }
    EXPECT_EQ(reported, 1);
}
