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
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
