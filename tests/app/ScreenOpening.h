#pragma once
// Opening a registered screen as the program opens it: through its menu item's opener in the
// real main window, the module-switch screen behind its administrator login, and a screen no
// menu item names by its class name.
#include "common/Screens.h"
#include "shell/ActionTable.h"
#include "shell/AdminLogin.h"
#include "shell/AdminLoginDialog.h"
#include "shell/UZOVEK.h"

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>

namespace ScreenOpening {

inline QString openerOf(const QString& className) {
    for (const ActionTable::Action& a : ActionTable::actions())
        if (className == QLatin1String(a.screen))
            return QString::fromLatin1(a.id);
    return {};
}

// Opens a screen that is not modal; the open instance (nullptr when it did not open).
inline QWidget* open(TZOVEK_F& window, const QString& className) {
    const QString opener = openerOf(className);
    if (className == QLatin1String("TMnuCtrl_F")) {
        AdminLogin::AdminLoginDialog* login = AdminLogin::open(AdminLogin::Kind::MenuControl);
        QTest::keyClicks(login->Edit1, QStringLiteral("maplecow"));
        QTest::keyClicks(login->Edit2, QStringLiteral("tusob"));
        QTest::mouseClick(login->OKBtn, Qt::LeftButton);
    } else if (!opener.isEmpty()) {
        window.perform(opener);
    } else {
        Screens::showOrCreate(className);
    }
    return Screens::find(className);
}

} // namespace ScreenOpening
