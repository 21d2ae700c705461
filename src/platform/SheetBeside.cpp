#include "platform/SheetBeside.h"
#include "platform/HandOff.h"
#include "platform/WorkbookCheck.h"

#include <QFile>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Excel {

namespace {

// Cells handed over at a time: a few rows of a wide list, small enough that the window never
// waits long for the writer to take one.
constexpr size_t BatchCells = 2048;
// Batches on their way at most: what waits between the two threads stays a few hundred kilobytes.
constexpr size_t BatchesAhead = 4;

struct Pending {
    int row;
    int col;
    StyleId style;
    bool text;
    QVariant value;
};

struct Batch {
    std::vector<Style> styles; // styles the head gained since the last batch, in order
    std::vector<Pending> cells;
    std::optional<Sheet> last; // the head as it ends, with the last batch
};

} // namespace

struct SheetStreamBeside::Impl {
    QString path;
    Sheet copy;                 // the writer's own head
    StyleId sent = 0;           // styles of the caller's head the writer has
    const Sheet* callerHead = nullptr;
    Batch batch;
    HandOff<Batch> pieces{BatchesAhead};
    std::thread writer;
    std::function<void()> whileWaiting;
    std::atomic<bool> failed{false};
    std::atomic<bool> stop{false};
    bool handedLast = false;

    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool written = false;
    QString error, words;

    void run() {
        bool whole = false;
        QString cause;
        {
            SheetStream out(path, copy);
            Batch b;
            while (pieces.take(&b) == HandOff<Batch>::Take::Piece) {
                for (const Style& s : b.styles)
                    copy.addStyle(s);
                if (stop.load() || failed.load())
                    continue; // what is still on its way is dropped
                for (Pending& c : b.cells) {
                    if (c.text)
                        out.setText(c.row, c.col, *static_cast<const QString*>(c.value.constData()), c.style);
                    else
                        out.set(c.row, c.col, std::move(c.value), c.style);
                }
                if (!out.ok()) {
                    failed = true;
                    pieces.stop();
                    continue;
                }
                if (b.last) {
                    copy = std::move(*b.last);
                    break;
                }
            }
            if (stop.load())
                out.abandon();
            whole = out.close(&cause) && !stop.load();
        }
        // Given up while the package was closed: it goes all the same.
        if (stop.load())
            QFile::remove(path);
        const std::lock_guard lock(mutex);
        written = whole;
        error = cause;
        words = takeWriteWords();
        done = true;
        ended.notify_all();
    }

    void hand(bool last) {
        if (!callerHead)
            return;
        for (; sent < callerHead->styleCount(); ++sent)
            batch.styles.push_back(callerHead->style(sent));
        if (last)
            batch.last = *callerHead;
        for (;;) {
            switch (pieces.put(batch, std::chrono::milliseconds(10))) {
            case HandOff<Batch>::Put::Done:
                break;
            case HandOff<Batch>::Put::Stopped:
                failed = true;
                break;
            case HandOff<Batch>::Put::Full:
                if (whileWaiting)
                    whileWaiting();
                continue;
            }
            break;
        }
        batch = Batch();
        batch.cells.reserve(BatchCells);
    }
};

SheetStreamBeside::SheetStreamBeside(const QString& path, const Sheet& head, std::function<void()> whileWaiting)
    : d(std::make_unique<Impl>()) {
    d->path = path;
    d->whileWaiting = std::move(whileWaiting);
    d->copy = head;
    d->sent = head.styleCount();
    d->callerHead = &head;
    d->batch.cells.reserve(BatchCells);
    d->writer = std::thread([impl = d.get()] { impl->run(); });
}

SheetStreamBeside::~SheetStreamBeside() {
    if (!d->handedLast)
        abandon();
    d->writer.join();
}

void SheetStreamBeside::setText(int row, int col, const QString& text, StyleId style) {
    d->batch.cells.push_back(Pending{row, col, style, true, QVariant(text)});
    if (d->batch.cells.size() >= BatchCells)
        d->hand(false);
}

void SheetStreamBeside::set(int row, int col, QVariant value, StyleId style) {
    d->batch.cells.push_back(Pending{row, col, style, false, std::move(value)});
    if (d->batch.cells.size() >= BatchCells)
        d->hand(false);
}

bool SheetStreamBeside::ok() const { return !d->failed.load() && !d->stop.load(); }

void SheetStreamBeside::finish(const Sheet& head) {
    if (d->handedLast)
        return;
    d->handedLast = true;
    d->callerHead = &head;
    d->hand(true);
    d->pieces.finish();
}

bool SheetStreamBeside::wait(int ms) {
    std::unique_lock lock(d->mutex);
    return d->ended.wait_for(lock, std::chrono::milliseconds(ms), [this] { return d->done; });
}

void SheetStreamBeside::abandon() {
    d->stop = true;
    d->handedLast = true;
    d->pieces.stop();
    d->pieces.finish();
}

bool SheetStreamBeside::result(QString* error) {
    std::unique_lock lock(d->mutex);
    d->ended.wait(lock, [this] { return d->done; });
    if (d->written)
        return true;
    keepWriteWords(d->words);
    if (error)
        *error = d->error;
    return false;
}

} // namespace Excel
