// Every date input of every registered screen (days, days with a time, months and years), with
// every other input of its page filled: the date emptied by a letter typed over it, by Delete, by
// the edit's own menu (삭제, 잘라내기), by an input method's composition over it or by a
// middle-button paste of nothing, or given a value that is no date, then entered again and typed
// over with another day. Whatever happens to the date, what was typed into the other inputs stays;
// only what the screen derives from the date itself (the weekday, the day's next number) follows it.
#include "ScreenOpening.h"
#include "support/Watchdog.h"

#include "common/base/MaskEdit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>

#include <exception>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using ScreenOpening::addMode;
using ScreenOpening::bringPageForward;
using ScreenOpening::inputsOf;
using ScreenOpening::textOf;
using ScreenOpening::typable;

namespace {

// A date input's kinds, each with its day, the digits of another day typed over it, and the
// digits of a value that is no date.
struct DateKind {
    MaskEdit::Kind kind;
    QString day, other, wrong;
};
const DateKind Kinds[] = {
    {MaskEdit::Date, u"2026-11-30"_s, u"20261209"_s, u"20261139"_s},
    {MaskEdit::DateTime, u"2026-11-30 10:00"_s, u"202612091000"_s, u"202611391000"_s},
    {MaskEdit::YearMonth, u"2026-11"_s, u"202612"_s, u"202613"_s},
    {MaskEdit::Year, u"2026"_s, u"2027"_s, u"0000"_s},
};
const DateKind* kindOf(const MaskEdit* m) {
    for (const DateKind& k : Kinds)
        if (k.kind == m->kind())
            return &k;
    return nullptr;
}

// Every input of the page but `date` filled: masked ones with a whole value, the others with a
// code no row has, the memos with a note.
void fillOthersThanDate(const QWidget* page, const MaskEdit* date) {
    const QList<QPointer<QWidget>> inputs = inputsOf(page);
    for (const QPointer<QWidget>& w : inputs)
        if (auto* m = qobject_cast<MaskEdit*>(w.data()); m && m != date) {
            const DateKind* k = kindOf(m);
            m->setMaskText(k ? k->day : m->kind() == MaskEdit::TimeSec ? u"01:01:01"_s : u"01:01"_s);
        }
    for (const QPointer<QWidget>& w : inputs) {
        if (!w || qobject_cast<MaskEdit*>(w.data()))
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w.data()))
            e->setText(e->inputMask().isEmpty() ? u"ZQ9"_s : u"1"_s);
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w.data()))
            p->setPlainText(u"적어 둔 메모"_s);
        else if (auto* t = qobject_cast<QTextEdit*>(w.data()))
            t->setPlainText(u"적어 둔 메모"_s);
    }
}

// The roads by which a user empties a date (or gives it a value that is no date).
const QStringList Ways{u"a letter"_s,       u"Delete"_s,          u"a wrong value"_s,
                       u"the menu's 삭제"_s, u"the menu's 잘라내기"_s, u"a composition"_s,
                       u"a middle-button paste of nothing"_s};

// The edit's own menu, opened as a right click opens it, and its item with Qt's text `item`
// (translated as the program shows it) chosen.
void chooseFromMenu(QLineEdit* edit, const char* item) {
    const QPoint at = edit->rect().center();
    QContextMenuEvent ask(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
    QApplication::sendEvent(edit, &ask);
    const QList<QMenu*> menus = edit->findChildren<QMenu*>();
    ASSERT_FALSE(menus.isEmpty()) << "no menu on " << edit->objectName().toStdString();
    QMenu* menu = menus.last();
    const QString text = QCoreApplication::translate("QLineEdit", item);
    QAction* chosen = nullptr;
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && a->text().section(u'\t', 0, 0) == text)
            chosen = a;
    ASSERT_TRUE(chosen && chosen->isEnabled()) << item << " on " << edit->objectName().toStdString();
    chosen->trigger();
    menu->close();
    TestSupport::processEvents();
}

// The way a user empties the selected date.
void empty(MaskEdit* date, const QString& way, const QString& wrong) {
    if (way == u"a letter"_s) {
        QTest::keyClick(date, Qt::Key_A);
    } else if (way == u"Delete"_s) {
        QTest::keyClick(date, Qt::Key_Delete);
    } else if (way == u"a wrong value"_s) {
        QTest::keyClicks(date, wrong);
    } else if (way == u"the menu's 삭제"_s) {
        chooseFromMenu(date, "Delete");
    } else if (way == u"the menu's 잘라내기"_s) {
        chooseFromMenu(date, "Cu&t");
    } else if (way == u"a composition"_s) {
        // The Korean input method on: the key "a" starts the syllable "ㅁ" over the selection,
        // which the edit's mask then refuses when the input method commits it.
        QInputMethodEvent composing(u"ㅁ"_s, {});
        QApplication::sendEvent(date, &composing);
        QInputMethodEvent committed;
        committed.setCommitString(u"ㅁ"_s);
        QApplication::sendEvent(date, &committed);
    } else if (way == u"a middle-button paste of nothing"_s) {
        if (QGuiApplication::clipboard()->supportsSelection())
            QGuiApplication::clipboard()->setText(QString(), QClipboard::Selection);
        QTest::mouseClick(date, Qt::MiddleButton, {}, date->rect().center());
    }
}

