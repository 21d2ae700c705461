#include "common/base/Memo.h"
#include "core/Schema.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <memory>

namespace MemoText {

namespace {

// The document's text between two positions, a paragraph's end read as a line break.
QString between(const QTextDocument* document, int from, int to) {
    QTextCursor c(const_cast<QTextDocument*>(document));
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    QString t = c.selectedText();
    t.replace(QChar::ParagraphSeparator, u'\n');
    t.replace(QChar::LineSeparator, u'\n');
    return t;
}

} // namespace

QString fitted(const QTextDocument* document, const QTextCursor& cursor, const QString& text,
               const WholeCharacters::Bound& bound) {
    if (!bound.any())
        return WholeCharacters::withoutLoneSurrogates(text);
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    // A text whose every unit could count as much as a character takes (two positions in the old
    // encoding) and still fit needs no counting: the usual key typed into a memo with room left.
    const qint64 units = qint64(document->characterCount() - 1 - (to - from)) + text.size();
    const qint64 most = bound.count == WholeCharacters::Count::Characters ? units : 2 * units;
    if ((bound.most <= 0 || most <= bound.most) && (bound.codePoints <= 0 || units <= bound.codePoints))
        return WholeCharacters::withoutLoneSurrogates(text);
    const int end = qMax(to, document->characterCount() - 1);
    return WholeCharacters::fit(between(document, 0, from), between(document, from, to), text,
                                between(document, to, end), bound);
}

} // namespace MemoText

namespace {

// The text a key puts into a memo, or a null text for a key that puts in none (the text control's
// own test: printable text without Ctrl, a format character, Enter, a Tab the memo keeps).
QString typedBy(const QKeyEvent* e, bool tabChangesFocus) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return QStringLiteral("\n");
    const QString text = e->text();
    if (text.isEmpty())
        return {};
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format)
        return text;
    if (mods == Qt::ControlModifier || mods == (Qt::ShiftModifier | Qt::ControlModifier))
        return {};
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse || (c == u'\t' && !tabChangesFocus) ||
        (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate()))
        return text;
    return {};
}

// A key typed into either memo whose text does not fit whole: what fits of it goes in (nothing
// for most keys) and the key is taken; false for a key left to the memo.
template <class Edit>
bool keyCut(Edit* edit, QKeyEvent* e, const WholeCharacters::Bound& bound) {
    if (edit->isReadOnly())
        return false;
    const QString typed = typedBy(e, edit->tabChangesFocus());
    if (typed.isNull())
        return false;
    const QString fitted = MemoText::fitted(edit->document(), edit->textCursor(), typed, bound);
    if (fitted == typed)
        return false;
    e->accept();
    if (!fitted.isEmpty())
        edit->insertPlainText(fitted);
    return true;
}

std::unique_ptr<QInputMethodEvent> inputCut(const QTextDocument* document, const QTextCursor& cursor,
                                            const QInputMethodEvent* e, const WholeCharacters::Bound& bound) {
    if (e->commitString().isEmpty())
        return nullptr;
    const QString fitted = MemoText::fitted(document, cursor, e->commitString(), bound);
    if (fitted == e->commitString())
        return nullptr;
    auto cut = std::make_unique<QInputMethodEvent>(e->preeditString(), e->attributes());
    cut->setCommitString(fitted, e->replacementStart(), e->replacementLength());
    return cut;
}

} // namespace

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {}

void Memo::setColumn(const QString& table, const QString& column) {
    m_bound = WholeCharacters::column(Schema::columnWidth(table, column));
}

void Memo::keyPressEvent(QKeyEvent* event) {
    if (!keyCut(this, event, m_bound))
        QPlainTextEdit::keyPressEvent(event);
}

void Memo::inputMethodEvent(QInputMethodEvent* event) {
    if (auto cut = inputCut(document(), textCursor(), event, m_bound))
        QPlainTextEdit::inputMethodEvent(cut.get());
    else
        QPlainTextEdit::inputMethodEvent(event);
}

void Memo::insertFromMimeData(const QMimeData* source) {
    const QString text = source->text();
    const QString fitted = MemoText::fitted(document(), textCursor(), text, m_bound);
    if (fitted == text) {
        QPlainTextEdit::insertFromMimeData(source);
    } else if (!fitted.isEmpty()) {
        QMimeData plain;
        plain.setText(fitted);
        QPlainTextEdit::insertFromMimeData(&plain);
    }
}

RichMemo::RichMemo(QWidget* parent) : QTextEdit(parent) {}

void RichMemo::keyPressEvent(QKeyEvent* event) {
    if (!keyCut(this, event, m_bound))
        QTextEdit::keyPressEvent(event);
}

void RichMemo::inputMethodEvent(QInputMethodEvent* event) {
    if (auto cut = inputCut(document(), textCursor(), event, m_bound))
        QTextEdit::inputMethodEvent(cut.get());
    else
        QTextEdit::inputMethodEvent(event);
}

void RichMemo::insertFromMimeData(const QMimeData* source) {
    // The rich text as it comes, when its text fits whole and its markup is of a size that text
    // could take (pictures carried inside included); otherwise the text that fits, plain.
    const qint64 reach = 16LL * qMax(m_bound.most, m_bound.codePoints);
    const QString html = acceptRichText() && source->hasHtml() ? source->html() : QString();
    const bool markupFits = html.isEmpty() || reach <= 0 || html.size() <= reach;
    QString text = source->text();
    if (text.isEmpty() && !html.isEmpty() && markupFits)
        text = QTextDocumentFragment::fromHtml(html).toPlainText();
    const QString fitted = MemoText::fitted(document(), textCursor(), text, m_bound);
    if (fitted == text && markupFits) {
        QTextEdit::insertFromMimeData(source);
    } else if (!fitted.isEmpty()) {
        QMimeData plain;
        plain.setText(fitted);
        QTextEdit::insertFromMimeData(&plain);
    }
}
