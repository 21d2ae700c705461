/*
 * Creates line edits and buttons with their behaviour already connected, so that a caller only has
 * to place them; the given parent owns them.
 */
#include "shell/InputHelpers.h"
#include "common/base/TypingLimit.h"

#include <QLineEdit>
#include <QPushButton>

namespace InputHelpers {

QLineEdit* edit(QWidget* parent, const char* objectName, int maxLength, LetterCase letters, bool secret) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(objectName));
    TypingLimit::set(e, maxLength);
    if (secret)
        e->setEchoMode(QLineEdit::Password);
    // textEdited comes from the user's editing only, so the setText() below does not start this
    // handler again, and text set by code keeps its case. setText() moves the cursor to the end,
    // hence the saved position.
    if (letters != LetterCase::AsTyped)
        QObject::connect(e, &QLineEdit::textEdited, e, [e, letters](const QString& t) {
            const QString changed = letters == LetterCase::Lower ? t.toLower() : t.toUpper();
            if (changed != t) {
                const int pos = e->cursorPosition();
                e->setText(changed);
                e->setCursorPosition(pos);
            }
        });
    QObject::connect(e, &QLineEdit::returnPressed, e, [e] { e->nextInFocusChain()->setFocus(); });
    return e;
}

QPushButton* button(QWidget* parent, const char* objectName, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(objectName));
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

} // namespace InputHelpers
