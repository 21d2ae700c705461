// A missed target in a measuring run ends no run: every repetition and every later benchmark
// still runs, the program lists each miss with its figures at its end and fails. Quick mode
// (CI) only labels a miss and passes.
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

struct ProbeRun {
    bool finished = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QString output;
};

ProbeRun runProbe(bool quick) {
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ZOVEK_BENCH_QUICK"));
    if (quick)
        env.insert(QStringLiteral("ZOVEK_BENCH_QUICK"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe.setProcessEnvironment(env);
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QStringLiteral(TARGET_MISS_PROBE), {});
    ProbeRun r;
    r.finished = probe.waitForFinished(120000);
    r.status = probe.exitStatus();
    r.code = probe.exitCode();
    r.output = QString::fromLocal8Bit(probe.readAll());
    return r;
}

} // namespace

TEST(TargetMiss, AMissInTheFirstRepetitionIsListedWithoutACrash) {
    const ProbeRun r = runProbe(false);
    const std::string out = r.output.toStdString();
    ASSERT_TRUE(r.finished) << out;
    ASSERT_EQ(r.status, QProcess::NormalExit) << out;
    EXPECT_EQ(r.code, 1) << out;
    // The later repetitions ran and were summed up, and so did the next benchmark.
    EXPECT_TRUE(r.output.contains(QStringLiteral("BM_FirstRepetitionMisses/iterations:1/repeats:3_mean"))) << out;
    EXPECT_TRUE(r.output.contains(QStringLiteral("BM_AfterTheMiss"))) << out;
    // Each miss on a line of its own, with its figures; nothing of the repetitions that met them.
    const qsizetype summary = r.output.indexOf(QStringLiteral("Missed targets (2):"));
    ASSERT_GE(summary, 0) << out;
    const QStringList listed = r.output.mid(summary).split(u'\n', Qt::SkipEmptyParts).mid(1);
    ASSERT_EQ(listed.size(), 2) << out;
    EXPECT_EQ(listed[0].trimmed(), QStringLiteral("BM_FirstRepetitionMisses/iterations:1/repeats:3 (repetition 1 of 3): "
                                                  "took_ms 1500.00 ms, over 1000.00 ms"));
    EXPECT_EQ(listed[1].trimmed(),
              QStringLiteral("BM_FirstRepetitionMisses/iterations:1/repeats:3 (repetition 1 of 3): "
                             "ratio 3.00: 3.00 against 1.00 for the probe's baseline, over 1.20 times"));
}

TEST(TargetMiss, QuickModeOnlyLabelsAMiss) {
    const ProbeRun r = runProbe(true);
    const std::string out = r.output.toStdString();
    ASSERT_TRUE(r.finished) << out;
    ASSERT_EQ(r.status, QProcess::NormalExit) << out;
    EXPECT_EQ(r.code, 0) << out;
    EXPECT_TRUE(r.output.contains(QStringLiteral("quick: ratio 3.00"))) << out;
    EXPECT_FALSE(r.output.contains(QStringLiteral("Missed targets"))) << out;
}
