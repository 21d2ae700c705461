#pragma once
// A short save (a stamp, a stock movement, a numbered line, a stored file) that loses a race with
// another workstation - a row changed under it, a number or name taken meanwhile - is tried again
// whole a few times, after short random pauses that grow, with the window painting meanwhile.
// A save that still loses says so in Korean, and the screen keeps what was typed.
#include <QString>
#include <functional>

namespace Conflicts {

inline constexpr int Attempts = 8;

// True for the database refusals that another workstation's save at the same moment causes (an
// update conflict, a key taken meanwhile): the whole save may be tried again. A wait for a held
// row that timed out is not among them: it would only wait as long again.
bool IsLostRace(const QString& databaseError);

// Runs `attempt` (true: done) again while `lostRace` says its failure was a lost race, at most
// Attempts times in all; the number of tries made.
int Retry(const std::function<bool()>& attempt, const std::function<bool()>& lostRace);

// What a save that lost every try says, below its own first line.
QString LostRaceText();
// The details under a failed save's box: LostRaceText() for a lost race, else the database's text.
QString Details(const QString& databaseError);

} // namespace Conflicts
