#include "common/alarms/WindowTray.h"
#include "import/MaterialUploads.h"
#include "import/ScheduledUploader.h"
#include "import/UploadLog.h"
#include "import/UploadModel.h"
#include "platform/SettingsFile.h"
#include "shell/TimeMaskEdit.h"
#include "UploadFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

QDateTime at(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), u"yyyy-MM-dd hh:mm:ss"_s); }

// Sheet rows of the two uploaders; the cells the screens replace hold rubbish.
QVariantList energyRow(const QString& code, const QString& department, const QVariant& previous,
                       const QString& sheetTime = u"13:00"_s) {
    return {u"2010-03-05"_s, 99, code, department, previous, 1300, 65.5, 0.9, u"x"_s, u"x"_s, u"비고"_s,
            u"x"_s, u"x"_s, u"x"_s, u"x"_s, sheetTime, u"x"_s};
}
QVariantList hoursRow(const QString& code, const QVariant& hours, const QString& sheetTime = u"08:00"_s) {
    return {u"2010-03-05"_s, 99, code, hours, u"x"_s, u"x"_s, u"비고"_s, u"x"_s, u"x"_s, u"x"_s, u"x"_s, sheetTime};
}

struct Screen {
    const ScheduledUploadDecl& decl;
    QString table;
    QString prefix; // ENG / EOP
    QString code;   // ENG_CODE / EOP_CODE
};

class ScheduledUploadTest : public UploadFixture {
protected:
    void SetUp() override {
        UploadFixture::SetUp();
        ScheduledUploader::setClock([this] { return m_now; });
        m_upload = QDir(programDir()).filePath(u"upload"_s);
        QDir().mkpath(m_upload);
    }
    void TearDown() override {
        ScheduledUploader::setClock({});
        WindowTray::setAvailableForTests(-1);
        ScheduledUploads::destroyAll();
        UploadFixture::TearDown();
    }
    // The settings files as the time dialogs and "폴더저장" write them; no trailing separator.
    void configure(const ScheduledUploadDecl& d, const QString& dailyTime, const QString& hourly) {
        SettingsFile::writeLine(d.folderFile(), m_upload);
        SettingsFile::writeLine(d.dailyFile(), dailyTime);
        SettingsFile::writeLine(d.hourlyFile(), hourly);
    }
    QString workbook(const ScheduledUploadDecl& d, const QString& name, const SheetFiles::Rows& rows) {
        const QString path = QDir(m_upload).filePath(name + d.names.extension);
        SheetFiles::Rows all{{u"title"_s}};
        all += rows;
        EXPECT_TRUE(SheetFiles::write(path, {{u"Sheet1"_s, all}}));
        return path;
    }
    // The schedule runs at the ticks a test gives, never at the uploaders' own one-second clocks,
    // which would tick on the test's time wherever events run (in another uploader's import on a
    // busy machine) and run a slot the test did not tick yet.
    ScheduledUploader* tickAt(ScheduledUploader* s, const char* when) {
        for (const ScheduledUploadDecl* d : ScheduledUploads::all())
            if (ScheduledUploader* u = ScheduledUploads::instance(d->className))
                if (auto* clock = u->findChild<QTimer*>(u"ScheduleTick"_s))
                    clock->stop();
        m_now = at(when);
        s->ScheduleTick();
        return s;
    }
    // One column of the stored rows, ordered by code and time.
    QStringList column(const Screen& s, const QString& field) {
        QSqlQuery q = DM->newQuery();
        EXPECT_TRUE(DM->OpenQuery(q, u"SELECT %1 FROM %2 ORDER BY %3, %4_TIME"_s.arg(field, s.table, s.code, s.prefix)));
        QStringList out;
        while (q.next())
            out << q.value(0).toString().trimmed();
        return out;
    }

    QDateTime m_now;
    QString m_upload;
};

const QList<Screen>& screens() {
    static const QList<Screen> list{{ScheduledUploads::energy(), u"TF_ENG_USE"_s, u"ENG"_s, u"ENG_CODE"_s},
                                    {ScheduledUploads::operatingHours(), u"TF_EOP_USE"_s, u"EOP"_s, u"EOP_CODE"_s}};
    return list;
}

} // namespace

