// The engine's check of a copy runs with the engine's own settings whole, its page cache sized for
// one pass, and leaves nothing behind: neither the folder it was given nor a change in the
// engine's own folder.
#include "core/DatabaseCopies.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString seen = bin.filePath(u"seen"_s);
    // A stand-in for gfix that tells what the engine would find in its folder.
    QFile gfix(bin.filePath(u"gfix"_s));
    ASSERT_TRUE(gfix.open(QIODevice::WriteOnly));
    gfix.write("#!/bin/sh\n{ echo \"$FIREBIRD\"; ls -A \"$FIREBIRD\"; echo ---; cat \"$FIREBIRD/firebird.conf\"; } > \"" +
               QFile::encodeName(seen) + "\"\n");
    gfix.close();
    gfix.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);

    const QString root = engineFolder(~0u);
    const QString settings = engineFolder(Firebird::IConfigManager::DIR_CONF);
    const QStringList before = entries(root);
    QString report;
    const DatabaseCopies::Validation verdict = DatabaseCopies::validate(bin.filePath(u"copy.fdb"_s), 60000, &report);
    qputenv("PATH", path);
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
