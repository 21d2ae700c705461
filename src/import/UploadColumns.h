#pragma once
// The two stamp columns most uploaders end their sheet with.
#include "import/UploaderDecl.h"

namespace Upload {
inline Column changeTimeColumn() { return {QStringLiteral("변경일시"), {}, QStringLiteral("CHN_DT"), Kind::ChangeTime, 0}; }
inline Column operatorColumn() { return {QStringLiteral("변경자ID"), {}, QStringLiteral("CHN_ID"), Kind::Operator, 0}; }
} // namespace Upload
