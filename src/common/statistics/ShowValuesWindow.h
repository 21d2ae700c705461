#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// Shows a text of several lines (separated by CR LF) in a small modal window "Values" with an
// OK button, centred on the main window; returns when it is closed.
void ShowValuesWindow(const QString& text);

// The drill-down of a statistics count: the notes of the rows behind the count, each with how
// many rows carry it. A screen passes the count's own source, joins and conditions, so the
// numbers of the list add up to the count; rows without a note form one line of their own.
struct DrillDown {
    QString source;                              // "TF_WK_INOUT A LEFT OUTER JOIN ..."
    QString note = QStringLiteral("A.ACCP_MEMO"); // the listed column
    QStringList conditions;                      // each with its "?" placeholders
    QVariantList binds;

    void where(const QString& condition, const QVariantList& values = {});
    // column = value; a null value is the group of rows without one (IS NULL).
    void whereKey(const QString& column, const QVariant& value);

    QString sql() const;
};

// The lines "note(count)" + CR LF of the drill-down; false when it gives no row or fails.
bool DrillDownLines(const DrillDown& d, QString* lines);

// "StringGird의 Cell 정보 : (c,r) 값 : v" CR LF heading CR LF lines.
QString DrillDownText(int col, int row, const QString& value, const QString& heading, const QString& lines);

// The drill-down of a pressed cell: nothing for an empty or "0" cell, nothing when no row comes
// back; otherwise the window. True when the window was shown.
bool ShowDrillDown(const DrillDown& d, int col, int row, const QString& value, const QString& heading);
