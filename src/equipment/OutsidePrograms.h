#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QMenu;
class QWidget;

// The user's own programs that the layout drawing screen starts: a paint, a presentation, a CAD
// and a PDF program, each from the command line stored with its path dialog, and the drawing
// viewer kept in "Drovix" beside the program. Nothing of this system is passed to them.
namespace OutsidePrograms {

// A stored command line holds at most this many characters.
constexpr int MaxCommandLine = 512;

struct Program {
    const char* edit;     // hidden edit of the screen holding the line ("ED_PDFCourse")
    const char* fileName; // its path file ("PDFCourse.TXT")
    const char* dialog;   // its path dialog class ("TPDFCourse_F")
};
// In the order the screen reads them: PDF, CAD, presentation, paint.
const QList<Program>& programs();

// The first line of a path file (empty when the file is missing), at most MaxCommandLine long.
QString ReadCommandLine(const QString& fileName);

// A path file's command line as the program and its arguments (Shell::splitCommandLine).
bool SplitCommandLine(const QString& line, QString* program, QStringList* args);

// Starts the command line, never through a shell, and returns at once; `finished` gets the
// program's exit code when it ends, or -1 when it cannot be started (a blank line included).
void RunProgramAndWait(const QString& commandLine, std::function<void(int)> finished = {});

// The drawing viewer "Drovix/Drovix" in the program folder, not waited for.
void StartDrawingViewer();

} // namespace OutsidePrograms
