#pragma once

// Every label of the program shows its text as plain text. Stored and typed values reach labels,
// boxes and tool tips; a label left to guess lays text that looks like markup out as rich text
// and loads the pictures it names, so a stored <img> naming a device or a pipe would take a
// client's memory or hang it. Installed once on the application object: a label is made plain
// when it is polished, before its text is first laid out (tool tips and dialogs of Qt's own
// included). Markup the program writes itself goes through the guarded rich-text document.
namespace PlainLabels {

void install();

} // namespace PlainLabels
