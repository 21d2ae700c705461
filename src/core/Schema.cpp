#include "core/Schema.h"
#include "core/DM.h"

namespace Schema {

bool ensureSchema(TDM&) { return true; }

QString fingerprint() { return QStringLiteral("empty"); }

} // namespace Schema
