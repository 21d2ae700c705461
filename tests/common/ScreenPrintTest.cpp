/*
 * Prints a form as a picture and saves the desktop to an image file, then checks what the user was
 * asked and what came out. A test queues the answers to the dialogs beforehand, makes the call and
 * reads the recorded dialogs afterwards. Where one test makes several calls that may ask, the
 * records are cleared in between, so that the counts belong to the latest call.
 */
#include "common/output/ScreenPrint.h"
#include "platform/Paths.h"
#include "platform/Sound.h"
#include "support/ZovekFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPalette>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <memory>

namespace {

// A screen of one colour, so that the printed or saved picture can be told from the paper.
std::unique_ptr<QWidget> solidForm(QSize size, QColor color = Qt::red) {
    auto form = std::make_unique<QWidget>();
    form->setWindowTitle(QStringLiteral("년도대비 그래프"));
    form->setAutoFillBackground(true);
    QPalette pal = form->palette();
    pal.setColor(QPalette::Window, color);
    form->setPalette(pal);
    form->setFixedSize(size);
    return form;
}

// Gives at most n bytes. A file that cannot be opened gives an empty array, which equals none of
// the expected signatures, so the comparison fails without a separate check.
QByteArray head(const QString& path, int n) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}

// The limits leave room for scaling and JPEG loss: pure red (255, 0, 0) passes, while white fails
// on green and blue.
bool reddish(QRgb c) {
    return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
}
bool whitish(QRgb c) {
    return qRed(c) > 230 && qGreen(c) > 230 && qBlue(c) > 230;
}

} // namespace

class ScreenPrintTest : public NoDatabaseFixture {
protected:
    void SetUp() override {
        NoDatabaseFixture::SetUp();
        auto sound = std::make_unique<Sound::RecordingSound>();
        // Taken before the move, since afterwards the unique_ptr is empty and get() would return
        // null.
        m_sound = sound.get();
        Sound::install(std::move(sound));
    }
    QString pdfPath() const { return QDir(programDir()).filePath("screen.pdf"); }
    // Does not own the recorder, which was handed to Sound::install; SetUp sets it anew for each
    // test.
    Sound::RecordingSound* m_sound = nullptr;
};

TEST_F(ScreenPrintTest, ConfirmationVariantsAskAsTheirButtonsDo) {
    struct Case {
        ScreenPrintConfirm confirm;
        int answer;
        QString caption, text;
        bool beep, printed;
    } cases[] = {
        {ScreenPrintConfirm::Ask, Dialogs::No, "화면 인쇄확인", "정말로 화면인쇄를 하시겠습니까?", false,
         false},
        {ScreenPrintConfirm::Ask, Dialogs::Yes, "화면 인쇄확인", "정말로 화면인쇄를 하시겠습니까?", false,
         true},
        {ScreenPrintConfirm::BeepAndAsk, Dialogs::Yes, "화면인쇄 확인", "화면인쇄를 계속 진행하시겠습니까?",
         true, true},
        {ScreenPrintConfirm::BeepAndAsk, Dialogs::No, "화면인쇄 확인", "화면인쇄를 계속 진행하시겠습니까?",
         true, false},
        {ScreenPrintConfirm::Silent, 0, {}, {}, false, true},
    };
    auto form = solidForm({400, 300});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Without this, the file printed by an earlier Yes would still be there: the BeepAndAsk
        // case answered No follows one that prints, and its check that no file exists would fail.
        QFile::remove(pdfPath());
        dialogs().clear();
        m_sound->calls.clear();
        if (c.answer)
            dialogs().answers.enqueue(c.answer);
        EXPECT_EQ(PrintFormImage(form.get(), c.confirm, ListOutputMode::Pdf, pdfPath()), c.printed);
        EXPECT_EQ(QFileInfo::exists(pdfPath()), c.printed);
        EXPECT_EQ(m_sound->calls.size(), c.beep ? 1 : 0);
        const auto boxes = dialogs().messages();
        if (c.caption.isEmpty()) {
            EXPECT_TRUE(boxes.isEmpty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].caption, c.caption);
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].icon, Dialogs::Icon::Question);
        EXPECT_EQ(boxes[0].buttons, Dialogs::Yes | Dialogs::No);
    }
}