// Hidden from the start (created as the program starts), and once in the tray: the hourly
// workbook at the hourly minute and the day's workbook at the daily time arrive with every
// derived column, and nobody is asked anything.
TEST_F(ScheduledUploadTest, HourlyAndDailyImportsRunHiddenAndDeriveEveryColumn) {
    WindowTray::setAvailableForTests(1);
    for (const Screen& s : screens()) {
        SCOPED_TRACE(s.table.toStdString());
        const bool energy = s.table == u"TF_ENG_USE"_s;
        configure(s.decl, u"23:50:00"_s, u"05:30"_s);
        ScheduledUploads::createConfigured();
        ScheduledUploader* screen = ScheduledUploads::instance(s.decl.className);
        ASSERT_TRUE(screen);
        EXPECT_FALSE(screen->isVisible());
        if (!energy) {
            screen->show();
            screen->TrayClick();
            EXPECT_FALSE(screen->isVisible());
        }
        const SheetFiles::Rows rows =
            energy ? SheetFiles::Rows{energyRow(u"ELCA001"_s, u"PART-5"_s, u"1,234.5"_s),
                                      energyRow(u"GASB002"_s, {}, 10), energyRow(u"STMA001"_s, u"PART-3"_s, 10),
                                      energyRow(u"elca001"_s, u"PART-4"_s, 10)}
                   : SheetFiles::Rows{hoursRow(u"AHU-001"_s, 7.5), hoursRow(u"PMP-002"_s, u"12"_s)};
        const QString prefix = energy ? u"E"_s : u"P"_s;
        workbook(s.decl, prefix + u"2010030514"_s, rows);
        workbook(s.decl, (energy ? u"ELC"_s : u"EOP"_s) + u"20100305"_s, rows);

        tickAt(screen, "2010-03-05 14:05:29");
        EXPECT_EQ(column(s, s.code).size(), 0);
        tickAt(screen, "2010-03-05 14:05:30");
        tickAt(screen, "2010-03-05 14:05:31");
        const int n = int(rows.size());
        EXPECT_EQ(column(s, s.code).size(), n);
        // The day's workbook at the daily time, with 일별 chosen meanwhile; hourly slots of that
        // day then name the same workbook and import nothing more.
        screen->daily->setChecked(true);
        tickAt(screen, "2010-03-05 23:50:00");
        tickAt(screen, "2010-03-05 23:50:01");
        EXPECT_EQ(column(s, s.code).size(), 2 * n);

        QStringList times, seq, kinds;
        for (int i = 0; i < n; ++i) {
            times << u"14:00"_s << u"23:50"_s;
            seq << QString::number(i + 1) << QString::number(i + 1);
        }
        EXPECT_EQ(column(s, s.prefix + u"_TIME"_s), times);
        EXPECT_EQ(column(s, u"SEQ_NO"_s), seq);
        EXPECT_EQ(column(s, s.prefix + u"_YEAR"_s), QStringList(2 * n, u"2010"_s));
        EXPECT_EQ(column(s, s.prefix + u"_YRMH"_s), QStringList(2 * n, u"2010-03"_s));
        EXPECT_EQ(column(s, s.prefix + u"_MONTH"_s), QStringList(2 * n, u"03"_s));
        EXPECT_EQ(column(s, s.prefix + u"_DAY"_s), QStringList(2 * n, u"05"_s));
        EXPECT_EQ(column(s, u"CHN_ID"_s), QStringList(2 * n, u"OPER1"_s));
        EXPECT_EQ(column(s, u"CHN_DT"_s).filter(QRegularExpression(u"^\\d{4}-\\d\\d-\\d\\d"_s)).size(), 2 * n);
        if (energy) {
            EXPECT_EQ(column(s, u"BRAN_CD"_s), (QStringList{"ELC", "ELC", "GAS", "GAS", "STM", "STM", "elc", "elc"}));
            EXPECT_EQ(column(s, u"PART_CD"_s),
                      (QStringList{"PART-2", "PART-2", "PART-1", "PART-1", "PART-3", "PART-3", "PART-4", "PART-4"}));
            EXPECT_EQ(column(s, u"PVSD_QTY"_s).first().toDouble(), 1234.5);
        } else {
            EXPECT_EQ(column(s, u"BRAN_CD"_s), (QStringList{"AHU", "AHU", "PMP", "PMP"}));
            EXPECT_EQ(column(s, u"EPM_QTY"_s), (QStringList{"7.5", "7.5", "12", "12"}));
        }
        const QStringList log = UploadLog::lines();
        ASSERT_EQ(log.size(), 2) << UploadLog::lines().join(u'\n').toStdString();
        EXPECT_TRUE(log[0].contains(prefix + u"2010030514"_s + s.decl.names.extension)) << log[0].toStdString();
        EXPECT_TRUE(log[0].endsWith(u"총 %1 건을 저장했습니다."_s.arg(n)));
        EXPECT_TRUE(screen->tray()->lastNotice().contains(u"총 %1 건"_s.arg(n)));
        QFile::remove(UploadLog::path());
    }
    EXPECT_TRUE(dialogs().records.isEmpty()) << dialogs().texts().join(u'|').toStdString();
}

