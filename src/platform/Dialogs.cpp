/*
 * Sends each dialog request through one replaceable implementation, so callers run the same code
 * whether real Qt dialogs appear or scripted answers come back. The shared state is the slot
 * behind current(): install() fills it, and impl() puts GuiDialogs there when it is found empty,
 * so a test has to install its own implementation before the first dialog call. The message
 * helpers pack their arguments into a Box and turn the returned Button value into a bool where a
 * question was asked. A cancelled dialog gives an empty text or list, or false with the caller's
 * value left as it was.
 */
#include "platform/Dialogs.h"
#include "platform/Localisation.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace Dialogs {

namespace {
// Returned by reference so that install() and impl() work on the same slot; the static inside is
// created on the first call, independent of the start-up order of other files.
std::unique_ptr<Impl>& current() {
    static std::unique_ptr<Impl> instance;
    return instance;
}

// Null when no window of the application is active; the dialog then opens without a parent.
QWidget* parentWidget() { return QApplication::activeWindow(); }
} // namespace

// The old implementation is destroyed by this assignment, so a reference kept from impl() must not
// be used afterwards, nor may the swap happen while one of its dialogs is still running.
void install(std::unique_ptr<Impl> i) { current() = std::move(i); }

Impl& impl() {
    // Also covers install() with a null pointer: the next request falls back to the desktop
    // dialogs.
    if (!current())
        current() = std::make_unique<GuiDialogs>();
    return *current();
}

QString applicationTitle() {
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("ZOVEK") : name;
}

int message(const QString& text, const QString& caption, Icon icon, int buttons) {
    Box b;
    b.caption = caption.isEmpty() ? applicationTitle() : caption;
    b.text = text;
    b.icon = icon;
    b.buttons = buttons;
    return impl().message(b);
}

void show(const QString& text) { message(text, {}, Icon::None, Ok); }
void info(const QString& text, const QString& caption) { message(text, caption, Icon::Information, Ok); }
void warning(const QString& text, const QString& caption) { message(text, caption, Icon::Warning, Ok); }
void error(const QString& text, const QString& caption) { message(text, caption, Icon::Error, Ok); }

// Builds its own Box because message() takes no default button. Any answer other than Yes counts
// as a refusal.
bool askYesNo(const QString& text, const QString& caption, Icon icon, int defaultButton) {
    Box b;
    b.caption = caption.isEmpty() ? applicationTitle() : caption;
    b.text = text;
    b.icon = icon;
    b.buttons = Yes | No;
    b.defaultButton = defaultButton;
    return impl().message(b) == Yes;
}

bool askOkCancel(const QString& text, const QString& caption, Icon icon) {
    return message(text, caption, icon, Ok | Cancel) == Ok;
}

QString openFileName(const QString& c, const QString& d, const QString& f) { return impl().openFileName(c, d, f); }
QStringList openFileNames(const QString& c, const QString& d, const QString& f) { return impl().openFileNames(c, d, f); }
QString saveFileName(const QString& c, const QString& d, const QString& f) { return impl().saveFileName(c, d, f); }
QString existingDirectory(const QString& c, const QString& d) { return impl().existingDirectory(c, d); }
// Goes through openFileName(), so scripted tests see it as an "open" record. The second filter
// admits any file, so the caller cannot take the result to be a picture.
QString openPictureName(const QString& dir) {
    return impl().openFileName(QStringLiteral("그림 열기"), dir,
                               QStringLiteral("그림 파일 (*.jpg *.jpeg *.bmp *.png);;모든 파일 (*)"));
}
bool inputText(const QString& c, const QString& l, QString& v, bool p) { return impl().inputText(c, l, v, p); }
bool chooseFont(QFont& font) { return impl().chooseFont(font); }
bool chooseColor(QColor& color) { return impl().chooseColor(color); }
bool printSetup(QPrinter* printer) { return impl().printSetup(printer); }
// ScriptedDialogs does not override this one: there the base class turns it into printSetup(),
// which leaves a "print" record without the page figures.
bool printPages(QPrinter* printer, int pageCount, int currentPage) {
    return impl().printPages(printer, pageCount, currentPage);
}
bool pageSetup(QPrinter* printer) { return impl().pageSetup(printer); }

// ---- GUI ----

