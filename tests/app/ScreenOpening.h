#pragma once
// Opening a registered screen as the program opens it: through its menu item's opener in the
// real main window, the module-switch screen behind its administrator login, and a screen no
// menu item names by its class name.
#include "support/Watchdog.h"
#include "support/ZovekFixture.h"

#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "shell/ActionTable.h"
#include "shell/AdminLogin.h"
#include "shell/AdminLoginDialog.h"
#include "shell/ClientMode.h"
#include "shell/UZOVEK.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QString>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>

namespace ScreenOpening {

inline QString openerOf(const QString& className) {
    for (const ActionTable::Action& a : ActionTable::actions())
        if (className == QLatin1String(a.screen))
            return QString::fromLatin1(a.id);
    return {};
}

// Opens a screen that is not modal; the open instance (nullptr when it did not open).
inline QWidget* open(TZOVEK_F& window, const QString& className) {
    const QString opener = openerOf(className);
    if (className == QLatin1String("TMnuCtrl_F")) {
        AdminLogin::AdminLoginDialog* login = AdminLogin::open(AdminLogin::Kind::MenuControl);
        QTest::keyClicks(login->Edit1, QStringLiteral("maplecow"));
        QTest::keyClicks(login->Edit2, QStringLiteral("tusob"));
        QTest::mouseClick(login->OKBtn, Qt::LeftButton);
    } else if (!opener.isEmpty()) {
        window.perform(opener);
    } else {
        Screens::showOrCreate(className);
    }
    return Screens::find(className);
}

// True when the widget sits inside a combo box, a spin box or a list of the page: part of another
// control, not an input of its own.
inline bool insideOtherControl(const QWidget* w, const QWidget* page) {
    for (const QWidget* p = w->parentWidget(); p && p != page; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

inline QString captionOf(const QAbstractButton* b) { return b->text().remove(u'&').trimmed(); }

inline bool typable(const QWidget* w, const QWidget* page) {
    return w->isVisibleTo(page->window()) && w->isEnabled() && !insideOtherControl(w, page);
}

// The inputs of a page the user types into: edits, masked edits and memos.
inline QList<QPointer<QWidget>> inputsOf(const QWidget* page) {
    QList<QPointer<QWidget>> out;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        auto* e = qobject_cast<QLineEdit*>(w);
        auto* plain = qobject_cast<QPlainTextEdit*>(w);
        auto* rich = qobject_cast<QTextEdit*>(w);
        const bool input = (e && !e->isReadOnly() && e->echoMode() == QLineEdit::Normal) ||
                           (plain && !plain->isReadOnly()) || (rich && !rich->isReadOnly());
        if (input && typable(w, page))
            out << w;
    }
    return out;
}

inline QString textOf(const QWidget* w) {
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return p->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return t->toPlainText();
    if (auto* m = qobject_cast<const MaskEdit*>(w))
        return m->maskText();
    return qobject_cast<const QLineEdit*>(w)->text();
}

// The page's "추가" mode, where it has one (a "추가" beside a "수정" or a "확인"); true when chosen.
inline bool addMode(QWidget* page) {
    for (QAbstractButton* b : page->findChildren<QAbstractButton*>())
        if (captionOf(b) == QStringLiteral("추가") && b->isEnabled() && b->isVisibleTo(page->window())) {
            for (QAbstractButton* s : b->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
                if (captionOf(s) == QStringLiteral("수정") || captionOf(s) == QStringLiteral("확인")) {
                    b->click();
                    TestSupport::processEvents();
                    return true;
                }
        }
    return false;
}

// The page a control stands on (every page control around it turned to it), or the screen.
// The button that lists the rows on a page: its "조회", else its "확인".
inline QAbstractButton* queryButtonOf(QWidget* page) {
    for (const QString& caption : {QStringLiteral("조회"), QStringLiteral("확인")})
        for (QAbstractButton* q : page->findChildren<QAbstractButton*>())
            if (captionOf(q) == caption && q->isEnabled())
                return q;
    return nullptr;
}

inline QWidget* bringPageForward(QWidget* w, QWidget* screen) {
    QWidget* page = screen;
    for (QWidget* p = w; p && p != screen; p = p->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget());
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (!tabs)
            continue;
        tabs->setCurrentWidget(p);
        if (page == screen)
            page = p; // the innermost page holds the control's own inputs
    }
    return page;
}

// The real main window, maximised, with no public address looked up; every screen closed after.
class ProgramFixture : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        ClientMode::setHttpGetter([](const QUrl&, int, QString*) { return false; });
        m_window = std::make_unique<TZOVEK_F>();
        m_window->showMaximized();
        ASSERT_TRUE(TestSupport::settle());
    }
    void TearDown() override {
        Screens::closeAll();
        m_window.reset();
        ClientMode::setHttpGetter({});
        ZovekFixture::TearDown();
    }
    std::unique_ptr<TZOVEK_F> m_window;
};

