// The engine's check begun before its copy is whole: gfix readies itself, waits at its first
// opening of the copy until the copy is let go, and finds what the copy holds then.
#include "core/DatabaseCopies.h"
#include "platform/Shell.h"
#include "support/DatabaseStates.h"
#include "support/StandInGfix.h"
#include "support/ZovekFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using DatabaseCopies::Validation;

namespace {

class EarlyCheck : public ZovekFixture {
protected:
    void SetUp() override {
        m_createDM = false;
        ZovekFixture::SetUp();
        // The engine itself checks each copy.
        Shell::install(std::make_unique<Shell::DesktopShell>());
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(makeWholeDatabase(whole, 3));
    }
    // Puts `from`'s bytes in the copy's place in one step, as a finished copy appears.
    bool putInPlace(const QString& from) {
        const QString next = dir.filePath(u"next.fdb"_s);
        QFile::remove(next);
        return QFile::copy(from, next) && std::rename(QFile::encodeName(next), QFile::encodeName(copy)) == 0;
    }

    QTemporaryDir dir;
    const QString whole = dir.filePath(u"whole.fdb"_s);
    const QString copy = dir.filePath(u"copy.fdb"_s);
};

// What is in the copy's place when the check begins, and what when it is let go.
struct Turn {
    const char* name;
    std::function<bool(const QString& copy)> before;
    bool damagedAfter;
    Validation verdict;
};
void PrintTo(const Turn& t, std::ostream* os) {
    *os << t.name;
}

class EarlyCheckTurns : public EarlyCheck, public ::testing::WithParamInterface<Turn> {};

TEST_P(EarlyCheckTurns, GfixFindsWhatTheCopyHoldsOnceItIsLetGo) {
    const Turn t = GetParam();
    const QString damaged = dir.filePath(u"damaged.fdb"_s);
    ASSERT_TRUE(QFile::copy(whole, damaged));
    ASSERT_TRUE(zeroPages(damaged, 1, 4));
    ASSERT_TRUE(t.before(copy));
    const int checks = DatabaseCopies::validationsBegun();

    DatabaseCopies::EarlyCheck check(copy, 600000);
    ASSERT_TRUE(check.waitAtGate());
    ASSERT_TRUE(putInPlace(t.damagedAfter ? damaged : whole));
    QString report;
    EXPECT_EQ(check.verdict(&report), t.verdict) << report.toStdString();
    // Checked once: gfix kept to the gate.
    EXPECT_EQ(DatabaseCopies::validationsBegun(), checks + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, EarlyCheckTurns,
    ::testing::Values(Turn{"NothingThenWhole", [](const QString&) { return true; }, false, Validation::Whole},
                      Turn{"RandomBytesThenWhole",
                           [](const QString& c) { return makeRandomFile(c, 8, 7, true); }, false,
                           Validation::Whole},
                      Turn{"WholeThenDamaged", [](const QString& c) { return makeWholeDatabase(c, 3); }, true,
                           Validation::Damaged}),
    [](const ::testing::TestParamInfo<Turn>& i) { return std::string(i.param.name); });

// A copy never let go (its making failed) is never opened: gfix ends, and the file is as it was
// (the engine's attachment would have rewritten its header page).
TEST_F(EarlyCheck, ACheckNeverLetGoEndsWithoutOpeningTheCopy) {
    ASSERT_TRUE(putInPlace(whole));
    const QByteArray before = fileHash(copy);
    {
        DatabaseCopies::EarlyCheck check(copy, 600000);
        ASSERT_TRUE(check.waitAtGate());
    }
    EXPECT_EQ(fileHash(copy), before);
    QString report;
    EXPECT_EQ(DatabaseCopies::validate(copy, 600000, &report), Validation::Whole) << report.toStdString();
    EXPECT_NE(fileHash(copy), before);
}

// A gfix that goes on without waiting (here one that never opens the file) may have read a copy
// that was not whole yet: what it said does not count, and the copy is checked again.
TEST_F(EarlyCheck, AVerdictFromAGfixThatDidNotWaitIsCheckedAgain) {
    StandInGfix gfix("exit 0\n");
    gfix.putOnPath();
    ASSERT_TRUE(putInPlace(whole));
    const int checks = DatabaseCopies::validationsBegun();
    DatabaseCopies::EarlyCheck check(copy, 600000);
    EXPECT_FALSE(check.waitAtGate());
    QString report;
    EXPECT_EQ(check.verdict(&report), Validation::Whole) << report.toStdString();
    EXPECT_EQ(DatabaseCopies::validationsBegun(), checks + 2);
}

} // namespace
