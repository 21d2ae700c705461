#pragma once
#include <QString>
#include <QtGlobal>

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
// Done for every file dialog as it shows, Qt's own included (the print dialog's chooser).
void prepareFileDialog(QFileDialog* dialog);

// A file's size as the file dialogs write it: "5 바이트" under 1000 bytes, else "1,235 KB".
QString sizeText(qint64 bytes);

// The names of a file dialog's filters in Korean ("All files (*)" is "모든 파일 (*)"); the
// patterns stay as they are.
QString filterText(const QString& filter);

// The text of a file a user brings: UTF-8, or else the Korean code page older Windows files were
// written in (CP949). *ok is false when the bytes are neither; what comes back then is only a
// best reading, never to be stored or run.
QString decodeText(const QByteArray& bytes, bool* ok = nullptr);

} // namespace Localisation
