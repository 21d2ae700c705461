#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

// Setting the PC's date and time. The desktop implementation calls clock_settime, which needs
// the right to change the system clock; tests install RecordingClock.
namespace SystemClock {

class Impl {
public:
    virtual ~Impl() = default;
    // Sets the local date and time; false with the system's reason in *error when refused.
    virtual bool setLocal(const QDateTime& local, QString* error) = 0;
};

void install(std::unique_ptr<Impl> impl);
Impl& impl();

bool setLocal(const QDateTime& local, QString* error = nullptr);

class SystemImpl : public Impl {
public:
    bool setLocal(const QDateTime& local, QString* error) override;
};

// Records the requested times; refuses them when `refuse` is set.
class RecordingClock : public Impl {
public:
    QList<QDateTime> requests;
    bool refuse = false;
    bool setLocal(const QDateTime& local, QString* error) override;
};

} // namespace SystemClock
