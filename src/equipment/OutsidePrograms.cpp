/*
 * Reads stored command lines, splits them into program and arguments, and starts them through
 * Shell with the program folder passed along. A line that can't be split is reported through the
 * same callback as an exit code.
 */
#include "equipment/OutsidePrograms.h"
#include "platform/Paths.h"
#include "platform/SettingsFile.h"
#include "platform/Shell.h"


using namespace Qt::StringLiterals;

namespace OutsidePrograms {

const QList<Program>& programs() {
    // Static, so the returned reference stays valid for callers.
    static const QList<Program> list = {{"ED_PDFCourse", "PDFCourse.TXT", "TPDFCourse_F"},
                                        {"ED_CADCourse", "CADCourse.TXT", "TCADCourse_F"},
                                        {"ED_PNTCourse", "PNTCourse.TXT", "TPNTCourse_F"},
                                        {"ED_PaintCourse", "PaintCourse.TXT", "TPaintCourse_F"}};
    return list;
}

QString ReadCommandLine(const QString& fileName) {
    return SettingsFile::readLine(fileName).left(MaxCommandLine);
}

bool SplitCommandLine(const QString& line, QString* program, QStringList* args) {
    return Shell::splitCommandLine(line, program, args);
}

void RunProgramAndWait(const QString& commandLine, std::function<void(int)> finished) {
    QString program;
    QStringList args;
    // The limit is applied again because a caller may pass a line not read by ReadCommandLine. On
    // failure the callback runs before this method returns.
    if (!SplitCommandLine(commandLine.left(MaxCommandLine), &program, &args)) {
        if (finished)
            finished(-1);
        return;
    }
    Shell::startWatched(program, args, Paths::programDir(), std::move(finished));
}

void StartDrawingViewer() {
    const QString dir = Paths::inProgramDir(u"Drovix"_s);
    Shell::startProgram(dir + u"/Drovix"_s, {}, dir);
}

} // namespace OutsidePrograms
