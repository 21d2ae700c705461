// The engine's misses in its search for the Unicode library are answered at once, and nothing the
// loader could find is ever answered so: the folders, their hardware sub-folders and the cache file
// all count, and a name outside the search goes to the loader as it came.
#include "platform/loader/UnicodeLibrarySearch.h"
#include "platform/Shell.h"

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <filesystem>
#include <fstream>

namespace {

using namespace Qt::StringLiterals;
using Folders = std::vector<std::string>;

void write(const std::string& path, std::string_view bytes = {}) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The Unicode library's names this system's loader can find, and one of its installed version
// names (empty: none).
struct Installed {
    std::optional<std::unordered_set<std::string>> names = UnicodeLibrarySearch::findableNames(
        *UnicodeLibrarySearch::searchedFolders(nullptr), "/etc/ld.so.cache");
    std::string version() const {
        std::string found;
        if (names)
            for (const std::string& name : *names)
                if (name.starts_with("libicuuc.so.") && UnicodeLibrarySearch::isVersionName(name))
                    found = name;
        return found;
    }
};

TEST(UnicodeLibrarySearchTest, OnlyTheVersionNamesAreTaken) {
    struct Case {
        const char* name;
        bool taken;
    };
    for (const Case& c :
         {Case{"libicuuc.so.52", true}, Case{"libicui18n.so.4_17", true}, Case{"libicuuc.so.72.1", true},
          Case{"libicuuc.so", false}, Case{"libicuuc.so.", false}, Case{"libicuuc.so.x52", false},
          Case{"libicuuc.so.52/x", false}, Case{"/usr/lib/libicuuc.so.52", false},
          Case{"libicudata.so.72", false}, Case{"libQt6Core.so.6", false}, Case{"libicuuc.so.5 2", false}})
        EXPECT_EQ(UnicodeLibrarySearch::isVersionName(c.name), c.taken) << c.name;
}

TEST(UnicodeLibrarySearchTest, TheFoldersAreTheLoadersInItsOrder) {
    const auto none = UnicodeLibrarySearch::searchedFolders(nullptr);
    ASSERT_TRUE(none);
    ASSERT_FALSE(none->empty());
    EXPECT_EQ(none->front(), "/lib/x86_64-linux-gnu");

    const auto given = UnicodeLibrarySearch::searchedFolders("/a::/b;/c");
    ASSERT_TRUE(given);
    ASSERT_GE(given->size(), 4U);
    EXPECT_EQ(Folders(given->begin(), given->begin() + 4), (Folders{"/a", ".", "/b", "/c"}));
    EXPECT_EQ(Folders(given->begin() + 4, given->end()), *none);

    // A folder the loader expands itself cannot be told: nothing is answered.
    for (const char* tokens : {"$ORIGIN/lib", "/opt/${LIB}", "/a:/usr/$PLATFORM"})
        EXPECT_FALSE(UnicodeLibrarySearch::searchedFolders(tokens)) << tokens;
}

TEST(UnicodeLibrarySearchTest, EveryPlaceTheLoaderLooksIsCounted) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const std::string r = root.path().toStdString();
    write(r + "/a/libicuuc.so.60");
    write(r + "/a/libqt.so.6");
    write(r + "/b/glibc-hwcaps/x86-64-v3/libicuuc.so.61");
    write(r + "/b/tls/x86_64/libicui18n.so.65");
    // Not a place the loader looks.
    write(r + "/b/icu/libicuuc.so.66");
    // The cache: keys and paths, each ending with a zero byte, among the file's other bytes.
    const char bytes[] = "glibc-ld.so.cache1.1\x01\x02\0libicuuc.so.62\0/opt/x/libicuuc.so.62\0"
                         "/opt/y/libicui18n.so.63\0not-libicuuc.so.64\0libicuuc.so.67";
    write(r + "/ld.so.cache", std::string_view(bytes, sizeof bytes - 1));

    const Folders folders{r + "/a", r + "/b", r + "/missing"};
    const auto names = UnicodeLibrarySearch::findableNames(folders, r + "/ld.so.cache");
    ASSERT_TRUE(names);
    for (const char* found :
         {"libicuuc.so.60", "libicuuc.so.61", "libicui18n.so.65", "libicuuc.so.62", "libicui18n.so.63"})
        EXPECT_TRUE(names->contains(found)) << found;
    // A name in no place the loader looks, or one not ending in the cache, is not found.
    for (const char* absent : {"libicuuc.so.64", "libicuuc.so.66", "libicuuc.so.67", "libqt.so.6"})
        EXPECT_FALSE(names->contains(absent)) << absent;

