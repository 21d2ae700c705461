#include "common/base/TypingLimit.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>

namespace TypingLimit {

namespace {

// The edit's limit, and the validator it had (asked first). An edit's own change (typing,
// pasting, dropping, deleting) leaves an undo step behind when it is validated; setText clears the
// undo steps first, so a text set by the program is told apart and passes whole.
class Limit : public QValidator {
public:
    Limit(QLineEdit* edit, QValidator* inner) : QValidator(edit), m_edit(edit), m_inner(inner), m_last(edit->text()) {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& t) { m_last = t; });
    }
    Bound bound;

    void setInner(QValidator* inner) {
        if (m_inner && m_inner != inner && m_inner->parent() == m_edit)
            m_inner->deleteLater();
        m_inner = inner;
    }

    State validate(QString& input, int& pos) const override {
        const bool changed = m_edit->isUndoAvailable();
        // Halves go before the validator it had sees them (upper case would make U+FFFD of them).
        if (changed && WholeCharacters::hasLoneSurrogate(input)) {
            const qsizetype at = qBound(qsizetype(0), qsizetype(pos), input.size());
            pos = int(WholeCharacters::withoutLoneSurrogates(QStringView(input).first(at)).size());
            input = WholeCharacters::withoutLoneSurrogates(input);
        }
        State state = Acceptable;
        if (m_inner) {
            state = m_inner->validate(input, pos);
            if (state == Invalid)
                return Invalid;
        }
        if (!changed || !bound.any() || WholeCharacters::within(WholeCharacters::size(input, bound.count), bound))
            return state;
        // What the change put in: the part between what it kept of the text before.
        qsizetype head = 0;
        const qsizetype most = qMin(input.size(), m_last.size());
        while (head < most && input[head] == m_last[head])
            ++head;
        if (head > 0 && input[head - 1].isHighSurrogate())
            --head;
        qsizetype tail = 0;
        while (tail < most - head && input[input.size() - 1 - tail] == m_last[m_last.size() - 1 - tail])
            ++tail;
        if (tail > 0 && input[input.size() - tail].isLowSurrogate())
            --tail;
        const QStringView inserted = QStringView(input).sliced(head, input.size() - head - tail);
        const QStringView replaced = QStringView(m_last).sliced(head, m_last.size() - head - tail);
        const QString fitted = WholeCharacters::fit(QStringView(input).first(head), replaced, inserted,
                                                    QStringView(input).last(tail), bound);
        if (fitted.size() == inserted.size())
            return state; // grows no longer than it was (a long text set by the program shrinks)
        if (fitted.isEmpty() && !inserted.isEmpty())
            return Invalid; // nothing of it fits: the change is not made
        input = input.first(head) + fitted + input.last(tail);
        pos = int(head + fitted.size());
        return state;
    }

private:
    QLineEdit* m_edit;
    QPointer<QValidator> m_inner;
    QString m_last;
};

Limit* limitOf(const QLineEdit* edit) { return edit ? dynamic_cast<Limit*>(const_cast<QValidator*>(edit->validator())) : nullptr; }

Limit* ensureLimit(QLineEdit* edit) {
    Limit* l = limitOf(edit);
    if (!l) {
        l = new Limit(edit, const_cast<QValidator*>(edit->validator()));
        edit->setValidator(l);
    }
    return l;
}

// Every line edit the application shows gets the limit's validator when it is polished, before
// anything can be typed into it, so that none passes half a character on; a spin box's edit
// takes digits only and keeps its own.
class EveryEdit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish)
            if (auto* edit = qobject_cast<QLineEdit*>(watched);
                edit && !qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
                ensureLimit(edit);
        return false;
    }
};

void guardEveryEdit() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(new EveryEdit(app));
}

} // namespace

void set(QLineEdit* edit, int limit) { set(edit, WholeCharacters::column(qMax(0, limit))); }

void set(QLineEdit* edit, const Bound& bound) { ensureLimit(edit)->bound = bound; }

int of(const QLineEdit* edit) {
    const Limit* l = limitOf(edit);
    return l ? l->bound.most : 0;
}

Bound boundOf(const QLineEdit* edit) {
    const Limit* l = limitOf(edit);
    return l ? l->bound : Bound{};
}

void addValidator(QLineEdit* edit, QValidator* validator) {
    if (Limit* l = limitOf(edit))
        l->setInner(validator);
    else
        edit->setValidator(validator);
}

// Whenever the application object is made: the program's and each test program's that links the
// screens.
Q_COREAPP_STARTUP_FUNCTION(guardEveryEdit)

} // namespace TypingLimit
