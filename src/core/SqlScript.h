#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// SQL script files run against the database from the database menu.

struct ScriptItem {
    QString item;    // object name of the menu item
    QString group;   // the sub-menu it sits in
    QString caption; // menu text
    QString prefix;  // first word of its result boxes
    QString hint;
};
const QList<ScriptItem>& scriptItems();

// Splits a script into its statements: ";" ends a statement (isql's "SET TERM x ;" changes the
// terminator, for trigger and procedure bodies), quoted texts are kept whole, "--" and "/* */"
// comments are dropped, and COMMIT statements are left out (the whole script is one transaction).
QStringList SplitSqlScript(const QString& text);

// Runs the statements in one transaction: all or nothing. False with the database's message.
bool ExecScript(const QStringList& statements, QString* error);

// Runs a script file and reports the result in a box that begins with the prefix
// ("설비작업관리", "설비이력관리"). True when every statement ran and was committed.
bool RunSqlScriptFile(const QString& path, const QString& prefix);
// Lets the operator pick a script below the Triggers folder and runs it; a cancelled dialog
// runs nothing and shows nothing (false).
bool RunSqlScript(const QString& prefix);
