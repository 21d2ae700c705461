// A first start builds the database under another name and moves it into place whole: a start
// ended at any step of the build leaves no file that a later start takes for the database, and
// the later start builds it whole, forced writes on.
//
// The start that is ended runs in a child process: this test binary started again with the child
// test below, which stops at the step it is given until it is killed.
#include "core/DM.h"
#include "core/Schema.h"
#include "platform/Paths.h"
#include "support/ZovekFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>

using namespace Qt::StringLiterals;

// ---- the child ----

TEST(FirstStartChild, Run) {
    const QString stopAt = qEnvironmentVariable("ZOVEK_CHILD_STOP_AT");
    if (stopAt.isEmpty() || qEnvironmentVariableIsEmpty("ZOVEK_PROGRAM_DIR"))
        GTEST_SKIP() << "runs only as the child of FirstStartBuild";
    TDM::onBuildStep([stopAt](const QString& step) {
        if (step != stopAt)
            return;
        std::fprintf(stderr, "zovek-child: at %s\n", qPrintable(step));
        std::fflush(stderr);
        for (;;)
            ::pause(); // until the parent kills it
    });
    TDM dm;
    ADD_FAILURE() << "the build never reached " << stopAt.toStdString() << ": " << dm.lastError().toStdString();
}

// ---- the parent ----

class FirstStartBuild : public NoDatabaseFixture {
protected:
    // Starts a first start in a child on this test's folders and kills it at `step`; false when
    // the child never got there.
    bool killAt(const QString& step, QString* output) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        env.insert(u"ZOVEK_PROGRAM_DIR"_s, programDir());
        env.insert(u"ZOVEK_WINDOWS_DIR"_s, windowsDir());
        env.insert(u"ZOVEK_CHILD_STOP_AT"_s, step);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=FirstStartChild.Run"_s});
        if (!child.waitForStarted())
            return false;
        const QString mark = u"zovek-child: at "_s + step;
        QElapsedTimer ceiling;
        ceiling.start();
        while (!output->contains(mark) && child.state() == QProcess::Running && ceiling.elapsed() < 120000) {
            child.waitForReadyRead(100);
            *output += QString::fromLocal8Bit(child.readAll());
        }
        const bool reached = output->contains(mark);
        child.kill();
        child.waitForFinished(30000);
        *output += QString::fromLocal8Bit(child.readAll());
        return reached;
    }
};

// Each step a test of its own: every one starts and kills a child, then builds a database whole.
class FirstStartKilled : public FirstStartBuild, public ::testing::WithParamInterface<const char*> {};

TEST_P(FirstStartKilled, LeavesNoDatabaseAndTheNextBuildsItWhole) {
    const QString step = QString::fromLatin1(GetParam());
    SCOPED_TRACE(step.toStdString());
    QString output;
    ASSERT_TRUE(killAt(step, &output)) << output.toStdString();
    EXPECT_FALSE(QFile::exists(Paths::databaseFile())) << "a half-built database under its own name";

    TDM dm;
    EXPECT_TRUE(dm.createdDatabase()) << dm.lastError().toStdString();
    ASSERT_TRUE(dm.ensureConnected()) << dm.lastError().toStdString();
    EXPECT_EQ(dm.tableNames().size(), Schema::tables().size());
    QSqlQuery q = dm.newQuery();
    int indexes = 0;
    for (const TableDef* t : Schema::tables())
        indexes += int(t->indexes.size());
    ASSERT_TRUE(dm.OpenQuery(q, u"SELECT COUNT(*) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                "AND RDB$INDEX_NAME NOT STARTING WITH 'RDB$'"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), indexes);
    for (const Schema::SeedRow& row : Schema::seedRows()) {
        ASSERT_TRUE(dm.OpenQuery(q, u"SELECT COUNT(*) FROM "_s + row.table + u" WHERE "_s + row.columns.first() + u" = ?"_s,
                                 {row.values.first()}));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1) << row.table.toStdString();
    }
    ASSERT_TRUE(dm.OpenQuery(q, u"SELECT MON$FORCED_WRITES FROM MON$DATABASE"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    q = QSqlQuery();
    EXPECT_FALSE(QFile::exists(Paths::databaseFile() + u".new"_s));
    ASSERT_TRUE(dm.disconnect());
    ASSERT_TRUE(QFile::remove(Paths::databaseFile()));
}

INSTANTIATE_TEST_SUITE_P(AStartKilledAtAnyStep, FirstStartKilled,
                         ::testing::Values("created", "tables", "rows", "forced writes"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             std::string name = i.param;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });
