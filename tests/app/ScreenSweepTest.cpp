// Every registered screen, opened as the program opens it, swept for the faults that hide
// behind buttons seldom pressed: no opening runs an empty statement, no "커셔이동" walks for
// ever, in any mode or before one is chosen, and no delete that finds nothing passes for done.
// The sweeps find their buttons by caption, so a screen added later is swept without a new test.
#include "ScreenOpening.h"
#include "support/Hostile.h"
#include "support/Watchdog.h"

#include "common/cause/CauseAnalysis.h"
#include "common/cause/CauseAnalysisPanel.h"
#include "common/base/MaskEdit.h"
#include "common/base/Memo.h"
#include "common/base/Session.h"
#include "common/base/TypingLimit.h"
#include "common/registration/LookupDialog.h"
#include "core/DM.h"
#include "core/Schema.h"
#include "platform/StrictReading.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

#include <exception>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using ScreenOpening::bringPageForward;
using ScreenOpening::captionOf;

using ScreenOpening::insideOtherControl;

namespace {


// Held as guarded pointers: a press may close or rebuild what holds the others.
QList<QPointer<QAbstractButton>> captioned(const QWidget* root, const QString& caption) {
    QList<QPointer<QAbstractButton>> out;
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
        if (captionOf(b) == caption)
            out << b;
    return out;
}

// A button captioned `caption` beside `b` (the same parent), or nullptr.
QAbstractButton* sibling(const QAbstractButton* b, const QString& caption) {
    if (!b->parentWidget())
        return nullptr;
    for (QAbstractButton* s : b->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (s != b && captionOf(s) == caption)
            return s;
    return nullptr;
}

// A mode button ("추가", "수정" or "확인", "삭제") stands beside an "추가".
bool isModeButton(const QAbstractButton* b) {
    static const QStringList modes{u"추가"_s, u"수정"_s, u"확인"_s, u"삭제"_s};
    return modes.contains(captionOf(b)) && (captionOf(b) == u"추가"_s || sibling(b, u"추가"_s));
}

QList<QLineEdit*> editsOf(const QWidget* page) {
    QList<QLineEdit*> out;
    for (QLineEdit* e : page->findChildren<QLineEdit*>())
        if (e->isVisibleTo(page->window()) && e->isEnabled() && !e->isReadOnly() && !insideOtherControl(e, page))
            out << e;
    return out;
}

QList<QWidget*> memosOf(const QWidget* page) {
    QList<QWidget*> out;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        auto* plain = qobject_cast<QPlainTextEdit*>(w);
        auto* rich = qobject_cast<QTextEdit*>(w);
        if ((plain && !plain->isReadOnly()) || (rich && !rich->isReadOnly()))
            if (w->isVisibleTo(page->window()) && w->isEnabled())
                out << w;
    }
    return out;
}

QString inputTextOf(const QWidget* w) {
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return p->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return t->toPlainText();
    return InputText(w);
}

// Inputs naming what no row holds: a day, a time and a year without rows, a code no row has (in
// letters, or in digits for the inputs that take a number), and a memo. Dates first, as a
// completed date empties the other inputs on some screens.
void fillWithNothingStored(const QWidget* page, const QString& code = QStringLiteral("ZQ9")) {
    const QList<QLineEdit*> edits = editsOf(page);
    for (QLineEdit* e : edits) {
        auto* m = qobject_cast<MaskEdit*>(e);
        if (!m)
            continue;
        switch (m->kind()) {
        case MaskEdit::Date: m->setMaskText(u"2001-01-01"_s); break;
        case MaskEdit::Time: m->setMaskText(u"01:01"_s); break;
        case MaskEdit::TimeSec: m->setMaskText(u"01:01:01"_s); break;
        case MaskEdit::DateTime: m->setMaskText(u"2001-01-01 01:01"_s); break;
        case MaskEdit::Year: m->setMaskText(u"2001"_s); break;
        case MaskEdit::YearMonth: m->setMaskText(u"2001-01"_s); break;
        }
    }
    for (QLineEdit* e : edits)
        if (!qobject_cast<MaskEdit*>(e) && e->echoMode() == QLineEdit::Normal)
            e->setText(code);
    for (QWidget* w : memosOf(page)) {
        if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            p->setPlainText(u"적어 둔 메모"_s);
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            t->setPlainText(u"적어 둔 메모"_s);
    }
}

struct Snapshot {
    QList<QPointer<QWidget>> inputs;
    QStringList texts;
};

Snapshot snapshot(const QWidget* page) {
    Snapshot s;
    for (QLineEdit* e : editsOf(page))
        s.inputs << QPointer<QWidget>(e);
    for (QWidget* w : memosOf(page))
        s.inputs << QPointer<QWidget>(w);
    for (const QPointer<QWidget>& w : s.inputs)
        s.texts << inputTextOf(w);
    return s;
}

// The inputs a press changed, one line each.
QStringList changedInputs(const Snapshot& before) {
    QStringList out;
    for (int i = 0; i < before.inputs.size(); ++i) {
        const QPointer<QWidget>& w = before.inputs.at(i);
        if (w && inputTextOf(w) != before.texts.at(i))
            out << w->objectName() + u": \""_s + before.texts.at(i) + u"\" became \""_s + inputTextOf(w) +
                       u'"';
    }
    return out;
}

class ScreenSweep : public ScreenOpening::SweepFixture {
protected:
    // Opens every registered screen in turn, each step under the watchdog, and hands it to
    // `sweep`; the faults it found, one line each.
    // With `parts`, only every parts-th screen from the `part`-th on, so that a long sweep is
    // shared by several tests.
    using Sweep = std::function<void(const QString& className, QWidget* screen, QStringList* faults)>;
    QStringList sweepEveryScreen(const Sweep& sweep, int part = 0, int parts = 1) {
        m_watchdog = std::make_unique<TestSupport::Watchdog>(30s);
        QStringList faults;
        const QStringList classes = Screens::registeredClasses();
        for (int i = part; i < classes.size(); i += parts) {
            const QString& c = classes.at(i);
            step(u"opening "_s + c);
            QPointer<QWidget> screen = open(c);
            if (screen)
                sweep(c, screen, &faults);
            closeAll();
        }
        m_watchdog.reset();
        return faults;
    }
    void step(const QString& what) { m_watchdog->step(what); }
    void editsTakeWhatTheProgramWrites(int part, int parts);
    void lookupSlotsWriteTheChosenRow(int part, int parts);

