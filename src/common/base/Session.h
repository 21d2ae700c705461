#pragma once
#include <QSet>
#include <QString>
#include <functional>

// Who is logged in. The current-operator file ZOVEK.TXT in the Windows folder keeps the ID of
// the operator who logged in last; editing screens stamp it as CHN_ID on the rows they write.
namespace Session {

QString currentOperatorFile();
// The ID the screens stamp: the current-operator file's line.
QString operatorId();
// Written by the logins.
bool writeOperatorId(const QString& id);

// The operator who logged in through the main login: ID, grade ("1" to "5") and the rights
// denied by an "N" in a YES_CHK column. Empty until a login; a new login replaces it whole.
struct Operator {
    QString id;
    QString grade;
    QSet<int> denied;
    bool isEmpty() const { return id.isEmpty(); }
    bool hasRight(int number) const { return !isEmpty() && !denied.contains(number); }
};

const Operator& currentOperator();
void setCurrentOperator(const Operator& op);
void clearCurrentOperator();
bool isLoggedIn();

// Whether the operator may use an item of the main window's menus (its action id), as the main
// window applies the rights; the main window installs that check. Without one, any logged-in
// operator may.
bool mayUse(const QString& actionId);
void setActionCheck(std::function<bool(const QString& actionId)> check);

// The change time every insert and update stamps as CHN_DT ("yyyy-MM-dd hh:mm:ss").
QString changeTime();

} // namespace Session
