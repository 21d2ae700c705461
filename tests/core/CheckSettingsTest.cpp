// The engine's check of a copy runs with the engine's own settings whole, its page cache sized for
// one pass, and leaves nothing behind: neither the folder it was given nor a change in the
// engine's own folder.
#include "core/DatabaseCopies.h"
#include "platform/Shell.h"
#include "support/StandInGfix.h"

#include <QDir>
#include <QFile>
#include <firebird/Interface.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString engineFolder(unsigned which) {
    Firebird::IConfigManager* config = Firebird::fb_get_master_interface()->getConfigManager();
    QString path = QString::fromLocal8Bit(which == ~0u ? config->getRootDirectory() : config->getDirectory(which));
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

struct DesktopShellInstalled {
    DesktopShellInstalled() { Shell::install(std::make_unique<Shell::DesktopShell>()); }
    ~DesktopShellInstalled() { Shell::install(nullptr); }
};

TEST(CheckSettings, TheCheckSeesTheEnginesSettingsWholeWithAOnePassCacheAndLeavesNothing) {
    const DesktopShellInstalled shell;
    // A stand-in for gfix that tells what the engine would find in its folder.
    TestSupport::StandInGfix gfix;
    const QString seen = gfix.filePath(u"seen"_s);
    ASSERT_TRUE(gfix.write("{ echo \"$FIREBIRD\"; ls -A \"$FIREBIRD\"; echo ---; cat \"$FIREBIRD/firebird.conf\"; } > \"" +
                           QFile::encodeName(seen) + "\"\n"));
    gfix.putOnPath();

    const QString root = engineFolder(~0u);
    const QString settings = engineFolder(Firebird::IConfigManager::DIR_CONF);
    const QStringList before = entries(root);
    QString report;
    const DatabaseCopies::Validation verdict = DatabaseCopies::validate(gfix.filePath(u"copy.fdb"_s), 60000, &report);
    gfix.restorePath();
    EXPECT_EQ(verdict, DatabaseCopies::Validation::Whole) << report.toStdString();

    QFile file(seen);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLocal8Bit(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const qsizetype split = lines.indexOf(u"---"_s);
    ASSERT_GT(split, 0);
    const QString folder = lines.first();
    EXPECT_FALSE(QFileInfo::exists(folder)) << folder.toStdString();
    // Every file of the engine's folders is there under its own name.
    const QStringList given = lines.mid(1, split - 1);
    for (const QString& name : entries(root) + entries(settings))
        EXPECT_TRUE(given.contains(name)) << name.toStdString();
    // The engine's settings first, whole; only the cache after them.
    QStringList expected;
    if (QFileInfo::exists(settings + u"/firebird.conf"_s))
        expected << u"include "_s + settings + u"/firebird.conf"_s;
    expected << u"DefaultDbCachePages = 128"_s;
    EXPECT_EQ(lines.mid(split + 1), expected);
    EXPECT_EQ(entries(root), before);
}

} // namespace
