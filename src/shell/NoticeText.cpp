#include "shell/NoticeText.h"

#include <QBuffer>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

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

// Text of a file in UTF-8, or in the Korean code page when it is not valid UTF-8.
QString decodeText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(bytes);
    if (!utf8.hasError())
        return s;
    QStringDecoder korean("windows-949");
    return korean.isValid() ? korean.decode(bytes) : QString::fromLatin1(bytes);
}

bool isRtf(const QByteArray& bytes) { return bytes.trimmed().startsWith("{\\rtf"); }

} // namespace

NoticeTextEdit::NoticeTextEdit(QWidget* parent) : QTextEdit(parent) {
    setAcceptDrops(true);
    setViewportMargins(6, 0, 6, 0);
}

QVariant NoticeTextEdit::loadResource(int type, const QUrl& name) {
    // A data: URL is decoded by the document itself (null here lets it).
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
        return {};
    // Anything else stays out: a non-null empty value keeps the document from loading it.
    const QVariant nothing = type == QTextDocument::ImageResource ? QVariant(QImage()) : QVariant(QByteArray());
    if (type != QTextDocument::ImageResource || m_pictureFolder.isEmpty())
        return nothing;
    const QUrl url = name.isRelative() ? document()->baseUrl().resolved(name) : name;
    if (!url.isLocalFile())
        return nothing;
    const QFileInfo info(url.toLocalFile());
    if (!info.isFile() || info.size() > MaxPictureFileBytes || info.canonicalPath() != m_pictureFolder)
        return nothing;
    QFile f(info.canonicalFilePath());
    if (!f.open(QIODevice::ReadOnly))
        return nothing;
    QImage image;
    if (!image.loadFromData(f.read(MaxPictureFileBytes)))
        return nothing;
    return image;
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
            const QImage img = resourceImage(doc, f.name());
            if (img.isNull())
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
    QTextEdit::insertFromMimeData(source);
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

void setStoredText(NoticeTextEdit* edit, const QByteArray& stored) {
    if (isRtf(stored)) {
        edit->setPlainText(rtfToPlainText(stored));
        return;
    }
    const QString text = QString::fromUtf8(stored);
    if (Qt::mightBeRichText(text))
        edit->setHtml(text);
    else
        edit->setPlainText(text);
}

bool loadFile(NoticeTextEdit* edit, const QString& path, QString* error) {
    // Only a plain file of bounded size: a pipe or device would never end.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxFileBytes) {
        *error = info.isFile() ? QStringLiteral("파일이 너무 큽니다.") : QStringLiteral("파일이 없습니다.");
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return false;
    }
    const QByteArray bytes = f.read(MaxFileBytes);
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (isRtf(bytes)) {
        edit->setPlainText(rtfToPlainText(bytes));
    } else if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) {
        // Pictures referred to relative to the file are found beside it, and only there.
        edit->document()->setBaseUrl(QUrl::fromLocalFile(info.absolutePath() + QLatin1Char('/')));
        edit->setPictureFolder(QFileInfo(info.absolutePath()).canonicalFilePath());
        edit->setHtml(decodeText(bytes));
        edit->storedHtml();
        edit->setPictureFolder({});
        edit->document()->setBaseUrl({});
    } else {
        edit->setPlainText(decodeText(bytes));
    }
    edit->document()->setModified(false);
    return true;
}

bool saveFile(NoticeTextEdit* edit, const QString& path, QString* error) {
    const bool plain = QFileInfo(path).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
    const QByteArray bytes = (plain ? edit->toPlainText() : edit->storedHtml()).toUtf8();
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        *error = f.errorString();
        return false;
    }
    edit->document()->setModified(false);
    return true;
}

QString rtfToPlainText(const QByteArray& rtf) {
    struct Group {
        bool skip = false;
        int uc = 1;
    };
    static const QList<QByteArray> skipped = {"fonttbl", "colortbl", "stylesheet", "info",   "pict",
                                              "object",  "header",   "footer",     "themedata", "listtable",
                                              "listoverridetable", "generator", "xmlnstbl", "datastore"};
    QList<Group> stack{Group{}};
    QString out;
    QByteArray pendingBytes; // \'hh bytes, decoded together (two-byte code pages)
    QByteArray codePage = "windows-1252";
    int skipChars = 0; // fallback characters after a \u
    auto flush = [&] {
        if (pendingBytes.isEmpty())
            return;
        QStringDecoder dec(codePage.constData());
        out += dec.isValid() ? dec.decode(pendingBytes) : QString::fromLatin1(pendingBytes);
        pendingBytes.clear();
    };
    auto emitChar = [&](QChar c) {
        flush();
        if (!stack.last().skip)
            out += c;
    };
    const int n = rtf.size();
    for (int i = 0; i < n; ++i) {
        const char ch = rtf[i];
        if (ch == '{') {
            flush();
            stack.append(stack.last());
            continue;
        }
        if (ch == '}') {
            flush();
            if (stack.size() > 1)
                stack.removeLast();
            continue;
        }
        if (ch == '\r' || ch == '\n')
            continue;
        if (ch != '\\') {
            if (skipChars > 0) {
                --skipChars;
                continue;
            }
            if (stack.last().skip)
                continue;
            if (static_cast<unsigned char>(ch) >= 0x80) {
                pendingBytes.append(ch);
                continue;
            }
            flush();
            out += QLatin1Char(ch);
            continue;
        }
        if (++i >= n)
            break;
        const char c = rtf[i];
        if (c == '\'') {
            const bool okHex = i + 2 < n;
            const int byte = okHex ? rtf.mid(i + 1, 2).toInt(nullptr, 16) : 0;
            i += 2;
            if (skipChars > 0) {
                --skipChars;
                continue;
            }
            if (!stack.last().skip)
                pendingBytes.append(char(byte));
            continue;
        }
        if (c == '*') {
            stack.last().skip = true;
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            if (c == '\\' || c == '{' || c == '}')
                emitChar(QLatin1Char(c));
            else if (c == '\r' || c == '\n')
                emitChar(QLatin1Char('\n'));
            else if (c == '~')
                emitChar(QChar(0x00A0));
            continue;
        }
        int j = i;
        while (j < n && std::isalpha(static_cast<unsigned char>(rtf[j])))
            ++j;
        const QByteArray word = rtf.mid(i, j - i);
        int k = j;
        if (k < n && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k])))) {
            ++k;
            while (k < n && std::isdigit(static_cast<unsigned char>(rtf[k])))
                ++k;
        }
        const bool hasNum = k > j;
        const int num = hasNum ? rtf.mid(j, k - j).toInt() : 0;
        if (k < n && rtf[k] == ' ')
            ++k;
        i = k - 1;
        if (skipped.contains(word)) {
            stack.last().skip = true;
        } else if (word == "par" || word == "line") {
            emitChar(QLatin1Char('\n'));
        } else if (word == "tab") {
            emitChar(QLatin1Char('\t'));
        } else if (word == "ansicpg" && hasNum) {
            codePage = "windows-" + QByteArray::number(num);
        } else if (word == "uc" && hasNum) {
            stack.last().uc = num;
        } else if (word == "u" && hasNum) {
            emitChar(QChar(char16_t(num < 0 ? num + 65536 : num)));
            skipChars = stack.last().uc;
        }
    }
    flush();
    while (out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    return out;
}

} // namespace NoticeFiles
