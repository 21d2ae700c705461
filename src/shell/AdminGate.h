#pragma once
#include <QString>

// The administrator check in front of an administrative dialog (which: the dialog it guards,
// e.g. "logo"). Stand-in until the administrator logins are built: asks for the password and
// compares it with the setting admin/<which>Password.
bool AdminLoginStandIn(const QString& which);
