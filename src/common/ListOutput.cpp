/*
 * Answers each print or Excel request with an information box and returns false, leaving the
 * arguments unused.
 */
#include "common/ListOutput.h"
#include "platform/Dialogs.h"

bool PrintListReport(const ListSpec&, const QAbstractItemModel*, ListOutputMode, const QString&) {
    Dialogs::info(QStringLiteral("인쇄 기능이 준비되지 않았습니다."));
    return false;
}

bool ExportListToExcel(const ListSpec&, const QAbstractItemModel*, QString*) {
    Dialogs::info(QStringLiteral("엑셀 기능이 준비되지 않았습니다."));
    return false;
}
