#include "platform/FontConfig.h"
#include "platform/Termination.h"
#include "shell/ProgramRun.h"
#include "shell/ZovekApplication.h"

int main(int argc, char** argv) {
    // Before any thread exists: the signals that end the program are taken by one thread only.
    Termination::blockEndingSignals();
    FontConfig::beginLoading();
    ZovekApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZOVEK"));
    return ProgramRun::run(app);
}
