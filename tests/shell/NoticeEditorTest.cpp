/*
 * Drives the notice editor window through its buttons, key events and drops, and checks the notice
 * it keeps in TF_MOTICE and the files it reads and writes. Questions, file names and colours come
 * from queues in the scripted dialogs, so an answer is queued before the action that asks for it.
 * The window is shared through Screens, and files are made under the fixture's program folder. The
 * last tests store notices that name pictures, pipes and devices, and check that showing and
 * printing them opens none of these.
 */
#include "NoticeTestSupport.h"
#include "shell/Motice.h"
#include "platform/RichText.h"
#include "shell/NoticeText.h"
#include "support/Hostile.h"
#include "support/SmallDisk.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTest>
#include <QToolButton>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

class NoticeEditorTest : public NoticeFixture {
protected:
    // Returns the window already open, if there is one, so a later call in the same test goes on
    // with the same text. EXPECT is used because ASSERT does not compile in a function that
    // returns a value.
    TMotice_F* open() {
        auto* w = Screens::showOrCreate<TMotice_F>();
        EXPECT_NE(w, nullptr);
        return w;
    }
    QString file(const QString& name) const { return programDir() + QLatin1Char('/') + name; }
    // The bytes reach the disk when f is destroyed at the end, so the file can be opened as soon
    // as this returns. It replaces an existing file.
    void write(const QString& name, const QByteArray& bytes) {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened gives an empty array, the same as an empty file; the callers
    // therefore compare with content that is not empty.
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Plays a drag from a file manager: the enter event must be accepted before the drop is sent.
    // Both go to the viewport, the child widget that receives the mouse and drag events of a
    // scrolling text editor. sendEvent returns after the event is handled, so the mime data on the
    // stack lives long enough.
    static void dropFile(TMotice_F* w, const QString& path) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        QWidget* target = w->RI_MOTICE_NM->viewport();
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    }
    // Defined below, outside the unnamed namespace. The canary may be null, for targets that it
    // does not watch.
    void expectNoticesOpenNothing(const QString& target, Hostile::OpenCanary* canary);
    // Width and height differ, so a picture that comes back turned or rescaled is noticed by its
    // size.
    static QImage redPicture() {
        QImage img(24, 12, QImage::Format_RGB32);
        img.fill(Qt::red);
        return img;
    }
};

TEST_F(NoticeEditorTest, StoredNoticeSurvivesRestartWithKoreanTextColourAndPicture) {
    TMotice_F* w = open();
    EXPECT_TRUE(w->RI_MOTICE_NM->toPlainText().isEmpty()); // no row yet
    w->RI_MOTICE_NM->setFocus();
    typeText(w->RI_MOTICE_NM, QStringLiteral("안전점검 공지"));
    // The colour button works on the selection, so the whole text is selected first.
    w->RI_MOTICE_NM->selectAll();
    dialogs().colorAnswers.enqueue(QColor(Qt::blue));
    QTest::mouseClick(w->Desktop_Color, Qt::LeftButton); // the text's colour
    // Moving the cursor drops the selection, so the picture goes after the text and does not
    // replace it.
    w->RI_MOTICE_NM->moveCursor(QTextCursor::End);
    w->RI_MOTICE_NM->insertPicture(redPicture());
    QTest::mouseClick(w->Btn_Save, Qt::LeftButton);
    EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("입력된 데이타를 저장 하시겠습니까?")});
    EXPECT_EQ(rowCount(QStringLiteral("SELECT * FROM TF_MOTICE WHERE MOTICE_CD = 'MOT001'")), 1);

    // The program ends and starts again.
    Screens::closeAll();
    // The old data module is destroyed before the new one is built; the assignment below would do
    // it the other way round, with both alive for a moment. The screens are closed ahead of it.
    m_dm.reset();
    Notices::reset();
    m_dm = std::make_unique<TDM>();

    w = open();
    QTextDocument* doc = w->RI_MOTICE_NM->document();
    // A picture counts as one object replacement character in the plain text, which has to go
    // before the words can be compared.
    EXPECT_EQ(doc->toPlainText().remove(QChar::ObjectReplacementCharacter), QStringLiteral("안전점검 공지"));
    QTextCursor c(doc);
    // charFormat gives the format of the character before the cursor, here the second one of the
    // text.
    c.setPosition(2);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(Qt::blue));
    ASSERT_EQ(w->RI_MOTICE_NM->pictureCount(), 1);
    QImage shown;
    // Walks the fragments of the first block, where text and picture stand together. The picture's
    // name is the key under which the document keeps the image itself.
    for (auto it = doc->begin().begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
            shown = doc->resource(QTextDocument::ImageResource,
                                  QUrl(it.fragment().charFormat().toImageFormat().name()))
                        .value<QImage>();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.size(), QSize(24, 12));
    EXPECT_EQ(QColor(shown.pixel(5, 5)), QColor(Qt::red));
    // Loading the stored notice must not count as an edit, or the alarm would stop reloading it.
    EXPECT_FALSE(w->hasUnsavedEdits());
}

