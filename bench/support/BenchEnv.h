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

// Placed after a BenchEnv: ZOVEK_BENCH_DIR, when set, is the program folder instead, so a database
// filled by one run serves the next.
struct KeptProgramDir {
    KeptProgramDir() {
        if (qEnvironmentVariableIsSet("ZOVEK_BENCH_DIR"))
            qputenv("ZOVEK_PROGRAM_DIR", qgetenv("ZOVEK_BENCH_DIR"));
    }
};
