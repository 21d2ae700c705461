#pragma once
// Reads and writes that move every byte asked for or fail: the kernel may move fewer at a time,
// and a signal may interrupt it before it moved any.
#include <cerrno>
#include <cstddef>
#include <sys/types.h>
#include <unistd.h>

namespace WholeIo {

// All `size` bytes of `data` to `fd`, at its offset, or at `at` when given. False with errno set
// when the kernel refuses (ENOSPC for a write that took nothing).
inline bool write(int fd, const void* data, std::size_t size, off_t at = -1) {
    const auto* p = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = at < 0 ? ::write(fd, p + done, size - done)
                                 : ::pwrite(fd, p + done, size - done, at + off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

// All `size` bytes at `at` of `fd` into `data`. False with errno set when the kernel refuses or
// the file ends first (EIO).
inline bool readAt(int fd, void* data, std::size_t size, off_t at) {
    auto* p = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, p + done, size - done, at + off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

} // namespace WholeIo