    // Presses a button as a click does; what escapes the handler is a fault of its own.
    QString press(QAbstractButton* b) {
        try {
            b->click();
        } catch (const std::exception& e) {
            return u"threw: "_s + QString::fromUtf8(e.what());
        }
        return {};
    }

    std::unique_ptr<TestSupport::Watchdog> m_watchdog; // while a sweep runs
};

// No screen runs an empty statement while it opens (Qt says "QSqlQuery::prepare: empty query").
QStringList g_sqlWarnings;
QtMessageHandler g_previousHandler = nullptr;
void catchSqlWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(u"QSqlQuery::"_s))
        g_sqlWarnings << message;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

TEST_F(ScreenSweep, NoScreenRunsAnEmptyStatementWhenItOpens) {
    g_sqlWarnings.clear();
    g_previousHandler = qInstallMessageHandler(catchSqlWarnings);
    const QStringList faults = sweepEveryScreen([](const QString& c, QWidget*, QStringList* found) {
        TestSupport::settle(); // what the screen runs once open has run
        for (const QString& w : std::as_const(g_sqlWarnings))
            *found << c + u": "_s + w;
        g_sqlWarnings.clear();
    });
    qInstallMessageHandler(g_previousHandler);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u"\n"_s).toStdString();
}

// "커셔이동" (and the hidden buttons of that name the lookups press) moves a list's cursor to a
// typed code: before a mode is chosen, in every mode, with the inputs empty and with a code no
// row has, every such walk ends.
TEST_F(ScreenSweep, EveryCursorMoveEndsInEveryMode) {
    int pressed = 0;
    const QStringList faults = sweepEveryScreen([&](const QString& c, QWidget* opened, QStringList* found) {
        QPointer<QWidget> screen = opened;
        const QList<QPointer<QAbstractButton>> moves = captioned(screen, u"커셔이동"_s);
        if (moves.isEmpty())
            return;
        // No mode first, then each mode button of each page in turn.
        QList<QPointer<QAbstractButton>> modes{nullptr};
        for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
            if (isModeButton(b))
                modes << QPointer<QAbstractButton>(b);
        for (const QPointer<QAbstractButton>& mode : modes) {
            if (mode) {
                bringPageForward(mode, screen);
                step(c + u": mode "_s + captionOf(mode));
                if (const QString f = press(mode); !f.isEmpty())
                    *found << c + u" "_s + mode->objectName() + u": "_s + f;
            }
            for (const QPointer<QAbstractButton>& move : moves) {
                if (!screen)
                    return;
                if (!move)
                    continue;
                const QString where =
                    c + u": "_s + (mode ? captionOf(mode) : u"no mode"_s) + u", "_s + move->objectName();
                QWidget* page = bringPageForward(move, screen);
                for (bool typed : {false, true}) {
                    if (typed)
                        fillWithNothingStored(page);
                    step(where + (typed ? u" with a code"_s : u""_s));
                    if (const QString f = press(move); !f.isEmpty())
                        *found << where + u": "_s + f;
                    ++pressed;
                }
            }
        }
    });
    EXPECT_GT(pressed, 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u"\n"_s).toStdString();
}

