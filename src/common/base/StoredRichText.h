#pragma once
// Rich text kept in the database (notices, construction logs): Qt HTML as UTF-8 bytes. Values
// written by the old editors are RTF documents; they come back as their text, without formatting.
#include <QByteArray>
#include <QString>

class QTextEdit;

namespace StoredRichText {

// Whether the bytes are an RTF document.
bool isRtf(const QByteArray& bytes);
// The text of an RTF document without its formatting (its code page decoded).
QString rtfToPlainText(const QByteArray& rtf);

// The stored value into an editor: HTML as rich text, RTF as its text, anything else as text.
void show(QTextEdit* edit, const QByteArray& stored);
// The editor's document as it is stored (an empty editor still gives a whole document).
QByteArray of(const QTextEdit* edit);
// The stored value as HTML for a report (RTF and plain text escaped into HTML).
QString html(const QByteArray& stored);
// The stored value's plain text, line breaks kept (grids, Excel forms).
QString plainText(const QByteArray& stored);

// The font button of a rich-text editor: with text selected, the font dialog preset to the
// editor's default font, then (withColour) the colour dialog preset to the selection's colour; the
// selection takes what was chosen. False when nothing was selected or the font dialog was
// cancelled.
bool chooseSelectionFont(QTextEdit* edit, bool withColour);

} // namespace StoredRichText
