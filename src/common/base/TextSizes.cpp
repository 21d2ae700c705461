#include "common/base/TextSizes.h"

#include <QCoreApplication>
#include <QTextLayout>
#include <QTextOption>
#include <QThread>
#include <QThreadPool>
#include <QtMath>
#include <algorithm>
#include <atomic>
#include <climits>
#include <memory>

namespace TextSizes {

namespace {

// The style's line width for a cell without a width of its own: the largest its text engine
// takes.
constexpr int UnboundedLine = INT_MAX / 256;
// Texts a thread takes at a time, and the least count worth waking the helpers for.
constexpr int Batch = 48;
constexpr int SpreadFrom = 2 * Batch;

// The helpers, kept waiting between lists so that their font engines stay loaded; they end
// while the application still stands, before the fonts are let go.
QThreadPool* helpers() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 3));
        p->setExpiryTimeout(-1);
        qAddPostRoutine([] {
            QThreadPool* q = helpers();
            q->waitForDone();
            delete q;
        });
        return p;
    }();
    return pool;
}

// A copy that shares nothing with the font it was made from: the font's cached engines belong
// to the thread that loaded them, and two threads working on one shared font would drop each
// other's.
QFont ownCopy(const QFont& font) {
    QFont own(font);
    own.setKerning(!font.kerning());
    own.setKerning(font.kerning());
    own.setResolveMask(font.resolveMask());
    return own;
}

} // namespace

QSize measure(const QString& text, const QFont& font) {
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    qreal height = 0, width = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(UnboundedLine);
        line.setPosition(QPointF(0, height));
        height += line.height();
        width = qMax(width, line.naturalTextWidth());
    }
    layout.endLayout();
    return QSize(qCeil(width), qCeil(height));
}

namespace {
// One list being measured. Helpers that start late find every batch taken and leave; the
// caller waits only for batches a helper has begun.
struct Work {
    QStringList texts;
    std::vector<QSize> sizes;
    int batches = 0;
    std::atomic<int> next{0}, done{0};

    void run(const QFont& font) {
        for (int b = next++; b < batches; b = next++) {
            const qsizetype end = std::min(texts.size(), qsizetype(b + 1) * Batch);
            for (qsizetype i = qsizetype(b) * Batch; i < end; ++i)
                sizes[size_t(i)] = measure(texts.at(i), font);
            if (++done == batches)
                done.notify_all();
        }
    }
};
} // namespace

std::vector<QSize> measureAll(const QStringList& texts, const QFont& font) {
    auto work = std::make_shared<Work>();
    work->texts = texts;
    work->sizes.resize(size_t(texts.size()));
    work->batches = int((texts.size() + Batch - 1) / Batch);
    QThreadPool* pool = texts.size() >= SpreadFrom && QCoreApplication::instance() ? helpers() : nullptr;
    const int others = pool ? std::min(work->batches - 1, pool->maxThreadCount()) : 0;
    for (int i = 0; i < others; ++i)
        pool->start([work, f = ownCopy(font)] { work->run(f); });
    work->run(font);
    for (int d = work->done.load(); d < work->batches; d = work->done.load())
        work->done.wait(d);
    return std::move(work->sizes);
}

} // namespace TextSizes