// What a press said after `from`: empty when every question answered Yes was followed by a box
// that is no question, else that question.
QString questionLeftUnanswered(const Dialogs::ScriptedDialogs& dialogs, qsizetype from) {
    QString waiting;
    for (qsizetype r = from; r < dialogs.records.size(); ++r) {
        const auto& rec = dialogs.records.at(r);
        if (rec.kind != u"message"_s)
            continue;
        waiting = (rec.box.buttons & Dialogs::Yes) && rec.answer == Dialogs::Yes ? rec.box.text : QString();
    }
    return waiting;
}

// Every "삭제" of every screen, with inputs that name no stored row: a delete mode followed by its
// "저장", or a delete button pressed at once. A question answered Yes is always followed by a box
// that says what happened, and nothing typed is lost.
TEST_F(ScreenSweep, EveryDeleteThatFindsNothingSaysSoAndKeepsTheInputs) {
    int swept = 0;
    const QStringList faults = sweepEveryScreen([&](const QString& c, QWidget* opened, QStringList* found) {
        QPointer<QWidget> screen = opened;
        for (const QPointer<QAbstractButton>& del : captioned(screen, u"삭제"_s))
            for (const QString& code : {u"ZQ9"_s, u"9999"_s}) {
                if (!screen || !del)
                    return;
                const QString where = c + u" "_s + del->objectName() + u" "_s + code;
                step(where);
                QWidget* page = bringPageForward(del, screen);
                QAbstractButton* save = nullptr;
                if (isModeButton(del)) {
                    // A mode that deletes the chosen line at once says so when there is none.
                    const qsizetype asked = dialogs().records.size();
                    if (const QString f = press(del); !f.isEmpty()) {
                        *found << where + u": "_s + f;
                        continue;
                    }
                    if (const QString q = questionLeftUnanswered(dialogs(), asked); !q.isEmpty())
                        *found << where + u": \""_s + q + u"\" answered Yes, then nothing was said"_s;
                    save = sibling(del, u"저장"_s);
                    if (!save)
                        save = captioned(page, u"저장"_s).value(0);
                    if (!save)
                        continue;
                } else if (!del->isEnabled()) {
                    // A delete that "취소" arms (the picture panels, the approval pages).
                    if (QAbstractButton* cancel = sibling(del, u"취소"_s))
                        press(cancel);
                }
                fillWithNothingStored(page, code);
                const Snapshot before = snapshot(page);
                const qsizetype boxes = dialogs().records.size();
                ++swept;
                if (const QString f = press(save ? save : del.data()); !f.isEmpty()) {
                    *found << where + u": "_s + f;
                    continue;
                }
                if (const QString asked = questionLeftUnanswered(dialogs(), boxes); !asked.isEmpty())
                    *found << where + u": \""_s + asked + u"\" answered Yes, then nothing was said"_s;
                for (const QString& changed : changedInputs(before))
                    *found << where + u": "_s + changed;
            }
    });
    EXPECT_GT(swept, 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u"\n"_s).toStdString();
}

// Every cause-analysis panel: "저장" before a mode is chosen says that "추가" or "수정" comes
// first, and the cause, the countermeasure and the inputs typed stay.
TEST_F(ScreenSweep, EveryCausePanelKeepsWhatWasTypedWithoutAMode) {
    int panels = 0;
    const QStringList faults = sweepEveryScreen([&](const QString& c, QWidget* screen, QStringList* found) {
        for (CauseAnalysisPanel* panel : screen->findChildren<CauseAnalysisPanel*>()) {
            ++panels;
            step(c + u" cause panel"_s);
            QWidget* page = bringPageForward(panel, screen);
            fillWithNothingStored(page);
            const Snapshot before = snapshot(page);
            dialogs().clear();
            if (const QString f = press(panel->findChild<QAbstractButton*>(u"BtnSAVE"_s)); !f.isEmpty())
                *found << c + u": "_s + f;
            if (dialogs().texts() != QStringList{u"먼저 추가,수정버튼중 하나를 선택하세요!"_s})
                *found << c + u": said "_s + dialogs().texts().join(u" | "_s);
            for (const QString& changed : changedInputs(before))
                *found << c + u": "_s + changed;
        }
    });
    EXPECT_GE(panels, 6);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u"\n"_s).toStdString();
}