TEST_F(NoticeEditorTest, StoringRefusesBlankTextAndAsksFirst) {
    exec(QStringLiteral("INSERT INTO TF_MOTICE (MOTICE_CD, MOTICE_NM) VALUES ('MOT001', ?)"),
         {QByteArray("<p>old</p>")});
    TMotice_F* w = open();
    // Spaces and a line break alone count as no text; the refusal comes before any question.
    w->RI_MOTICE_NM->setPlainText(QStringLiteral("   \n  "));
    EXPECT_FALSE(w->Btn_SaveClick());
    EXPECT_EQ(dialogs().messages().last().caption, QStringLiteral("공지명 점검"));
    EXPECT_EQ(dialogs().texts().last(), QStringLiteral("공지명을 지정후 작업하시요..."));

    w->RI_MOTICE_NM->setPlainText(QStringLiteral("new"));
    dialogs().answers.enqueue(Dialogs::No);
    EXPECT_FALSE(w->Btn_SaveClick());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT MOTICE_NM FROM TF_MOTICE")).toByteArray().contains("old"));
    // The queued No is used up, and with an empty queue the scripted dialogs take the question as
    // agreed.
    EXPECT_TRUE(w->Btn_SaveClick());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT MOTICE_NM FROM TF_MOTICE")).toByteArray().contains("new"));

    // A store the database refuses is reported and changes nothing.
    exec(QStringLiteral("CREATE EXCEPTION E_NOTICE_REFUSED 'refused'"));
    // Makes the database refuse both ways of storing, insert and update, whichever the editor
    // uses. The exception has to exist before the trigger that names it.
    exec(QStringLiteral("CREATE TRIGGER T_NOTICE_REFUSE FOR TF_MOTICE BEFORE INSERT OR UPDATE AS "
                        "BEGIN EXCEPTION E_NOTICE_REFUSED; END"));
    w->RI_MOTICE_NM->setPlainText(QStringLiteral("newer"));
    EXPECT_FALSE(w->Btn_SaveClick());
    EXPECT_EQ(dialogs().messages().last().caption, QStringLiteral("오류확인"));
    EXPECT_EQ(dialogs().texts().last(), QStringLiteral("공지사항 DB 테이터 저장도중 오류발생...!!!"));
    // Looks for "newer" and not "new", because "new" was stored before and is also part of the
    // refused text.
    EXPECT_FALSE(scalar(QStringLiteral("SELECT MOTICE_NM FROM TF_MOTICE")).toByteArray().contains("newer"));
}

TEST_F(NoticeEditorTest, SaveAsksForANameOnceThenWritesThatFile) {
    TMotice_F* w = open();
    w->RI_MOTICE_NM->setPlainText(QStringLiteral("첫 줄"));
    dialogs().fileAnswers.enqueue(file(QStringLiteral("notice"))); // no suffix: HTML
    QTest::mouseClick(w->Save, Qt::LeftButton);
    // The suffix is added to the name the editor keeps, so the next save goes to notice.html and
    // the title shows that name without its folder.
    EXPECT_EQ(w->documentName(), file(QStringLiteral("notice.html")));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("notice.html - ") + Dialogs::applicationTitle());
    EXPECT_TRUE(QString::fromUtf8(read(file(QStringLiteral("notice.html")))).contains(QStringLiteral("첫 줄")));

    w->RI_MOTICE_NM->setPlainText(QStringLiteral("둘째"));
    QTest::mouseClick(w->Save, Qt::LeftButton);
    // The one record is the file dialog of the first save.
    EXPECT_EQ(dialogs().records.size(), 1); // no second dialog
    EXPECT_TRUE(QString::fromUtf8(read(file(QStringLiteral("notice.html")))).contains(QStringLiteral("둘째")));

    // Save As onto an existing file asks; only Yes overwrites. Plain text for .txt.
    write(QStringLiteral("old.txt"), "keep");
    dialogs().fileAnswers.enqueue(file(QStringLiteral("old.txt")));
    dialogs().answers.enqueue(Dialogs::No);
    EXPECT_FALSE(w->Save_AsClick());
    EXPECT_EQ(dialogs().texts().last(), QStringLiteral("OK to overwrite ") + file(QStringLiteral("old.txt")));
    EXPECT_EQ(read(file(QStringLiteral("old.txt"))), QByteArray("keep"));
    dialogs().fileAnswers.enqueue(file(QStringLiteral("old.txt")));
    dialogs().answers.enqueue(Dialogs::Yes);
    EXPECT_TRUE(w->Save_AsClick());
    // An exact match, not contains: the .txt file holds the bare text without any markup.
    EXPECT_EQ(QString::fromUtf8(read(file(QStringLiteral("old.txt")))), QStringLiteral("둘째"));
}

