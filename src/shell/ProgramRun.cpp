#include "shell/ProgramRun.h"
#include "common/base/WaitNotice.h"
#include "core/DM.h"
#include "core/FbSession.h"
#include "core/SupportLog.h"
#include "platform/Dialogs.h"
#include "platform/Excel.h"
#include "platform/Termination.h"
#include "shell/ClientMode.h"
#include "shell/DatabaseBackup.h"
#include "shell/LOGO.h"
#include "shell/UZOVEK.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThreadPool>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

namespace ProgramRun {

namespace {

// Every window but the main one (screens of their own, hidden uploaders, boxes), freed while the
// data module still runs, so that none of them keeps a result set open on the database.
void freeOtherWindows(QWidget* main) {
    QList<QPointer<QWidget>> others;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != main && !w->parentWidget())
            others << w;
    for (const QPointer<QWidget>& w : others)
        delete w.data();
}

// The data module once it exists: what a signal stops (the signal thread reads it).
std::atomic<TDM*> g_dm{nullptr};
bool g_terminated = false;

} // namespace

int run(QApplication& app, const std::function<void(TZOVEK_F&)>& started) {
    // The engine's threads start with the first connection and take this thread's signal mask.
    Termination::blockEndingSignals();
    // The program ends when the main window's closing question is answered with OK, even while
    // windows of their own (screens above the main window) are open.
    QApplication::setQuitOnLastWindowClosed(false);
    // The painter shares a fill of more than a few dozen rows out among the helper threads of the
    // application's pool, a line down a scroll bar as much as a whole picture. The windows' fills
    // are small: handing each out to a thread per processor and waiting for them all costs more
    // than the fill (about 300 thread switches in a start's first drawing). One helper takes them.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    // A logout or kill is taken from the first moment: the start's checks of the database copies
    // end at once with nothing taken and no box. Once the data module runs, it ends the program
    // without its closing question: no statement runs any more (a save left open is rolled back),
    // every event loop ends, boxes included, and the windows and the data module close the
    // database on the way out, once no handler is running.
    Termination::install(
        [&app](int signal) {
            std::fprintf(stderr, "zovek: signal %d, closing\n", signal);
            g_terminated = true;
            if (TDM* dm = g_dm.load())
                dm->shutDown();
            app.exit(0);
        },
        // The end is marked before the running statement is stopped, so that its save says the
        // program is ending rather than that the database failed.
        [] {
            if (TDM* dm = g_dm.load()) {
                dm->shutDown();
                FbSession::cancelRunning();
            }
        });

    // A smoke start shows the window and ends: no box may wait for an answer. It answers each box
    // with its first button and says on its error output what the box said, and whether the main
    // window opened, for whoever checks an installation (or a test) to read.
    const bool quitAfterStart = qEnvironmentVariableIsSet("ZOVEK_QUIT_AFTER_START");
    if (quitAfterStart) {
        Dialogs::install(std::make_unique<Dialogs::ScriptedDialogs>());
        Dialogs::ScriptedDialogs::everyBox() = [](const Dialogs::Box& box) {
            std::fprintf(stderr, "zovek: box [%s]\n%s\nzovek: end of box\n", box.caption.toUtf8().constData(),
                         box.text.toUtf8().constData());
        };
    }

    // What a backup or restore cut short left behind is settled before the data module creates
    // anything; so are the workbooks an ended program left half written.
    DatabaseBackup::removeStaleParts();
    if (const QStringList left = Excel::removeStaleWorkFiles(); !left.isEmpty())
        SupportLog::write(QStringLiteral("start"), QStringLiteral("removed the workbooks left half written: ") +
                                                       left.join(QStringLiteral(", ")));
    // The engine attaches an existing database beside this thread while the window's widgets are
    // built, which needs no database; its start-up steps wait for the check's verdict. A start the
    // check refuses ends with its one box and the window is never shown.
    DatabaseBackup::beginStartCheck();
    // The public address, which the window's creation looks up, is asked for meanwhile too.
    ClientMode::beginPublicIpLookup();
    auto mainWindow = std::make_unique<TZOVEK_F>(TZOVEK_F::Steps::Later);
    // The request goes out once the network layer has had its turn: it is answered while the
    // engine works.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The logo's fonts are loaded meanwhile too: the first screen measures its texts in them, and
    // fits them to the width the window maximised on its screen gives it.
    TLOGOForm::loadFonts();
    TLOGOForm::prepareFit(mainWindow->expectedAreaWidth());
    if (!DatabaseBackup::checkAtStart(true) || Termination::signalled()) {
        DatabaseBackup::releaseStartAttachment();
        return 0;
    }
    TDM dm(&app);
    g_dm = &dm;
    // The check's attachment, open, is the data module's connection: the window's creation
    // connects without attaching again.
    DatabaseBackup::handStartAttachmentTo(dm);
    WaitNotice::install();
    int code = 0;
    mainWindow->FormCreate();
    // A database the start cannot use was told in its one box: the program ends unseen.
    if (!mainWindow->startRefused()) {
        // exit(), not quit(): quitting asks every window to close and stops at the first that
        // refuses (the notice switch only hides), which would leave the program running unseen.
        QObject::connect(mainWindow.get(), &TZOVEK_F::closed, &app, [&app] {
            // Work the window's thread is doing meanwhile (an export) stops where it is.
            Termination::markEnding();
            app.exit(0);
        });
        // The window is drawn before its show steps open a box or wait for the database.
        mainWindow->showStepsOnceShown(!quitAfterStart);
        mainWindow->showMaximized();
        if (quitAfterStart && !g_terminated) {
            // The smoke start ends once the window is drawn, as a user first sees it.
            QEventLoop drawing;
            bool drawn = false;
            mainWindow->whenDrawn([&drawing, &drawn] {
                drawn = true;
                drawing.quit();
            });
            if (!drawn)
                drawing.exec();
        }
        if (quitAfterStart)
            std::fprintf(stderr, "zovek: main window shown\n");
        if (!quitAfterStart && !g_terminated) {
            if (started)
                started(*mainWindow);
            code = app.exec();
        }
        mainWindow->hide();
    }
    // The painter's helper thread waits idle for work; the application would end it as it goes.
    // It ends beside the window's thread while it takes the windows down and closes the database.
    std::thread helpersEnding([] { QThreadPool::globalInstance()->waitForDone(); });
    freeOtherWindows(mainWindow.get());
    mainWindow.reset();
    dm.shutDown();
    dm.disconnect();
    g_dm = nullptr;
    helpersEnding.join();
    return code;
}

} // namespace ProgramRun
