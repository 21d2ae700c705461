// Preloaded into a checking program started before the file it checks is whole: the program
// readies itself (its libraries, its engine, its settings) while the file is still being written,
// and its first opening of that file waits until this program says the file is whole.
//
// ZOVEK_GATE_FILE names the file, exactly as the program opens it; ZOVEK_GATE_FD is a socket the
// program inherits, connected to the caller. At its first opening of the file the program writes
// 'w' to it and reads one byte: 'g' lets this and every later opening go on, and 'o' is written
// before the file is opened; the socket's end (the file could not be made) refuses this and every
// later opening of it. Openings of other files never wait. So an 'o' is the proof that the program
// touched the file only after it was whole.
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

struct Gate {
    std::string file;
    int socket = -1;
    enum { Closed, Open, Refused } state = Closed;
    std::mutex mutex;
};

Gate& gate() {
    static Gate g;
    return g;
}

bool parseFd(const char* text, int* fd) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (end == text || *end || n < 3 || n > 1 << 20)
        return false;
    *fd = int(n);
    return true;
}

__attribute__((constructor)) void readSettings() {
    Gate& g = gate();
    const char* file = std::getenv("ZOVEK_GATE_FILE");
    const char* fd = std::getenv("ZOVEK_GATE_FD");
    if (!file || !*file || !fd || !parseFd(fd, &g.socket)) {
        g.state = Gate::Open; // nothing to wait for
        return;
    }
    g.file = file;
    // Its own: a program it starts gets neither the socket nor the gate.
    ::fcntl(g.socket, F_SETFD, FD_CLOEXEC);
    ::unsetenv("ZOVEK_GATE_FILE");
    ::unsetenv("ZOVEK_GATE_FD");
}

// A caller that is gone raises no signal here: the opening is then refused.
void say(int fd, char c) {
    while (::send(fd, &c, 1, MSG_NOSIGNAL) < 0 && errno == EINTR) {
    }
}

// False when the opening of `path` is refused.
bool passes(const char* path) {
    Gate& g = gate();
    if (g.file.empty() || !path || g.file != path)
        return true;
    const std::lock_guard lock(g.mutex);
    if (g.state == Gate::Closed) {
        say(g.socket, 'w');
        char c = 0;
        ssize_t n = 0;
        do
            n = ::read(g.socket, &c, 1);
        while (n < 0 && errno == EINTR);
        g.state = n == 1 && c == 'g' ? Gate::Open : Gate::Refused;
        if (g.state == Gate::Open)
            say(g.socket, 'o');
        ::close(g.socket);
    }
    return g.state == Gate::Open;
}

template <typename F>
F next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

using OpenFn = int (*)(const char*, int, ...);
using OpenAtFn = int (*)(int, const char*, int, ...);
using CheckedOpenFn = int (*)(const char*, int);
using CheckedOpenAtFn = int (*)(int, const char*, int);

// The mode argument is there only for a call that may create the file.
mode_t modeOf(int flags, va_list args) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(args, int)) : 0;
}

int refused() {
    errno = ECANCELED;
    return -1;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int open(const char* path, int flags, ...) {
    static const auto real = next<OpenFn>("open");
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return passes(path) ? real(path, flags, mode) : refused();
}

__attribute__((visibility("default"))) int open64(const char* path, int flags, ...) {
    static const auto real = next<OpenFn>("open64");
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return passes(path) ? real(path, flags, mode) : refused();
}

__attribute__((visibility("default"))) int openat(int dir, const char* path, int flags, ...) {
    static const auto real = next<OpenAtFn>("openat");
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return passes(path) ? real(dir, path, flags, mode) : refused();
}

__attribute__((visibility("default"))) int openat64(int dir, const char* path, int flags, ...) {
    static const auto real = next<OpenAtFn>("openat64");
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return passes(path) ? real(dir, path, flags, mode) : refused();
}

// What a program built with checked calls (_FORTIFY_SOURCE) calls instead of open and open64.
__attribute__((visibility("default"))) int __open_2(const char* path, int flags) {
    static const auto real = next<CheckedOpenFn>("__open_2");
    return passes(path) ? real(path, flags) : refused();
}

__attribute__((visibility("default"))) int __open64_2(const char* path, int flags) {
    static const auto real = next<CheckedOpenFn>("__open64_2");
    return passes(path) ? real(path, flags) : refused();
}

__attribute__((visibility("default"))) int __openat_2(int dir, const char* path, int flags) {
    static const auto real = next<CheckedOpenAtFn>("__openat_2");
    return passes(path) ? real(dir, path, flags) : refused();
}

__attribute__((visibility("default"))) int __openat64_2(int dir, const char* path, int flags) {
    static const auto real = next<CheckedOpenAtFn>("__openat64_2");
    return passes(path) ? real(dir, path, flags) : refused();
}
}