// A save that the disk refuses leaves the file as it was, and the box tells the cause in Korean
// (the system's own words go to the log).
TEST_F(NoticeEditorTest, ASaveTheDiskRefusesKeepsTheFileAndSaysWhyInKorean) {
    const QString folder = file(u"small"_s);
    // The folder becomes a small file system of its own, so it can be filled without touching the
    // rest of the disk.
    SmallDisk disk(folder);
    if (!disk.available())
        GTEST_SKIP() << "mounting a small disk needs root";
    const QString kept = folder + u"/old.txt"_s;
    {
        // The inner block closes the file, so "keep" is on the disk before the space is used up.
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    TMotice_F* w = open();
    // Each of these characters takes three bytes in UTF-8, so the text needs 60000 bytes and
    // cannot slip into a little space left over.
    w->RI_MOTICE_NM->setPlainText(QString(20000, u'공'));
    // Filled after old.txt is written, or the setup itself would fail.
    ASSERT_TRUE(disk.fill());
    dialogs().fileAnswers.enqueue(kept);
    dialogs().answers.enqueue(Dialogs::Yes); // overwrite
    EXPECT_FALSE(w->Save_AsClick());
    // The overwrite was agreed to, yet the old content is whole: a failed save must not have
    // emptied the file first.
    EXPECT_EQ(read(kept), QByteArray("keep"));
    EXPECT_EQ(dialogs().texts().last(), u"파일을 저장할 수 없습니다.\n"_s + kept + u"\n디스크 공간이 부족합니다."_s);
}

TEST_F(NoticeEditorTest, DroppedFileAsksAboutUnsavedChanges) {
    write(QStringLiteral("drop.txt"), "dropped text");
    TMotice_F* w = open();
    w->RI_MOTICE_NM->setFocus();
    typeText(w->RI_MOTICE_NM, QStringLiteral("edit"));

    // Cancel gives up the drop and leaves the text; No, further down, gives up the edits and loads
    // the file.
    dialogs().answers.enqueue(Dialogs::Cancel);
    dropFile(w, file(QStringLiteral("drop.txt")));
    EXPECT_EQ(dialogs().texts().last(), QStringLiteral("Save changes to 공지사항 프로그램?"));
    EXPECT_EQ(w->RI_MOTICE_NM->toPlainText(), QStringLiteral("edit"));

    dialogs().answers.enqueue(Dialogs::No);
    dropFile(w, file(QStringLiteral("drop.txt")));
    EXPECT_EQ(w->RI_MOTICE_NM->toPlainText(), QStringLiteral("dropped text"));
    EXPECT_EQ(w->documentName(), file(QStringLiteral("drop.txt")));
    // A file just loaded counts as unmodified, which is why the next drop asks nothing.
    EXPECT_FALSE(w->hasUnsavedEdits());

    // Unmodified: no question.
    dialogs().clear();
    write(QStringLiteral("two.txt"), "two");
    dropFile(w, file(QStringLiteral("two.txt")));
    EXPECT_TRUE(dialogs().records.isEmpty());
    EXPECT_EQ(w->RI_MOTICE_NM->toPlainText(), QStringLiteral("two"));
}

TEST_F(NoticeEditorTest, OpenedFilesAndTheStartFile) {
    // An HTML file with two pictures beside it: the caption counts them.
    redPicture().save(file(QStringLiteral("a.png")));
    // The same picture is named twice and counts as two, since places in the text are counted and
    // not different files.
    write(QStringLiteral("pics.html"), "<p>사진 <img src=\"a.png\"> 둘 <img src=\"a.png\"></p>");
    // Has to be set before the window is first shown. It is static and would outlive this test, so
    // it is cleared right after.
    TMotice_F::setStartFile(file(QStringLiteral("pics.html")));
    TMotice_F* w = open(); // the start file is loaded at the first show
    TMotice_F::setStartFile({});
    EXPECT_EQ(w->documentName(), file(QStringLiteral("pics.html")));
    EXPECT_EQ(w->RI_MOTICE_NM->pictureCount(), 2);
    // Stored pictures are embedded, not file references.
    EXPECT_FALSE(w->RI_MOTICE_NM->storedHtml().contains(QLatin1String("a.png")));

    write(QStringLiteral("pics2.html"), QByteArray(read(file(QStringLiteral("pics.html")))));
    dialogs().fileAnswers.enqueue(file(QStringLiteral("pics2.html")));
    // The Images button asks for a file and opens it in the editor; the caption then shows the
    // number of pictures.
    QTest::mouseClick(w->Images, Qt::LeftButton);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Number of objects : 2"));

    // An RTF file gives its text: code-page bytes, Unicode escapes and paragraphs.
    write(QStringLiteral("memo.rtf"),
          "{\\rtf1\\ansi\\ansicpg949{\\fonttbl{\\f0 Gulim;}}{\\colortbl;\\red255\\green0\\blue0;}"
          "\\f0\\cf1 \\'b0\\'f8\\'c1\\'f6 \\b bold\\b0\\par \\u54620?\\u44544? end}");
    dialogs().fileAnswers.enqueue(file(QStringLiteral("memo.rtf")));
    QTest::mouseClick(w->Images, Qt::LeftButton);
    EXPECT_EQ(w->RI_MOTICE_NM->toPlainText(), QStringLiteral("공지 bold\n한글 end"));
}

TEST_F(NoticeEditorTest, ToolbarFormatsTheSelection) {
    TMotice_F* w = open();
    w->RI_MOTICE_NM->setPlainText(QStringLiteral("abc"));
    w->RI_MOTICE_NM->selectAll();
    w->FontSize->setValue(12);
    QTest::mouseClick(w->BoldButton, Qt::LeftButton);
    QTest::mouseClick(w->RightAlign, Qt::LeftButton); // tag 1
    QTextCursor c(w->RI_MOTICE_NM->document());
    // Position 1 reads the format of the "a".
    c.setPosition(1);
    EXPECT_EQ(c.charFormat().fontPointSize(), 12);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    // Alignment is a set of flags and may carry a vertical part as well, so the bit is tested
    // instead of comparing for equality.
    EXPECT_TRUE(c.blockFormat().alignment() & Qt::AlignRight);

    // Moving the cursor brings the toolbar into line with the text.
    w->RI_MOTICE_NM->moveCursor(QTextCursor::Start);
    // At the start there is no character before the cursor; one step to the right puts it behind
    // the bold "a", whose format the toolbar must show.
    w->RI_MOTICE_NM->moveCursor(QTextCursor::Right);
    EXPECT_EQ(w->FontSize->value(), 12);
    EXPECT_TRUE(w->BoldButton->isChecked());
    EXPECT_TRUE(w->RightAlign->isChecked());

    QTest::mouseClick(w->Delete_Scr, Qt::LeftButton);
    EXPECT_TRUE(w->RI_MOTICE_NM->toPlainText().isEmpty());
    EXPECT_EQ(w->documentName(), TMotice_F::untitledName());
}

class PdfDialogs : public Dialogs::ScriptedDialogs {
public:
    QString pdf;
    // Turns the printer to a PDF file before the base class records the dialog and answers, so the
    // window prints as usual but no real printer is needed.
    bool printSetup(QPrinter* p) override {
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return ScriptedDialogs::printSetup(p);
    }
};

TEST_F(NoticeEditorTest, PrintsThroughThePrintDialog) {
    auto d = std::make_unique<PdfDialogs>();
    // Set before the move, since install takes the object over.
    d->pdf = file(QStringLiteral("notice.pdf"));
    Dialogs::install(std::move(d));
    TMotice_F* w = open();
    w->RI_MOTICE_NM->setPlainText(QStringLiteral("인쇄"));
    QTest::mouseClick(w->Printer, Qt::LeftButton);
    // PDF files begin with this signature, so it shows that printing took place and not just that
    // the dialog was opened.
    EXPECT_TRUE(read(file(QStringLiteral("notice.pdf"))).startsWith("%PDF"));
}

} // namespace