TEST_F(ScreenPrintTest, FormImageFillsOnePageTurnedToItsProportions) {
    struct Case {
        QSize form;
        bool landscape;
    } cases[] = {{{800, 500}, true}, {{300, 600}, false}, {{2000, 300}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form.width());
        QImage image(c.form, QImage::Format_RGB32);
        image.fill(Qt::red);
        const Report::Layout layout = FormImageLayout(image, "t");
        ASSERT_EQ(layout.pages.size(), 1);
        EXPECT_EQ(layout.paperSize.width() > layout.paperSize.height(), c.landscape);
        ASSERT_EQ(layout.pages[0].items.size(), 1);
        const Report::Item& it = layout.pages[0].items[0].item;
        EXPECT_EQ(it.kind, Report::ItemKind::Image);
        EXPECT_EQ(it.image.size(), c.form);
        EXPECT_TRUE(it.keepAspect); // scaled whole into the page, never cut
        // The rectangle is the page less 10 on each side, whatever the image's shape; on a 297 x
        // 210 page it is 277 x 190. keepAspect then fits the picture inside it.
        EXPECT_EQ(it.rect, QRectF(10, 10, layout.paperSize.width() - 20, layout.paperSize.height() - 20));
    }
}

TEST_F(ScreenPrintTest, PrintedPdfShowsTheScreenAcrossALandscapePage) {
    auto form = solidForm({800, 500});
    ASSERT_TRUE(PrintFormImage(form.get(), ScreenPrintConfirm::Silent, ListOutputMode::Pdf, pdfPath()));
    EXPECT_TRUE(dialogs().records.isEmpty());
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    // Skipped only after the printing checks above, so those run even where the tool is missing.
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    const QString base = QDir(programDir()).filePath("page");
    ASSERT_EQ(QProcess::execute(pdftoppm, {"-r", "25.4", "-png", pdfPath(), base}), 0); // 1 px per mm
    const QStringList pages = QDir(programDir()).entryList({"page*.png"});
    ASSERT_EQ(pages.size(), 1);
    const QImage page(QDir(programDir()).filePath(pages[0]));
    ASSERT_NEAR(page.width(), 297, 1); // A4 across
    ASSERT_NEAR(page.height(), 210, 1);
    // 277 mm wide at 1.6 : 1 is 173 mm high, centred between the 10 mm margins.
    EXPECT_TRUE(reddish(page.pixel(148, 105)));
    // The picture runs from x = 10 to 287, so 12 and 284 lie just inside its left and right edges.
    EXPECT_TRUE(reddish(page.pixel(12, 105)));
    EXPECT_TRUE(reddish(page.pixel(284, 105)));
    // The picture covers about y = 18.5 to 191.5 (105 ± 86.5), so 5 and 204 fall on bare paper, as
    // does x = 5 in the left margin.
    EXPECT_TRUE(whitish(page.pixel(148, 5)));
    EXPECT_TRUE(whitish(page.pixel(148, 204)));
    EXPECT_TRUE(whitish(page.pixel(5, 105)));
}

