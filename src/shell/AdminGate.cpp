/*
 * Asks for a password and returns true only when it equals, case included, the setting that
 * belongs to the guarded dialog; a declined prompt, empty input or a mismatch all return false.
 */
#include "shell/AdminGate.h"
#include "platform/AppSettings.h"
#include "platform/Dialogs.h"

#include <QSettings>

bool AdminLoginStandIn(const QString& which) {
    QString typed;
    if (!Dialogs::inputText(QStringLiteral("ID/비밀번호를 입력 하세요...!!!"), QStringLiteral("비밀번호"), typed, true))
        return false;
    QSettings s(AppSettings::filePath(), QSettings::IniFormat);
    const QString expected =
        s.value(QStringLiteral("admin/%1Password").arg(which), QStringLiteral("qtw375912")).toString();
    if (typed.isEmpty() || typed != expected) {
        Dialogs::show(QStringLiteral("비밀번호가 다릅니다."));
        return false;
    }
    return true;
}
