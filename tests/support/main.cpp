#include "core/EngineFailure.h"
#include "platform/Dialogs.h"
#include "platform/PlainLabels.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

// Widgets need a QApplication; the offscreen platform lets every test run without a display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The engine keeps a database's lock table in a file named by the database file's number on
    // the disk. Test programs side by side make, replace and remove many databases, and one
    // program ended in its midst leaves its table behind: a database of another program that gets
    // the same number would share that table, which the engine ends by aborting the program. So
    // each test program keeps its lock tables in a folder of its own, which the programs it starts
    // share with it.
    std::optional<QTemporaryDir> locks;
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
        locks.emplace(QDir::tempPath() + QStringLiteral("/zovek-locks-XXXXXX"));
        if (locks->isValid())
            qputenv("FIREBIRD_LOCK", QFile::encodeName(locks->path()));
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZOVEK"));
    // As the program's application object does.
    PlainLabels::install();
    // Boxes speak Korean only: a box any test shows that carries the engine's own words fails it.
    Dialogs::ScriptedDialogs::everyBox() = [](const Dialogs::Box& box) {
        if (EngineFailure::carriesEngineWords(box.caption) || EngineFailure::carriesEngineWords(box.text))
            ADD_FAILURE() << "a box carries the database engine's own words:\n"
                          << box.caption.toStdString() << "\n" << box.text.toStdString();
    };
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
