#pragma once
// What the data module's parts (its file, its connection, the running of its statements) share.
#include "core/FbSession.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QVariant>

#include <ibase.h>

#include <cstring>

namespace DMInternal {

// The engine's words for the call that failed last, a line each, as the client library gave them;
// else what the driver made of them.
inline QString engineWords(const QString& driverText) {
    const QString lines = FbSession::lastFailureText();
    return lines.isEmpty() ? driverText : lines;
}

inline const QString kAbandoned =
    QStringLiteral("저장이 끝나기 전에 데이터베이스 연결이 닫혀, 저장 중이던 내용을 되돌렸습니다.");
inline const QString kBusy = QStringLiteral("다른 저장이 끝나지 않았습니다. 그 저장이 끝난 뒤 다시 하세요.");
inline const QString kNotDetached = QStringLiteral("데이터베이스 연결을 닫지 못했습니다.\n");
inline const QString kShuttingDown = QStringLiteral("프로그램을 끝내는 중이어서 저장하지 않았습니다.");


// The engine's handle of the connection.
inline isc_db_handle attachmentOf(const QSqlDatabase& db) {
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    isc_db_handle handle = 0;
    if (h.isValid() && h.metaType().sizeOf() == int(sizeof(isc_db_handle)))
        std::memcpy(&handle, h.constData(), sizeof(isc_db_handle));
    return handle;
}

} // namespace DMInternal
