/*
 * Two separate paths end in a picture of the screen. Printing asks first, grabs the form, lays the
 * image out as the one page item of a rowless report and leaves printer, preview or PDF to
 * OutputReport. Saving captures the desktop at a fixed size before the user picks a name, takes
 * the format from that name and writes through a temporary file. Nothing is kept between calls.
 */
#include "common/output/ScreenPrint.h"
#include "platform/Dialogs.h"
#include "platform/PartFiles.h"
#include "platform/Paths.h"
#include "platform/Sound.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSaveFile>
#include <QScreen>
#include <QWidget>

namespace {

// A page with no rows: the picture is a page item.
class NoRows : public Report::DataSource {
public:
    int rowCount() const override { return 0; }
    QVariant value(int, const QString&) const override { return {}; }
};

bool confirmed(ScreenPrintConfirm confirm) {
    switch (confirm) {
    case ScreenPrintConfirm::Silent:
        return true;
    case ScreenPrintConfirm::Ask:
        return Dialogs::askYesNo(QStringLiteral("정말로 화면인쇄를 하시겠습니까?"),
                                 QStringLiteral("화면 인쇄확인"));
    case ScreenPrintConfirm::BeepAndAsk:
        Sound::beep();
        return Dialogs::askYesNo(QStringLiteral("화면인쇄를 계속 진행하시겠습니까?"),
                                 QStringLiteral("화면인쇄 확인"));
    }
    return false;
}

// The image format for a chosen name; a name without an extension is completed as a bitmap.
QByteArray formatFor(QString& path) {
    // The case of the extension does not matter, and path is changed in place: "chart" becomes
    // "chart.bmp", while "chart.tif" keeps its name and receives bitmap data.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "JPG";
    if (suffix == QLatin1String("png"))
        return "PNG";
    if (suffix.isEmpty())
        path += QStringLiteral(".bmp");
    return "BMP";
}

} // namespace

Report::Layout FormImageLayout(const QImage& image, const QString& title) {
    Report::Document doc;
    doc.title = title;
    // A square image stays portrait, since only a greater width turns the page: 1280 x 1024 gives
    // landscape.
    doc.orientation = image.width() > image.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    // NoRows reports 0 rows, so the document has to count as printable while empty.
    doc.printIfEmpty = true;
    const QSizeF paper = doc.paperSize();
    Report::Item picture;
    picture.kind = Report::ItemKind::Image;
    picture.image = image;
    picture.rect = QRectF(doc.margins.left(), doc.margins.top(), doc.contentWidth(),
                          paper.height() - doc.margins.top() - doc.margins.bottom());
    doc.pageItems << picture;
    return doc.layout(NoRows());
}

bool PrintFormImage(QWidget* form, ScreenPrintConfirm confirm, ListOutputMode mode, const QString& pdfPath) {
    // The null test stands first, so a missing form raises no question; a No ends the call before
    // anything is grabbed.
    if (!form || !confirmed(confirm))
        return false;
    const QImage image = form->grab().toImage();
    if (image.isNull()) {
        Dialogs::error(QStringLiteral("인쇄도중 에러발생!!!"), QStringLiteral("오류"));
        return false;
    }
    return OutputReport(FormImageLayout(image, form->windowTitle()), mode, pdfPath);
}

QImage DesktopImage(QWidget* form) {
    // A new QImage holds undefined pixels, so the fill must come before painting; on a smaller
    // screen the uncovered part stays black.
    QImage picture(kScreenImageWidth, kScreenImageHeight, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QScreen* screen = form && form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    const QPixmap desktop =
        screen ? screen->grabWindow(0, 0, 0, kScreenImageWidth, kScreenImageHeight) : QPixmap();
    QPainter painter(&picture);
    if (!desktop.isNull()) {
        painter.drawPixmap(0, 0, desktop);
    } else if (form) {
        // Wayland and some servers refuse desktop captures; our own window is what is certain.
        QWidget* window = form->window();
        // Window positions count from the whole desktop's origin, the picture from its screen's
        // corner. A window at x = 2020 on a screen starting at 1920 is drawn at x = 100.
        const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
        painter.drawPixmap(window->geometry().topLeft() - origin, window->grab());
    }
    return picture;
}

bool SaveScreenImage(QWidget* form, ScreenImageNaming naming, const QString& proposedName, QString* written) {
    const QString folder = Paths::imagePrintDir();
    if (naming != ScreenImageNaming::Plain)
        Paths::ensureDir(folder);
    // Taken before the dialog opens, so the dialog is not on it.
    const QImage picture = DesktopImage(form);

    QString start = folder;
    if (naming == ScreenImageNaming::Proposed) {
        const QString name = Paths::safeFileName(proposedName);
        if (!name.isEmpty())
            start = QDir(folder).filePath(name);
    }
    QString path =
        Dialogs::saveFileName(QStringLiteral("그림 저장"), start,
                              QStringLiteral("그림 파일 (*.bmp *.jpg *.jpeg *.png);;모든 파일 (*)"));
    if (path.isEmpty())
        return false;
    // Must run before the file object is made, because it may still complete the name.
    const QByteArray format = formatFor(path);
    // Written under a temporary name, so a failed save leaves an existing picture as it was.
    QSaveFile file(path);
    // The order matters: the picture is encoded only into an opened file and committed only when
    // encoded. On any failure the uncommitted QSaveFile drops its temporary file.
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, format.constData()) ||
        !PartFiles::commitWhole(file)) {
        Dialogs::error(QStringLiteral("화면 이미지를 저장하지 못했습니다.\n") + path, QStringLiteral("오류"));
        return false;
    }
    if (written)
        *written = path;
    return true;
}
