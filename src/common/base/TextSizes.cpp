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
constexpr int Batch = 24;
constexpr int SpreadFrom = 4 * Batch;

// The helpers, kept waiting between lists so that their font engines stay loaded; they end
// while the application still stands, before the fonts are let go. Asked for on the thread
// that measures (the application's).
QThreadPool*& pool() {
    static QThreadPool* p = nullptr;
    return p;
}
QThreadPool* helpers() {
    QThreadPool*& p = pool();
    if (!p) {
        p = new QThreadPool;
        p->setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 3));
        p->setExpiryTimeout(-1);
        qAddPostRoutine([] {
            QThreadPool*& q = pool();
            q->waitForDone();
            delete q;
            q = nullptr;
        });
    }
    return p;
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

// The texts handed in so far, their sizes, and which batches are taken and done. Helpers that
// come late or run out of texts wait for more until the list is finished; the caller waits only
// for batches a helper has begun.
struct Spread::State {
    std::vector<QString> texts;
    std::vector<QSize> sizes;
    std::atomic<int> handed{0}; // texts visible to the helpers: whole batches, then all
    std::atomic<bool> finished{false}, dropped{false};
    std::atomic<int> next{0}, done{0};
    std::atomic<int> bell{0}; // rung whenever there is news for a waiting helper

    void ring() {
        ++bell;
        bell.notify_all();
    }

    int batches() const { return (handed.load() + Batch - 1) / Batch; }
    // The next batch ready to be measured, or -1 when there is none now.
    int take() {
        for (int b = next.load();;) {
            if (dropped.load())
                return -1;
            const bool ready = finished.load() ? b < batches() : (b + 1) * Batch <= handed.load();
            if (!ready)
                return -1;
            if (next.compare_exchange_weak(b, b + 1))
                return b;
        }
    }
    void measureBatch(int b, const QFont& font) {
        const int end = std::min(handed.load(), (b + 1) * Batch);
        for (int i = b * Batch; i < end; ++i)
            sizes[size_t(i)] = measure(texts[size_t(i)], font);
        ++done;
        done.notify_all();
    }
    // A helper's turn: measures batches as they come, until the list is finished and taken.
    void help(const QFont& font) {
        for (;;) {
            const int rung = bell.load();
            if (const int b = take(); b >= 0)
                measureBatch(b, font);
            else if (finished.load() || dropped.load())
                return;
            else
                bell.wait(rung);
        }
    }
};

Spread::Spread(const QFont& font, qsizetype most) : m_font(font), m_state(std::make_shared<State>()) {
    m_state->texts.resize(size_t(most));
    m_state->sizes.resize(size_t(most));
}

Spread::~Spread() {
    m_state->dropped = true;
    m_state->ring();
}

void Spread::add(QString text) {
    State& s = *m_state;
    Q_ASSERT(size_t(m_count) < s.texts.size());
    s.texts[size_t(m_count)] = std::move(text);
    if (++m_count % Batch != 0)
        return;
    s.handed = m_count;
    if (!m_helping && m_count >= SpreadFrom && QCoreApplication::instance()) {
        m_helping = true;
        QThreadPool* pool = helpers();
        for (int i = 0; i < pool->maxThreadCount(); ++i)
            pool->start([state = m_state, f = ownCopy(m_font)] { state->help(f); });
    }
    if (m_helping)
        s.ring();
}

std::vector<QSize> Spread::finish() {
    State& s = *m_state;
    s.handed = int(m_count);
    s.finished = true;
    s.ring();
    for (int b = s.take(); b >= 0; b = s.take())
        s.measureBatch(b, m_font);
    for (int d = s.done.load(); d < s.batches(); d = s.done.load())
        s.done.wait(d);
    s.sizes.resize(size_t(m_count));
    return std::move(s.sizes);
}

std::vector<QSize> measureAll(const QStringList& texts, const QFont& font) {
    Spread spread(font, texts.size());
    for (const QString& t : texts)
        spread.add(t);
    return spread.finish();
}

} // namespace TextSizes
