/*
 * Puts up a wait cursor and then a small notice window while long work holds the window's thread.
 * One Notice object, made by install(), is told the milliseconds waited by the data module, the
 * report code and Pace; a negative number means the wait is over and takes both away. The words
 * come from one shared string, which Saying swaps for its lifetime and the notice reads at the
 * moment it is put up.
 */
#include "common/base/WaitNotice.h"
#include "common/base/Look.h"
#include "core/DM.h"
#include "platform/EventPump.h"
#include "platform/Report.h"
#include "platform/Termination.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kCursorAfterMs = 200;
constexpr qint64 kNoticeAfterMs = 1000;

// What the notice says instead of the save's words (empty: a save).
QString& saying() {
    static QString text;
    return text;
}

class Notice {
public:
    void show(qint64 waitedMs) {
        if (waitedMs < 0) {
            end();
            return;
        }
        if (!m_cursor && waitedMs >= kCursorAfterMs) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            m_cursor = true;
        }
        // A notice already on screen is left as it is, so its text stays that of the moment it
        // appeared.
        if (waitedMs >= kNoticeAfterMs && (!m_label || !m_label->isVisible()))
            showNotice();
    }

private:
    void showNotice() {
        if (!m_label) {
            m_label = new QLabel;
            m_label->setObjectName(u"WaitNotice"_s);
            m_label->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
            m_label->setAttribute(Qt::WA_ShowWithoutActivating);
            m_label->setTextFormat(Qt::PlainText);
            m_label->setMargin(12);
            m_label->setStyleSheet(u"QLabel { background: %1; border: 1px solid gray; }"_s.arg(Look::PanelBack.name()));
        }
        const int seconds = DM ? DM->lockWaitSeconds() : 5;
        m_label->setText(!saying().isEmpty()
                             ? saying()
                             : u"저장하는 중입니다. 잠시만 기다리세요.\n다른 사용자가 같은 자료를 저장하고 있으면 최대 %1초까지 기다립니다."_s
                                   .arg(seconds));
        m_label->adjustSize();
        const QWidget* over = QApplication::activeWindow();
        const QRect area = over ? over->frameGeometry()
                                : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                                    : QRect(0, 0, 800, 600));
        m_label->move(area.center() - m_label->rect().center());
        m_label->show();
    }
    // Qt stacks override cursors, so one is taken off only if this object put it on; an extra
    // restore would remove another's.
    void end() {
        if (m_cursor)
            QGuiApplication::restoreOverrideCursor();
        m_cursor = false;
        if (m_label)
            m_label->hide();
    }

    QPointer<QLabel> m_label;
    bool m_cursor = false;
};

} // namespace

// The text replaced is kept, so nested Sayings give it back in reverse order.
WaitNotice::Saying::Saying(const QString& text) : m_before(std::exchange(saying(), text)) {}

WaitNotice::Saying::~Saying() { saying() = m_before; }

WaitNotice::Pace::Pace(const QString& text) : m_text(text) {
    m_total.start();
    m_slice.start();
}

WaitNotice::Pace::~Pace() {
    if (m_told)
        TDM::showWaiting(-1);
}

bool WaitNotice::Pace::ending() { return Termination::ending(); }

void WaitNotice::Pace::breathe() {
    {
        const Saying saying(m_text);
        TDM::showWaiting(m_total.elapsed());
    }
    m_told = true;
    EventPump::run();
    // Restarted after the events have run, so the time spent painting does not count toward the
    // next slice.
    m_slice.restart();
}

void WaitNotice::install() {
    static Notice notice;
    TDM::onWaiting([](qint64 ms) { notice.show(ms); });
    Report::onWaiting([](qint64 ms) {
        const Saying printing(u"인쇄하는 중입니다. 잠시만 기다리세요."_s);
        notice.show(ms);
    });
}
