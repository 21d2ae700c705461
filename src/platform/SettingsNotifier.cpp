/*
 * Passes file-change announcements through one shared object's signal, leaving each listener to
 * pick out its own file name.
 */
#include "platform/SettingsNotifier.h"

SettingsNotifier* SettingsNotifier::instance() {
    static SettingsNotifier notifier;
    return &notifier;
}

void SettingsNotifier::notify(const QString& fileName) { emit instance()->changed(fileName); }

void SettingsNotifier::listen(QObject* receiver, const QString& fileName, std::function<void()> reload) {
    // With receiver as context, Qt drops this connection when receiver is destroyed, so nothing
    // need disconnect it.
    QObject::connect(instance(), &SettingsNotifier::changed, receiver,
                     [fileName, reload = std::move(reload)](const QString& changedFile) {
                         if (changedFile.compare(fileName, Qt::CaseInsensitive) == 0)
                             reload();
                     });
}
