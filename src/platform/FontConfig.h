#pragma once

// The system's font configuration (fontconfig: its files read, its fonts listed), which Qt's font
// database loads with the first text measured, is loaded on a thread of its own from the first
// moment of a start, beside the application's set-up and the window's first widgets.
namespace FontConfig {

// Starts loading it (once; nothing where the library is not in the process). Called after the
// ending signals are blocked, so that the thread keeps them blocked.
void beginLoading();

// Waits until what beginLoading() started has ended (at once when nothing was started): the
// first text measured after it finds the configuration loaded rather than loading it a second
// time beside the thread.
void waitLoaded();

} // namespace FontConfig
