#pragma once
#include <functional>

// SIGTERM (a desktop logout, kill) and SIGINT (Ctrl+C) end the program cleanly: the handler is
// run on the GUI thread by the event loop, also while a modal box waits for its answer.
namespace Termination {

// Installs the signal handlers; `onSignal` runs once per signal received, with its number.
void install(std::function<void(int)> onSignal);
// Puts the handlers back when installed: the database client installs its own on the first
// connection, which would shut the engine down under the program's feet.
void reinstall();

} // namespace Termination
