#pragma once
// Opening a registered screen as the program does, for the tests that walk every screen.
#include "common/Screens.h"
#include "shell/ActionTable.h"
#include "shell/AdminLogin.h"
#include "shell/AdminLoginDialog.h"
#include "shell/UZOVEK.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Through the screen's opener in the main window; the menu-control screen behind its
// administrator login; a screen without an opener by its class.
inline void openAsTheProgram(TZOVEK_F& window, const QString& className) {
    QString opener;
    for (const ActionTable::Action& a : ActionTable::actions())
        if (className == QLatin1String(a.screen))
            opener = QString::fromLatin1(a.id);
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
}
