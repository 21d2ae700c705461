/*
 * Hands each request to set the clock to one shared implementation, which is created on first use
 * unless another was installed before.
 */
#include "platform/SystemClock.h"

#include <cerrno>
#include <cstring>
#include <ctime>

namespace SystemClock {

namespace {
std::unique_ptr<Impl>& current() {
    static std::unique_ptr<Impl> p;
    return p;
}
} // namespace

void install(std::unique_ptr<Impl> impl) { current() = std::move(impl); }

// A reference from here must not be kept across install(), which destroys the implementation it
// replaces; after install(nullptr) the next call makes a SystemImpl.
Impl& impl() {
    if (!current())
        current() = std::make_unique<SystemImpl>();
    return *current();
}

bool setLocal(const QDateTime& local, QString* error) { return impl().setLocal(local, error); }

bool SystemImpl::setLocal(const QDateTime& local, QString* error) {
    if (!local.isValid()) {
        if (error)
            *error = QStringLiteral("invalid date or time");
        return false;
    }
    timespec ts{};
    // Epoch seconds count from UTC, so the zone of `local` is already worked in; its milliseconds
    // are dropped.
    ts.tv_sec = static_cast<time_t>(local.toSecsSinceEpoch());
    ts.tv_nsec = 0;
    if (clock_settime(CLOCK_REALTIME, &ts) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

bool RecordingClock::setLocal(const QDateTime& local, QString* error) {
    // Recorded before the refusal, so refused requests are listed too.
    requests << local;
    if (refuse && error)
        *error = QStringLiteral("Operation not permitted");
    return !refuse;
}

} // namespace SystemClock
