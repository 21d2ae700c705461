// Joins the daily backup, the backup and restore actions and the settings dialogs'
// "불러오기" to the main window.
#include "platform/SettingsNotifier.h"
#include "shell/DailyBackup.h"
#include "shell/DatabaseBackup.h"
#include "shell/MainWindowHooks.h"
#include "shell/UZOVEK.h"

#include <QPointer>

namespace {

DailyBackup& daily() {
    static DailyBackup backup;
    return backup;
}

const bool registered = [] {
    // The backup time is read again at every show of the main window, and whenever the
    // backup-time dialog's "불러오기" asks (DailyBackup listens for its file itself).
    MainWindowHooks::onShow().push_back([] {
        daily().reload();
        static QPointer<TZOVEK_F> listening;
        if (TZOVEK_F* w = TZOVEK_F::instance(); w && listening != w) {
            listening = w;
            SettingsNotifier::listen(w, QStringLiteral("False_Oh.TXT"), [w] { w->Sp_False_OhClick(); });
        }
    });
    MainWindowHooks::onSecondTick().push_back([](const QDateTime& now) { daily().tick(now); });
    MainWindowHooks::setActionHandler(QStringLiteral("Databak"), [] { DatabaseBackup::backup(); });
    MainWindowHooks::setActionHandler(QStringLiteral("DataRec"), [] { DatabaseBackup::restore(); });
    return true;
}();

} // namespace
