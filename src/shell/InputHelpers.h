#pragma once
#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

// Small builders for the shell's dialogs and screens: edits that turn typed letters to one case
// and move on with Enter, and buttons that Enter never presses by default.
namespace InputHelpers {

enum class LetterCase { AsTyped, Lower, Upper };

QLineEdit* edit(QWidget* parent, const char* objectName, int maxLength, LetterCase letters = LetterCase::AsTyped,
                bool secret = false);
QPushButton* button(QWidget* parent, const char* objectName, const QString& text);

} // namespace InputHelpers
