#include "platform/RichText.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QUrl>

namespace {

// Formats that are pixels only: an SVG or another vector picture may name files of its own.
bool rasterFormat(const QByteArray& format) {
    static const QByteArray formats[] = {"png", "jpeg", "jpg", "gif", "bmp"};
    for (const QByteArray& f : formats)
        if (format == f)
            return true;
    return false;
}

QImage readRaster(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!rasterFormat(reader.format()))
        return {};
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > ContainedTextDocument::MaxPicturePixels)
        return {};
    QImage image;
    return reader.read(&image) ? image : QImage();
}

} // namespace

QImage ContainedTextDocument::placeholder() {
    static const QImage box = [] {
        QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
        img.fill(QColor(230, 230, 230));
        QPainter p(&img);
        p.setPen(QColor(160, 160, 160));
        p.drawRect(0, 0, 15, 15);
        return img;
    }();
    return box;
}

bool ContainedTextDocument::isPlaceholder(const QImage& image) {
    return image.cacheKey() == placeholder().cacheKey();
}

QImage ContainedTextDocument::embeddedPicture(const QUrl& url) {
    if (url.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) != 0)
        return {};
    // data:[<type>][;base64],<payload>; the bound is checked before anything is decoded.
    const QByteArray encoded = url.path(QUrl::FullyEncoded).toLatin1();
    if (encoded.size() > MaxPictureBytes * 4 / 3 + 1024)
        return {};
    const QByteArray text = QByteArray::fromPercentEncoding(encoded);
    const qsizetype comma = text.indexOf(',');
    if (comma < 0)
        return {};
    const QByteArray header = text.left(comma);
    QByteArray payload = text.mid(comma + 1);
    if (header.endsWith(";base64")) {
        // Line breaks and blanks are common inside long pictures.
        payload.removeIf([](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
        const auto decoded = QByteArray::fromBase64Encoding(payload, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return {};
        payload = *decoded;
    }
    if (payload.size() > MaxPictureBytes)
        return {};
    return readRaster(payload);
}

QImage ContainedTextDocument::folderPicture(const QUrl& url) const {
    if (m_pictureFolder.isEmpty() || !url.isLocalFile())
        return {};
    // Only a plain file of bounded size in that very folder: a pipe or device would never end.
    const QFileInfo info(url.toLocalFile());
    if (!info.isFile() || info.size() > MaxPictureBytes || info.canonicalPath() != m_pictureFolder)
        return {};
    QFile f(info.canonicalFilePath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return readRaster(f.read(MaxPictureBytes));
}

QVariant ContainedTextDocument::loadResource(int type, const QUrl& name) {
    QVariant answer;
    if (type == ImageResource) {
        QImage image = embeddedPicture(name);
        if (image.isNull())
            image = folderPicture(name.isRelative() ? baseUrl().resolved(name) : name);
        answer = image.isNull() ? placeholder() : image;
    } else {
        // Style sheets and anything else: empty text, read from nowhere.
        answer = QString();
    }
    // Kept, so that painting does not decode the picture again.
    addResource(type, name, answer);
    return answer;
}
