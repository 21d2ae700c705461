#pragma once
#include <QString>
#include <QStringView>
#include <QVariantList>

// "<column> LIKE ?" for a pattern a user typed into a list's filter. The engine sizes a parameter
// by the column it is compared with and refuses a longer text, which filters allow: the pattern is
// bound as a long text, so it passes whole and the list holds the rows it matches (none when no
// value of the column can be that long). Runs of "%" count as one, as LIKE reads them.
// The column always comes from code.
QString LikeCondition(const QString& column, QStringView pattern, QVariantList* binds);