struct DateSnapshot {
    QList<QPointer<QWidget>> inputs;
    QStringList texts;
};

DateSnapshot dateSnapshot(const QWidget* page, const QWidget* leftOut) {
    DateSnapshot s;
    for (const QPointer<QWidget>& w : inputsOf(page))
        if (w != leftOut) {
            s.inputs << w;
            s.texts << textOf(w);
        }
    return s;
}

// The inputs whose text differs from the snapshot's (those in `derived` aside).
QStringList changedSince(const DateSnapshot& before, const QList<QWidget*>& derived = {}) {
    QStringList out;
    for (int i = 0; i < before.inputs.size(); ++i) {
        const QPointer<QWidget>& w = before.inputs.at(i);
        if (!w)
            out << u"an input closed"_s;
        else if (!derived.contains(w.data()) && textOf(w) != before.texts.at(i))
            out << w->objectName() + u": \""_s + before.texts.at(i) + u"\" became \""_s + textOf(w) + u'"';
    }
    return out;
}

class DateEntrySweep : public ScreenOpening::SweepFixture {
protected:
    // Every date input of every part-th screen: the way each one is emptied and typed over.
    void sweep(int part, int parts) {
        TestSupport::Watchdog watchdog(60s);
        QStringList faults;
        int swept = 0;
        eachScreen(part, parts, watchdog, [&](const QString& c, const QPointer<QWidget>& screen) {
            QList<QPointer<MaskEdit>> dates;
            for (MaskEdit* m : screen->findChildren<MaskEdit*>())
                if (kindOf(m) && m->isEnabled() && !m->isReadOnly())
                    dates << m;
            for (const QPointer<MaskEdit>& date : dates) {
                if (!screen || !date)
                    break;
                const QString where = c + u" "_s + date->objectName();
                watchdog.step(where);
                try {
                    QWidget* page = bringPageForward(date, screen);
                    if (!typable(date, page))
                        continue;
                    addMode(page);
                    ++swept;
                    for (const QString& way : Ways) {
                        const QStringList lost = emptyAndTypeOver(page, date, way);
                        for (const QString& l : lost)
                            faults << where + u" emptied by "_s + way + u": "_s + l;
                        if (!screen || !date)
                            break;
                    }
                } catch (const std::exception& e) {
                    faults << where + u": threw "_s + QString::fromUtf8(e.what());
                }
            }
        });
        EXPECT_GT(swept, 0);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u"\n"_s).toStdString();
    }

    // The date given its day and every other input filled; the date emptied the given way,
    // entered again (a blank date may take today then) and another day typed over it. The inputs
    // that lost what they held.
    QStringList emptyAndTypeOver(QWidget* page, MaskEdit* date, const QString& way) {
        const DateKind& k = *kindOf(date);
        date->setMaskText(k.day);
        fillOthersThanDate(page, date);
        // What the screen derives from the date (a weekday, a code of the day): the inputs that
        // follow the date when the other day is put in as one that starts nothing over.
        const DateSnapshot filled = dateSnapshot(page, date);
        date->keepRefused();
        date->setMaskText(k.other);
        QList<QWidget*> derived;
        for (int i = 0; i < filled.inputs.size(); ++i)
            if (filled.inputs.at(i) && textOf(filled.inputs.at(i)) != filled.texts.at(i))
                derived << filled.inputs.at(i).data();
        date->keepRefused();
        date->setMaskText(k.day);
        const DateSnapshot before = dateSnapshot(page, date);

        QPointer<MaskEdit> guard = date;
        date->setFocus();
        date->selectAll();
        empty(date, way, k.wrong);
        // A road that leaves the date as it was (a paste of nothing changes no text) changes
        // nothing else either; the day typed over it then is the user's new day.
        if (guard && date->maskText() == k.day) {
            TestSupport::processEvents();
            return changedSince(before);
        }
        if (guard) {
            // Entered again, as the focus comes to it.
            QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
            QApplication::sendEvent(date, &in);
        }
        if (guard) {
            date->home(false);
            QTest::keyClicks(date, k.other);
        }
        if (guard)
            QTest::keyClick(date, Qt::Key_Return);
        TestSupport::processEvents();
        return changedSince(before, derived);
    }
};

} // namespace

TEST_F(DateEntrySweep, EveryDateEmptiedAndTypedOverKeepsTheOtherInputs_1) { sweep(0, 3); }
TEST_F(DateEntrySweep, EveryDateEmptiedAndTypedOverKeepsTheOtherInputs_2) { sweep(1, 3); }
TEST_F(DateEntrySweep, EveryDateEmptiedAndTypedOverKeepsTheOtherInputs_3) { sweep(2, 3); }
