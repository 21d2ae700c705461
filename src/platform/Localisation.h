#pragma once
#include <QString>

class QFileDialog;

// The program speaks Korean on a desktop of any language: Qt's own boxes, buttons, print and
// file dialogs and calendars take Qt's Korean translations and the Korean locale, and the face
// names the screens and reports use (굴림, 돋움, 바탕, ...) map to installed Korean fonts.
namespace Localisation {

// Installs translations, locale and font substitutions on the running application. False when
// Qt's Korean translations were not found (the rest is installed all the same).
bool install();

// The installed family that stands in for a named face ("" when the face is not one of ours).
QString substituteFor(const QString& face);

// A file dialog as the program shows it: Qt's own dialog (the desktop's might speak another
// language), its 형식 column in Korean for folders and drives ("폴더", which Qt's translations
// lack) and its dates as "yyyy-MM-dd hh:mm" (Qt writes them in the desktop's locale).
void prepareFileDialog(QFileDialog* dialog);

} // namespace Localisation
