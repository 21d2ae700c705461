#pragma once
#include <QString>

// Who is logged in. The current-operator file ZOVEK.TXT in the Windows folder keeps the ID of
// the operator who logged in last; editing screens stamp it as CHN_ID on the rows they write.
namespace Session {

QString currentOperatorFile();
// The ID the screens stamp: the current-operator file's line.
QString operatorId();
// Written by the logins.
bool writeOperatorId(const QString& id);

// The change time every insert and update stamps as CHN_DT ("yyyy-MM-dd hh:mm:ss").
QString changeTime();

} // namespace Session
