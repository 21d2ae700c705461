#include "core/DM.h"
#include "platform/Dialogs.h"
#include "platform/Termination.h"
#include "shell/UZOVEK.h"
#include "shell/ZovekApplication.h"

#include <cstdio>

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
    // A logout or kill ends the program without its closing question: no statement runs any more
    // (a save left open is rolled back), every event loop ends, boxes included, and the windows
    // and the data module close the database on the way out, once no handler is running.
    static bool terminated = false;
    Termination::install([&app, &dm](int signal) {
        std::fprintf(stderr, "zovek: signal %d, closing\n", signal);
        terminated = true;
        dm.shutDown();
        app.exit(0);
    });
    TZOVEK_F mainWindow;
    QObject::connect(&mainWindow, &TZOVEK_F::closed, &app, &QCoreApplication::quit);
    mainWindow.showMaximized();
    if (quitAfterStart || terminated)
        return 0;
    return app.exec();
}
