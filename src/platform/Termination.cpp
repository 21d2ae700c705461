/*
 * Carries ending signals from a thread of their own to the event loop: that thread waits for a
 * signal, sets the flag, runs the interrupt itself and writes the signal's number into a socket
 * pair, whose other end a notifier reads to call the handler. The signals must be blocked before
 * other threads start, as a thread inherits its creator's mask.
 */
#include "platform/Termination.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <chrono>
#include <csignal>
#include <pthread.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace Termination {

namespace {

int g_pipe[2] = {-1, -1};
std::function<void()> g_interrupt;
std::atomic<bool> g_signalled{false};
std::atomic<bool> g_ending{false};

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
        if (first) {
            first = false;
            g_signalled = true;
            // An end that does not come about (a handler that never returns, a machine so busy
            // that the orderly end takes too long) is made here.
            std::thread([] {
                // Timed on its own thread, so an interrupt that blocks cannot hold it up; _exit
                // runs no destructors or exit handlers that could hang in turn.
                std::this_thread::sleep_for(std::chrono::seconds(EndWithinSeconds));
                ::_exit(CutOffExitCode);
            }).detach();
        }
        if (g_interrupt)
            g_interrupt();
        const char byte = static_cast<char>(number);
        [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    }
}

} // namespace

bool signalled() { return g_signalled.load(); }

bool ending() { return g_ending.load() || g_signalled.load(); }

// False takes back only a chosen end: after a signal, ending() stays true.
void markEnding(bool end) { g_ending = end; }

void blockEndingSignals() {
    const sigset_t set = endingSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void install(std::function<void(int)> handler, std::function<void()> interrupt) {
    if (g_pipe[0] >= 0)
        return;
    // Stored before the thread starts, since that thread reads it without a lock.
    g_interrupt = std::move(interrupt);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return;
    blockEndingSignals();
    std::thread(takeSignals).detach();
    // The application object must exist by now, as it owns the notifier.
    auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [handler = std::move(handler)] {
        char byte = 0;
        if (::read(g_pipe[0], &byte, 1) == 1 && handler)
            handler(static_cast<unsigned char>(byte));
    });
}

} // namespace Termination
