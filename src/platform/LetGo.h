#pragma once
// Memory given back beside the GUI thread: freeing the hundreds of thousands of rows of a large
// upload holds a busy machine for a good part of a second, during which the window could not
// paint. The value is destroyed on a thread of its own; when no thread can be had, here.
#include <system_error>
#include <thread>
#include <utility>

template <class T>
void letGoBeside(T value) {
    try {
        std::thread([gone = std::move(value)] {}).detach();
    } catch (const std::system_error&) {
    }
}
