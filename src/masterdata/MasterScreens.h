#pragma once
#include "common/registration/RegistrationScreen.h"

#include <QStringList>
#include <QVariantList>
#include <functional>

class QToolButton;

// What several master screens add to the registration screen base.
namespace MasterScreens {

// A button in the register tab's input panel, on a row of its own below the edits.
QToolButton* addPanelButton(RegistrationScreen* screen, const char* objectName, const QString& text,
                            std::function<void()> onClick);
// The postal-code and road-name lookup buttons, opening the address lookups with the slot.
void addAddressButtons(RegistrationScreen* screen, const char* zipButton, const char* roadButton, int slot);
// Print conditions matched anywhere in the value, as the query tab matches them.
void likeConditions(const RegistrationScreen& screen, const char* codeEdit, const char* nameEdit, QStringList& where,
                    QVariantList& binds);

} // namespace MasterScreens
