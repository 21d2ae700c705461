#pragma once
#include <QTemporaryDir>
#include <QtGlobal>

// A throw-away program folder and Windows folder for one benchmark.
struct BenchEnv {
    QTemporaryDir program;
    QTemporaryDir windows;
    BenchEnv() {
        qputenv("ZOVEK_PROGRAM_DIR", program.path().toUtf8());
        qputenv("ZOVEK_WINDOWS_DIR", windows.path().toUtf8());
    }
};

// Placed after a BenchEnv: ZOVEK_BENCH_DIR, when set, becomes the program folder, so that a
// database filled by one run is kept for the next.
struct KeptBenchDir {
    KeptBenchDir() {
        if (qEnvironmentVariableIsSet("ZOVEK_BENCH_DIR"))
            qputenv("ZOVEK_PROGRAM_DIR", qgetenv("ZOVEK_BENCH_DIR"));
    }
};
