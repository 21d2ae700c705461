#include "platform/Dialogs.h"
#include "platform/Localisation.h"
#include "platform/Report.h"
#include "platform/ReportPreview.h"
#include "support/VisibleWords.h"
#include "support/ZovekFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs `open` (which shows a modal dialog), reads the dialog that comes up with `read` and closes
// it; `read` may open and read dialogs of its own from there.
// False when no dialog came up.
bool whileOpen(const std::function<void()>& open, const std::function<void(QDialog*)>& read) {
    QDialog* seen = nullptr;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || d == seen || !d->isVisible())
            return;
        seen = d;
        poll.stop();
        // The file lists are read on a thread of their own: each is waited for until it shows
        // every entry of its folder that it lists.
        for (QFileSystemModel* files : d->findChildren<QFileSystemModel*>())
            EXPECT_TRUE(TestSupport::eventsUntil([files] {
                const QString folder = files->rootPath();
                const QStringList names = files->nameFilterDisables() ? QStringList() : files->nameFilters();
                const qsizetype entries = QDir(folder).entryList(names, files->filter() | QDir::NoDotAndDotDot).size();
                return files->rowCount(files->index(folder)) >= entries;
            })) << files->rootPath().toStdString();
        read(d);
        d->reject();
    });
    poll.start(20);
    open();
    return seen != nullptr;
}

} // namespace

// Every dialog the program opens speaks Korean: the file choosers (open, save, folder, pictures),
// the print dialog with its own file chooser, the page set-up and the print preview with its tool
// bar. What is left in Latin letters is a file's name, a unit or a name the program itself gives.
TEST(DialogWords, EveryDialogTheProgramOpensSpeaksKorean) {
    ASSERT_TRUE(Localisation::install());
    Dialogs::install(std::make_unique<Dialogs::GuiDialogs>());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"자료"_s));
    {
        QFile f(dir.filePath(u"목록.jpg"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("12345");
    }
    {
        QFile f(dir.filePath(u"도면.pdf"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(150000, 'x'));
    }
    QSet<QString> allowed = VisibleWords::programWords();
    allowed << u"jpg"_s << u"pdf"_s; // of the files' names in the folder
    // Paper standards' letters, as A4 and B5 are: printed so on the packets.
    allowed += QSet<QString>{u"JIS"_s, u"ANSI"_s, u"PRC"_s, u"DL"_s, u"US"_s};
    for (const QString& part : QDir::cleanPath(dir.path()).split(u'/', Qt::SkipEmptyParts))
        for (auto it = QRegularExpression(u"[A-Za-z]{2,}"_s).globalMatch(part); it.hasNext();)
            allowed << it.next().captured();
    for (const QString& part : QDir::homePath().split(u'/', Qt::SkipEmptyParts))
        allowed << part;

    QStringList found;
    auto sweep = [&](const QString& what, const std::function<void()>& open,
                     const std::function<void(QDialog*)>& more = {}) {
        const bool shown = whileOpen(open, [&](QDialog* d) {
            for (const QString& w : VisibleWords::latinWords(VisibleWords::texts(d), allowed))
                found << what + u": "_s + w;
            if (more)
                more(d);
        });
        if (!shown)
            found << what + u": no dialog came up"_s;
    };

    const std::pair<const char16_t*, const char16_t*> choosers[] = {
        {u"열기", u"All files (*)"},
        {u"그림 열기", u"JPEG (*.jp*);;BMP (*.bmp);;Icons (*.ico);;All files (*)"},
        {u"SQL 파일 열기", u"SQL files (*.sql);;All files (*)"},
        {u"공지 열기", u"HTML Files (*.html *.htm);;Text Files (*.txt);;Rich Text Files (*.rtf);;All Files (*)"},
    };
    for (const auto& [caption, filter] : choosers) {
        sweep(QString::fromUtf16(caption), [&] {
            Dialogs::openFileName(QString::fromUtf16(caption), dir.path(), QString::fromUtf16(filter));
        });
    }
    sweep(u"저장"_s, [&] { Dialogs::saveFileName(u"PDF 저장"_s, dir.path(), u"PDF (*.pdf)"_s); });
    sweep(u"폴더"_s, [&] { Dialogs::existingDirectory(u"복원할 폴더"_s, dir.path()); });

    QPrinter printer;
    printer.setOutputFileName(dir.filePath(u"출력.pdf"_s));
    sweep(u"인쇄"_s, [&] { Dialogs::printSetup(&printer); }, [&](QDialog* print) {
        // The print dialog's own chooser of the file to print to.
        if (auto* browse = print->findChild<QAbstractButton*>(u"fileBrowser"_s); browse && browse->isVisible())
            sweep(u"파일로 인쇄"_s, [&] { browse->click(); });
        else
            found << u"인쇄: no file chooser button"_s;
    });
    QPrinter paper; // the page set-up is for a printer (the preview's), not for a file
    sweep(u"페이지 설정"_s, [&] { Dialogs::pageSetup(&paper); });

    Report::Document doc;
    doc.title = u"자재 입고 LIST"_s;
    doc.addBand(Report::BandKind::Detail, 6).label({0, 0, 50, 6}, u"행"_s);
    doc.printIfEmpty = true;
    struct None : Report::DataSource {
        int rowCount() const override { return 0; }
        QVariant value(int, const QString&) const override { return {}; }
    } none;
    sweep(u"미리보기"_s, [&] { Report::preview(doc, none); });

    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
    Dialogs::install(nullptr);
    QLocale::setDefault(QLocale::c());
}
