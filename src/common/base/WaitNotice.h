#pragma once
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

} // namespace WaitNotice
