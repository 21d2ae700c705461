#include "core/DM.h"
#include "shell/UZOVEK.h"
#include "shell/ZovekApplication.h"

int main(int argc, char** argv) {
    ZovekApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZOVEK"));
    // The program ends when the main window's closing question is answered with OK, even while
    // windows of their own (screens above the main window) are open.
    QApplication::setQuitOnLastWindowClosed(false);

    TDM dm(&app);
    TZOVEK_F mainWindow;
    QObject::connect(&mainWindow, &TZOVEK_F::closed, &app, &QCoreApplication::quit);
    mainWindow.showMaximized();
    if (qEnvironmentVariableIsSet("ZOVEK_QUIT_AFTER_START"))
        return 0;
    return app.exec();
}
