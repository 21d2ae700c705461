#pragma once
#include <QLineEdit>
#include <QTime>

// The time field of the schedule settings: "hh:mm:ss" (or "mm:ss" for the minute settings),
// the first digit optional, the separators part of the text, "_" shown for a blank. The text
// of an empty field keeps its separators with blanks ("  :  :  "), as the settings files hold it.
class TimeMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    enum Format { HoursMinutesSeconds, MinutesSeconds };
    explicit TimeMaskEdit(Format format = HoursMinutesSeconds, QWidget* parent = nullptr);

    Format format() const { return m_format; }
    // The text with its separators, blanks as spaces.
    QString maskedText() const;
    // Shows a stored value; anything that is not a time leaves the field blank.
    void setMaskedText(const QString& text);
    // The field as a time; invalid when blank, incomplete or out of range.
    QTime time() const { return parse(maskedText(), m_format); }

    // Reads a stored schedule value ("23:00:00", " 9:05:00", "05:00"); invalid when it is not
    // a complete time of day (or minute and second).
    static QTime parse(const QString& text, Format format);

private:
    Format m_format;
};
