/*
 * Gives registration screens shared helpers: extra buttons on the entry panel, and LIKE conditions
 * read from a code box and a name box.
 */
#include "masterdata/MasterScreens.h"
#include "common/registration/LookupDialog.h"
#include "core/LikeFilter.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace MasterScreens {

QToolButton* addPanelButton(RegistrationScreen* screen, const char* objectName, const QString& text,
                            std::function<void()> onClick) {
    auto* b = new QToolButton(screen->registerPanel());
    b->setObjectName(QString::fromLatin1(objectName));
    b->setText(text);
    // The screen is the connection's context object, so onClick is not called after the screen is
    // destroyed.
    QObject::connect(b, &QToolButton::clicked, screen, std::move(onClick));
    // With a layout of another kind the button is still created and returned, but placing it is
    // left to the caller.
    if (auto* form = qobject_cast<QFormLayout*>(screen->registerPanel()->layout()))
        form->addRow(QString(), b);
    return b;
}

// The handlers copy slot, because they run after this call has returned.
void addAddressButtons(RegistrationScreen* screen, const char* zipButton, const char* roadButton, int slot) {
    addPanelButton(screen, zipButton, QStringLiteral("우편번호 검색"),
                   [slot] { LookupDialog::open(QStringLiteral("TZIPCODE_F"), slot); });
    addPanelButton(screen, roadButton, QStringLiteral("도로명 검색"),
                   [slot] { LookupDialog::open(QStringLiteral("TDOROCODE_F"), slot); });
}

void likeConditions(const RegistrationScreen& screen, const char* codeEdit, const char* nameEdit, QStringList& where,
                    QVariantList& binds) {
    const char* const edits[2] = {codeEdit, nameEdit};
    // The index picks both the edit and the field, so fields 0 and 1 must be code and name. A
    // missing or blank edit is skipped; AB in the name box searches field 1 for %AB%.
    for (int i = 0; i < 2; ++i) {
        const QLineEdit* e = screen.edit(edits[i]);
        const QString value = e ? e->text().trimmed() : QString();
        if (value.isEmpty())
            continue;
        where << LikeCondition(QString::fromLatin1(screen.decl().fields.at(i).column),
                               QStringLiteral("%") + value + QStringLiteral("%"), &binds);
    }
}

} // namespace MasterScreens