// 수동: the file dialog opens at the upload folder; the import is shown and its save confirmed.
// The energy rows keep the sheet's reading time; operating hours take the daily time's hh:mm.
TEST_F(ScheduledUploadTest, ManualImportWithYesNoAndACancelledDialog) {
    for (const Screen& s : screens()) {
        const bool energy = s.table == u"TF_ENG_USE"_s;
        configure(s.decl, u"23:50:00"_s, {});
        const QString path = workbook(s.decl, u"manual"_s,
                                      energy ? SheetFiles::Rows{energyRow(u"ELCA001"_s, u"P"_s, 1)}
                                             : SheetFiles::Rows{hoursRow(u"AHU-001"_s, 1)});
        auto* screen = qobject_cast<ScheduledUploader*>(Screens::showOrCreate(s.decl.className));
        ASSERT_TRUE(screen);
        screen->manual->setChecked(true);
        const struct {
            const char* name;
            QString file;
            int answer;
            int stored;
        } cases[] = {{"cancelled dialog", {}, 0, 0}, {"No", path, Dialogs::No, 0}, {"Yes", path, Dialogs::Yes, 1}};
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + s.table.toStdString());
            dialogs().clear();
            dialogs().answers.clear();
            dialogs().fileAnswers.enqueue(c.file);
            dialogs().answers.enqueue(Dialogs::Ok);
            dialogs().answers.enqueue(c.answer);
            dialogs().answers.enqueue(Dialogs::Ok);
            screen->BtnExcelClick();
            EXPECT_EQ(dialogs().records.first().dir, m_upload);
            EXPECT_EQ(column(s, s.code).size(), c.stored);
            if (c.file.isEmpty())
                continue;
            EXPECT_TRUE(dialogs().texts().contains(u"엑셀데이타 업로드가 완료 되었습니다.!!!"_s)) << dialogs().texts().join(u'|').toStdString();
            EXPECT_TRUE(dialogs().texts().contains(u"데이타를 저장 하시겠습니까?"_s)) << dialogs().texts().join(u'|').toStdString();
            // No keeps the rows in the grid.
            EXPECT_EQ(screen->rows()->dataRows(), c.answer == Dialogs::No ? 1 : 0);
        }
        EXPECT_EQ(column(s, s.prefix + u"_TIME"_s), QStringList{energy ? u"13:00"_s : u"23:50"_s});
        dialogs().answers.clear();
        Screens::closeAll();
    }
}

