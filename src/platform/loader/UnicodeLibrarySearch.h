#pragma once
// The database engine looks for the Unicode library (ICU) by asking the loader for every version
// name it knows, one after another, until one loads: about 160 names on every start, most of them
// asked more than once and nearly all installed nowhere. Each miss costs the loader a full search:
// it maps its cache, opens the name in every system folder, and unmaps the cache again, which in a
// program of several threads stops every processor the program runs on. Together that was about a
// third of the time to the first drawn window.
//
// A program linked with this folder's object, or started with its module preloaded (the engine's
// own tools this program runs), answers those misses at once. Its `dlopen` takes every call of the
// process: a Unicode library's version name that no place the loader searches
// holds (its folders, their hardware sub-folders, its cache) is handed to the loader as a full path
// in the first system folder, which fails with the loader's own message after one look; every other
// name goes to the loader unchanged, from its own caller. Where the places cannot all be read, or a
// caller or the program has search paths of its own, nothing is changed.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace UnicodeLibrarySearch {

// "libicuuc.so.<version>" or "libicui18n.so.<version>": a bare name, the version of digits, '_'
// and '.', beginning with a digit.
bool isVersionName(std::string_view file);

// The folders the loader searches for a bare name, given LD_LIBRARY_PATH as the program was started
// with (nullptr: not set): its folders (an empty one is the working folder), then the system's.
// Nullopt where a folder holds a token the loader expands ($ORIGIN, $LIB, $PLATFORM).
std::optional<std::vector<std::string>> searchedFolders(const char* libraryPath);

// The Unicode libraries' names found in `folders`, in their hardware sub-folders (glibc-hwcaps and
// the older ones, down to three levels) and in the loader's cache file (absent: none). Nullopt
// where any of them exists but cannot be read whole.
std::optional<std::unordered_set<std::string>> findableNames(const std::vector<std::string>& folders,
                                                             const std::string& cacheFile);

} // namespace UnicodeLibrarySearch