    // No cache file: the folders alone.
    const auto withoutCache = UnicodeLibrarySearch::findableNames(folders, r + "/none");
    ASSERT_TRUE(withoutCache);
    EXPECT_TRUE(withoutCache->contains("libicuuc.so.60"));
    // A cache that is there but cannot be read as a file: nothing can be told.
    EXPECT_FALSE(UnicodeLibrarySearch::findableNames(folders, r + "/a"));
}

// This program's dlopen is the routing one: a version installed nowhere fails at once with the
// loader's message for a full path, an installed one and any other library still load.
TEST(UnicodeLibrarySearchTest, TheProgramsLoaderCallsAreRouted) {
    const Installed installed;
    ASSERT_TRUE(installed.names);
    const std::string present = installed.version();
    ASSERT_FALSE(present.empty()) << "the Unicode library Qt uses is installed";
    // Every library's calls reach it: it is the one the loader gives for the name.
    EXPECT_EQ(::dlsym(RTLD_DEFAULT, "dlopen"), reinterpret_cast<void*>(&::dlopen));

    void* handle = ::dlopen(present.c_str(), RTLD_LAZY);
    ASSERT_NE(handle, nullptr) << ::dlerror();
    ::dlclose(handle);

    ASSERT_FALSE(installed.names->contains("libicuuc.so.3_9"));
    EXPECT_EQ(::dlopen("libicuuc.so.3_9", RTLD_LAZY), nullptr);
    const std::string message = ::dlerror();
    EXPECT_TRUE(message.starts_with("/") && message.find("/libicuuc.so.3_9: ") != std::string::npos)
        << message;

    void* other = ::dlopen("libm.so.6", RTLD_LAZY);
    EXPECT_NE(other, nullptr) << ::dlerror();
    if (other)
        ::dlclose(other);
    // A name that is not a version goes to the loader's own search.
    EXPECT_EQ(::dlopen("libicuuc.so.none", RTLD_LAZY), nullptr);
    EXPECT_EQ(std::string(::dlerror()).rfind("libicuuc.so.none: ", 0), 0U);
}

// A tool of the engine's started with the module preloaded answers the same way: a program that
// opens the names it is given (perl, which every Debian system has) says what its loader said.
TEST(UnicodeLibrarySearchTest, AToolStartedWithTheModuleAnswersTheSameWay) {
    if (QStandardPaths::findExecutable(u"perl"_s).isEmpty())
        GTEST_SKIP() << "no perl to open libraries with";
    const QString module = Shell::unicodeSearchModule();
    ASSERT_FALSE(module.isEmpty());
    const Installed installed;
    ASSERT_TRUE(installed.names);
    const QString present = QString::fromStdString(installed.version());
    ASSERT_FALSE(present.isEmpty());
    // A line for each name: "loaded <name>", or the first line of the loader's message.
    const QString script = uR"(require DynaLoader;
        for my $n (@ARGV) {
            my $h = DynaLoader::dl_load_file($n, 0);
            my $said = defined $h ? "loaded $n" : DynaLoader::dl_error();
            $said =~ s/\n.*//s;
            print "$said\n";
        })"_s;
    const QStringList args{u"-e"_s, script, u"libicuuc.so.3_9"_s, present, u"libicuuc.so.none"_s};
    Shell::DesktopShell shell;
    for (const bool preloaded : {true, false}) {
        Shell::RunOptions options;
        if (preloaded)
            options.preload = module;
        QString output;
        ASSERT_EQ(shell.runLimited(u"perl"_s, args, 60000, &output, options), 0) << output.toStdString();
        const QStringList lines = output.split(u'\n');
        ASSERT_EQ(lines.size(), 3) << output.toStdString();
        if (preloaded)
            EXPECT_TRUE(lines[0].startsWith(u'/') && lines[0].contains(u"/libicuuc.so.3_9: "_s))
                << output.toStdString();
        else
            EXPECT_TRUE(lines[0].startsWith(u"libicuuc.so.3_9: "_s)) << output.toStdString();
        EXPECT_EQ(lines[1], u"loaded "_s + present);
        EXPECT_TRUE(lines[2].startsWith(u"libicuuc.so.none: "_s)) << output.toStdString();
    }
}

} // namespace
