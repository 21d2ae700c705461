/*
 * Drives the time, path and client-mode setting dialogs with simulated keys and clicks, and
 * compares the text files they save with what their fields show. The fixture opens a dialog
 * through Screens by class name, then types into its field and presses buttons found by object
 * name. Answers to message boxes and file pickers come from queues, so each must be queued before
 * the click that uses it. Owner plays a screen elsewhere in the program that hears of a reload
 * through SettingsNotifier.
 */
#include "common/base/Screens.h"
#include "platform/SettingsFile.h"
#include "platform/SettingsNotifier.h"
#include "shell/SettingsDialogs.h"
#include "support/ZovekFixture.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class SettingsDialogsTest : public NoDatabaseFixture {
protected:
    // Closing a dialog only hides it, so without closeAll() a later test could be handed this
    // one's dialog with its typed text still in the field.
    void TearDown() override {
        Screens::closeAll();
        NoDatabaseFixture::TearDown();
    }
    // An unknown class name and a dialog of another type both give null here. EXPECT_NE records
    // the failure but does not stop the test.
    template <class T> T* open(const QString& className) {
        auto* d = qobject_cast<T*>(Screens::showOrCreate(className));
        EXPECT_NE(d, nullptr) << className.toStdString();
        return d;
    }
    // A missing button ends only this helper, not the calling test, because ASSERT_NE merely
    // returns from the function it stands in.
    static void press(QWidget* dialog, const QString& button) {
        auto* b = dialog->findChild<QPushButton*>(button);
        ASSERT_NE(b, nullptr) << button.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Sends real key events, so the field's mask and upper-casing take part as they would for a
    // user. Deleting leaves a mask's colons in place, hence the cursor goes back to 0 so that the
    // keys fill it from the first digit.
    static void type(QLineEdit* field, const QString& keys) {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        field->setCursorPosition(0);
        QTest::keyClicks(field, keys);
    }
};

// A screen that owns a setting: it re-reads the file while it lives.
class Owner : public QObject {
public:
    explicit Owner(const QString& file) {
        // The lambda copies the file name because the constructor's reference may be gone by the
        // time a notification arrives.
        SettingsNotifier::listen(this, file, [this, file] { value = SettingsFile::readLine(file); });
    }
    // Stays empty until the first notification, since nothing is read at construction; that is how
    // a test tells whether one came.
    QString value;
};

} // namespace

TEST_F(SettingsDialogsTest, EveryTimeDialogRoundTripsItsFile) {
    // Pins the number of dialogs, so that one dropped from the table cannot go unnoticed by the
    // loop.
    ASSERT_EQ(TimeSettingDialog::specs().size(), 7);
    for (const TimeSettingSpec& s : TimeSettingDialog::specs()) {
        SCOPED_TRACE(s.className.toStdString());
        const bool hours = s.format == TimeMaskEdit::HoursMinutesSeconds;
        // The file exists in another case, its line ended by LF alone; it is read and written
        // under that name.
        {
            QFile f(programDir() + "/" + s.fileName.toLower());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(hours ? "07:30:00\n" : "05:00\n");
        }
        auto* d = open<TimeSettingDialog>(s.className);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), s.caption);
        EXPECT_EQ(d->field()->objectName(), s.field);
        EXPECT_EQ(d->field()->maskText(), hours ? "07:30:00" : "05:00");

        // The colons belong to the mask: 231505 becomes 23:15:05, and 4510 becomes 45:10.
        type(d->field(), hours ? "231505" : "4510");
        press(d, "BakSave");
        EXPECT_EQ(SettingsFile::readLines(s.fileName), QStringList{hours ? "23:15:05" : "45:10"});
        // Other programs read these files: the line is written with CR LF.
        QFile written(programDir() + "/" + s.fileName.toLower());
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), QByteArray(hours ? "23:15:05\r\n" : "45:10\r\n"));

        // "불러오기" replaces unsaved typing with the saved value.
        type(d->field(), hours ? "010101" : "0101");
        press(d, s.reloadButton);
        EXPECT_EQ(d->field()->maskText(), hours ? "23:15:05" : "45:10");
    }
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(SettingsDialogsTest, BlankOrImpossibleTimeIsRefused) {
    SettingsFile::writeLine("BAKTIME.TXT", "23:00:00");
    struct Case {
        const char* className;
        const char* keys;
    };
    // Refused in turn: a blank field, 25:61:00 which is no time of day, four digits where six are
    // needed, and a single digit.
    for (const Case& c : {Case{"TBakTime_F", ""}, Case{"TBakTime_F", "256100"}, Case{"TBakTime_F", "2300"},
                          Case{"TEopGrpTm_F", "7"}}) {
        SCOPED_TRACE(std::string(c.className) + " " + c.keys);
        dialogs().clear();
        auto* d = open<TimeSettingDialog>(c.className);
        type(d->field(), c.keys);
        const QString before = SettingsFile::readLine(d->fileName());
        press(d, "BakSave");
        ASSERT_EQ(dialogs().messages().size(), 1);
        EXPECT_EQ(dialogs().messages()[0].icon, Dialogs::Icon::Warning);
        EXPECT_EQ(SettingsFile::readLine(d->fileName()), before);
    }
}