// Stores each text naming the target, with an embedded picture, as the notice; the editor shows
// it (the alarm's reload), paints it and prints it. Only the embedded picture is shown, and
// nothing the text names is opened.
void NoticeEditorTest::expectNoticesOpenNothing(const QString& target, Hostile::OpenCanary* canary) {
    // The one picture that has to appear. Without it, an editor that shows no pictures whatever
    // would pass as well.
    const QString embedded = Hostile::embeddedImg(QSize(24, 12), Qt::red);
    const QString previous = QDir::currentPath();
    QDir::setCurrent(QFileInfo(target).absolutePath()); // relative names lead to the target
    TMotice_F* w = open();
    for (const QString& text : Hostile::namingTexts(target)) {
        // The first pass may create the row and later ones replace it, so the editor meets one
        // text at a time under the same code.
        exec(u"UPDATE OR INSERT INTO TF_MOTICE (MOTICE_CD, MOTICE_NM, ONOFF, SAT_TIME, END_TIME) VALUES ('MOT001', ?, "
             u"'TRUE', '00:00:00', '23:59:59') MATCHING (MOTICE_CD)"_s,
             {(text + embedded).toUtf8()});
        w->ED_MOTICE_CD->clear(); // reloads the stored notice, as the alarm does
        // Pictures may be fetched as late as layout or painting, so reloading the text would not
        // be enough to show that nothing is opened.
        w->RI_MOTICE_NM->grab();   // lays out and paints every picture
        // What "인쇄" prints: the editor's document.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file(u"notice.pdf"_s));
        w->RI_MOTICE_NM->document()->print(&printer);
        EXPECT_TRUE(read(file(u"notice.pdf"_s)).startsWith("%PDF")) << text.toStdString();
        // Checked for every text in turn, so a failure names the text that caused it.
        Hostile::expectOnlyEmbeddedShown(w->RI_MOTICE_NM->document(), QSize(24, 12), text);
        Hostile::expectNothingOpened(canary, text);
    }
    // The current folder belongs to the whole process and would change relative paths in later
    // tests.
    QDir::setCurrent(previous);
}