// A sweep over the registered screens: an operator with every right, so that the approval pages'
// buttons can be pressed too, and each screen opened as the program does, a modal one shown as a
// window of its own so that its buttons can be pressed.
class SweepFixture : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        Session::setCurrentOperator({QStringLiteral("tester"), QStringLiteral("1"), {}});
        Session::setActionCheck({});
    }
    void TearDown() override {
        Session::clearCurrentOperator();
        m_modal.reset();
        ProgramFixture::TearDown();
    }
    QWidget* open(const QString& className) {
        if (Screens::kindOf(className) == Screens::WindowKind::Modal) {
            m_modal.reset(Screens::create(className));
            if (m_modal)
                m_modal->show();
            return m_modal.get();
        }
        return ScreenOpening::open(*m_window, className);
    }
    void closeAll() {
        m_modal.reset();
        Screens::closeAll();
        TestSupport::processEvents();
    }
    // Every part-th registered screen (the part of `parts`, so that a sweep is split into tests
    // that none runs long) opened, its clocks, alarms and refreshes stopped so that what happens
    // is what the sweep does, handed to `act` with its class name, and closed after.
    void eachScreen(int part, int parts, TestSupport::Watchdog& watchdog,
                    const std::function<void(const QString& className, const QPointer<QWidget>& screen)>& act) {
        const QStringList classes = Screens::registeredClasses();
        for (int i = part; i < classes.size(); i += parts) {
            const QString c = classes.at(i);
            watchdog.step(QStringLiteral("opening ") + c);
            const QPointer<QWidget> screen = open(c);
            if (screen) {
                for (QTimer* t : screen->findChildren<QTimer*>())
                    t->stop();
                act(c, screen);
            }
            closeAll();
        }
    }
    // Every registered screen (those of one half of the list, 0 or 1, so that a sweep is split
    // in two that neither runs long; -1 every one), opened, and each of its buttons that `pick`
    // takes: its page brought forward and `act` run there with "<class> <button>" and the screen.
    // A throw is said through `threw`. The screen is closed after its buttons.
    using ButtonAct =
        std::function<void(const QString& where, QAbstractButton* button, QWidget* page, QWidget* screen)>;
    void eachButton(int half, const std::function<bool(const QWidget* screen, const QAbstractButton*)>& pick,
                    const ButtonAct& act, const std::function<void(const QString&)>& threw) {
        TestSupport::Watchdog watchdog(std::chrono::seconds(60));
        const QStringList classes = Screens::registeredClasses();
        for (int i = 0; i < classes.size(); ++i) {
            if (half >= 0 && i % 2 != half)
                continue;
            const QString c = classes.at(i);
            watchdog.step(QStringLiteral("opening ") + c);
            QPointer<QWidget> screen = open(c);
            QList<QPointer<QAbstractButton>> picked;
            if (screen)
                for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
                    if (pick(screen, b))
                        picked << b;
            for (const QPointer<QAbstractButton>& b : picked) {
                if (!screen || !b)
                    break;
                const QString where = c + QLatin1Char(' ') + b->objectName();
                watchdog.step(where);
                QWidget* page = bringPageForward(b, screen);
                try {
                    act(where, b, page, screen);
                } catch (const std::exception& e) {
                    threw(where + QStringLiteral(": threw ") + QString::fromUtf8(e.what()));
                }
            }
            closeAll();
        }
    }
    std::unique_ptr<QWidget> m_modal;
};

} // namespace ScreenOpening
