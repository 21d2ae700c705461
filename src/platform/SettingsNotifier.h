#pragma once
#include <QObject>
#include <QString>
#include <functional>

// Announces that a settings file should be read again ("불러오기" of a settings dialog).
// A screen that owns a setting listens while it is open and re-reads its file; when the
// owner is closed nobody listens and nothing happens.
class SettingsNotifier : public QObject {
    Q_OBJECT
public:
    static SettingsNotifier* instance();

    // Asks the open owners of fileName to re-read it.
    static void notify(const QString& fileName);
    // Calls reload whenever fileName (matched without regard to case) is announced, for as
    // long as receiver lives.
    static void listen(QObject* receiver, const QString& fileName, std::function<void()> reload);

signals:
    void changed(const QString& fileName);

private:
    using QObject::QObject;
};
