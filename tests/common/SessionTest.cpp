// The current-operator file is read as a settings file is: its line, trimmed; and only from a plain
// file of a settings file's size, so that a pipe or a device in its place cannot hold a screen
// that stamps the operator as it opens.
#include "common/base/Session.h"
#include "platform/Paths.h"
#include "support/Hostile.h"
#include "support/ZovekFixture.h"

#include <QFile>
#include <sys/stat.h>

namespace {

class OperatorFile : public NoDatabaseFixture {};

TEST_F(OperatorFile, ReadsTheWrittenIdAndNothingFromWhatIsNoPlainFileOfItsSize) {
    if (Hostile::ranInChild(120000))
        return;
    ASSERT_TRUE(Session::writeOperatorId(QStringLiteral("관리자01")));
    EXPECT_EQ(Session::operatorId(), QStringLiteral("관리자01"));
    const QByteArray file = QFile::encodeName(Session::currentOperatorFile());
    ASSERT_TRUE(QFile::remove(Session::currentOperatorFile()));
    ASSERT_EQ(::mkfifo(file.constData(), 0600), 0);
    EXPECT_EQ(Session::operatorId(), QString());
    ASSERT_TRUE(QFile::remove(Session::currentOperatorFile()));
    {
        QFile f(Session::currentOperatorFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(64 * 1024 * 1024)); // sparse, with no line break
    }
    EXPECT_EQ(Session::operatorId(), QString());
}

} // namespace
