/*
 * Exercises the small services around the program: settings files, the registry store, file name
 * cleaning, scripted dialogs and password hashes. Tests that touch stored state or dialogs run on
 * the fixture, while the file name and password tests work on plain values alone. Most of them
 * write through a service and read back through the same one, so they fix its visible behaviour
 * and not its storage format.
 */
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/SettingsFile.h"
#include "support/Hostile.h"
#include "support/ZovekFixture.h"

#include <QFile>
#include <sys/stat.h>

class Platform : public NoDatabaseFixture {};

// Names are matched without case even where the file system tells case apart, so a file written as
// BakTime.txt is found as BAKTIME.TXT. Keys inside a file follow the same rule, and the third
// argument of readValue is returned when the key is absent. Blank lines between others must
// survive, since callers may go by line position.
TEST_F(Platform, SettingsFilesReadEmptyWhenMissingAndMatchNamesWithoutCase) {
    EXPECT_EQ(SettingsFile::readLine("BAKTIME.TXT"), "");
    EXPECT_TRUE(SettingsFile::readLines("WIRNET.TXT").isEmpty());
    ASSERT_TRUE(SettingsFile::writeLine("BakTime.txt", "12:30:00"));
    EXPECT_EQ(SettingsFile::readLine("BAKTIME.TXT"), "12:30:00");
    ASSERT_TRUE(SettingsFile::writeLines("WIRNET.TXT", {"a", "", "c", "한글 폴더"}));
    EXPECT_EQ(SettingsFile::readLines("wirnet.txt"), (QStringList{"a", "", "c", "한글 폴더"}));
    ASSERT_TRUE(SettingsFile::writeLines("LogoCH.sav", {"Title=제목", "Size=12"}));
    EXPECT_EQ(SettingsFile::readValue("LogoCH.sav", "size"), "12");
    EXPECT_EQ(SettingsFile::readValue("LogoCH.sav", "Color", "red"), "red");
}

// A pipe or a device where a settings file should be reads as no file, never waited on (run in a
// child process, so that a fault hangs the child only), and so does a file far larger than one.
TEST_F(Platform, SettingsFilesThatAreNoPlainFileOfTheirSizeReadEmpty) {
    if (Hostile::ranInChild(120000))
        return;
    // Nothing writes to this pipe, so an ordinary blocking open for reading would wait for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Paths::programDir() + "/WIRNET.TXT").constData(), 0600), 0);
    EXPECT_TRUE(SettingsFile::readLines("WIRNET.TXT").isEmpty());
    {
        QFile f(Paths::programDir() + "/ENG_UNIT.TXT");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(64 * 1024 * 1024)); // sparse
    }
    // An oversized file gives no lines at all, not a shortened list.
    EXPECT_TRUE(SettingsFile::readLines("ENG_UNIT.TXT").isEmpty());
}

// The first expectation holds only when the store starts without this key.
TEST_F(Platform, RegistryKeepsKeysAndValues) {
    EXPECT_FALSE(Registry::keyExists("\\Software\\ZOVEK"));
    Registry::setValue("\\Software\\ZOVEK", "Title", "시설관리");
    EXPECT_TRUE(Registry::keyExists("\\Software\\ZOVEK"));
    EXPECT_EQ(Registry::value("\\Software\\ZOVEK", "Title"), "시설관리");
    Registry::removeKey("\\Software\\ZOVEK");
    EXPECT_FALSE(Registry::keyExists("\\Software\\ZOVEK"));
}

// Both slash and backslash separate components, whatever the platform. A name of only ".." leaves
// an empty text, so callers have to handle an empty result.
TEST(PathsTest, SafeFileNameKeepsOneComponent) {
    const std::pair<const char*, const char*> cases[] = {
        {"../../x.sh", "x.sh"}, {"C:\\a\\b.xlsx", "b.xlsx"}, {"..", ""}, {"보고서 1.xlsx", "보고서 1.xlsx"},
        {"it's.xls", "it's.xls"}, {"/etc/passwd", "passwd"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Paths::safeFileName(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

// The queued No serves the first question alone. The second finds the queue empty and gets the
// default, and a message shown without a caption is recorded under the program's own.
TEST_F(Platform, ScriptedDialogsRecordAndAnswer) {
    dialogs().answers.enqueue(Dialogs::No);
    EXPECT_FALSE(Dialogs::askYesNo("삭제하시겠습니까?", "삭제확인"));
    EXPECT_TRUE(Dialogs::askYesNo("저장하시겠습니까?", "저장확인")); // unqueued: first of Ok/Yes
    Dialogs::show("plain");
    ASSERT_EQ(dialogs().messages().size(), 3);
    EXPECT_EQ(dialogs().messages()[0].caption, "삭제확인");
    EXPECT_EQ(dialogs().messages()[0].buttons, Dialogs::Yes | Dialogs::No);
    EXPECT_EQ(dialogs().messages()[2].caption, "ZOVEK");
    EXPECT_EQ(Dialogs::openFileName("열기"), ""); // unqueued file dialog: cancelled
}

#include "platform/PasswordHash.h"

// Two hashes of one password differ, so a stored hash can be checked only through verify, never by
// making a second one and comparing.
TEST(PasswordHashTest, VerifiesOnlyTheRightPassword) {
    const QString h = PasswordHash::make("비밀'1");
    EXPECT_TRUE(PasswordHash::isHash(h));
    EXPECT_LE(h.size(), 100);
    EXPECT_TRUE(PasswordHash::verify("비밀'1", h));
    EXPECT_FALSE(PasswordHash::verify("비밀'2", h));
    EXPECT_FALSE(PasswordHash::verify("", h));
    EXPECT_FALSE(PasswordHash::verify("plain", "plain")); // a clear text is never a hash
    EXPECT_NE(PasswordHash::make("x"), PasswordHash::make("x")); // salted
}