// One bad row: nothing of the workbook is stored, the log says why and no box waits; a
// workbook not there yet is looked for every minute and imported once it appears.
TEST_F(ScheduledUploadTest, BadRowStoresNothingAndAMissingWorkbookIsTriedAgain) {
    const Screen& s = screens().first();
    configure(s.decl, {}, u"05:30"_s);
    ScheduledUploads::createConfigured();
    ScheduledUploader* screen = ScheduledUploads::instance(s.decl.className);
    ASSERT_TRUE(screen);
    workbook(s.decl, u"E2010030514"_s,
             {energyRow(u"ELCA001"_s, u"P"_s, 1), energyRow(u"ELCA002"_s, u"P"_s, u"1.2.3"_s)});
    tickAt(screen, "2010-03-05 14:05:00");
    tickAt(screen, "2010-03-05 14:05:30");
    EXPECT_EQ(column(s, s.code).size(), 0);
    QStringList log = UploadLog::lines();
    ASSERT_EQ(log.size(), 1) << UploadLog::lines().join(u'\n').toStdString();
    EXPECT_TRUE(log[0].contains(u"2번째 줄의 전일지침"_s)) << log[0].toStdString();
    // Refused workbooks are not tried again every minute.
    tickAt(screen, "2010-03-05 14:06:40");
    EXPECT_EQ(UploadLog::lines().size(), 1) << UploadLog::lines().join(u'\n').toStdString();

    tickAt(screen, "2010-03-05 15:05:30");
    log = UploadLog::lines();
    ASSERT_EQ(log.size(), 2) << UploadLog::lines().join(u'\n').toStdString();
    EXPECT_TRUE(log[1].contains(u"E2010030515.xlsx\t통합문서가 아직 없습니다"_s)) << log[1].toStdString();
    workbook(s.decl, u"E2010030515"_s, {energyRow(u"ELCA001"_s, u"P"_s, 1)});
    tickAt(screen, "2010-03-05 15:06:00");
    EXPECT_EQ(column(s, s.code).size(), 0);
    tickAt(screen, "2010-03-05 15:06:30");
    EXPECT_EQ(column(s, s.code).size(), 1);
    EXPECT_EQ(UploadLog::lines().size(), 3) << UploadLog::lines().join(u'\n').toStdString();
    EXPECT_TRUE(dialogs().records.isEmpty()) << dialogs().texts().join(u'|').toStdString();
}

// A slot that falls while the user's save waits for its answer starts nothing; the first free
// tick runs it.
TEST_F(ScheduledUploadTest, ADueSlotDuringASaveRunsAfterIt) {
    const Screen& s = screens().first();
    configure(s.decl, {}, u"05:30"_s);
    auto* screen = qobject_cast<ScheduledUploader*>(Screens::showOrCreate(s.decl.className));
    ASSERT_TRUE(screen);
    tickAt(screen, "2010-03-05 14:05:00");
    workbook(s.decl, u"E2010030514"_s, {energyRow(u"GASA001"_s, u"P"_s, 1)});
    const QString mine = workbook(s.decl, u"mine"_s, {energyRow(u"ELCA001"_s, u"P"_s, 1)});
    screen->manual->setChecked(true);
    dialogs().fileAnswers.enqueue(mine);
    dialogs().answers.enqueue(Dialogs::Ok);
    dialogs().answers.enqueue(Dialogs::Yes);
    dialogs().answers.enqueue(Dialogs::Ok);
    int ticked = 0;
    dialogs().whileShown = [&](const Dialogs::Box& box) {
        if (box.text != u"데이타를 저장 하시겠습니까?"_s)
            return;
        screen->automatic->setChecked(true);
        tickAt(screen, "2010-03-05 14:05:30");
        ++ticked;
        EXPECT_EQ(screen->rows()->cell(0, 2), u"ELCA001"_s);
    };
    screen->BtnExcelClick();
    dialogs().whileShown = {};
    EXPECT_EQ(ticked, 1);
    EXPECT_EQ(column(s, s.code), QStringList{u"ELCA001"_s});
    tickAt(screen, "2010-03-05 14:05:31");
    EXPECT_EQ(column(s, s.code), (QStringList{u"ELCA001"_s, u"GASA001"_s}));
}

