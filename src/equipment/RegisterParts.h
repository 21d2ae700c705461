#pragma once
#include "common/registration/RegistrationScreen.h"

#include <QString>

class QToolButton;
class QWidget;

// Pieces the equipment module's registers share.
namespace RegisterParts {

// The inputs of a piece of equipment's maker data, after its code, name and class (and
// department): supply place, serial number, maker, place, installation date, type, quantity.
QList<Reg::Field> MakerFields();

// The "…" button beside a code edit that opens its lookup.
QToolButton* LookupButton(const char* name);

// Fills the query and print tabs' name and class combo boxes with the names and classes the
// statement lists (columns: code, class, name), each value once however its letters are cased,
// in the order returned. The lists keep what was stored when the screen opened.
void FillNameCombos(QWidget* screen, const QString& sql, const char* queryName, const char* printName,
                    const char* queryClass, const char* printClass);

} // namespace RegisterParts