TEST_F(SettingsDialogsTest, ReloadReachesTheOwnerOnlyWhileItIsOpen) {
    // The file is written as ElcBAKTIME.TXT but listened to as ELCBAKTIME.TXT, so the notification
    // must match names without regard to case.
    SettingsFile::writeLine("ElcBAKTIME.TXT", "06:00:00");
    auto* d = open<TimeSettingDialog>("TElcBakTime_F");
    auto owner = std::make_unique<Owner>("ELCBAKTIME.TXT");
    type(d->field(), "120000");
    press(d, "ElcBakOpen");
    EXPECT_EQ(d->field()->maskText(), "06:00:00");
    EXPECT_EQ(owner->value, "06:00:00");

    // With the owner closed only the dialog's own field is read again.
    owner.reset();
    SettingsFile::writeLine("ElcBAKTIME.TXT", "07:00:00");
    // Listens to a different file, so its value must still be empty after the reload.
    Owner other("EopBAKTIME.TXT");
    press(d, "ElcBakOpen");
    EXPECT_EQ(d->field()->maskText(), "07:00:00");
    EXPECT_TRUE(other.value.isEmpty());
}

TEST_F(SettingsDialogsTest, ClosingHidesAndAReopeningShowsTheHeldValue) {
    auto* d = open<TimeSettingDialog>("TBakTime_F");
    EXPECT_EQ(d->field()->maskText(), "  :  :  ");
    type(d->field(), "101010");
    press(d, "BtnCLOSE");
    EXPECT_FALSE(d->isVisible());
    // The file changes while the dialog is hidden. Reopening shows the same object still holding
    // 10:10:10, not 09:00:00, so showing it again does not read the file.
    SettingsFile::writeLine("BAKTIME.TXT", "09:00:00");
    EXPECT_EQ(open<TimeSettingDialog>("TBakTime_F"), d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->field()->maskText(), "10:10:10");
}

TEST_F(SettingsDialogsTest, EveryPathDialogPicksAsksAndSaves) {
    ASSERT_EQ(PathSettingDialog::specs().size(), 5);
    for (const PathSettingSpec& s : PathSettingDialog::specs()) {
        SCOPED_TRACE(s.className.toStdString());
        SettingsFile::writeLine(s.fileName, "/opt/old/prog");
        auto* d = open<PathSettingDialog>(s.className);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), s.caption);
        EXPECT_EQ(d->field()->objectName(), s.field);
        EXPECT_EQ(d->field()->text(), "/opt/old/prog");

        dialogs().fileAnswers.enqueue("/usr/bin/new-prog");
        press(d, "BtnOpen");
        EXPECT_EQ(d->field()->text(), "/usr/bin/new-prog");

        // No keeps the file and the edited field.
        dialogs().clear();
        dialogs().answers.enqueue(Dialogs::No);
        press(d, "BTNSAVE");
        ASSERT_EQ(dialogs().messages().size(), 1);
        EXPECT_EQ(dialogs().messages()[0].text, s.question);
        EXPECT_EQ(dialogs().messages()[0].caption, s.questionCaption);
        EXPECT_EQ(SettingsFile::readLine(s.fileName), "/opt/old/prog");
        EXPECT_EQ(d->field()->text(), "/usr/bin/new-prog");

        dialogs().answers.enqueue(Dialogs::Yes);
        press(d, "BTNSAVE");
        EXPECT_EQ(SettingsFile::readLines(s.fileName), QStringList{"/usr/bin/new-prog"});

        // A cancelled picker changes nothing.
        press(d, "BtnOpen");
        // The only queued path was used up by the first press, so this picker returned nothing,
        // which must not blank the field.
        EXPECT_EQ(d->field()->text(), "/usr/bin/new-prog");
    }
    auto* sms = open<PathSettingDialog>("TSMS_PATH_F");
    type(sms->field(), "/opt/sms/send");
    // Only typed letters turn to capitals; the path picked in the loop kept its lower case.
    EXPECT_EQ(sms->field()->text(), "/OPT/SMS/SEND");
    // The loop compares each box with its own table entry, so one wording is spelled out here to
    // catch a change in the table itself.
    EXPECT_EQ(PathSettingDialog::specs()[0].question, "PDF파일 경로를 저장하면 변경될 때 까지 현재 설정을 계속 유지됩니다..!!! ");
}

TEST_F(SettingsDialogsTest, ClientModeWarnsFirstThenSavesAndAsksTheMainWindowToReread) {
    Owner mainWindow("False_Oh.TXT");
    auto* d = open<TCLIENT_SRV_F>("TCLIENT_SRV_F");
    type(d->field(), "maybe");
    EXPECT_EQ(d->field()->text(), "MAYBE");
    // The message comes before anything is written, whatever the text holds.
    struct Spy : Dialogs::ScriptedDialogs {
        // Starts as true so that the check below also fails if no box is ever shown.
        bool fileAtMessage = true;
        int message(const Dialogs::Box& box) override {
            fileAtMessage = QFile::exists(SettingsFile::path("False_Oh.TXT"));
            return ScriptedDialogs::message(box);
        }
    };
    auto spy = std::make_unique<Spy>();
    // install() takes ownership, so a plain pointer is kept to read the spy's records afterwards.
    Spy* boxes = spy.get();
    Dialogs::install(std::move(spy));
    press(d, "False_OhSave");
    EXPECT_EQ(boxes->texts(), QStringList{"프로그램을 종료하고 다시 실행 하여야 설정이 적용됩니다"});
    EXPECT_FALSE(boxes->fileAtMessage);
    EXPECT_EQ(SettingsFile::readLine("FALSE_OH.TXT"), "MAYBE");

    // TRUE is typed but not saved, so the reload must bring MAYBE back from the file to both the
    // field and the listening owner.
    type(d->field(), "TRUE");
    press(d, "BakOpen");
    EXPECT_EQ(d->field()->text(), "MAYBE");
    EXPECT_EQ(mainWindow.value, "MAYBE");
}
