#include "platform/loader/UnicodeLibrarySearch.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace UnicodeLibrarySearch {

namespace {

constexpr std::string_view kPrefix = "libicu";

// The system folders the loader searches last, in its order (the 64-bit ones of other
// distributions too: a folder that does not exist holds nothing).
constexpr const char* kSystemFolders[] = {
    "/lib/x86_64-linux-gnu", "/usr/lib/x86_64-linux-gnu", "/lib", "/usr/lib", "/lib64", "/usr/lib64"};

// The sub-folders the loader looks in for a build of a library made for this processor.
bool isHardwareFolder(std::string_view name) {
    for (std::string_view known : {"glibc-hwcaps", "x86-64-v2", "x86-64-v3", "x86-64-v4", "tls", "x86_64",
                                   "haswell", "xeon_phi", "avx512_1"})
        if (name == known)
            return true;
    return false;
}

// Adds the Unicode libraries' names in `folder` and its hardware sub-folders; false where a folder
// that exists cannot be read.
bool addFolder(const std::string& folder, int depth, std::unordered_set<std::string>& names) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return errno == ENOENT || errno == ENOTDIR;
    bool read = true;
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name.starts_with(kPrefix))
            names.emplace(name);
        else if (depth < 3 && isHardwareFolder(name) &&
                 !addFolder(folder + '/' + entry->d_name, depth + 1, names)) {
            read = false;
            break;
        }
        errno = 0;
    }
    if (read && errno != 0)
        read = false;
    ::closedir(dir);
    return read;
}

// Adds every name of a Unicode library the cache file holds, as a key or as the last part of a
// path: the file's strings end with a zero byte.
bool addCache(const std::string& file, std::unordered_set<std::string>& names) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    struct stat st {};
    std::string bytes;
    bool read = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= 64 * 1024 * 1024;
    if (read) {
        bytes.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (read && done < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (got > 0)
                done += static_cast<size_t>(got);
            else if (got == 0 || errno != EINTR)
                read = false;
        }
    }
    ::close(fd);
    if (!read)
        return false;
    const std::string_view all(bytes);
    for (size_t at = all.find(kPrefix); at != std::string_view::npos; at = all.find(kPrefix, at + 1)) {
        const size_t end = all.find('\0', at);
        if (end == std::string_view::npos)
            break;
        // The last part of the string it stands in, wherever in the string the name begins.
        const size_t begin = all.find_last_of(std::string_view("\0/", 2), at);
        const size_t from = begin == std::string_view::npos ? 0 : begin + 1;
        if (from == at)
            names.emplace(all.substr(from, end - from));
        at = end;
    }
    return true;
}

// Whether an object's dynamic section names folders of its own to search.
bool hasSearchPaths(const ElfW(Dyn) * dynamic) {
    for (const ElfW(Dyn)* d = dynamic; d && d->d_tag != DT_NULL; ++d)
        if (d->d_tag == DT_RPATH || d->d_tag == DT_RUNPATH)
            return true;
    return false;
}

// Whether the program (not a library preloaded into it) names folders of its own to search.
bool programHasSearchPaths() {
    bool has = false;
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i)
                if (info->dlpi_phdr[i].p_type == PT_DYNAMIC)
                    *static_cast<bool*>(found) = hasSearchPaths(
                        reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr));
            return 1; // the program comes first
        },
        &has);
    return has;
}

// LD_LIBRARY_PATH as the loader read it, before anything in the program could change it.
const char* g_startLibraryPath = nullptr;
bool g_startRead = false;

__attribute__((constructor(101))) void readStartEnvironment() {
    if (const char* path = ::getenv("LD_LIBRARY_PATH"))
        g_startLibraryPath = ::strdup(path);
    g_startRead = true;
}

struct Route {
    bool usable = false;
    std::unordered_set<std::string> findable;
    std::string firstFolder;
};

const Route& route() {
    static Route r;
    static std::once_flag once;
    std::call_once(once, [] {
        // Nothing is answered where LD_LIBRARY_PATH cannot be told as the loader read it (asked from
        // another library's start, before this object's), or the program has search paths of its own.
        if (!g_startRead || programHasSearchPaths())
            return;
        const std::optional<std::vector<std::string>> folders = searchedFolders(g_startLibraryPath);
        if (!folders)
            return;
        std::optional<std::unordered_set<std::string>> names = findableNames(*folders, "/etc/ld.so.cache");
        if (!names)
            return;
        for (const char* folder : kSystemFolders) {
            struct stat st {};
            if (::stat(folder, &st) == 0 && S_ISDIR(st.st_mode)) {
                r.firstFolder = folder;
                break;
            }
        }
        r.findable = std::move(*names);
        r.usable = !r.firstFolder.empty();
    });
    return r;
}

} // namespace

