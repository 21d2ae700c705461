#pragma once
// What tests of stored and brought-in text need: files whose opening is noticed, and a child
// process for what would hang (a pipe, a device) if a fault came back.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class QTextDocument;

namespace Hostile {

// A folder whose files count every opening (inotify), so that a test can say that stored text
// never opened what it names; a look at a name or a size is no opening.
class OpenCanary {
public:
    OpenCanary();
    ~OpenCanary();
    OpenCanary(const OpenCanary&) = delete;
    OpenCanary& operator=(const OpenCanary&) = delete;

    QString dir() const;
    // A valid PNG picture in the folder (its absolute path).
    QString picture(const QString& name = QStringLiteral("c.png"));
    // A named pipe in the folder: opening it for reading blocks until someone writes.
    QString pipe(const QString& name = QStringLiteral("p"));
    // Openings of files in the folder since the last call (or creation), with their names.
    int opens(QStringList* names = nullptr);

private:
    struct Impl;
    Impl* d;
};

// Fails the test when the canary's files were opened (what: the case, for the message); does
// nothing without a canary.
void expectNothingOpened(OpenCanary* canary, const QString& what);

// Whether this process is the child that ranInChild() started.
bool inChild();
// In the test's own process: runs the current test again in a child process of this test binary,
// limited to `ms` and to 2 GB of data, fails the test when the child failed, crashed or ran out
// of time, and returns true (the test returns then). In the child: false, and the test goes on
// with what could hang or fill the memory, which then happens in the child, never in the run.
//   if (Hostile::ranInChild(120000))
//       return;
bool ranInChild(int ms);

// Rich texts that name a file, a device, a pipe or an address in every way a text can: pictures
// by absolute and relative path and by file: and http: URLs, CSS url(), a linked and an
// imported style sheet, backgrounds. `target` is put where the text names a file.
QStringList namingTexts(const QString& target);

// A PNG picture of one colour, and an <img> that carries it inside (a data: URL).
QByteArray png(QSize size, const QColor& colour);
QString embeddedImg(QSize size, const QColor& colour);
// The picture each image of a rich-text document shows.
QList<QImage> pictures(QTextDocument* doc);
// Fails the test unless the document's last image shows the embedded picture of that size and
// every other one the placeholder of the guarded document.
void expectOnlyEmbeddedShown(QTextDocument* doc, QSize embedded, const QString& what);

// ---- pasted text ------------------------------------------------------------------------------

// Characters of several code points, each one character as a reader sees it.
inline const QString DecomposedHan = QStringLiteral("\u1112\u1161\u11AB"); // 한 as ᄒ + ᅡ + ᆫ
inline const QString AccentedE = QStringLiteral("e\u0301\u0323");           // e with two accents
inline const QString KoreanFlag = QStringLiteral("\U0001F1F0\U0001F1F7");      // two regional letters
inline const QString Family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"); // joined
// Halves of surrogate pairs without their other half, between letters.
inline const QString LoneHalves = QStringLiteral("ab") + QChar(0xD83D) + QStringLiteral("cd") + QChar(0xDE00) +
                                  QStringLiteral("ef") + QChar(0xD83D);

// A text pasted into an input, and what it is.
struct Pasted {
    const char* what;
    QString text;
};
// Each of the characters above repeated past any typing limit (more than 1,000 code points),
// the lone halves, and a megabyte of Korean text.
const QList<Pasted>& pastedTexts();

// Characters of the text as a reader sees them.
int characters(const QString& text);

// What is wrong with the text an input holds after `pasted` went into it when it was empty:
// a lone half of a surrogate pair, a "?" or replacement character the paste did not hold, or
// (when the input kept the start of the paste, as typed or in upper case) a character of it cut.
// Empty when nothing is.
QString cutFault(const QString& pasted, const QString& held);

} // namespace Hostile