int GuiDialogs::message(const Box& box) {
    QMessageBox mb(parentWidget());
    mb.setWindowTitle(box.caption);
    // Boxes quote names, codes and the database's own texts: shown as they stand, never as markup.
    mb.setTextFormat(Qt::PlainText);
    // Some texts break their lines with a bare carriage return, which a label would not show.
    QString text = box.text;
    // The pairs must go first; replacing single carriage returns first would turn each "\r\n" into
    // two line breaks. "a\r\nb\rc" becomes "a\nb\nc".
    mb.setText(text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    switch (box.icon) {
    case Icon::Information: mb.setIcon(QMessageBox::Information); break;
    case Icon::Warning: mb.setIcon(QMessageBox::Warning); break;
    case Icon::Error: mb.setIcon(QMessageBox::Critical); break;
    case Icon::Question: mb.setIcon(QMessageBox::Question); break;
    case Icon::None: break;
    }
    // One table serves both directions: our flags to Qt's buttons when the box is built, and the
    // pressed Qt button back to our flag. A new Button value needs a row here.
    const std::pair<int, QMessageBox::StandardButton> map[] = {
        {Ok, QMessageBox::Ok},       {Cancel, QMessageBox::Cancel}, {Yes, QMessageBox::Yes},
        {No, QMessageBox::No},       {Abort, QMessageBox::Abort},   {Retry, QMessageBox::Retry},
        {Ignore, QMessageBox::Ignore}};
    QMessageBox::StandardButtons std;
    for (const auto& [ours, theirs] : map)
        if (box.buttons & ours)
            std |= theirs;
    // A mask with no known flag still gives the box an OK button.
    mb.setStandardButtons(std ? std : QMessageBox::Ok);
    // NoButton matches no row, which leaves the choice of default to Qt.
    for (const auto& [ours, theirs] : map)
        if (box.defaultButton == ours)
            mb.setDefaultButton(theirs);
    const auto pressed = static_cast<QMessageBox::StandardButton>(mb.exec());
    for (const auto& [ours, theirs] : map)
        if (pressed == theirs)
            return ours;
    // Reached when Qt reports something outside the table. The most cautious offered answer wins:
    // Yes | No gives No, Ok | Cancel gives Cancel.
    return (box.buttons & Cancel) ? Cancel : (box.buttons & No) ? No : Ok;
}

namespace {
// The chosen files of a file dialog in Korean (Localisation); none when cancelled.
QStringList runFileDialog(const QString& caption, const QString& dir, const QString& filter,
                          QFileDialog::AcceptMode accept, QFileDialog::FileMode mode) {
    QFileDialog dialog(parentWidget(), caption, dir, filter);
    Localisation::prepareFileDialog(&dialog);
    dialog.setAcceptMode(accept);
    dialog.setFileMode(mode);
    if (mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}
} // namespace

QString GuiDialogs::openFileName(const QString& caption, const QString& dir, const QString& filter) {
    // value(0) yields an empty string for the empty list of a cancelled dialog, where indexing
    // would be out of range.
    return runFileDialog(caption, dir, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFile).value(0);
}
QStringList GuiDialogs::openFileNames(const QString& caption, const QString& dir, const QString& filter) {
    return runFileDialog(caption, dir, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFiles);
}
QString GuiDialogs::saveFileName(const QString& caption, const QString& dir, const QString& filter) {
    return runFileDialog(caption, dir, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile).value(0);
}
QString GuiDialogs::existingDirectory(const QString& caption, const QString& dir) {
    return runFileDialog(caption, dir, {}, QFileDialog::AcceptOpen, QFileDialog::Directory).value(0);
}
// `value` is both the text first shown and the result. Confirming an emptied field returns true
// with an empty text, so the return value alone tells a cancel.
bool GuiDialogs::inputText(const QString& caption, const QString& label, QString& value, bool password) {
    bool ok = false;
    const QString v = QInputDialog::getText(parentWidget(), caption, label,
                                            password ? QLineEdit::Password : QLineEdit::Normal, value, &ok);
    if (ok)
        value = v;
    return ok;
}
bool GuiDialogs::chooseFont(QFont& font) {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, font, parentWidget());
    if (ok)
        font = f;
    return ok;
}
bool GuiDialogs::chooseColor(QColor& color) {
    const QColor c = QColorDialog::getColor(color, parentWidget());
    // An invalid colour is how QColorDialog reports a cancel.
    if (!c.isValid())
        return false;
    color = c;
    return true;
}
bool GuiDialogs::printSetup(QPrinter* printer) {
    QPrintDialog d(printer, parentWidget());
    return d.exec() == QDialog::Accepted;
}
bool GuiDialogs::printPages(QPrinter* printer, int pageCount, int currentPage) {
    QPrintDialog d(printer, parentWidget());
    // A report of 12 pages limits the range to 1 to 12; with no known count the dialog keeps its
    // own limits.
    if (pageCount > 0)
        d.setMinMax(1, pageCount);
    // Only offers the choice; the page number is not handed to the dialog, so the caller has to
    // keep it for printing.
    d.setOption(QAbstractPrintDialog::PrintCurrentPage, currentPage > 0);
    return d.exec() == QDialog::Accepted;
}
bool GuiDialogs::pageSetup(QPrinter* printer) {
    QPageSetupDialog d(printer, parentWidget());
    return d.exec() == QDialog::Accepted;
}

// ---- scripted ----

QList<Box> ScriptedDialogs::messages() const {
    QList<Box> out;
    for (const Record& r : records)
        if (r.kind == QLatin1String("message"))
            out << r.box;
    return out;
}

QStringList ScriptedDialogs::texts() const {
    QStringList out;
    for (const Box& b : messages())
        out << b.text;
    return out;
}

// One check shared by all instances; it outlives each of them and stays set until it is assigned
// again.
std::function<void(const Box&)>& ScriptedDialogs::everyBox() {
    static std::function<void(const Box&)> check;
    return check;
}

// The hooks run before the answer is taken, so whileShown may still queue the answer for this very
// box. A box opened from inside the hook takes its answer first, is recorded first, and calls the
// hook again.
int ScriptedDialogs::message(const Box& box) {
    if (everyBox())
        everyBox()(box);
    // What goes on while a real box waits for its answer (timers keep ticking).
    if (whileShown)
        whileShown(box);
    int answer = 0;
    // A queued answer is returned as it stands, whether or not the box offers that button. Without
    // one, Yes | No is answered Yes even if defaultButton is No, so a test of the refusal must
    // queue No.
    if (!answers.isEmpty())
        answer = answers.dequeue();
    else
        answer = (box.buttons & Ok) ? Ok : (box.buttons & Yes) ? Yes : box.buttons;
    records << Record{QStringLiteral("message"), box, answer, {}};
    return answer;
}

// Shared by the file and folder dialogs, which all draw on the same queue: answers must be queued
// in the order the dialogs open, whatever their kind. The answer is kept as the record's text.
QString ScriptedDialogs::nextFile(const QString& kind, const QString& caption, const QString& dir) {
    const QString answer = fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
    Box b;
    b.caption = caption;
    b.text = answer;
    records << Record{kind, b, answer.isEmpty() ? int(Cancel) : int(Ok), dir};
    return answer;
}

QString ScriptedDialogs::openFileName(const QString& caption, const QString& dir, const QString&) {
    return nextFile(QStringLiteral("open"), caption, dir);
}
QStringList ScriptedDialogs::openFileNames(const QString& caption, const QString& dir, const QString&) {
    const QString f = nextFile(QStringLiteral("open"), caption, dir);
    // One queued answer stands for the whole selection, names parted by line breaks:
    // "a.txt\nb.txt" gives two files.
    return f.isEmpty() ? QStringList() : f.split(QLatin1Char('\n'));
}
QString ScriptedDialogs::saveFileName(const QString& caption, const QString& dir, const QString&) {
    return nextFile(QStringLiteral("save"), caption, dir);
}
QString ScriptedDialogs::existingDirectory(const QString& caption, const QString& dir) {
    return nextFile(QStringLiteral("dir"), caption, dir);
}
bool ScriptedDialogs::inputText(const QString& caption, const QString& label, QString& value, bool) {
    // Validity decides, not content: a queued empty string is an accepted empty input, an invalid
    // variant or an empty queue a cancel.
    const QVariant a = inputAnswers.isEmpty() ? QVariant() : inputAnswers.dequeue();
    Box b;
    b.caption = caption;
    b.text = label;
    records << Record{QStringLiteral("input"), b, a.isValid() ? int(Ok) : int(Cancel), {}};
    if (!a.isValid())
        return false;
    value = a.toString();
    return true;
}
bool ScriptedDialogs::chooseFont(QFont& font) {
    const QVariant a = fontAnswers.isEmpty() ? QVariant() : fontAnswers.dequeue();
    records << Record{QStringLiteral("font"), {}, a.isValid() ? int(Ok) : int(Cancel), {}};
    if (!a.isValid())
        return false;
    font = a.value<QFont>();
    return true;
}
bool ScriptedDialogs::chooseColor(QColor& color) {
    const QVariant a = colorAnswers.isEmpty() ? QVariant() : colorAnswers.dequeue();
    records << Record{QStringLiteral("color"), {}, a.isValid() ? int(Ok) : int(Cancel), {}};
    if (!a.isValid())
        return false;
    color = a.value<QColor>();
    return true;
}
// printAnswer is a standing flag shared with pageSetup(), not a queue; it holds until changed, and
// the printer is left untouched.
bool ScriptedDialogs::printSetup(QPrinter*) {
    records << Record{QStringLiteral("print"), {}, printAnswer ? int(Ok) : int(Cancel), {}};
    return printAnswer;
}
bool ScriptedDialogs::pageSetup(QPrinter*) {
    records << Record{QStringLiteral("pagesetup"), {}, printAnswer ? int(Ok) : int(Cancel), {}};
    return printAnswer;
}

} // namespace Dialogs