// A stored notice shows only the pictures it carries inside: one naming a file, an address, a
// style sheet or a background opens none of them, in the editor or its print.
TEST_F(NoticeEditorTest, StoredNoticeNeverOpensWhatItNames) {
    Hostile::OpenCanary canary;
    expectNoticesOpenNothing(canary.picture(u"a.png"_s), &canary);
    TMotice_F* w = open();

    // A notice file embeds the plain pictures beside it, and nothing else it names.
    const QString outside = canary.dir() + u"/outside"_s;
    // Lies inside the canary's folder, so "../a.png" in the notice file leads to the watched
    // picture.
    QDir().mkpath(outside);
    redPicture().save(outside + u"/b.png"_s);
    QFile html(outside + u"/notice.html"_s);
    ASSERT_TRUE(html.open(QIODevice::WriteOnly));
    // Four cases in order: the watched picture one folder up, a plain picture beside the file,
    // another name one folder up, and a device that never ends.
    html.write("<p>파일</p><img src=\"../a.png\"><img src=\"b.png\"><img src=\"../c.png\"><img src=\"file:///dev/zero\">");
    // Writes out what is still buffered before the editor reads the file.
    html.close();
    dialogs().answers.enqueue(Dialogs::No); // the unsaved-changes question, if any
    dialogs().fileAnswers.enqueue(html.fileName());
    QTest::mouseClick(w->Images, Qt::LeftButton);
    w->RI_MOTICE_NM->grab();
    const QList<QImage> loaded = Hostile::pictures(w->RI_MOTICE_NM->document());
    // Refused pictures keep their place as placeholders, so the list has the order of the tags and
    // index 1 is b.png.
    ASSERT_EQ(loaded.size(), 4);
    EXPECT_TRUE(ContainedTextDocument::isPlaceholder(loaded[0]));
    EXPECT_EQ(loaded[1].size(), QSize(24, 12));
    EXPECT_TRUE(ContainedTextDocument::isPlaceholder(loaded[2]));
    EXPECT_TRUE(ContainedTextDocument::isPlaceholder(loaded[3]));
    const QString stored = w->RI_MOTICE_NM->storedHtml();
    // The accepted picture is stored as data and not by name, so the notice no longer depends on
    // the file.
    EXPECT_FALSE(stored.contains(u"b.png"_s));
    EXPECT_TRUE(stored.contains(u"data:image/png"_s));
    EXPECT_EQ(canary.opens(), 0);
}

// A notice naming a pipe, the terminal's input or an endless device: in a child process with a
// time and memory limit, so that a fault hangs or fills the child only.
TEST_F(NoticeEditorTest, StoredNoticeNamingAPipeOrDeviceNeverHangs) {
    // When this returns true the checks are not repeated in this process.
    if (Hostile::ranInChild(180000))
        return;
    Hostile::OpenCanary canary;
    // The canary goes along for a target in its own folder, such as its pipe; for the /dev names
    // it is null, and there the test is that the call returns.
    for (const QString& target : {canary.pipe(), u"/dev/stdin"_s, u"/dev/zero"_s})
        expectNoticesOpenNothing(target, target.startsWith(canary.dir()) ? &canary : nullptr);
}
