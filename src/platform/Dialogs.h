#pragma once
#include <QColor>
#include <QFont>
#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

// The one facade for every modal box and common dialog. Screens never call QMessageBox or
// QFileDialog themselves: the GUI implementation shows Qt dialogs, tests install
// ScriptedDialogs, which records each box and answers from a queue.
namespace Dialogs {

enum class Icon { None, Information, Warning, Error, Question };

// Buttons and answers (combinable as flags for the buttons offered).
enum Button : int {
    NoButton = 0,
    Ok = 0x1,
    Cancel = 0x2,
    Yes = 0x4,
    No = 0x8,
    Abort = 0x10,
    Retry = 0x20,
    Ignore = 0x40,
};

struct Box {
    QString caption;
    QString text;
    Icon icon = Icon::None;
    int buttons = Ok;
    int defaultButton = NoButton; // the button Enter presses; NoButton = the platform's choice
};

class Impl {
public:
    virtual ~Impl() = default;
    // Shows a box; returns the button pressed (Cancel or No when closed by the window frame).
    virtual int message(const Box& box) = 0;
    // Empty when cancelled.
    virtual QString openFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QStringList openFileNames(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString saveFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString existingDirectory(const QString& caption, const QString& dir) = 0;
    // An input box; false when cancelled.
    virtual bool inputText(const QString& caption, const QString& label, QString& value, bool password) = 0;
    virtual bool chooseFont(QFont& font) = 0;
    virtual bool chooseColor(QColor& color) = 0;
    // The printer set-up or print dialog; false when cancelled.
    virtual bool printSetup(QPrinter* printer) = 0;
    // The print dialog of a report of `pageCount` pages (its page range kept within them), with
    // the choice of the page shown (`currentPage` from 1; 0 = none); the set-up dialog unless
    // an implementation offers more.
    virtual bool printPages(QPrinter* printer, int /*pageCount*/, int /*currentPage*/) { return printSetup(printer); }
    // The page set-up of a printer (paper, orientation, margins); false when cancelled.
    virtual bool pageSetup(QPrinter* printer) = 0;
};

// Installs an implementation (takes ownership); the previous one is deleted.
void install(std::unique_ptr<Impl> impl);
Impl& impl();

// The application's title, shown as the caption of a box that has none of its own.
QString applicationTitle();

int message(const QString& text, const QString& caption = {}, Icon icon = Icon::None, int buttons = Ok);
// A plain message: the application's title as caption, an OK button.
void show(const QString& text);
void info(const QString& text, const QString& caption = QStringLiteral("알림"));
void warning(const QString& text, const QString& caption = QStringLiteral("알림"));
void error(const QString& text, const QString& caption = QStringLiteral("오류"));
// A question with Yes and No; true for Yes. A question whose Yes destroys data passes No as the
// default button, so that Enter keeps the data.
bool askYesNo(const QString& text, const QString& caption, Icon icon = Icon::Question, int defaultButton = NoButton);
// A question with OK and Cancel; true for OK.
bool askOkCancel(const QString& text, const QString& caption, Icon icon = Icon::Question);

QString openFileName(const QString& caption, const QString& dir = {}, const QString& filter = {});
QStringList openFileNames(const QString& caption, const QString& dir = {}, const QString& filter = {});
QString saveFileName(const QString& caption, const QString& dir = {}, const QString& filter = {});
QString existingDirectory(const QString& caption, const QString& dir = {});
// An open dialog for pictures (JPEG, BMP, PNG).
QString openPictureName(const QString& dir = {});
bool inputText(const QString& caption, const QString& label, QString& value, bool password = false);
bool chooseFont(QFont& font);
bool chooseColor(QColor& color);
bool printSetup(QPrinter* printer);
bool printPages(QPrinter* printer, int pageCount, int currentPage = 0);
bool pageSetup(QPrinter* printer);

// The dialogs of the desktop (Qt).
class GuiDialogs : public Impl {
public:
    int message(const Box& box) override;
    QString openFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QStringList openFileNames(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString existingDirectory(const QString& caption, const QString& dir) override;
    bool inputText(const QString& caption, const QString& label, QString& value, bool password) override;
    bool chooseFont(QFont& font) override;
    bool chooseColor(QColor& color) override;
    bool printSetup(QPrinter* printer) override;
    bool printPages(QPrinter* printer, int pageCount, int currentPage) override;
    bool pageSetup(QPrinter* printer) override;
};

// Records every box and answers from queues; used by tests. A box with no queued answer is
// answered with the first of Ok, Yes offered (so an unexpected box never blocks a test); a file
// dialog with no queued answer is cancelled.
class ScriptedDialogs : public Impl {
public:
    struct Record {
        QString kind; // "message", "open", "save", "dir", "input", "font", "color", "print", "pagesetup"
        Box box;      // for messages; caption also filled for the others
        int answer = 0;
        QString dir;  // file dialogs: the folder (or proposed file) they opened at
    };

    QList<Record> records;
    QQueue<int> answers;          // for message boxes
    QQueue<QString> fileAnswers;  // for open, save and folder dialogs ("" = cancel)
    QQueue<QVariant> inputAnswers; // for input boxes (QString; invalid QVariant = cancel)
    QQueue<QVariant> fontAnswers;  // QFont, or invalid = cancel
    QQueue<QVariant> colorAnswers; // QColor, or invalid = cancel
    bool printAnswer = true;
    // Runs while a message box is "open", before it is answered.
    std::function<void(const Box&)> whileShown;
    // Runs for every message box any ScriptedDialogs records (the tests check each box with it).
    static std::function<void(const Box&)>& everyBox();

    QList<Box> messages() const;
    QStringList texts() const;      // the texts of the message boxes in order
    void clear() { records.clear(); }

    int message(const Box& box) override;
    QString openFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QStringList openFileNames(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString existingDirectory(const QString& caption, const QString& dir) override;
    bool inputText(const QString& caption, const QString& label, QString& value, bool password) override;
    bool chooseFont(QFont& font) override;
    bool chooseColor(QColor& color) override;
    bool printSetup(QPrinter* printer) override;
    bool pageSetup(QPrinter* printer) override;

private:
    QString nextFile(const QString& kind, const QString& caption, const QString& dir);
};

} // namespace Dialogs
