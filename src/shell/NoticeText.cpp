#include "shell/NoticeText.h"
#include "common/base/StoredRichText.h"
#include "core/SupportLog.h"
#include "platform/Localisation.h"
#include "platform/PartFiles.h"
#include "platform/RichText.h"
#include "platform/SystemCause.h"

#include <QBuffer>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

QString dataUrl(const QImage& image) {
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    image.save(&buf, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

QStringList localFiles(const QMimeData* m) {
    QStringList out;
    if (m && m->hasUrls())
        for (const QUrl& u : m->urls())
            if (u.isLocalFile())
                out << u.toLocalFile();
    return out;
}

// Every picture of the document, each as (cursor over it, its format).
template <class F> void forEachPicture(QTextDocument* doc, F f) {
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (frag.isValid() && frag.charFormat().isImageFormat())
                f(frag, frag.charFormat().toImageFormat());
        }
}

QImage resourceImage(QTextDocument* doc, const QString& name) {
    const QVariant v = doc->resource(QTextDocument::ImageResource, QUrl(name));
    if (v.canConvert<QImage>())
        return v.value<QImage>();
    return {};
}

} // namespace

NoticeTextEdit::NoticeTextEdit(QWidget* parent) : RichMemo(parent) {
    setDocument(new ContainedTextDocument(this));
    setAcceptDrops(true);
    setViewportMargins(6, 0, 6, 0);
}

void NoticeTextEdit::setPictureFolder(const QString& folder) {
    static_cast<ContainedTextDocument*>(document())->setPictureFolder(folder);
}

void NoticeTextEdit::insertPicture(const QImage& image) {
    if (image.isNull())
        return;
    const QString name = dataUrl(image);
    document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat f;
    f.setName(name);
    f.setWidth(image.width());
    f.setHeight(image.height());
    textCursor().insertImage(f);
}

QString NoticeTextEdit::storedHtml() {
    // Pictures that came from files are referred to by their file names; embed them.
    QTextDocument* doc = document();
    QList<std::pair<QTextFragment, QTextImageFormat>> pending;
    forEachPicture(doc, [&](const QTextFragment& frag, const QTextImageFormat& f) {
        if (!f.name().startsWith(QLatin1String("data:")))
            pending.append({frag, f});
    });
    if (!pending.isEmpty()) {
        const bool modified = doc->isModified();
        for (auto& [frag, f] : pending) {
            // A picture the text only names keeps its name; it is never read.
            const QImage img = resourceImage(doc, f.name());
            if (img.isNull() || ContainedTextDocument::isPlaceholder(img))
                continue;
            const QString name = dataUrl(img);
            doc->addResource(QTextDocument::ImageResource, QUrl(name), img);
            QTextCursor c(doc);
            c.setPosition(frag.position());
            c.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
            f.setName(name);
            c.setCharFormat(f);
        }
        doc->setModified(modified);
    }
    return doc->toHtml();
}

int NoticeTextEdit::pictureCount() const {
    int n = 0;
    forEachPicture(document(), [&](const QTextFragment& frag, const QTextImageFormat&) { n += frag.length(); });
    return n;
}

bool NoticeTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasImage() || QTextEdit::canInsertFromMimeData(source);
}

void NoticeTextEdit::insertFromMimeData(const QMimeData* source) {
    if (source->hasImage() && !source->hasHtml()) {
        insertPicture(qvariant_cast<QImage>(source->imageData()));
        return;
    }
    RichMemo::insertFromMimeData(source);
}

void NoticeTextEdit::dragEnterEvent(QDragEnterEvent* e) {
    if (!localFiles(e->mimeData()).isEmpty())
        e->acceptProposedAction();
    else
        QTextEdit::dragEnterEvent(e);
}

void NoticeTextEdit::dragMoveEvent(QDragMoveEvent* e) {
    if (!localFiles(e->mimeData()).isEmpty())
        e->acceptProposedAction();
    else
        QTextEdit::dragMoveEvent(e);
}

void NoticeTextEdit::dropEvent(QDropEvent* e) {
    const QStringList files = localFiles(e->mimeData());
    if (files.isEmpty()) {
        QTextEdit::dropEvent(e);
        return;
    }
    e->acceptProposedAction();
    emit filesDropped(files);
}

namespace NoticeFiles {

QString openFilter() {
    return QStringLiteral("HTML Files (*.html *.htm);;Text Files (*.txt);;Rich Text Files (*.rtf);;All Files (*)");
}

QString saveFilter() { return QStringLiteral("HTML Files (*.html);;Text Files (*.txt)"); }

void setStoredText(NoticeTextEdit* edit, const QByteArray& stored) { StoredRichText::show(edit, stored); }

bool loadFile(NoticeTextEdit* edit, const QString& path, QString* error) {
    // Only a plain file of bounded size: a pipe or device would never end.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxFileBytes) {
        *error = info.isFile() ? QStringLiteral("파일이 너무 큽니다.") : QStringLiteral("파일이 없습니다.");
        return false;
    }
    QFile f(path);
    errno = 0;
    if (!f.open(QIODevice::ReadOnly)) {
        // The box tells the cause in Korean; the system's own words go to the log.
        const int err = errno;
        SupportLog::write(u"opening the notice file "_s + path, f.errorString());
        *error = err > 0 ? SystemCause::text(err, SystemCause::Doing::Reading) + u"."_s : u"파일을 열 수 없습니다."_s;
        return false;
    }
    const QByteArray bytes = f.read(MaxFileBytes);
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Text in UTF-8 or the Korean code page, shown for editing whatever it holds: bytes of neither
    // encoding show as best they read.
    if (StoredRichText::isRtf(bytes)) {
        edit->setPlainText(StoredRichText::rtfToPlainText(bytes));
    } else if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) {
        // Pictures referred to relative to the file are found beside it, and only there.
        edit->document()->setBaseUrl(QUrl::fromLocalFile(info.absolutePath() + QLatin1Char('/')));
        edit->setPictureFolder(QFileInfo(info.absolutePath()).canonicalFilePath());
        edit->setHtml(Localisation::decodeText(bytes));
        edit->storedHtml();
        edit->setPictureFolder({});
        edit->document()->setBaseUrl({});
    } else {
        edit->setPlainText(Localisation::decodeText(bytes));
    }
    edit->document()->setModified(false);
    return true;
}

bool saveFile(NoticeTextEdit* edit, const QString& path, QString* error) {
    const bool plain = QFileInfo(path).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
    const QByteArray bytes = (plain ? edit->toPlainText() : edit->storedHtml()).toUtf8();
    // Written whole beside the file and put in its place at once: a save that fails leaves the
    // file as it was. The box tells the cause in Korean; the system's own words go to the log.
    QSaveFile f(path);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !PartFiles::commitWhole(f)) {
        const int err = errno;
        SupportLog::write(u"saving the notice file "_s + path, f.errorString());
        *error = err > 0 ? SystemCause::text(err, SystemCause::Doing::Writing) + u"."_s : u"파일에 쓸 수 없습니다."_s;
        return false;
    }
    edit->document()->setModified(false);
    return true;
}

} // namespace NoticeFiles
