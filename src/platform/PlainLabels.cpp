/*
 * Watches the application's events through one filter and switches each QLabel to plain text as it
 * is polished.
 */
#include "platform/PlainLabels.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

namespace PlainLabels {

namespace {

class Guard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish)
            if (auto* label = qobject_cast<QLabel*>(watched); label && label->textFormat() != Qt::PlainText)
                label->setTextFormat(Qt::PlainText);
        // The event is only observed; returning true would keep it from the widget.
        return false;
    }
};

} // namespace

void install() {
    static QObject* guardedApp = nullptr;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app == guardedApp)
        return;
    // Remembered so that a repeated call adds no second filter; the application owns the guard and
    // deletes it.
    guardedApp = app;
    app->installEventFilter(new Guard(app));
}

} // namespace PlainLabels