// A scheduled upload that falls due while another uploader saves (its progress lets the clock
// tick inside the save's transaction) waits, and runs after the save in a transaction of its
// own: each outcome in the log matches the rows stored, and a failing one touches neither the
// other's rows nor its line.
TEST_F(ScheduledUploadTest, ADueSlotDuringAnotherUploadersSaveWaitsAndRunsAfter) {
    const Screen& energy = screens()[0];
    const Screen& hours = screens()[1];
    configure(energy.decl, {}, u"05:30"_s);
    configure(hours.decl, {}, u"05:30"_s);
    ScheduledUploads::createConfigured();
    ScheduledUploader* e = ScheduledUploads::instance(energy.decl.className);
    ScheduledUploader* h = ScheduledUploads::instance(hours.decl.className);
    ASSERT_TRUE(e && h);
    tickAt(e, "2010-03-05 14:05:00");
    tickAt(h, "2010-03-05 14:05:00");
    workbook(energy.decl, u"E2010030514"_s, {energyRow(u"ELCA001"_s, u"P"_s, 1), energyRow(u"GASA001"_s, u"P"_s, 2)});
    workbook(hours.decl, u"P2010030514"_s, {hoursRow(u"AHU-001"_s, 7.5), hoursRow(u"AHU-002"_s, u"1.2.3"_s)});
    workbook(energy.decl, u"E2010030515"_s, {energyRow(u"WATA001"_s, u"P"_s, 3)});

    // The user's item upload: enough rows that its save lets events run with its transaction open.
    SheetFiles::Rows items;
    for (int i = 0; i < 4000; ++i)
        items << QVariantList{u"I-%1"_s.arg(i, 5, 10, QLatin1Char('0')), u"품목"_s, {}, {}, u"EA"_s, 1, 100, 100, u"CST0001"_s};
    auto* upload = Screens::showOrCreate<TRsuItem_F>();
    ASSERT_TRUE(upload);
    auto saveDuringTicks = [&](const char* when, bool* inTransaction) {
        m_now = at(when);
        QTimer clock;
        clock.setInterval(0);
        QObject::connect(&clock, &QTimer::timeout, [&] {
            *inTransaction = *inTransaction || DM->inTransaction();
            e->ScheduleTick();
            h->ScheduleTick();
        });
        clock.start();
        const bool saved = upload->SaveGridRows();
        clock.stop();
        return saved;
    };

    ASSERT_TRUE(upload->ImportSheetToGrid(book(u"items.xlsx"_s, items)));
    bool ticked = false;
    EXPECT_TRUE(saveDuringTicks("2010-03-05 14:05:30", &ticked)) << dialogs().texts().join(u'|').toStdString();
    EXPECT_TRUE(ticked);
    EXPECT_TRUE(UploadLog::lines().isEmpty()) << UploadLog::lines().join(u'\n').toStdString();
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_RSU_ITEM"_s), 4000);
    // The first free tick runs both: the good workbook stored, the bad one refused whole.
    tickAt(e, "2010-03-05 14:05:31");
    tickAt(h, "2010-03-05 14:05:31");
    // The two uploaders read on threads of their own: either may log first.
    QStringList log = UploadLog::lines();
    ASSERT_EQ(log.size(), 2) << UploadLog::lines().join(u'\n').toStdString();
    const QString joined = log.join(u'\n');
    EXPECT_TRUE(joined.contains(u"E2010030514.xlsx\t총 2 건을 저장했습니다."_s)) << joined.toStdString();
    const QString& hoursLine = log[0].contains(u"P2010030514.xls\t"_s) ? log[0] : log[1];
    EXPECT_TRUE(hoursLine.contains(u"P2010030514.xls\t"_s) && hoursLine.contains(u"2번째 줄"_s)) << joined.toStdString();
    EXPECT_EQ(column(energy, energy.code), (QStringList{u"ELCA001"_s, u"GASA001"_s}));
    EXPECT_TRUE(column(hours, hours.code).isEmpty());

    // The user's save fails at its last row (a code stored already): nothing of it is kept, and
    // the slot that fell due meanwhile is stored after it all the same.
    SheetFiles::Rows more;
    for (int i = 0; i < 4000; ++i)
        more << QVariantList{u"J-%1"_s.arg(i, 5, 10, QLatin1Char('0')), u"품목"_s, {}, {}, u"EA"_s, 1, 100, 100, u"CST0001"_s};
    more << items.first();
    ASSERT_TRUE(upload->ImportSheetToGrid(book(u"more.xlsx"_s, more)));
    ticked = false;
    EXPECT_FALSE(saveDuringTicks("2010-03-05 15:05:30", &ticked));
    EXPECT_TRUE(ticked);
    EXPECT_EQ(UploadLog::lines().size(), 2) << UploadLog::lines().join(u'\n').toStdString();
    tickAt(e, "2010-03-05 15:05:31");
    log = UploadLog::lines();
    ASSERT_EQ(log.size(), 3) << UploadLog::lines().join(u'\n').toStdString();
    EXPECT_TRUE(log[2].contains(u"E2010030515.xlsx\t총 1 건을 저장했습니다."_s)) << log[2].toStdString();
    EXPECT_EQ(column(energy, energy.code), (QStringList{u"ELCA001"_s, u"GASA001"_s, u"WATA001"_s}));
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_RSU_ITEM"_s), 4000);
    EXPECT_EQ(DM->refusedForeignSaves(), 0);
}

