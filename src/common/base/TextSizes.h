#pragma once
#include <QFont>
#include <QSize>
#include <QStringList>
#include <memory>
#include <vector>

// Texts laid out as an item view's style lays out a cell's text when it is asked for the cell's
// size and the cell has no width of its own: one layout per text, words wrapped only on a width
// no text reaches, so a text breaks only where it holds line breaks. A size is the width of the
// widest line and the lines' height, each rounded up to a whole pixel; the style adds its margins.
namespace TextSizes {

QSize measure(const QString& text, const QFont& font);

// Texts measured while they are still being handed in: once there are enough of them, a few
// helper threads (each with a font of its own: a thread keeps its own font engines) lay out
// every whole batch handed in; finish() lays out what is left on the calling thread, waits for
// the helpers' batches and gives the sizes in the order the texts came. Texts of a spread that
// is never finished are dropped.
class Spread {
public:
    Spread(const QFont& font, qsizetype most); // at most `most` texts
    ~Spread();
    Spread(const Spread&) = delete;
    Spread& operator=(const Spread&) = delete;
    void add(QString text);
    qsizetype count() const { return m_count; }
    std::vector<QSize> finish();

private:
    struct State;
    QFont m_font;
    std::shared_ptr<State> m_state;
    int m_count = 0;
    bool m_helping = false;
};

// measure() of every text, in order, spread.
std::vector<QSize> measureAll(const QStringList& texts, const QFont& font);

} // namespace TextSizes