// ---- values the program writes pass whole ---------------------------------------------------

const QString Smile = u"\U0001F600"_s; // one character, two UTF-16 units

// A text longer than any typing limit of the edit: digits (what the number edits take), a Korean
// syllable and a character outside the basic plane.
QString longerThan(int limit) {
    return u"1234567890"_s.repeated(qMax(limit, 20) / 10 + 1) + u"가"_s + Smile;
}

bool halvesACharacter(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && (i + 1 == text.size() || !text[i + 1].isLowSurrogate()))
            return true;
        if (text[i].isLowSurrogate() && (i == 0 || !text[i - 1].isHighSurrogate()))
            return true;
    }
    return false;
}

QString nameOf(const QLineEdit* e) {
    if (!e->objectName().isEmpty())
        return e->objectName();
    return e->parentWidget() ? e->parentWidget()->objectName() + u"'s edit"_s : u"(no name)"_s;
}

// Every edit of every screen but the masked ones (their mask is their bound): no limit of Qt's,
// which would cut a text the program sets; a text past the typing limit (a code of its column's
// full width, a price of ten million won, a posted line, a fetched row) reads back whole; typing
// and pasting stop at the limit and never halve a character. A screen added later is swept too.
// Shared by two tests over every other screen.
void ScreenSweep::editsTakeWhatTheProgramWrites(int part, int parts) {
    int limited = 0;
    const QStringList faults = sweepEveryScreen([&](const QString& c, QWidget* opened, QStringList* found) {
        QPointer<QWidget> screen = opened;
        QList<QPointer<QLineEdit>> edits;
        for (QLineEdit* e : screen->findChildren<QLineEdit*>())
            if (!qobject_cast<MaskEdit*>(e) && e->inputMask().isEmpty() && e->echoMode() == QLineEdit::Normal)
                edits << e;
        for (const QPointer<QLineEdit>& e : edits) {
            if (!screen || !e)
                return;
            const QString where = c + u" "_s + nameOf(e);
            step(where);
            if (e->maxLength() != 32767)
                *found << where + u": cuts what the program sets at "_s + QString::number(e->maxLength());
            const int limit = TypingLimit::of(e);
            const QString value = longerThan(limit);
            try {
                e->setText(value);
                // Cut: what reads back is a part of the start of what was set. (A screen's own
                // handling may clear, reformat or recompute the edit; that is no cut.)
                if (e && !e->text().isEmpty() && e->text() != value && value.startsWith(e->text()))
                    *found << where + u": set \""_s + value + u"\", reads \""_s + e->text() + u'"';
                if (!e || limit <= 0 || e->isReadOnly() || !e->isEnabled())
                    continue;
                ++limited;
                bringPageForward(e, screen);
                if (!e->isVisibleTo(screen->window()))
                    continue;
                for (const QString& typed : {QString(limit + 3, u'7'), Smile.repeated(limit + 2)}) {
                    e->clear();
                    e->setFocus();
                    if (typed.startsWith(u'7')) {
                        QTest::keyClicks(e, typed);
                    } else {
                        QApplication::clipboard()->setText(typed);
                        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
                    }
                    if (!e)
                        break;
                    if (Strict::characters(e->text()) > limit || halvesACharacter(e->text()))
                        *found << where + u": limit "_s + QString::number(limit) + u", typed into \""_s + e->text() +
                                      u'"';
                }
            } catch (const std::exception& ex) {
                *found << where + u": threw: "_s + QString::fromUtf8(ex.what());
            }
        }
    }, part, parts);
    EXPECT_GT(limited, 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u"\n"_s).toStdString();
}

TEST_F(ScreenSweep, EveryEditTakesWhatTheProgramWritesWholeAndTypingStopsAtItsLimit_1) {
    editsTakeWhatTheProgramWrites(0, 2);
}
TEST_F(ScreenSweep, EveryEditTakesWhatTheProgramWritesWholeAndTypingStopsAtItsLimit_2) {
    editsTakeWhatTheProgramWrites(1, 2);
}

// ---- pasted text reaches no input in part ----------------------------------------------------

// Every "추가" of the screen pressed, so that its inputs take keys (before a mode is chosen they
// refuse them and would hold nothing to check).
void chooseAddModes(QWidget* screen) {
    for (const QPointer<QAbstractButton>& add : captioned(screen, u"추가"_s))
        if (add && add->isEnabled()) {
            bringPageForward(add, screen);
            add->click();
        }
}