// The settings: folder and times from their files, "불러오기" of the time dialogs reaching the
// hidden reload buttons, "폴더저장"; an empty or partly typed time never fires.
TEST_F(ScheduledUploadTest, SettingsReloadAndFolderSave) {
    const ScheduledUploadDecl& d = ScheduledUploads::operatingHours();
    SettingsFile::writeLine(u"eopbaktime.txt"_s, u"10:00:00"_s); // names matched without case
    auto* screen = qobject_cast<ScheduledUploader*>(Screens::showOrCreate(d.className));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->dailyTime->maskText(), u"10:00:00"_s);
    EXPECT_TRUE(screen->hourlyTime->isBlank());
    EXPECT_TRUE(screen->isMaximized());

    SettingsFile::writeLine(d.hourlyFile(), u"07:00"_s);
    Screens::showOrCreate(d.hourlyDialog());
    auto* dialog = Screens::find(d.hourlyDialog());
    ASSERT_TRUE(dialog);
    dialog->findChild<QPushButton*>(d.hourlyReload())->click();
    EXPECT_EQ(screen->hourlyTime->maskText(), u"07:00"_s);

    screen->folder->setText(m_upload + u"/"_s);
    screen->FolderSaveClick();
    EXPECT_EQ(SettingsFile::readLine(d.folderFile()), m_upload + u"/"_s);

    // Partly typed: never fires; the window closed only hides.
    screen->hourlyTime->setMaskText(u"0 :  "_s);
    screen->dailyTime->setMaskText(u"1 :00:00"_s);
    workbook(d, u"P2010030510"_s, {hoursRow(u"AHU-001"_s, 1)});
    tickAt(screen, "2010-03-05 10:00:00");
    tickAt(screen, "2010-03-05 10:07:00");
    EXPECT_EQ(UploadLog::lines().size(), 0) << UploadLog::lines().join(u'\n').toStdString();
    screen->close();
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(Screens::showOrCreate(d.className), screen);
}

// 삭제 empties the table after its question; a slot due while the question waits starts nothing.
TEST_F(ScheduledUploadTest, DeleteEmptiesTheTableAndHoldsTheSchedule) {
    const Screen& s = screens().first();
    configure(s.decl, {}, u"05:30"_s);
    ScheduledUploader* screen = qobject_cast<ScheduledUploader*>(Screens::showOrCreate(s.decl.className));
    ASSERT_TRUE(screen);
    exec(u"INSERT INTO TF_ENG_USE (MT_DATE, SEQ_NO, ENG_CODE, PART_CD, ENG_TIME) VALUES ('2010-03-01', 1, 'ELCA001', "
         "'PART-2', '09:00')"_s);
    tickAt(screen, "2010-03-05 14:05:00");
    workbook(s.decl, u"E2010030514"_s, {energyRow(u"GASA001"_s, u"P"_s, 1)});
    int ticked = 0;
    dialogs().whileShown = [&](const Dialogs::Box&) {
        if (ticked++ == 0)
            tickAt(screen, "2010-03-05 14:05:30");
    };
    screen->BtnDllClick();
    dialogs().whileShown = {};
    EXPECT_GT(ticked, 0);
    EXPECT_EQ(column(s, s.code).size(), 0);
    EXPECT_TRUE(UploadLog::lines().isEmpty()) << UploadLog::lines().join(u'\n').toStdString();
    tickAt(screen, "2010-03-05 14:05:31");
    EXPECT_EQ(column(s, s.code), QStringList{u"GASA001"_s});
}
