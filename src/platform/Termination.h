#pragma once
#include <functional>

// SIGTERM (a desktop logout, kill), SIGINT (Ctrl+C) and SIGHUP (the terminal closed) end the
// program cleanly: `onSignal` runs on the GUI thread by the event loop, also while a modal box
// waits for its answer.
//
// The signals are taken by one thread of ours with sigwait() and are blocked in every other
// thread, the database engine's included: a signal delivered to one of the engine's threads
// would interrupt its waits and leave its detach spinning, and its own handler would shut the
// engine down under the program's feet.
namespace Termination {

// Blocks the three signals in the calling thread and every thread it starts from now on; called
// first thing in main(), before any thread exists.
void blockEndingSignals();

// Starts taking the signals; `onSignal` runs once per signal received, with its number, and
// `interrupt` before it at once on the thread taking the signals (it stops what holds the GUI
// thread: a statement running in the database engine). Should the program still run
// `EndWithinSeconds` after the first signal, it is ended there with `CutOffExitCode`; the
// database engine undoes whatever it had not committed when it next opens the file.
constexpr int EndWithinSeconds = 5;
constexpr int CutOffExitCode = 1;
void install(std::function<void(int)> onSignal, std::function<void()> interrupt = {});

// True from the moment the first signal was taken (any thread).
bool signalled();

// The program is ending: a signal was taken, or its window was closed for good (markEnding). Long
// work on the window's thread (an export, a wait for a list's rows) asks at every step and stops
// there, leaving nothing half made, so that the program ends its own way.
bool ending();
// The end was chosen (the main window's closing question answered with OK); any thread. A test
// that played an end takes it back with false.
void markEnding(bool end = true);

} // namespace Termination
