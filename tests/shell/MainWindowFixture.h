#pragma once
#include "support/ZovekFixture.h"

#include "common/base/Screens.h"
#include "shell/UZOVEK.h"

#include <QSet>
#include <memory>

// A main window on a fresh database: the tables of the login, the switches and the notice are
// there, no real network request is sent, the clock is fixed, and every screen or handler that
// other modules provide is stood in for, so that enabled states show only locks and rights.
class MainWindowFixture : public ZovekFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates and shows the main window.
    TZOVEK_F* openMainWindow();
    // An operator row with a hashed password; the rights listed in denied hold "N".
    void addOperator(const QString& id, const QString& password, const QString& grade, const QSet<int>& denied = {});
    // Opens the login dialog, types the pair and presses "확인".
    void login(const QString& id, const QString& password);

    // The row of TF_FMSMNU that the window applies: "N" for the switches listed, "Y" for the others.
    void writeSwitches(const QSet<int>& off);
    // The same change made on the switch screen: its two administrator logins, "수정", the boxes of
    // the applied row, "저장" (which re-applies the switches on the window), then the screen closed.
    void saveSwitchesOnScreen(const QSet<int>& off);

    bool enabled(const QString& actionId) const;
    bool menuEnabled(const QString& menuId) const;
    bool buttonEnabled(const QString& name) const;
    // Whether the switches and the action table leave an item shown (whatever page is current).
    bool actionShown(const QString& actionId) const;
    bool menuShown(const QString& menuId) const;
    bool buttonShown(const QString& name) const;

    std::unique_ptr<TZOVEK_F> m_window;
    QList<QUrl> m_requests;       // what the public-address lookup asked for
    QString m_publicIp;           // its reply; empty = no network
};