QString shown(const QString& text) { return text.size() > 60 ? text.left(60) + u"…"_s : text; }

// What is wrong with what an input holds after `pasted` went into it empty: a character in part,
// a lone half, a "?" (Hostile::cutFault); more than its bound lets in; more than a line edit holds.
QString heldFault(const QString& pasted, const QString& held, const WholeCharacters::Bound& bound) {
    if (const QString f = Hostile::cutFault(pasted, held); !f.isEmpty())
        return f + u" in \""_s + shown(held) + u'"';
    const qint64 measure = bound.count == WholeCharacters::Count::Characters
                               ? Hostile::characters(held)
                               : CauseAnalysis::AnsiLength(held); // counted per character
    if (bound.most > 0 && measure > bound.most)
        return u"holds %1 past its limit %2"_s.arg(measure).arg(bound.most);
    if (bound.codePoints > 0 && Strict::characters(held) > bound.codePoints)
        return u"holds %1 code points past its column's %2"_s.arg(Strict::characters(held)).arg(bound.codePoints);
    return {};
}

class PastedSweep : public ScreenSweep {
protected:
    void paste(QWidget* input, const QString& text) {
        input->setFocus();
        QApplication::clipboard()->setText(text);
        QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    }

    // Every edit of every screen (masks, combo boxes' and password edits included) takes each text
    // pasted whole or in whole characters, bounded by its limit; an edit without one by what an
    // edit holds at most.
    void pasteIntoEveryEdit(const QList<Hostile::Pasted>& texts, int part = 0, int parts = 1) {
        int pasted = 0;
        const QStringList faults = sweepEveryScreen([&](const QString& c, QWidget* opened, QStringList* found) {
            QPointer<QWidget> screen = opened;
            chooseAddModes(screen);
            QList<QPointer<QLineEdit>> edits;
            for (QLineEdit* e : screen->findChildren<QLineEdit*>())
                if (!qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
                    edits << e;
            for (const QPointer<QLineEdit>& e : edits)
                for (const Hostile::Pasted& p : texts) {
                    if (!screen || !e || e->isReadOnly() || !e->isEnabled())
                        break;
                    const QString where = c + u" "_s + nameOf(e) + u" "_s + QString::fromLatin1(p.what);
                    step(where);
                    bringPageForward(e, screen);
                    if (!e->isVisibleTo(screen->window()))
                        break;
                    try {
                        e->clear();
                        paste(e, p.text);
                    } catch (const std::exception& ex) {
                        *found << where + u": threw: "_s + QString::fromUtf8(ex.what());
                        continue;
                    }
                    if (!e)
                        break;
                    ++pasted;
                    if (const QString f = heldFault(p.text, e->text(), TypingLimit::boundOf(e)); !f.isEmpty())
                        *found << where + u": "_s + f;
                    else if (e->text().size() > 32767)
                        *found << where + u": holds "_s + QString::number(e->text().size());
                }
        }, part, parts);
        EXPECT_GT(pasted, 0);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u"\n"_s).toStdString();
    }
};

QList<Hostile::Pasted> pastedExcept(const char* what) {
    QList<Hostile::Pasted> out;
    for (const Hostile::Pasted& p : Hostile::pastedTexts())
        if (qstrcmp(p.what, what) != 0)
            out << p;
    return out;
}

QList<Hostile::Pasted> pastedOnly(const char* what) {
    QList<Hostile::Pasted> out;
    for (const Hostile::Pasted& p : Hostile::pastedTexts())
        if (qstrcmp(p.what, what) == 0)
            out << p;
    return out;
}

// Each sweep of the edits is shared by tests over every other (or third) screen.
TEST_F(PastedSweep, EveryEditTakesCharactersOfSeveralCodePointsWholeAndNoLoneHalf_1) {
    pasteIntoEveryEdit(pastedExcept("a megabyte"), 0, 2);
}
TEST_F(PastedSweep, EveryEditTakesCharactersOfSeveralCodePointsWholeAndNoLoneHalf_2) {
    pasteIntoEveryEdit(pastedExcept("a megabyte"), 1, 2);
}

TEST_F(PastedSweep, EveryEditTakesAMegabyteCutToItsLimit_1) { pasteIntoEveryEdit(pastedOnly("a megabyte"), 0, 3); }
TEST_F(PastedSweep, EveryEditTakesAMegabyteCutToItsLimit_2) { pasteIntoEveryEdit(pastedOnly("a megabyte"), 1, 3); }
TEST_F(PastedSweep, EveryEditTakesAMegabyteCutToItsLimit_3) { pasteIntoEveryEdit(pastedOnly("a megabyte"), 2, 3); }