TEST_F(ScreenPrintTest, PrintFailureGivesTheErrorBoxOnly) {
    auto form = solidForm({400, 300});
    const QString blocked = QDir(programDir()).filePath("blocked");
    QFile(blocked).open(QIODevice::WriteOnly); // a file where a folder would be needed
    EXPECT_FALSE(
        PrintFormImage(form.get(), ScreenPrintConfirm::Silent, ListOutputMode::Pdf, blocked + "/s.pdf"));
    EXPECT_EQ(dialogs().texts(), QStringList{"인쇄도중 에러발생!!!"});

    dialogs().clear();
    dialogs().printAnswer = false; // printer set-up cancelled: nothing printed, no box
    EXPECT_FALSE(PrintFormImage(form.get(), ScreenPrintConfirm::Silent, ListOutputMode::Print));
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(ScreenPrintTest, DesktopPictureIsSavedInThePictureFolderInTheNamedFormat) {
    auto form = solidForm({200, 150});
    form->move(100, 80);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const QString folder = Paths::imagePrintDir();
    // The folder must be missing at the start, so that the first save shows it is created when
    // needed.
    ASSERT_FALSE(QFileInfo::exists(folder));

    // A typed suffix picks the format: c.png is written as PNG under Plain naming. Without one, b
    // becomes b.bmp under Standard. The first bytes of the file prove the format, whatever its
    // name says.
    struct Case {
        ScreenImageNaming naming;
        QString proposed, answer, saved;
        QByteArray magic;
    } cases[] = {
        {ScreenImageNaming::Standard, {}, "a.bmp", "a.bmp", "BM"},
        {ScreenImageNaming::Standard, {}, "b", "b.bmp", "BM"},
        {ScreenImageNaming::Proposed, "2023~2024월별자재입출고금액그래프.jpg",
         "2023~2024월별자재입출고금액그래프.jpg", "2023~2024월별자재입출고금액그래프.jpg", "\xFF\xD8"},
        {ScreenImageNaming::Plain, {}, "c.png", "c.png", "\x89PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        dialogs().clear();
        dialogs().fileAnswers.enqueue(QDir(folder).filePath(c.answer));
        QString written;
        ASSERT_TRUE(SaveScreenImage(form.get(), c.naming, c.proposed, &written));
        EXPECT_EQ(written, QDir(folder).filePath(c.saved));
        ASSERT_EQ(dialogs().records.size(), 1); // the dialog only, no success box
        // With no proposed name the dialog starts at the folder itself, otherwise at the proposed
        // file inside it.
        EXPECT_EQ(dialogs().records[0].dir,
                  c.proposed.isEmpty() ? folder : QDir(folder).filePath(c.proposed));
        EXPECT_EQ(head(written, c.magic.size()), c.magic);
        const QImage saved(written);
        EXPECT_EQ(saved.size(), QSize(kScreenImageWidth, kScreenImageHeight));
        // The form's desktop coordinates serve directly as image coordinates, which relies on the
        // picture starting at the desktop's origin at full scale.
        EXPECT_TRUE(reddish(saved.pixel(form->geometry().center()))); // the screen at its place
    }
}

TEST_F(ScreenPrintTest, CancelOrUnwritableFolderSavesNothingAndFailureGivesABox) {
    auto form = solidForm({200, 150});
    // A proposed name is only ever a file name inside the picture folder.
    EXPECT_FALSE(SaveScreenImage(form.get(), ScreenImageNaming::Proposed, "../../etc/x.jpg"));
    // No file answer was queued, which counts as a cancel: the dialog is the one record, and no
    // error box follows.
    EXPECT_EQ(dialogs().records.size(), 1);
    // The folders of ../../etc/x.jpg are dropped and x.jpg is placed in the picture folder.
    EXPECT_EQ(dialogs().records[0].dir, QDir(Paths::imagePrintDir()).filePath("x.jpg"));
    EXPECT_TRUE(QDir(Paths::imagePrintDir()).isEmpty());

    dialogs().clear();
    const QString blocked = QDir(programDir()).filePath("blocked");
    QFile(blocked).open(QIODevice::WriteOnly);
    dialogs().fileAnswers.enqueue(blocked + "/shot.bmp");
    EXPECT_FALSE(SaveScreenImage(form.get()));
    // messages() leaves out the file dialog, which is also recorded, so one entry means one error
    // box.
    const auto boxes = dialogs().messages();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].icon, Dialogs::Icon::Error);
    EXPECT_TRUE(boxes[0].text.startsWith("화면 이미지를 저장하지 못했습니다."));
    EXPECT_FALSE(QFileInfo::exists(blocked + "/shot.bmp"));
}
