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
