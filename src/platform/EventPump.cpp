#include "platform/EventPump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace EventPump {

void run() {
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    QEventLoop loop;
    // Queued behind what is pending already: the loop ends once that has run.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

int depth() { return QThread::currentThread()->loopLevel(); }

} // namespace EventPump
