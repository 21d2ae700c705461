// What gfix's full validation of a copy gave, judged: only what it found in the copy makes it
// damaged; a check that could not run through is "could not check", with a Korean cause (never
// gfix's or the system's English) and what to do.
#include "core/DatabaseCopies.h"
#include "platform/Shell.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using V = DatabaseCopies::Validation;

namespace {

struct VerdictCase {
    const char* name;
    int exitCode;
    const char* output;
    V verdict;
    QString cause; // a word of the Korean cause, for a copy not checked
};

TEST(CopyVerdict, OnlyAFindingInTheCopyIsDamage) {
    const VerdictCase cases[] = {
        {"nothing found", 0, "", V::Whole, {}},
        {"pages allocated and not used",
         0,
         "Summary of validation errors\n\n\tNumber of database page warnings\t: 2",
         V::Whole,
         {}},
        {"errors counted",
         0,
         "Summary of validation errors\n\tNumber of data page errors\t: 2\n\tNumber of database page "
         "warnings\t: 2",
         V::Damaged,
         {}},
        {"pages of the wrong type",
         1,
         "database file appears corrupt (/x/ZOVEK.FDB)\n-wrong page type\n-page 3 is of wrong type",
         V::Damaged,
         {}},
        {"no database at all", 1, "file /x/ZOVEK.FDB is not a valid database", V::Damaged, {}},
        {"cut short",
         1,
         "I/O error during \"read\" operation for file \"/x/ZOVEK.FDB\"\n-File size is less than expected",
         V::Damaged,
         {}},
        {"an older Firebird's gfix", 1,
         "unsupported on-disk structure for file /x/ZOVEK.FDB; found 12.0, support 11.2", V::Unchecked,
         u"Firebird 판"_s},
        {"out of memory", 1, "Unable to allocate memory from operating system", V::Unchecked,
         u"메모리가 부족합니다"_s},
        {"lock folder", 1, "Can not access lock files directory /tmp/firebird", V::Unchecked,
         u"잠금 파일 폴더"_s},
        {"the disk failing", 1,
         "I/O error during \"read\" operation for file \"/x/ZOVEK.FDB\"\n-Error while trying to read from "
         "file\n"
         "-Input/output error",
         V::Unchecked, u"입출력 오류"_s},
        {"no rights", 1,
         "I/O error during \"open\" operation for file \"/x/ZOVEK.FDB\"\n-Error while trying to open file\n"
         "-Permission denied",
         V::Unchecked, u"권한이 없습니다"_s},
        {"shut down", 1, "database /x/ZOVEK.FDB shutdown", V::Unchecked, u"shutdown"_s},
        {"other words, failing", 3, "something new went wrong", V::Unchecked, u"종료 코드 3"_s},
        {"other words, ending well", 0, "something new to say", V::Unchecked, u"알 수 없는 결과"_s},
        {"time limit", Shell::TimedOut, "", V::Unchecked, u"제한 시간(2분)"_s},
    };
    for (const VerdictCase& c : cases) {
        SCOPED_TRACE(c.name);
        DatabaseCopies::Cause why;
        EXPECT_EQ(DatabaseCopies::judge(c.exitCode, QString::fromUtf8(c.output), 120000, &why), c.verdict);
        if (c.verdict != V::Unchecked)
            continue;
        EXPECT_TRUE(why.text.contains(c.cause)) << why.text.toStdString();
        EXPECT_FALSE(why.advice.isEmpty());
        // Korean words only, apart from the names of tools and settings.
        for (const char* english :
             {"unsupported", "Unable", "Can not", "Input/output", "Permission", "something"})
            EXPECT_FALSE((why.text + why.advice).contains(QLatin1String(english))) << english;
    }
}

} // namespace
