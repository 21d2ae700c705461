#include "common/base/TypingLimit.h"
#include "platform/StrictReading.h"

#include <QLineEdit>
#include <QPointer>
#include <QValidator>

namespace TypingLimit {

namespace {

// Where `count` whole characters of `text` end (in UTF-16 units).
qsizetype endOfCharacters(QStringView text, qsizetype count) {
    qsizetype at = 0;
    for (; at < text.size() && count > 0; --count)
        at += (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) ? 2 : 1;
    return at;
}

// The edit's limit, and the validator it had (asked first). An edit's own change (typing,
// pasting, dropping, deleting) leaves an undo step behind when it is validated; setText clears the
// undo steps first, so a text set by the program is told apart and passes whole.
class Limit : public QValidator {
public:
    Limit(QLineEdit* edit, QValidator* inner) : QValidator(edit), m_edit(edit), m_inner(inner), m_last(edit->text()) {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& t) { m_last = t; });
    }
    int limit = 0;

    void setInner(QValidator* inner) {
        if (m_inner && m_inner != inner && m_inner->parent() == m_edit)
            m_inner->deleteLater();
        m_inner = inner;
    }

    State validate(QString& input, int& pos) const override {
        State state = Acceptable;
        if (m_inner) {
            state = m_inner->validate(input, pos);
            if (state == Invalid)
                return Invalid;
        }
        if (limit <= 0 || !m_edit->isUndoAvailable())
            return state;
        const int now = Strict::characters(input);
        if (now <= limit || now <= Strict::characters(m_last))
            return state; // within the limit, or no longer than before (a long text set by the program shrinks)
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
        const QStringView inserted = QStringView(input).mid(head, input.size() - head - tail);
        const int kept = now - Strict::characters(inserted);
        const int room = limit - kept;
        if (room <= 0)
            return Invalid;
        const QString fitted = inserted.left(endOfCharacters(inserted, room)).toString();
        if (fitted.isEmpty())
            return Invalid;
        input = input.left(head) + fitted + input.right(tail);
        pos = int(head + fitted.size());
        return state;
    }

private:
    QLineEdit* m_edit;
    QPointer<QValidator> m_inner;
    QString m_last;
};

Limit* limitOf(const QLineEdit* edit) { return edit ? dynamic_cast<Limit*>(const_cast<QValidator*>(edit->validator())) : nullptr; }

} // namespace

void set(QLineEdit* edit, int limit) {
    Limit* l = limitOf(edit);
    if (!l) {
        l = new Limit(edit, const_cast<QValidator*>(edit->validator()));
        edit->setValidator(l);
    }
    l->limit = qMax(0, limit);
}

int of(const QLineEdit* edit) {
    const Limit* l = limitOf(edit);
    return l ? l->limit : 0;
}

void addValidator(QLineEdit* edit, QValidator* validator) {
    if (Limit* l = limitOf(edit))
        l->setInner(validator);
    else
        edit->setValidator(validator);
}

} // namespace TypingLimit
