#pragma once
// Lists whose rest is still to come, however fast the machine reads: while the guard holds, every
// list that starts reading beside the window stops before each row until released, or until the
// window waits for a row (so that nothing waits for ever).
#include "common/base/ListModel.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace TestSupport {

class HeldReading {
public:
    HeldReading() {
        ListModel::gateReadingForTests([released = m_released](const std::atomic<bool>& stopping,
                                                               const std::atomic<bool>& waitedFor) {
            while (!*released && !stopping && !waitedFor)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    }
    ~HeldReading() {
        release();
        ListModel::gateReadingForTests({});
    }
    HeldReading(const HeldReading&) = delete;
    HeldReading& operator=(const HeldReading&) = delete;
    // The held readings go on to their end.
    void release() { *m_released = true; }

private:
    std::shared_ptr<std::atomic<bool>> m_released = std::make_shared<std::atomic<bool>>(false);
};

} // namespace TestSupport
