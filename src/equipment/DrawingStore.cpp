/*
 * Loads the equipment drawings as QImages, either from the picture table or from a file. load
 * finds the row of one code through definition and decodes its picture strictly as a bitmap.
 * readFile picks a decoder by content or suffix, and metafiles become SVG text first, so they end
 * in the same renderSvg as SVG files. Both clear *image before anything else, so an early failure
 * never leaves the former picture behind.
 */
#include "equipment/DrawingStore.h"
#include "equipment/Metafile.h"
#include "platform/ContainedSvg.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

using namespace Qt::StringLiterals;

namespace DrawingStore {

const PictureStore::Definition& definition() {
    // One row per code: storing again replaces the picture and keeps the name, user and date
    // of the row's creation. No question and no size warning.
    static const PictureStore::Definition d{u"TF_DWING_IMG"_s,
                                            {u"DWIMG_CD"_s},
                                            {},
                                            {{u"DWIMG"_s, {}}},
                                            {u"DWIMG_NM"_s, u"IN_USER"_s, u"IN_DATE"_s},
                                            PictureStore::Format::Bitmap,
                                            false,
                                            {}};
    return d;
}

Found load(const QString& code, QImage* image, QString* error) {
    *image = QImage();
    PictureStore::Row row;
    if (code.isEmpty() || !PictureStore::Find(definition(), {{u"DWIMG_CD"_s, code}}, &row))
        return Found::None;
    // value(0) gives an empty array when the row carries no picture, so a missing and an empty
    // picture both end as None.
    const QByteArray& bytes = row.pictures.value(0);
    if (bytes.isEmpty())
        return Found::None;
    // Override cursors stack, so each set needs its restore before the function returns.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    *image = PictureStore::Decode(bytes, PictureStore::Format::Bitmap, error);
    QGuiApplication::restoreOverrideCursor();
    return image->isNull() ? Found::Damaged : Found::Picture;
}

namespace {

// Draws SVG text at its own size within the bound, on white; what it names outside itself
// (a file, a pipe, an address) is left out.
bool renderSvg(const QByteArray& svg, QImage* image, QString* error) {
    // The renderer gets this stripped copy, not svg; text that strip refuses fails like unreadable
    // text.
    QByteArray contained;
    if (!ContainedSvg::strip(svg, &contained)) {
        *error = PictureStore::UnreadableText();
        return false;
    }
    QSvgRenderer renderer(contained);
    if (!renderer.isValid()) {
        *error = PictureStore::UnreadableText();
        return false;
    }
    QSize size = renderer.defaultSize();
    if (size.isEmpty())
        size = QSize(600, 400);
    // Each side is bounded on its own: 8000 x 2000 becomes 4000 x 2000, and the drawing is
    // stretched into it.
    size = size.boundedTo(QSize(MaxVectorSide, MaxVectorSide)).expandedTo(QSize(1, 1));
    QImage out(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the SVG may leave parts unpainted.
    out.fill(Qt::white);
    QPainter painter(&out);
    renderer.render(&painter);
    // Qt deep-copies an image that is still being painted on; ending first lets the assignment
    // share the pixels.
    painter.end();
    *image = out;
    return true;
}

} // namespace

bool readFile(const QString& file, QImage* image, QString* error, bool* bitmap) {
    *image = QImage();
    if (bitmap)
        *bitmap = false;
    QFile f(file);
    // Only a plain file: a pipe or device would never end.
    if (!QFileInfo(file).isFile() || !f.open(QIODevice::ReadOnly)) {
        *error = PictureStore::UnopenableText();
        return false;
    }
    if (f.size() > PictureStore::MaxFileBytes) {
        *error = u"파일이 너무 큽니다 (%1 바이트)."_s.arg(f.size());
        return false;
    }
    // Bounded again, because the file can grow after its size was checked.
    const QByteArray data = f.read(PictureStore::MaxFileBytes + 1);
    const QString suffix = QFileInfo(file).suffix().toLower();
    QByteArray svg;
    // Content or suffix is enough, so a metafile under a wrong suffix is still recognised.
    if (Metafile::looksLikeWmf(data) || suffix == u"wmf"_s) {
        if (!Metafile::wmfToSvg(data, &svg, error))
            return false;
        return renderSvg(svg, image, error);
    }
    if (Metafile::looksLikeEmf(data) || suffix == u"emf"_s) {
        if (!Metafile::emfToSvg(data, &svg, error))
            return false;
        return renderSvg(svg, image, error);
    }
    // An <svg tag beyond the first 256 bytes, after a long prolog, is found by suffix only.
    if (suffix == u"svg"_s || data.left(256).contains("<svg"))
        return renderSvg(data, image, error);
    QByteArray format;
    *image = PictureStore::DecodeAny(data, error, &format);
    if (bitmap)
        *bitmap = format == "bmp";
    return !image->isNull();
}

} // namespace DrawingStore
