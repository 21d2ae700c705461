// Stored rich text names files, devices, pipes and addresses in every way a text can; laid out,
// painted and printed through the guarded document it opens none of them, never hangs, and still
// shows the pictures it carries inside.
#include "platform/RichText.h"
#include "support/Hostile.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Lays the text out, paints it and prints it to a PDF, as the editors, viewers and prints do.
void showAndPrint(ContainedTextDocument& doc, const QString& pdf) {
    doc.setTextWidth(400);
    EXPECT_GT(doc.size().height(), 0);
    QImage canvas(400, 300, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    doc.drawContents(&painter);
    painter.end();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    doc.print(&printer);
}

// Every way of naming the target, from the target's own folder (relative names lead there).
void expectNothingOpened(const QString& target, Hostile::OpenCanary* canary) {
    QTemporaryDir out;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(QFileInfo(target).absolutePath());
    int i = 0;
    for (const QString& text : Hostile::namingTexts(target)) {
        ContainedTextDocument doc;
        doc.setHtml(text + Hostile::embeddedImg(QSize(8, 4), Qt::red));
        showAndPrint(doc, out.filePath(u"%1.pdf"_s.arg(i++)));
        Hostile::expectOnlyEmbeddedShown(&doc, QSize(8, 4), text);
        Hostile::expectNothingOpened(canary, text);
    }
    QDir::setCurrent(previous);
}

TEST(RichTextTest, NamedFilesAndAddressesAreNeverOpened) {
    Hostile::OpenCanary canary;
    expectNothingOpened(canary.picture(), &canary);
}

// A pipe, the terminal's input and an endless device: run in a child process with a time and
// memory limit, so that a fault hangs or fills the child only.
TEST(RichTextTest, PipesAndDevicesNeverHang) {
    if (Hostile::ranInChild(120000))
        return;
    Hostile::OpenCanary canary;
    for (const QString& target : {canary.pipe(), u"/dev/stdin"_s, u"/dev/zero"_s})
        expectNothingOpened(target, target.startsWith(canary.dir()) ? &canary : nullptr);
}

// An embedded picture beyond the bounds, or one that is no raster picture (an SVG may name
// files of its own), shows the placeholder.
TEST(RichTextTest, OnlyBoundedRasterPicturesAreShownFromInside) {
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>";
    // A bitmap whose header claims 20000 x 20000 pixels.
    const QByteArray bmp = QByteArray::fromHex("424d36000000000000003600000028000000204e0000204e00000100180000000000000000000000"
                                         "00000000000000000000000000");
    const QString wide = u"data:image/bmp;base64,"_s + QString::fromLatin1(bmp.toBase64());
    for (const QString& url : {u"data:image/svg+xml;base64,"_s + QString::fromLatin1(svg.toBase64()), wide,
                               u"data:image/png;base64,not-a-picture"_s})
        EXPECT_TRUE(ContainedTextDocument::embeddedPicture(QUrl(url)).isNull()) << url.left(40).toStdString();
}

} // namespace
