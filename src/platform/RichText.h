#pragma once
#include <QImage>
#include <QString>
#include <QTextDocument>

// The one document for stored rich text (notices, construction logs) in every editor, viewer and
// print. It shows the pictures the text carries inside (data: URLs of bounded size) and answers
// every other resource the text names (a file, a device, a pipe, an address; pictures,
// backgrounds and style sheets alike) with a placeholder, so laying the text out never opens
// anything. Never empty: Qt's image handler reads the named file itself when a picture comes
// back empty.
class ContainedTextDocument : public QTextDocument {
    Q_OBJECT
public:
    using QTextDocument::QTextDocument;

    // What a picture the text does not carry inside shows: a small grey box.
    static QImage placeholder();
    static bool isPlaceholder(const QImage& image);

    // Embedded pictures beyond these bounds show the placeholder.
    static constexpr qint64 MaxPictureBytes = 32LL * 1024 * 1024;
    static constexpr qint64 MaxPicturePixels = 40'000'000;

    // Picture files beside a file being opened: plain files of bounded size in exactly this
    // folder may be read (empty: none). Set only while that file is loaded.
    void setPictureFolder(const QString& folder) { m_pictureFolder = folder; }

    // A picture carried inside: the raster formats only (an SVG may name files of its own);
    // a null image when the URL is no such picture or lies outside the bounds.
    static QImage embeddedPicture(const QUrl& url);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QImage folderPicture(const QUrl& url) const;

    QString m_pictureFolder;
};