// Every memo of every screen is bounded (by its column, or as a BLOB's memo): each text pasted
// comes in whole or in whole characters, a megabyte is cut at once to the bound, and no lone half
// gets in.
TEST_F(PastedSweep, EveryMemoTakesPastedTextInWholeCharactersUpToItsBound) {
    int memos = 0;
    const QStringList faults = sweepEveryScreen([&](const QString& c, QWidget* opened, QStringList* found) {
        QPointer<QWidget> screen = opened;
        chooseAddModes(screen);
        QList<QPointer<QWidget>> all;
        for (QWidget* w : screen->findChildren<QWidget*>())
            if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
                all << w;
        for (const QPointer<QWidget>& w : all) {
            auto* plain = qobject_cast<QPlainTextEdit*>(w);
            auto* rich = qobject_cast<QTextEdit*>(w);
            if (!w || (plain && plain->isReadOnly()) || (rich && rich->isReadOnly()))
                continue;
            const QString name = c + u" "_s + w->objectName();
            const auto* memo = qobject_cast<Memo*>(w);
            const auto* richMemo = qobject_cast<RichMemo*>(w);
            const WholeCharacters::Bound bound = memo ? memo->bound() : richMemo ? richMemo->bound() : WholeCharacters::Bound{};
            if (!bound.any()) {
                *found << name + u": no bound"_s;
                continue;
            }
            ++memos;
            for (const Hostile::Pasted& p : Hostile::pastedTexts()) {
                if (!screen || !w)
                    return;
                const QString where = name + u" "_s + QString::fromLatin1(p.what);
                step(where);
                bringPageForward(w, screen);
                if (!w->isVisibleTo(screen->window()) || !w->isEnabled())
                    break;
                try {
                    plain ? plain->clear() : rich->clear();
                    paste(w, p.text);
                } catch (const std::exception& ex) {
                    *found << where + u": threw: "_s + QString::fromUtf8(ex.what());
                    continue;
                }
                if (!w)
                    return;
                const QString held = plain ? plain->toPlainText() : rich->toPlainText();
                if (const QString f = heldFault(p.text, held, bound); !f.isEmpty())
                    *found << where + u": "_s + f;
            }
        }
    });
    EXPECT_GE(memos, 12);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u"\n"_s).toStdString();
}

// Every cell of the first line of every grid that takes typing: each text pasted into its editor
// is kept in whole characters up to the cell's limit, without a lone half.
TEST_F(PastedSweep, EveryGridCellTakesPastedTextInWholeCharacters) {
    int cells = 0;
    QSet<QString> screens;
    const QStringList faults = sweepEveryScreen([&](const QString& c, QWidget* opened, QStringList* found) {
        QPointer<QWidget> screen = opened;
        chooseAddModes(screen);
        QList<QPointer<QAbstractItemView>> views;
        for (QAbstractItemView* v : screen->findChildren<QAbstractItemView*>())
            if ((v->editTriggers() & QAbstractItemView::EditKeyPressed) && v->model())
                views << v;
        for (const QPointer<QAbstractItemView>& v : views) {
            if (!screen || !v)
                return;
            for (int col = 0; v && col < v->model()->columnCount(); ++col)
                for (const Hostile::Pasted& p : Hostile::pastedTexts()) {
                    if (!screen || !v)
                        return;
                    const QString where = c + u" "_s + v->objectName() + u" column "_s + QString::number(col) +
                                          u" "_s + QString::fromLatin1(p.what);
                    step(where);
                    bringPageForward(v, screen);
                    if (!v->isVisibleTo(screen->window()) || !v->isEnabled() || v->model()->rowCount() == 0)
                        break;
                    const QPersistentModelIndex at(v->model()->index(0, col));
                    if (!(v->model()->flags(at) & Qt::ItemIsEditable))
                        break; // a column shown, never typed into
                    v->setFocus();
                    v->setCurrentIndex(at);
                    QTest::keyClick(v, Qt::Key_F2); // as a user opens a cell for typing
                    QLineEdit* editor = nullptr;
                    for (QLineEdit* e : v->viewport()->findChildren<QLineEdit*>())
                        if (e->isVisible())
                            editor = e;
                    if (!editor)
                        break; // a cell that is not typed into (a column the grid keeps, a mode that refuses)
                    ++cells;
                    screens << c;
                    const WholeCharacters::Bound bound = TypingLimit::boundOf(editor);
                    try {
                        editor->clear();
                        paste(editor, p.text);
                        if (const QString f = heldFault(p.text, editor->text(), bound); !f.isEmpty())
                            *found << where + u": the editor "_s + f;
                        QTest::keyClick(editor, Qt::Key_Return);
                    } catch (const std::exception& ex) {
                        *found << where + u": threw: "_s + QString::fromUtf8(ex.what());
                        continue;
                    }
                    if (!v)
                        return;
                    if (const QString f = heldFault(p.text, at.data().toString(), bound); !f.isEmpty())
                        *found << where + u": the cell "_s + f;
                }
        }
    });
    EXPECT_GE(screens.size(), 5) << cells; // the four grids of lines and the prices per supplier
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u"\n"_s).toStdString();
}

