#include "platform/FontConfig.h"

#include <dlfcn.h>

#include <thread>

namespace FontConfig {

namespace {
// Joined at the latest as the program ends.
std::jthread& loading() {
    static std::jthread t;
    return t;
}
} // namespace

void beginLoading() {
    if (loading().joinable())
        return;
    // The library comes with Qt's: FcInit() loads the configuration the process shares, which
    // every later FcInit() (Qt's font database) finds loaded.
    using Init = int (*)();
    if (const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit")))
        loading() = std::jthread([init] { init(); });
}

void waitLoaded() {
    if (loading().joinable())
        loading().join();
}

} // namespace FontConfig
