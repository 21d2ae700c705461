#pragma once
#include <QElapsedTimer>
#include <QString>

// What the window shows while a save holds it longer than a moment (many rows committed, a row
// another workstation holds): the wait cursor, and after a second a notice that says why it
// waits and how long it may. The window keeps painting meanwhile; input waits.
namespace WaitNotice {

// Makes the data module's long calls show so; the program does it as it starts.
void install();

// For its life, the notice says `text` instead of the save's words (work that is no save, such
// as a copy of the database file).
class Saying {
public:
    explicit Saying(const QString& text);
    ~Saying();
    Saying(const Saying&) = delete;
    Saying& operator=(const Saying&) = delete;

private:
    QString m_before;
};

// Long work on the window's thread (an export walking a list's rows): tick() between its steps lets
// the window paint every few milliseconds and, once the work has taken a second, shows the notice
// saying `text`. Input waits until the work is done, so the list cannot change or close under it.
// The notice goes with the object.
class Pace {
public:
    explicit Pace(const QString& text);
    ~Pace();
    Pace(const Pace&) = delete;
    Pace& operator=(const Pace&) = delete;
    // Between two steps; false once the program is ending (the work then stops where it is).
    bool tick() {
        if (m_slice.elapsed() >= SliceMs)
            breathe();
        return !ending();
    }

private:
    static constexpr qint64 SliceMs = 25;
    static bool ending();
    void breathe();
    QString m_text;
    QElapsedTimer m_total, m_slice;
    bool m_told = false;
};

} // namespace WaitNotice
