#pragma once
#include "support/ZovekFixture.h"

#include "common/Screens.h"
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

    bool enabled(const QString& actionId) const;
    bool menuEnabled(const QString& menuId) const;

    std::unique_ptr<TZOVEK_F> m_window;
    QList<QUrl> m_requests;       // what the public-address lookup asked for
    QString m_publicIp;           // its reply; empty = no network
};
