#include "common/base/MaskEdit.h"
#include "platform/Dialogs.h"
#include "platform/StrictReading.h"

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
} // namespace

MaskEdit::MaskEdit(Kind kind, QWidget* parent) : QLineEdit(parent), m_kind(kind) {
    setInputMask(QString::fromLatin1(maskOf(kind)));
    // Connected before any screen's handler: a wrong date told stays told while it is corrected,
    // until the edit holds a day or nothing.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (date().isValid() || isBlank())
            m_told.clear();
    });
}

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

bool MaskEdit::refuseWrongDate(const QString& message, const QString& caption) {
    const QString text = maskText();
    if (!isComplete() || date().isValid())
        return false;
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