// A row of the table with every text column filled to its full width; its columns' values.
QHash<QString, QString> addFullWidthRow(const QString& table, int n) {
    QHash<QString, QString> values;
    const TableDef* def = Schema::table(table);
    if (!def)
        return values;
    QStringList columns;
    QVariantList binds;
    for (int i = 0; i < def->columns.size(); ++i) {
        const ColumnDef& col = def->columns.at(i);
        QVariant v;
        switch (col.type) {
        case ColumnType::Varchar: {
            QString t = u"Z%1%2-"_s.arg(n).arg(i);
            while (t.size() < col.width)
                t += QString::number(t.size() % 10);
            t = t.left(col.width);
            values.insert(col.name, t);
            v = t;
            break;
        }
        case ColumnType::Integer: v = 7; break;
        case ColumnType::Numeric: v = 7; break;
        case ColumnType::Date: v = QDate(2026, 3, 5); break;
        default: continue;
        }
        columns << col.name;
        binds << v;
    }
    const QString sql = u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table, columns.join(u", "_s),
                                                               QStringList(columns.size(), u"?"_s).join(u", "_s));
    if (!DM->ExecQuery(sql, binds))
        return {};
    return values;
}

// Every slot of every lookup dialog: a row whose code (and every other text) fills its column is
// chosen and reaches the caller's inputs whole. A lookup or a slot added later is swept too.
// Shared by two tests over every other lookup dialog.
void ScreenSweep::lookupSlotsWriteTheChosenRow(int part, int parts) {
    m_watchdog = std::make_unique<TestSupport::Watchdog>(30s);
    QStringList faults;
    int delivered = 0;
    int n = 0;
    int dialogIndex = -1;
    for (const auto& [dialogClass, rows] : CallerSlots::all()) {
        if (++dialogIndex % parts != part)
            continue;
        for (const CallerSlots::Slot& s : rows) {
            const QString where = dialogClass + u" slot "_s + QString::number(s.slot) + u" into "_s + s.callerClass;
            step(where);
            closeAll();
            if (!Screens::isRegistered(s.callerClass) || !open(s.callerClass) || !Screens::find(s.callerClass))
                continue; // a modal caller is served by the dialog it opens itself
            QPointer<QWidget> caller = Screens::find(s.callerClass);
            auto* dialog = LookupDialog::open(dialogClass, s.slot);
            if (!dialog) {
                faults << where + u": the dialog did not open"_s;
                continue;
            }
            const LookupDecl& decl = dialog->declaration();
            const QHash<QString, QString> row = addFullWidthRow(decl.table, ++n);
            const QString code = row.value(QString::fromLatin1(decl.codeColumn));
            if (code.isEmpty())
                continue; // no text code (a day list)
            // The row listed: by an empty search, else by its own search text.
            int at = -1;
            for (const QString& text : {QString(), row.value(QString::fromLatin1(decl.searchColumn))}) {
                dialog->searchEdit()->setText(text);
                dialog->BTN_OKClick();
                for (int r = 0; r < dialog->list()->rowCount() && at < 0; ++r)
                    for (int col = 0; col < dialog->list()->columnCount(); ++col)
                        if (dialog->list()->index(r, col).data().toString() == code)
                            at = r;
                if (at >= 0)
                    break;
            }
            if (at < 0)
                continue; // listed only under the caller's own conditions
            dialog->grid()->setCurrentIndex(dialog->list()->index(at, 0));
            try {
                dialog->BTN_INSERTClick();
            } catch (const std::exception& ex) {
                faults << where + u": threw: "_s + QString::fromUtf8(ex.what());
                continue;
            }
            if (!caller)
                continue;
            ++delivered;
            QList<std::pair<QString, QString>> expected; // control, value
            if (s.fields.isEmpty())
                expected.append({s.edit, code});
            for (const CallerSlots::Field& f : s.fields)
                if (row.contains(f.column.toUpper()))
                    expected.append({f.control, row.value(f.column.toUpper())});
            for (const auto& [control, value] : expected) {
                auto* w = caller->findChild<QWidget*>(control);
                if (!w) {
                    faults << where + u": no control "_s + control;
                    continue;
                }
                auto* combo = qobject_cast<QComboBox*>(w);
                if (combo && !combo->isEditable())
                    continue; // a fixed list takes only its own items
                if (InputText(w).trimmed() != value)
                    faults << where + u": "_s + control + u" reads \""_s + InputText(w) + u"\", chosen \""_s +
                                  value + u'"';
            }
        }
    }
    closeAll();
    m_watchdog.reset();
    EXPECT_GT(delivered, 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u"\n"_s).toStdString();
}

