#include "platform/Termination.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <chrono>
#include <csignal>
#include <pthread.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace Termination {

namespace {

int g_pipe[2] = {-1, -1};

sigset_t endingSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

void takeSignals() {
    const sigset_t set = endingSignals();
    bool first = true;
    for (;;) {
        int number = 0;
        if (sigwait(&set, &number) != 0)
            continue;
        const char byte = static_cast<char>(number);
        [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
        if (first) {
            first = false;
            // An end that does not come about (a handler that never returns) is made here.
            std::thread([] {
                std::this_thread::sleep_for(std::chrono::seconds(10));
                ::_exit(1);
            }).detach();
        }
    }
}

} // namespace

void blockEndingSignals() {
    const sigset_t set = endingSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void install(std::function<void(int)> handler) {
    if (g_pipe[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return;
    blockEndingSignals();
    std::thread(takeSignals).detach();
    auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [handler = std::move(handler)] {
        char byte = 0;
        if (::read(g_pipe[0], &byte, 1) == 1 && handler)
            handler(static_cast<unsigned char>(byte));
    });
}

} // namespace Termination
