#include "common/base/ModeKeys.h"
#include "platform/Dialogs.h"

#include <QKeyEvent>
#include <QWidget>

bool IsTypedKey(const QKeyEvent* k) {
    return !k->text().isEmpty() && k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter &&
           k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab && k->key() != Qt::Key_Escape;
}

bool RefuseKeyBeforeMode(QEvent* event, int editMode, QWidget* focus) {
    if (event->type() != QEvent::KeyPress || editMode != 0 || !IsTypedKey(static_cast<QKeyEvent*>(event)))
        return false;
    Dialogs::message(ModeFirstText, QStringLiteral("알림"), Dialogs::Icon::Information);
    if (focus)
        focus->setFocus();
    return true;
}

void NoRowBox(const QString& where, const QString& action, const QString& advice) {
    Dialogs::message(where + action + QStringLiteral("할 자료가 없습니다. ") + advice, QStringLiteral("오류"),
                     Dialogs::Icon::Information);
}
