#pragma once
#include "common/base/MaskEdit.h"

#include <QTime>

// The time field of the schedule settings: "hh:mm:ss", or "mm:ss" for the minute settings. The
// text of an empty field keeps its separators with blanks ("  :  :  "), as the files hold it.
class TimeMaskEdit : public MaskEdit {
    Q_OBJECT
public:
    enum Format { HoursMinutesSeconds, MinutesSeconds };
    explicit TimeMaskEdit(Format format = HoursMinutesSeconds, QWidget* parent = nullptr);

    Format format() const { return m_format; }
    // Shows a stored value; anything that is not a time leaves the field blank.
    void setStoredText(const QString& text);
    // The field as a time; invalid when blank, incomplete or out of range.
    QTime time() const { return parse(maskText(), m_format); }

    // Reads a stored schedule value ("23:00:00", " 9:05:00", "05:00"); invalid when it is not
    // a complete time of day (or minute and second).
    static QTime parse(const QString& text, Format format);

private:
    Format m_format;
};
