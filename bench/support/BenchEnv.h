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

// Points the program folder at ZOVEK_BENCH_DIR when it is set, so that filled data is kept
// between runs (declare it after the BenchEnv it overrides).
struct BenchKeptDir {
    BenchKeptDir() {
        if (qEnvironmentVariableIsSet("ZOVEK_BENCH_DIR"))
            qputenv("ZOVEK_PROGRAM_DIR", qgetenv("ZOVEK_BENCH_DIR"));
    }
};
