/*
 * Opens another screen by its class name, works it through the DrivenMovement interface and
 * destroys it again before returning. PostMovement() supplies the steps as a function, and
 * DriveScreen() wraps them with the question about unsaved input, the clean-up and the return to
 * the caller.
 */
#include "common/lines/PostingDriver.h"
#include "common/base/Driven.h"
#include "common/base/Screens.h"
#include "platform/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

using namespace Qt::StringLiterals;

// Looks for an edit first and a label second; a name that matches neither is passed over. Texts
// are set in list order.
void SetDrivenTexts(QWidget* screen, const DrivenTexts& texts) {
    for (const auto& [name, text] : texts) {
        if (auto* e = screen->findChild<QLineEdit*>(name))
            e->setText(text);
        else if (auto* l = screen->findChild<QLabel*>(name))
            l->setText(text);
    }
}

bool DriveScreen(const QString& targetClass, const std::function<bool(QWidget*)>& drive,
                 const std::function<void()>& bringBack) {
    if (QWidget* open = Screens::find(targetClass)) {
        const DrivenScreen* driven = Driven::of(open);
        if (driven && driven->holdsUnsavedInput() &&
            !Dialogs::askYesNo(open->windowTitle() + u" 화면에 저장하지 않은 입력이 있습니다.\n"
                                                     "그 입력을 지우고 처리 하시겠습니까?"_s,
                               u"처리확인"_s))
            return false;
    }
    QWidget* target = Screens::showOrCreate(targetClass);
    if (!target)
        return false;
    bool done = false;
    try {
        done = drive(target);
    } catch (...) {
        Screens::destroyNow(target);
        throw;
    }
    Screens::destroyNow(target);
    if (bringBack)
        bringBack();
    return done;
}

bool PostMovement(const MovementPosting& p, const std::function<void()>& bringBack) {
    return DriveScreen(
        p.targetClass,
        [&p](QWidget* target) {
            auto* movement = dynamic_cast<DrivenMovement*>(target);
            if (!movement)
                return false;
            movement->spAPPENDClick(p.remove ? 3 : 1);
            SetDrivenTexts(target, p.keys);
            if (p.remove) {
                movement->BTN_NEXTClick();
                movement->DBGrid1DblClick();
                if (!movement->holdsFetchedRow()) {
                    Dialogs::message(NothingToRemoveText, u"삭제정리확인"_s, Dialogs::Icon::Information);
                    return false;
                }
            }
            // Set after the fetch of a removal, so these texts replace whatever it loaded into the
            // same fields.
            SetDrivenTexts(target, p.values);
            return movement->BtnSAVEClick();
        },
        bringBack);
}
