/*
 * Keeps the show hooks, tick hooks, clock and action handlers in function-local statics. Each is
 * created on first use, so a static object in another source file can register during start-up
 * whatever the initialisation order.
 */
#include "shell/MainWindowHooks.h"

#include <QHash>

namespace MainWindowHooks {

std::vector<ShowHook>& onShow() {
    static std::vector<ShowHook> hooks;
    return hooks;
}

std::vector<TickHook>& onSecondTick() {
    static std::vector<TickHook> hooks;
    return hooks;
}

static Clock& clockRef() {
    static Clock clock;
    return clock;
}

void setClock(Clock clock) { clockRef() = std::move(clock); }

QDateTime now() { return clockRef() ? clockRef()() : QDateTime::currentDateTime(); }

static QHash<QString, std::function<void()>>& handlers() {
    static QHash<QString, std::function<void()>> h;
    return h;
}

// A second registration for the same id replaces the first.
void setActionHandler(const QString& actionId, std::function<void()> handler) {
    handlers().insert(actionId, std::move(handler));
}

// An unknown id gives an empty function, which tests as false.
std::function<void()> actionHandler(const QString& actionId) { return handlers().value(actionId); }

} // namespace MainWindowHooks
