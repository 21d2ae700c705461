#pragma once
#include <functional>

class TZOVEK_F;
class QApplication;

// The program's life after the application object: the data module, the main window, the event
// loop and the end. The program ends when the main window's closing question is answered with OK
// or a signal arrives, whatever other windows are open then: they are freed, an open save is
// rolled back and the database is detached before main() returns.
namespace ProgramRun {

// `started` runs once the main window is shown (tests open screens there). The exit code.
int run(QApplication& app, const std::function<void(TZOVEK_F&)>& started = {});

} // namespace ProgramRun
