#pragma once
#include <QString>
#include <array>

// The fifteen module switches: one-letter columns MNU1 to MNU15 of the row of TF_FMSMNU that
// the main window applies. A switch is off only when its column holds exactly "N".
namespace ModuleSwitches {

inline constexpr int Count = 15;

// Check-box captions of the switch screen, MNU1 first.
const std::array<const char*, Count>& captions();

// Off when the stored text is exactly "N" (a lower-case "n", "Y", empty or NULL leave it on).
inline bool isOff(const QString& stored) { return stored == QLatin1String("N"); }

// The switches of the row the main window applies: the row of lowest MNU_CD (every switch on
// when the table has no row). Throws DbError when the table cannot be read.
std::array<bool, Count> loadOff();

// Re-applies the switches on the open main window at once (its ApplyModuleSwitches).
bool applyToMainWindow();

} // namespace ModuleSwitches
