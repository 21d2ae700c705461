#pragma once
#include "platform/Termination.h"

#include <QElapsedTimer>
#include <functional>

// Long report work on the window's thread (a print, a PDF, counting a long list's pages) lets the
// window paint every few milliseconds and shows the wait notice once it takes a second: the rows
// come from models that live on that thread, and a page takes a few milliseconds to lay out and
// paint, so the window never waits longer than one page. Input waits until the work is done, so
// the list cannot change or close under it.
namespace Report {

// The hook that shows the wait: called with the time waited so far (ms), and -1 at the end.
std::function<void(qint64)>& waitingHook();

class Pace {
public:
    Pace();
    ~Pace();
    Pace(const Pace&) = delete;
    Pace& operator=(const Pace&) = delete;
    // Call between steps: lets the events run when the last time was a while ago; false once the
    // program is ending, when the work stops where it is.
    bool tick() {
        if (Termination::signalled())
            return false;
        if (m_slice.elapsed() >= kSliceMs)
            breathe();
        return !Termination::signalled();
    }

private:
    static constexpr qint64 kSliceMs = 25;
    void breathe();
    QElapsedTimer m_total, m_slice;
    bool m_told = false;
};

} // namespace Report