bool isVersionName(std::string_view file) {
    std::string_view version;
    for (std::string_view stem : {"libicuuc.so.", "libicui18n.so."})
        if (file.starts_with(stem))
            version = file.substr(stem.size());
    if (version.empty() || version.front() < '0' || version.front() > '9')
        return false;
    for (char c : version)
        if (!((c >= '0' && c <= '9') || c == '_' || c == '.'))
            return false;
    return true;
}

std::optional<std::vector<std::string>> searchedFolders(const char* libraryPath) {
    std::vector<std::string> folders;
    if (libraryPath) {
        const std::string_view path(libraryPath);
        if (path.find('$') != std::string_view::npos)
            return std::nullopt;
        size_t from = 0;
        while (from <= path.size()) {
            const size_t end = std::min(path.find_first_of(":;", from), path.size());
            const std::string_view folder = path.substr(from, end - from);
            folders.emplace_back(folder.empty() ? std::string_view(".") : folder);
            from = end + 1;
        }
    }
    for (const char* folder : kSystemFolders)
        folders.emplace_back(folder);
    return folders;
}

std::optional<std::unordered_set<std::string>> findableNames(const std::vector<std::string>& folders,
                                                             const std::string& cacheFile) {
    std::unordered_set<std::string> names;
    for (const std::string& folder : folders)
        if (!addFolder(folder, 0, names))
            return std::nullopt;
    if (!addCache(cacheFile, names))
        return std::nullopt;
    return names;
}

} // namespace UnicodeLibrarySearch

#if defined(__x86_64__) && defined(__linux__) && defined(__GLIBC__)

// The loader's own dlopen, and the name it is to be given for `file`, asked by `caller`.
extern "C" {
__attribute__((visibility("hidden"), used)) void* (*zovekLoaderOpen)(const char*, int) = nullptr;

__attribute__((visibility("hidden"), used)) const char* zovekLibraryName(const char* file,
                                                                         const void* caller) {
    // Asked on the first call: another library's start may open one before this program's starts.
    if (!__atomic_load_n(&zovekLoaderOpen, __ATOMIC_ACQUIRE))
        __atomic_store_n(&zovekLoaderOpen,
                         reinterpret_cast<void* (*)(const char*, int)>(::dlsym(RTLD_NEXT, "dlopen")),
                         __ATOMIC_RELEASE);
    if (!file || !UnicodeLibrarySearch::isVersionName(file))
        return file;
    const UnicodeLibrarySearch::Route& r = UnicodeLibrarySearch::route();
    if (!r.usable || r.findable.contains(file))
        return file;
    // A caller with search paths of its own could find the name there.
    Dl_info info{};
    link_map* map = nullptr;
    if (!::dladdr1(caller, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) || !map ||
        UnicodeLibrarySearch::hasSearchPaths(map->l_ld))
        return file;
    // The loader keeps a copy of the name it is given; the thread gives it before asking again.
    thread_local char fullName[PATH_MAX];
    const int length = std::snprintf(fullName, sizeof fullName, "%s/%s", r.firstFolder.c_str(), file);
    return length > 0 && static_cast<size_t>(length) < sizeof fullName ? fullName : file;
}
}

// dlopen(file, mode): the name routed, then the loader's own dlopen jumped to, so that the loader
// sees the caller's own return address (it searches the caller's paths and namespace).
asm(R"(
    .text
    .globl dlopen
    .type dlopen, @function
    .p2align 4
dlopen:
    .cfi_startproc
    endbr64
    pushq %rsi
    .cfi_adjust_cfa_offset 8
    movq 8(%rsp), %rsi
    call zovekLibraryName
    popq %rsi
    .cfi_adjust_cfa_offset -8
    movq %rax, %rdi
    jmpq *zovekLoaderOpen(%rip)
    .cfi_endproc
    .size dlopen, .-dlopen
)");

#endif
