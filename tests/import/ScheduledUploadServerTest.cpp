// Two workstations import the same hourly workbook at the same moment: its rows are stored once
// and the later import is rolled back whole and logged.
#include "common/OtherStation.h"
#include "import/ScheduledUploader.h"
#include "import/UploadLog.h"
#include "platform/SettingsFile.h"
#include "support/ServerFixture.h"
#include "support/SheetFiles.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {
// Plays one scheduled energy import against a second database session that has inserted the same
// readings. Settings and workbook are written before the uploaders are created, and a clock moved
// by hand makes the slot fall due once the other insert has begun. The outcome is then read from
// the table, the upload log and the recorded dialogs.
class ScheduledUploadServer : public ServerFixture {
protected:
    ScheduledUploadServer() : ServerFixture(u"upload"_s) {}
    void TearDown() override {
        // The clock set by the test refers to a local of its body, so it must not outlast the
        // test.
        ScheduledUploader::setClock({});
        ScheduledUploads::destroyAll();
        ServerFixture::TearDown();
    }
};
} // namespace

TEST_F(ScheduledUploadServer, TheSameWorkbookFromTwoStationsIsStoredOnce) {
    const ScheduledUploadDecl& d = ScheduledUploads::energy();
    const QString folder = QDir(programDir()).filePath(u"upload"_s);
    QDir().mkpath(folder);
    SettingsFile::writeLine(d.folderFile(), folder);
    SettingsFile::writeLine(d.hourlyFile(), u"05:30"_s);
    SheetFiles::Rows rows{{u"title"_s}};
    for (const char* code : {"ELCA001", "GASA001", "WATA001"})
        rows << QVariantList{u"2010-03-05"_s, 1, QString::fromLatin1(code), u"P"_s, 1, 2, 1, 0.9};
    // The name carries date and hour: the slot at 14:05:30 on 2010-03-05 looks for E2010030514.
    ASSERT_TRUE(SheetFiles::write(QDir(folder).filePath(u"E2010030514.xlsx"_s), {{u"Sheet1"_s, rows}}));

    QDateTime now = QDateTime(QDate(2010, 3, 5), QTime(14, 5, 0));
    ScheduledUploader::setClock([&now] { return now; });
    ScheduledUploads::createConfigured();
    ScheduledUploader* screen = ScheduledUploads::instance(d.className);
    ASSERT_TRUE(screen);
    screen->ScheduleTick();

    // The other station's import of the same workbook holds its transaction while this one runs.
    OtherStation station(
        u"INSERT INTO TF_ENG_USE (MT_DATE, SEQ_NO, ENG_CODE, PART_CD, ENG_TIME, BRAN_CD) "
        "SELECT '2010-03-05', 1, 'ELCA001', 'PART-2', '14:00', 'ELC' FROM RDB$DATABASE UNION ALL "
        "SELECT '2010-03-05', 2, 'GASA001', 'PART-1', '14:00', 'GAS' FROM RDB$DATABASE UNION ALL "
        "SELECT '2010-03-05', 3, 'WATA001', 'PART-1', '14:00', 'WAT' FROM RDB$DATABASE"_s,
        {});
    station.begun();
    // The hourly setting 05:30 is minute and second: the tick at 14:05:00 came before the slot,
    // this one lands on it.
    now = now.addSecs(30);
    screen->ScheduleTick();
    EXPECT_EQ(station.finish(), QString());

    EXPECT_EQ(rowCount(u"SELECT * FROM TF_ENG_USE"_s), 3);
    // An import fills CHN_ID with the operator, the station's insert leaves it null; zero here
    // shows the three rows are all the station's.
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_ENG_USE WHERE CHN_ID IS NOT NULL"_s), 0);
    const QStringList log = UploadLog::lines();
    ASSERT_EQ(log.size(), 1) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log[0].contains(u"데이터를 DB 테이블에 저장중 에러발생"_s)) << log[0].toStdString();
    EXPECT_TRUE(dialogs().records.isEmpty()) << dialogs().texts().join(u'|').toStdString();
}