TEST_F(ScreenSweep, EveryLookupSlotWritesTheChosenRowWhole_1) { lookupSlotsWriteTheChosenRow(0, 2); }
TEST_F(ScreenSweep, EveryLookupSlotWritesTheChosenRowWhole_2) { lookupSlotsWriteTheChosenRow(1, 2); }

// The filter codes of the query and print tabs, typed and pasted past their column: the name
// beside each is looked up at every keystroke, and a text longer than the column finds nothing;
// no statement fails and no box speaks English.
TEST_F(ScreenSweep, FilterCodesTypedAndPastedPastTheirColumnFindNothingQuietly) {
    struct Case {
        const char* screen;
        QStringList edits; // the query tab's, then the print tab's when there is one
    };
    const QList<Case> cases{
        {"TBSEFILE_F", {u"ED_QPART_CD"_s, u"ED_PPART_CD"_s}}, {"TECLFILE_F", {u"ED_QPART_CD"_s, u"ED_PPART_CD"_s}},
        {"TF5025_FILE", {u"ED_QCUST_CD"_s, u"ED_PCUST_CD"_s}}, {"TFCT3022_F", {u"ED_QCUST_CD"_s, u"ED_PCUST_CD"_s}},
        {"TFEM5011_F", {u"ED_QPART_CD"_s, u"ED_PPART_CD"_s}}, {"TFWK2032_F", {u"ED_QPART_CD"_s, u"ED_PPART_CD"_s}},
        {"TFWK2011_F", {u"ED_QRPI_CODE"_s, u"ED_PRPI_CODE"_s}}, {"TFWK2031_F", {u"ED_QRPI_CODE"_s, u"ED_PRPI_CODE"_s}},
    };
    static const QRegularExpression english(u"[A-Za-z]{3,}"_s);
    const QList<std::pair<const char*, QString>> inputs{
        {"typed", u"ABCDEFGHIJKLMNOPQRSTUVWXY"_s}, // 25 keys
        {"pasted", QString(10000, u'가')},
        {"pasted emoji", Smile.repeated(30)},
    };
    m_watchdog = std::make_unique<TestSupport::Watchdog>(30s);
    for (const Case& c : cases) {
        const QString screenClass = QString::fromLatin1(c.screen);
        closeAll();
        QWidget* screen = open(screenClass);
        ASSERT_NE(screen, nullptr) << c.screen;
        int found = 0;
        for (const QString& name : c.edits) {
            QPointer<QLineEdit> e = screen->findChild<QLineEdit*>(name);
            if (!e)
                continue;
            ++found;
            for (const auto& [how, text] : inputs) {
                const QString where = screenClass + u" "_s + name + u" "_s + QString::fromLatin1(how);
                SCOPED_TRACE(where.toStdString());
                step(where);
                bringPageForward(e, screen);
                e->clear();
                e->setFocus();
                dialogs().clear();
                const quint64 failed = DM->failedStatements();
                try {
                    if (qstrcmp(how, "typed") == 0) {
                        QTest::keyClicks(e, text);
                    } else {
                        QApplication::clipboard()->setText(text);
                        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
                    }
                    // A code longer than the column, as the program may put it there, finds nothing as well.
                    e->setText(text.left(40));
                } catch (const std::exception& ex) {
                    ADD_FAILURE() << "threw: " << ex.what();
                }
                EXPECT_EQ(DM->failedStatements(), failed) << DM->lastError().toStdString();
                for (const QString& box : dialogs().texts())
                    EXPECT_FALSE(english.match(box).hasMatch()) << box.toStdString();
            }
        }
        EXPECT_GT(found, 0) << c.screen;
    }
    closeAll();
    m_watchdog.reset();
}

} // namespace
