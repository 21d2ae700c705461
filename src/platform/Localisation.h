#pragma once
#include <QString>

// The program speaks Korean on a desktop of any language: Qt's own boxes, buttons, print and
// file dialogs and calendars take Qt's Korean translations and the Korean locale, and the face
// names the screens and reports use (굴림, 돋움, 바탕, ...) map to installed Korean fonts.
namespace Localisation {

// Installs translations, locale and font substitutions on the running application. False when
// Qt's Korean translations were not found (the rest is installed all the same).
bool install();

// The installed family that stands in for a named face ("" when the face is not one of ours).
QString substituteFor(const QString& face);

} // namespace Localisation
