#include "core/EngineFailure.h"
#include "platform/Dialogs.h"
#include "platform/PlainLabels.h"

#include <QApplication>
#include <gtest/gtest.h>

// Widgets need a QApplication; the offscreen platform lets every test run without a display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
