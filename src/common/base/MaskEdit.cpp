#include "common/base/MaskEdit.h"
#include "common/base/TypingLimit.h"
#include "platform/Dialogs.h"
#include "platform/StrictReading.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QValidator>

namespace {
const char* maskOf(MaskEdit::Kind k) {
    switch (k) {
    case MaskEdit::Date:
        return "9999-99-99;_";
    case MaskEdit::Time:
        return "99:99;_";
    case MaskEdit::TimeSec:
        return "99:99:99;_";
    case MaskEdit::DateTime:
        return "9999-99-99 99:99;_";
    case MaskEdit::Year:
        return "9999;_";
    case MaskEdit::YearMonth:
        return "9999-99;_";
    }
    return "";
}

// A digit position takes 0 to 9 only: the mask alone would take any character Unicode calls a
// number (full-width "１２", Arabic-Indic digits, "²").
class AsciiDigits : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        for (QChar c : input)
            if (c.isNumber() && !(c >= u'0' && c <= u'9'))
                return Invalid;
        return Acceptable;
    }
};
} // namespace

MaskEdit::MaskEdit(Kind kind, QWidget* parent) : QLineEdit(parent), m_kind(kind) {
    setInputMask(QString::fromLatin1(maskOf(kind)));
    takeAsciiDigits(this);
    // Connected before any screen's handler: a wrong date told stays told while it is corrected,
    // until the edit holds a day or nothing; a day that replaces a refused date is known as such
    // when the screen's handler asks.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_toldText = text;
        const QDate day = date();
        m_standsIn = day.isValid() && (m_refused || m_filling || day == m_day);
        if (day.isValid()) {
            m_day = day;
            if (!m_filling)
                m_refused = false;
        }
        if (day.isValid() || isBlank())
            m_told.clear();
    });
    // Every change the user makes is told as textEdited, before its textChanged, whatever its
    // road: a key, the edit's menu (삭제, 잘라내기, 붙여넣기, 실행 취소), an input method's
    // composition, a paste, a drop or a drag out of the edit. Text set by code is not.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (isBlank() && m_toldText != text())
            m_refused = true; // emptied by the user: what was typed with the date stays
    });
    m_toldText = text();
}

void MaskEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        tellHeldChange();
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString before = text();
    const bool wasComplete = isComplete();
    const int cursorBefore = cursorPosition();
    const bool selectedBefore = hasSelectedText();
    {
        // The key's own signals wait until it is known whether its change is told.
        const QSignalBlocker quiet(this);
        QLineEdit::keyPressEvent(event);
    }
    if (cursorPosition() != cursorBefore)
        emit cursorPositionChanged(cursorBefore, cursorPosition());
    if (selectedBefore || hasSelectedText())
        emit selectionChanged();
    // The key's edit is told first, as the edit tells every other road's.
    if (text() != before)
        emit textEdited(text());
    // Typed over a whole text, short of its end: the text is on its way to what the user means.
    const bool midway = wasComplete && isComplete() && cursorPosition() < displayText().size();
    if (!midway)
        tellHeldChange();
}

void MaskEdit::focusOutEvent(QFocusEvent* event) {
    tellHeldChange();
    QLineEdit::focusOutEvent(event);
}

void MaskEdit::tellHeldChange() {
    if (text() != m_toldText)
        emit textChanged(text());
}

void MaskEdit::takeAsciiDigits(QLineEdit* edit) { TypingLimit::addValidator(edit, new AsciiDigits(edit)); }

QString MaskEdit::maskText() const {
    QString t = displayText();
    t.replace(QLatin1Char('_'), QLatin1Char(' '));
    return t;
}

void MaskEdit::setMaskText(const QString& text) {
    QString t = text;
    t.remove(QLatin1Char('-')).remove(QLatin1Char(':')).remove(QLatin1Char(' '));
    setText(t);
}

QString MaskEdit::blankText() const {
    QString t = QString::fromLatin1(maskOf(m_kind)).section(QLatin1Char(';'), 0, 0);
    t.replace(QLatin1Char('9'), QLatin1Char(' '));
    return t;
}

QDate MaskEdit::date() const { return Strict::readDate(maskText().left(10)); }

void MaskEdit::setDate(const QDate& d) {
    if (d.isValid())
        setMaskText(d.toString(QStringLiteral("yyyy-MM-dd")));
    else
        clear();
}

void MaskEdit::clearRefused() {
    clear();
    m_refused = true;
}

void MaskEdit::fillBlank(const QString& today) {
    if (!isBlank())
        return;
    m_filling = true;
    setMaskText(today);
    m_filling = false;
}

bool MaskEdit::refuseWrongDate(const QString& message, const QString& caption) {
    const QString text = maskText();
    if (!isComplete() || date().isValid())
        return false;
    m_refused = true;
    if (!m_told.contains(text)) {
        m_told << text;
        if (caption.isEmpty())
            Dialogs::show(message); // a plain box under the program's title
        else
            Dialogs::message(message, caption, Dialogs::Icon::Information);
        setFocus();
        selectAll();
    }
    return true;
}
