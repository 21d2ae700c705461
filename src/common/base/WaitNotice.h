#pragma once

// What the window shows while a save holds it longer than a moment (many rows committed, a row
// another workstation holds): the wait cursor, and after a second a notice that says why it
// waits and how long it may. The window keeps painting meanwhile; input waits.
namespace WaitNotice {

// Makes the data module's long calls show so; the program does it as it starts.
void install();

} // namespace WaitNotice
