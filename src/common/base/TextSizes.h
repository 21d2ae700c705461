#pragma once
#include <QFont>
#include <QSize>
#include <QStringList>
#include <vector>

// Texts laid out as an item view's style lays out a cell's text when it is asked for the cell's
// size and the cell has no width of its own: one layout per text, words wrapped only on a width
// no text reaches, so a text breaks only where it holds line breaks. A size is the width of the
// widest line and the lines' height, each rounded up to a whole pixel; the style adds its margins.
namespace TextSizes {

QSize measure(const QString& text, const QFont& font);

// measure() of every text, in order. A long list is laid out on the calling thread and a few
// helper threads at once (each with a font of its own: a thread keeps its own font engines);
// the call returns when every text is measured.
std::vector<QSize> measureAll(const QStringList& texts, const QFont& font);

} // namespace TextSizes
