#pragma once
#include <QString>

// The data module's last failure as a box shows it: the Korean sentence lastError() holds. Should
// the engine's own words have reached it by some other road, they go to the support log and the
// box tells their kind in Korean instead.
QString FailureText();
