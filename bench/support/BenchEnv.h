#pragma once
#include <QTemporaryDir>
#include <QtGlobal>
#include <memory>

// A throw-away program folder and Windows folder for one benchmark.
struct BenchEnv {
    QTemporaryDir program;
    QTemporaryDir windows;
    BenchEnv() {
        qputenv("ZOVEK_PROGRAM_DIR", program.path().toUtf8());
        qputenv("ZOVEK_WINDOWS_DIR", windows.path().toUtf8());
    }
};

// Points the program folder at ZOVEK_BENCH_DIR when it is set, so that filled data is kept
// between runs (declare it after the BenchEnv it overrides).
struct BenchKeptDir {
    BenchKeptDir() {
        if (qEnvironmentVariableIsSet("ZOVEK_BENCH_DIR"))
            qputenv("ZOVEK_PROGRAM_DIR", qgetenv("ZOVEK_BENCH_DIR"));
    }
};

namespace Bench {

// The data modules of a process share its one named connection: a filled database made for one
// file's benchmarks is let go (its connection closed) before another file's is made, so that no
// fixture writes into the database of the one before it.
struct HeldFixture {
    virtual ~HeldFixture() = default;
};
template <class T>
struct Held : HeldFixture {
    T value;
};
inline std::unique_ptr<HeldFixture>& heldFixture() {
    static std::unique_ptr<HeldFixture> f;
    return f;
}
// Lets the held fixture go (before a benchmark makes a data module of its own).
inline void releaseFixture() {
    heldFixture().reset();
}
// The fixture T, made on first use after the one held before it is let go.
template <class T>
T& fixture() {
    std::unique_ptr<HeldFixture>& f = heldFixture();
    if (auto* held = dynamic_cast<Held<T>*>(f.get()))
        return held->value;
    f.reset();
    auto made = std::make_unique<Held<T>>();
    T& value = made->value;
    f = std::move(made);
    return value;
}

} // namespace Bench
