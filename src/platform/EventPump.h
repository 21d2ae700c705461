#pragma once

// Lets the windows paint and the timers run while long work holds the GUI thread (a save of many
// rows, a wait for another workstation's row); what the user types or clicks waits until the
// work is done, so no second save can start meanwhile. The events run in a nested event loop of
// their own, which tells the data module that whatever starts there is not part of the work.
namespace EventPump {

// Runs the events that are pending now, user input left waiting.
void run();

// The nesting of event loops on the GUI thread now (0 outside any): a save started deeper than
// the open transaction was started by an event that ran while it waited.
int depth();

} // namespace EventPump
