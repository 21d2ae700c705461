#include "core/DM.h"
#include "platform/Dialogs.h"
#include "shell/UZOVEK.h"
#include "shell/ZovekApplication.h"

int main(int argc, char** argv) {
    ZovekApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZOVEK"));
    // The program ends when the main window's closing question is answered with OK, even while
    // windows of their own (screens above the main window) are open.
    QApplication::setQuitOnLastWindowClosed(false);

    // A smoke start shows the window and ends: no box may wait for an answer.
    const bool quitAfterStart = qEnvironmentVariableIsSet("ZOVEK_QUIT_AFTER_START");
    if (quitAfterStart)
        Dialogs::install(std::make_unique<Dialogs::ScriptedDialogs>());

    TDM dm(&app);
    TZOVEK_F mainWindow;
    QObject::connect(&mainWindow, &TZOVEK_F::closed, &app, &QCoreApplication::quit);
    mainWindow.showMaximized();
    if (quitAfterStart)
        return 0;
    return app.exec();
}
