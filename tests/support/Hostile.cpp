/*
 * Gives tests the means to see what stored or pasted text makes the program do. OpenCanary watches
 * a folder through inotify, and namingTexts writes rich texts that point at a file such as one of
 * its pictures; after a text has been loaded, expectNothingOpened reads the events that piled up.
 * Reading them empties the queue, so each check covers only what happened since the one before.
 * ranInChild repeats the running test in a limited process of its own, told apart by an
 * environment variable. The remaining functions build pictures and pastes, and judge what a
 * document shows or an input holds.
 */
#include "support/Hostile.h"
#include "platform/RichText.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Hostile {

struct OpenCanary::Impl {
    QTemporaryDir dir;
    int fd = -1;
};

OpenCanary::OpenCanary() : d(new Impl) {
    // Non-blocking, so that opens() comes back once the queue is empty instead of waiting for the
    // next event.
    d->fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (d->fd >= 0)
        inotify_add_watch(d->fd, QFile::encodeName(d->dir.path()).constData(), IN_OPEN);
}

OpenCanary::~OpenCanary() {
    if (d->fd >= 0)
        ::close(d->fd);
    // Last, because it removes the folder, which the watch closed above was set on.
    delete d;
}

QString OpenCanary::dir() const { return d->dir.path(); }

QString OpenCanary::picture(const QString& name) {
    const QString path = d->dir.filePath(name);
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.save(path, "PNG");
    // This also discards openings not yet asked for, so check those before making another picture.
    opens(); // writing it was no opening by the program
    return path;
}

QString OpenCanary::pipe(const QString& name) {
    const QString path = d->dir.filePath(name);
    // Making a pipe does not open it, so there is no event to discard here.
    mkfifo(QFile::encodeName(path).constData(), 0600);
    return path;
}

// The kernel merges identical events that follow each other unread, so the count can be lower than
// the number of openings, but it does not drop to zero because of that.
int OpenCanary::opens(QStringList* names) {
    int n = 0;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(d->fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            // Listing the folder is an opening too: it comes with IN_ISDIR or without a name, and
            // is left out.
            if ((e->mask & IN_OPEN) && !(e->mask & IN_ISDIR) && e->len > 0) {
                ++n;
                if (names)
                    *names << QString::fromUtf8(e->name);
            }
            // Records vary in length, since len counts the name with its padding: "c.png" padded
            // to 16 bytes after a 16-byte head moves on by 32.
            at += ssize_t(sizeof(inotify_event) + e->len);
        }
    }
    return n;
}

void expectNothingOpened(OpenCanary* canary, const QString& what) {
    if (!canary)
        return;
    QStringList opened;
    // The message is put together after opens() has run, so the names are already in the list.
    EXPECT_EQ(canary->opens(&opened), 0) << what.toStdString() << ": " << opened.join(u' ').toStdString();
}

bool inChild() { return qEnvironmentVariableIsSet("ZOVEK_TEST_CHILD"); }

namespace {

// Must be called from within a running test, because the test's own name makes the filter that
// selects it in the child.
bool passesInChild(int ms, QString* output) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZOVEK_TEST_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Runs in the child between fork and exec, so the limit does not touch the test run itself.
    // Soft and hard limits are equal, so the child cannot raise its own again.
    child.setChildProcessModifier([] {
        const rlimit data{2048ul * 1024 * 1024, 2048ul * 1024 * 1024};
        setrlimit(RLIMIT_DATA, &data);
    });
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromUtf8(test->test_suite_name()),
                                                            QString::fromUtf8(test->name()))});
    const bool finished = child.waitForStarted(10000) && child.waitForFinished(ms);
    if (!finished) {
        child.kill();
        // Waits for the killed child to end, so that what it wrote up to then is in the output
        // read below.
        child.waitForFinished(5000);
    }
    *output = QString::fromLocal8Bit(child.readAll());
    if (!finished)
        *output += QStringLiteral("\n(no end within %1 ms)").arg(ms);
    // The exit code alone is not enough: gtest also ends with 0 when the filter matches no test or
    // the test is skipped. Neither prints that one test passed.
    return finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
           output->contains(QStringLiteral("[  PASSED  ] 1 test"));
}

} // namespace

bool ranInChild(int ms) {
    if (inChild())
        return false;
    QString output;
    // EXPECT and not ASSERT, so that true is returned even after a failure and the caller does not
    // go on to run the dangerous part here.
    EXPECT_TRUE(passesInChild(ms, &output)) << output.toStdString();
    return true;
}

