#pragma once
#include <QString>

class TDM;

namespace Schema {
// Called on every new connection: a database without tables gets the whole schema; a database
// that has tables is left as it is. False with DM's lastError() when creation failed.
bool ensureSchema(TDM& dm);
// A text that changes whenever a table definition changes (test database cache key).
QString fingerprint();
}
