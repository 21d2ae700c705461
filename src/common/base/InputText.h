#pragma once
#include <QString>

class QWidget;

// The text of an input whatever its kind: a mask edit's text with its literals, trimmed; an
// editable combo box's text; a plain edit's or a memo's text, trimmed. Setting it runs the input's change
// handling as typing would.
namespace InputText {
QString of(const QWidget* input);
void set(QWidget* input, const QString& text);
} // namespace InputText
