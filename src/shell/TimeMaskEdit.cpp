/*
 * Converts stored schedule text to a QTime and back to mask text. The format given at construction
 * selects the mask, the pattern and the output form, so all three must change together.
 */
#include "shell/TimeMaskEdit.h"

#include <QRegularExpression>

TimeMaskEdit::TimeMaskEdit(Format format, QWidget* parent)
    : MaskEdit(format == HoursMinutesSeconds ? MaskEdit::TimeSec : MaskEdit::Time, parent), m_format(format) {}

void TimeMaskEdit::setStoredText(const QString& text) {
    const QTime t = parse(text, m_format);
    if (!t.isValid()) {
        clear();
        return;
    }
    setMaskText(m_format == HoursMinutesSeconds ? t.toString(QStringLiteral("hh:mm:ss"))
                                                : t.toString(QStringLiteral("mm:ss")));
}

QTime TimeMaskEdit::parse(const QString& text, Format format) {
    static const QRegularExpression hms(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2}):(\\d{2})\\s*$"));
    static const QRegularExpression ms(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})\\s*$"));
    const QRegularExpressionMatch m = (format == HoursMinutesSeconds ? hms : ms).match(text);
    if (!m.hasMatch())
        return {};
    if (format == HoursMinutesSeconds)
        return QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The hour is fixed at 0, so "05:00" becomes 00:05:00. "75:00" matches the pattern, but
    // QTime's range check makes it invalid.
    return QTime(0, m.captured(1).toInt(), m.captured(2).toInt());
}