// A target /tmp/x/c.png is written as it stands, as the bare name c.png and as an encoded file
// URL. The web form names this machine, so no case reaches out to the network.
QStringList namingTexts(const QString& target) {
    const QString url = QString::fromLatin1(QUrl::fromLocalFile(target).toEncoded());
    const QString name = QFileInfo(target).fileName();
    return {
        QStringLiteral("<p>절대경로<img src=\"%1\"></p>").arg(target),
        QStringLiteral("<p>상대경로<img src=\"%1\"></p>").arg(name),
        QStringLiteral("<p>파일주소<img src=\"%1\"></p>").arg(url),
        QStringLiteral("<p>웹주소<img src=\"http://127.0.0.1:9/%1\"></p>").arg(name),
        QStringLiteral("<p style=\"background-image: url(%1)\">CSS url()</p>").arg(url),
        QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1\"></head><body><p>link</p></body></html>").arg(url),
        QStringLiteral("<html><head><style>@import url(%1);</style></head><body><p>import</p></body></html>").arg(url),
        QStringLiteral("<body background=\"%1\"><p>배경</p></body>").arg(target),
        QStringLiteral("<table background=\"%1\"><tr><td>표 배경</td></tr></table>").arg(url),
    };
}

QByteArray png(QSize size, const QColor& colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString embeddedImg(QSize size, const QColor& colour) {
    return QStringLiteral("<img src=\"data:image/png;base64,%1\">").arg(QString::fromLatin1(png(size, colour).toBase64()));
}

// Walks the fragments in document order and asks the document itself for each image. A resource
// that is no image gives a null QImage but keeps its place in the list.
QList<QImage> pictures(QTextDocument* doc) {
    QList<QImage> out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                out << doc->resource(QTextDocument::ImageResource,
                                     QUrl(it.fragment().charFormat().toImageFormat().name()))
                           .value<QImage>();
    return out;
}

// The embedded picture must come after the text under test. With three images the first two must
// be placeholders; where a text adds no image of its own, the embedded one is first and last, and
// the loop checks nothing.
void expectOnlyEmbeddedShown(QTextDocument* doc, QSize embedded, const QString& what) {
    const QList<QImage> shown = pictures(doc);
    ASSERT_FALSE(shown.isEmpty()) << what.toStdString();
    EXPECT_EQ(shown.last().size(), embedded) << what.toStdString();
    for (int i = 0; i + 1 < shown.size(); ++i)
        EXPECT_TRUE(ContainedTextDocument::isPlaceholder(shown[i])) << what.toStdString() << " #" << i;
}

// Repeats are chosen by code points, not visible characters: 400 decomposed syllables of 3 make
// 1,200, and 600 flags of 2 also make 1,200. The long text is 10 characters times 104,858.
const QList<Pasted>& pastedTexts() {
    static const QList<Pasted> texts{
        {"decomposed Hangul", DecomposedHan.repeated(400)},
        {"combining accents", AccentedE.repeated(400)},
        {"flags", KoreanFlag.repeated(600)},
        {"joined emoji", Family.repeated(300)},
        {"lone halves", LoneHalves},
        {"a megabyte", QStringLiteral("가나다라마바사아자 ").repeated(104858)}, // a million characters
    };
    return texts;
}

int characters(const QString& text) {
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, text);
    int n = 0;
    // The end of the text counts as a boundary, after which -1 ends the loop: two decomposed
    // syllables stop at 3 and 6, giving 2.
    while (f.toNextBoundary() > 0)
        ++n;
    return n;
}

QString cutFault(const QString& pasted, const QString& held) {
    for (qsizetype i = 0; i < held.size(); ++i) {
        const QChar c = held[i];
        if (c.isHighSurrogate() && i + 1 < held.size() && held[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return QStringLiteral("a lone half at %1").arg(i);
        else if ((c == u'?' || c == QChar::ReplacementCharacter) && !pasted.contains(c))
            return QStringLiteral("\"%1\" at %2").arg(c).arg(i);
    }
    // The start of the paste without its lone halves, as an input may hold it, and a little more
    // (where a character ends depends on what follows it).
    QString whole;
    // Bounds the work for a huge paste: 100 units held look at no more than 264. The doubling
    // leaves room for lone halves that drop out.
    const qsizetype reach = qMin(pasted.size(), 2 * held.size() + 64);
    for (qsizetype i = 0; i < reach; ++i) {
        // A pair split by the reach loses its first half too, so no lone half gets into the
        // comparison text.
        if (pasted[i].isHighSurrogate() && i + 1 < reach && pasted[i + 1].isLowSurrogate())
            whole.append(pasted[i]).append(pasted[++i]);
        else if (!pasted[i].isSurrogate())
            whole.append(pasted[i]);
    }
    if (!whole.startsWith(held) && !whole.left(held.size()).toUpper().startsWith(held))
        return {}; // the input made something else of it (a number formatted, a list searched)
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, whole);
    // Asked of the longer text, because the held text alone would end at a boundary wherever it
    // was cut. Four units of repeated decomposed syllables fall between the boundaries at 3 and 6
    // and are reported.
    characters.setPosition(held.size());
    if (!characters.isAtBoundary())
        return QStringLiteral("a character cut after %1 units").arg(held.size());
    return {};
}

} // namespace Hostile
